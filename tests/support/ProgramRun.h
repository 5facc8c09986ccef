#pragma once
// Runs the built programs the way a user starts them from a shell, with a controlled
// environment and standard input, one at a time or several at once, and collects their exit
// codes and output.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace korvu::testing {

struct ProgramResult {
    /// The exit code; -1 when it ended by a signal (then `signal` names it) or was killed at
    /// the time limit.
    int exitCode = -1;
    int signal = 0;
    std::string out;
    std::string err;
};

/// Environment changes: a value sets the variable, nullopt removes it.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

/// A program started and not yet waited for.
class StartedProgram {
public:
    StartedProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const EnvironmentChanges& environment, const std::string& input);
    ~StartedProgram();
    StartedProgram(StartedProgram&& other) noexcept;
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    StartedProgram& operator=(StartedProgram&&) = delete;

    /// Waits for the program to end; kills it (and fails the test) after `seconds`.
    ProgramResult Wait(int seconds = 90);

private:
    std::string program_;
    std::string files_; // where its standard input and output live
    pid_t pid_ = -1;
};

/// Starts `program` with `arguments` and `input` as its standard input.
StartedProgram StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const EnvironmentChanges& environment = {},
                            const std::string& input = "");

/// Runs `program` to its end (killed after `seconds`).
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const EnvironmentChanges& environment = {}, int seconds = 90,
                         const std::string& input = "");

} // namespace korvu::testing
