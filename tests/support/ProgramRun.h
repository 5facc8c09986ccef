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

/// A program run on a pseudo-terminal, as a person at a terminal runs it: its standard input,
/// output and error are the terminal (200 columns wide, TERM=xterm unless the environment
/// says otherwise). Killed when the object goes while it still runs.
class TerminalProgram {
public:
    TerminalProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const EnvironmentChanges& environment = {});
    ~TerminalProgram();
    TerminalProgram(const TerminalProgram&) = delete;
    TerminalProgram& operator=(const TerminalProgram&) = delete;

    /// Sends `keys` as typed ("\r" is Enter, "\x1b[A" the Up arrow, "\x04" Ctrl+D).
    void Type(const std::string& keys);
    /// What the program shows from the end of the last wait up to and including the first
    /// `text` after it, with the terminal's line ends (CR LF) read as LF. When `text` does not
    /// come within `seconds` (or the program ends first), fails the test and returns what came.
    std::string WaitFor(const std::string& text, int seconds = 60);
    /// Waits for the program to end (killed, failing the test, after `seconds`); its exit code,
    /// -1 when it ended by a signal.
    int Wait(int seconds = 60);

private:
    bool ReadSome(int milliseconds);

    int terminal_ = -1;
    pid_t pid_ = -1;
    std::string shown_; // what came and no wait has returned yet
};

/// Runs `program` to its end (killed after `seconds`).
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const EnvironmentChanges& environment = {}, int seconds = 90,
                         const std::string& input = "");

} // namespace korvu::testing
