#pragma once
// The database side of the embedded engine: the host's schemas, views, sequences and
// package functions, and the demo database. See server/README.md for each object's rule.

#include <string>
#include <vector>

struct sqlite3;

namespace korvu::db::sqlite {
struct SessionContext;
}

namespace korvu::server {

/// The database user the demo is best seen as (a requester with purchasing rights).
inline constexpr const char* kDemoDefaultUser = "MSILVA";

/// The name under which the demo database image is registered with the embedded driver: a
/// database with IMAGE NAME=KORVU_DEMO connects to a fresh in-memory copy of the demo data.
inline constexpr const char* kDemoImageName = "KORVU_DEMO";

/// Creates every table, view, trigger, sequence, DUAL and the configuration row on an empty
/// database, all or nothing. Raises EDatabaseError when an object already exists.
void CreateSchema(sqlite3* db);

/// Loads the demo rows into a database that CreateSchema has just prepared, all or nothing.
/// Dates are relative to the server's clock at the time of the call.
void LoadDemoData(sqlite3* db);

/// Prepares one connection for the server's SQL: the package functions, with a session
/// state (current company, pending inconsistencies) kept in `context.hookState`, so that the
/// connections the driver opens for one workstation (its own and its readers) share it; the
/// connection's private tables (KORVU.KORVU_SESSION, KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO);
/// foreign keys enforced. The embedded driver runs it on every connection it opens.
void InstallServerFunctions(sqlite3* db, const db::sqlite::SessionContext& context);

/// True when the database holds this system's schema (a table of each of its schemas); false
/// for an empty database or another program's. Reads only.
bool HoldsSystemSchema(sqlite3* db);

/// The seeded demo database as a serialized SQLite image, built once per process, so tests
/// can open fresh in-memory copies quickly (sqlite3_deserialize).
std::vector<unsigned char> DemoDatabaseImage();

/// Creates a new database file holding the schema and the demo data, readable by its owner
/// only (0600), in WAL mode (readers never keep a writer waiting). The file appears whole or
/// not at all: it is written into a file of the folder that has no name yet (O_TMPFILE), so a
/// creation that is killed leaves nothing, and linked into place; where the file system has no
/// such files, it is written under a scratch name beside it (name.novo-XXXXXX) instead. Processes creating the same file take turns (a lock on the folder); scratch files
/// that a killed creation left are removed first. Refuses (EDatabaseError) a path where a
/// non-empty file already exists or whose folder is missing.
void CreateDemoDatabaseFile(const std::string& path);

/// Creates the demo database at `path` when no file is there yet, with the folders that are
/// missing (each created 0700, for the owner only); true when it created it, false when it
/// was there already or another process created it meanwhile. Either way scratch files that
/// a killed creation left beside it are removed.
bool EnsureDemoDatabaseFile(const std::string& path);

} // namespace korvu::server
