#pragma once
// The command line of korvu-sql and its help text.

#include "apps/korvu-sql/ParameterValue.h"
#include "apps/korvu-sql/ResultWriter.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvu::sqltool {

/// Where statements come from, in the order given: an -e text or an -f file ("-" is the
/// standard input).
struct StatementSource {
    enum class Kind { Text, File } kind;
    std::string value;
};

struct Options {
    /// --driver sqlite|postgres: the engine, upper case ("SQLITE" unless given).
    std::string driver = "SQLITE";
    /// --db PATH (the embedded engine's file; none means the demo database in the user's data
    /// folder) or, for PostgreSQL, the server and database (a libpq connection string or
    /// host[:port][/database]; none means libpq's defaults).
    std::optional<std::string> databasePath;
    /// --user NAME, the database user (USER in SQL); for PostgreSQL, none means libpq's default.
    std::string user;
    bool init = false;
    bool help = false;
    bool version = false;
    std::vector<StatementSource> sources;
    std::vector<ParameterValue> parameters;
    OutputFormat format = OutputFormat::TabSeparated;
    /// --csv was given (otherwise rows are aligned on a terminal, tab-separated elsewhere).
    bool csv = false;
    /// --null TEXT: how NULL is written.
    std::string nullText;
    /// --no-heading: rows without their titles.
    bool heading = true;
};

/// True when the options name the PostgreSQL driver.
inline bool OnPostgres(const Options& options) {
    return options.driver == "POSTGRES";
}

/// Reads the arguments (without the program's name); throws UsageError for anything it
/// cannot follow.
Options ParseCommandLine(std::span<const std::string> arguments);

/// What --help prints.
std::string HelpText();

} // namespace korvu::sqltool
