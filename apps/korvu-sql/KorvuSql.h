#pragma once
// korvu-sql as a function: runs the command line against the database and reports on the
// streams given, so the tool and its tests share one path.

#include <ostream>
#include <span>
#include <string>

namespace korvu::sqltool {

/// Whether the standard input and output are a terminal.
struct Terminal {
    bool input = false;
    bool output = false;
};

/// Runs korvu-sql with `arguments` (without the program's name): rows go to `out`, messages
/// to `err`. With both ends on a terminal and nothing to run, it shows the prompt
/// (Interactive.h); with the output on a terminal, rows are aligned. Returns the exit status:
/// 0 done, 1 refused by the database (or a file that cannot be read), 2 a wrong command line.
int RunKorvuSql(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                Terminal terminal = {});

} // namespace korvu::sqltool
