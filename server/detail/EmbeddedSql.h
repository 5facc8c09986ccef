#pragma once
// The SQL files of server/sql, embedded into the library when it is built.

#include <span>
#include <string_view>
#include <vector>

struct sqlite3;

namespace korvu::server::detail {

struct EmbeddedSqlFile {
    std::string_view name; ///< path under server/sql, e.g. "definition/01_tables.sql"
    std::string_view text;
};

/// Every embedded file, sorted by path.
std::span<const EmbeddedSqlFile> EmbeddedSqlFiles();

/// The files of one folder ("definition/", "demo/", ...) in path order, so scripts run in the
/// order their numbered names give.
std::vector<EmbeddedSqlFile> EmbeddedSqlFolder(std::string_view folder);

/// Runs every statement of a script; a failure names the file and carries SQLite's message.
void RunScript(sqlite3* db, const EmbeddedSqlFile& file);

} // namespace korvu::server::detail
