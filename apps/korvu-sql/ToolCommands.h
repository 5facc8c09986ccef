#pragma once
// The tool's own commands, which a support analyst types between statements as in the SQL
// tools of the databases: DESCRIBE (or DESC) NAME, SET NULL TEXT, SET HEADING ON|OFF, EXIT and
// QUIT. A command is one line: it ends with its line (a ";" at its end is allowed) and is told
// from SQL by its first words, letter case aside. SET ROLE, SET TRANSACTION and any other SET
// are SQL.

#include "apps/korvu-sql/ResultWriter.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvu::db::driver {
class Connection;
}

namespace korvu::sqltool {

struct ToolCommand {
    enum class Kind { Describe, SetNull, SetHeading, Exit } kind;
    /// Describe: the table or view as written ([schema.]name); SetNull: the text NULL is shown
    /// as (quotes around it taken off); SetHeading: "ON" or "OFF".
    std::string argument;
};

/// True when `text` (a line, or a statement from its first word) starts a tool command.
bool IsToolCommand(std::string_view text);

/// The command `text` holds, or nullopt when it is SQL. Throws EDatabaseError for a command
/// written wrongly (DESCRIBE without a name, SET HEADING with neither ON nor OFF).
std::optional<ToolCommand> ReadToolCommand(std::string_view text);

/// Writes the columns of the table or view `name` ([schema.]name, found through ALL_TAB_COLUMNS
/// without regard to case) in their order: Name, Null? ("NOT NULL" for a column that takes no
/// NULL) and Type (VARCHAR2(60), NUMBER(15,4), DATE, ...). Throws EDatabaseError
/// "ORA-04043: object NAME does not exist" when there is none, and names the schemas when an
/// unqualified name is in more than one.
void Describe(db::driver::Connection& connection, const std::string& name, ResultWriter& writer);

} // namespace korvu::sqltool
