#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace korvu::testing {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> EnvironmentWith(const EnvironmentChanges& changes) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : changes) {
        if (value)
            variables[name] = *value;
        else
            variables.erase(name);
    }
    std::vector<std::string> environment;
    for (const auto& [name, value] : variables)
        environment.push_back(name + "=" + value);
    return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

StartedProgram::StartedProgram(const std::string& program,
                               const std::vector<std::string>& arguments,
                               const EnvironmentChanges& environment, const std::string& input)
    : program_(program) {
    static std::atomic<int> runs{0};
    files_ = ::testing::TempDir() + "program-" + std::to_string(::getpid()) + "-" +
             std::to_string(++runs);
    std::ofstream(files_ + ".in", std::ios::binary) << input;

    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts = EnvironmentWith(environment);
    auto argv = Pointers(argumentTexts);
    auto envp = Pointers(environmentTexts);
    const std::string in = files_ + ".in", out = files_ + ".out", err = files_ + ".err";

    pid_ = ::fork();
    if (pid_ == 0) {
        const int input = ::open(in.c_str(), O_RDONLY);
        const int output = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int error = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(input, 0);
        ::dup2(output, 1);
        ::dup2(error, 2);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    if (pid_ < 0)
        ADD_FAILURE() << "cannot start " << program;
}

StartedProgram::StartedProgram(StartedProgram&& other) noexcept
    : program_(std::move(other.program_)), files_(std::move(other.files_)), pid_(other.pid_) {
    other.pid_ = -1;
}

StartedProgram::~StartedProgram() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    for (const char* suffix : {".in", ".out", ".err"})
        ::unlink((files_ + suffix).c_str());
}

ProgramResult StartedProgram::Wait(int seconds) {
    ProgramResult result;
    if (pid_ <= 0)
        return result;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            ADD_FAILURE() << program_ << " did not finish within " << seconds << " s";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    result.out = ReadAll(files_ + ".out");
    result.err = ReadAll(files_ + ".err");
    return result;
}

StartedProgram StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const EnvironmentChanges& environment, const std::string& input) {
    return StartedProgram(program, arguments, environment, input);
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const EnvironmentChanges& environment, int seconds,
                         const std::string& input) {
    return StartProgram(program, arguments, environment, input).Wait(seconds);
}

TerminalProgram::TerminalProgram(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const EnvironmentChanges& environment) {
    EnvironmentChanges changes = environment;
    changes.try_emplace("TERM", "xterm");
    std::vector<std::string> variables = EnvironmentWith(changes);
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> envPointers = Pointers(variables);
    std::vector<char*> argPointers = Pointers(argv);
    winsize size{};
    size.ws_row = 50;
    size.ws_col = 200;
    pid_ = ::forkpty(&terminal_, nullptr, nullptr, &size);
    if (pid_ == 0) {
        ::execve(program.c_str(), argPointers.data(), envPointers.data());
        ::_exit(127);
    }
    if (pid_ < 0)
        ADD_FAILURE() << "cannot start " << program << " on a pseudo-terminal";
}

TerminalProgram::~TerminalProgram() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (terminal_ >= 0)
        ::close(terminal_);
}

void TerminalProgram::Type(const std::string& keys) {
    std::size_t written = 0;
    while (written < keys.size()) {
        const ssize_t n = ::write(terminal_, keys.data() + written, keys.size() - written);
        if (n <= 0) {
            ADD_FAILURE() << "the program no longer reads its terminal";
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

bool TerminalProgram::ReadSome(int milliseconds) {
    pollfd watch{terminal_, POLLIN, 0};
    if (::poll(&watch, 1, milliseconds) <= 0)
        return true; // nothing yet
    char buffer[4096];
    const ssize_t n = ::read(terminal_, buffer, sizeof buffer);
    if (n <= 0)
        return false; // the program closed the terminal
    for (ssize_t k = 0; k < n; ++k)
        if (buffer[k] != '\r')
            shown_ += buffer[k];
    return true;
}

std::string TerminalProgram::WaitFor(const std::string& text, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::size_t at = std::string::npos;
    while ((at = shown_.find(text)) == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        if (!ReadSome(100))
            break;
    if (at == std::string::npos) {
        ADD_FAILURE() << "the terminal never showed \"" << text << "\"; it showed:\n" << shown_;
        return std::exchange(shown_, std::string());
    }
    std::string part = shown_.substr(0, at + text.size());
    shown_.erase(0, at + text.size());
    return part;
}

int TerminalProgram::Wait(int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "the program did not end within " << seconds << " s; it showed:\n"
                          << shown_;
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
        ReadSome(50); // a program blocked on a full terminal would never end
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace korvu::testing
