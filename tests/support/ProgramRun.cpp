#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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

} // namespace korvu::testing
