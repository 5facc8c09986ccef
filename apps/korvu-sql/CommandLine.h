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
    /// --db PATH; none means the demo database in the user's data folder.
    std::optional<std::string> databasePath;
    /// --user NAME, the database user (USER in SQL).
    std::string user;
    bool init = false;
    bool help = false;
    std::vector<StatementSource> sources;
    std::vector<ParameterValue> parameters;
    OutputFormat format = OutputFormat::TabSeparated;
};

/// Reads the arguments (without the program's name); throws UsageError for anything it
/// cannot follow.
Options ParseCommandLine(std::span<const std::string> arguments);

/// What --help prints.
std::string HelpText();

} // namespace korvu::sqltool
