#pragma once
// Runs a program the way a user starts it from a shell, with a controlled environment, and
// collects its exit code and output.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvu::testing {

struct ProgramResult {
    /// The exit code; -1 when it was killed (a signal, or the time limit).
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs `program` with `arguments`. The environment is the test's with `set` applied: a value
/// sets the variable, nullopt removes it. The program is killed after `seconds`.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::map<std::string, std::optional<std::string>>& set,
                         int seconds = 90);

} // namespace korvu::testing
