#pragma once
// korvu-sql as a function: runs the command line against the database and reports on the
// streams given, so the tool and its tests share one path.

#include <ostream>
#include <span>
#include <string>

namespace korvu::sqltool {

/// Runs korvu-sql with `arguments` (without the program's name): rows go to `out`, messages
/// to `err`. Returns the exit status: 0 done, 1 refused by the database (or a file that
/// cannot be read), 2 a wrong command line.
int RunKorvuSql(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

} // namespace korvu::sqltool
