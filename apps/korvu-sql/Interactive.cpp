#include "apps/korvu-sql/Interactive.h"

#include "apps/korvu-sql/ScriptSplitter.h"
#include "apps/korvu-sql/Session.h"
#include "apps/korvu-sql/ToolCommands.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Strings.h"
#include "platform/db/sql/SecretMask.h"

#include <csetjmp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include <editline/readline.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvu::sqltool {
namespace {

constexpr int kHistoryEntries = 1000;

// Ctrl+C while a line is being typed leaves the line editor for a new prompt; at any other
// moment it ends the program, as it always did.
sigjmp_buf gInterruptedLine;
volatile std::sig_atomic_t gLineBeingTyped = 0;

extern "C" void OnInterrupt(int signal) {
    if (gLineBeingTyped) {
        gLineBeingTyped = 0;
        siglongjmp(gInterruptedLine, 1);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// What the user gave: a line, Ctrl+C (the statement being typed is dropped) or the end.
struct Typed {
    enum class Kind { Line, Interrupted, End } kind;
    std::string text;
};

// The line editor and its history file; the history is written after each entry. Ctrl+C is
// taken over for the editor's life.
class LineEditor {
public:
    explicit LineEditor(std::string path) : path_(std::move(path)) {
        using_history();
        stifle_history(kHistoryEntries);
        if (!path_.empty() && std::filesystem::exists(path_))
            read_history(path_.c_str());
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, &previous_);
    }
    ~LineEditor() { ::sigaction(SIGINT, &previous_, nullptr); }
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    /// The next line typed, without its line break.
    Typed Read(const std::string& prompt) {
        if (sigsetjmp(gInterruptedLine, 1) != 0) {
            ::write(STDOUT_FILENO, "\n", 1);
            return {Typed::Kind::Interrupted, {}};
        }
        gLineBeingTyped = 1;
        char* raw = readline(prompt.c_str());
        gLineBeingTyped = 0;
        std::unique_ptr<char, decltype(&std::free)> line(raw, &std::free);
        if (!line)
            return {Typed::Kind::End, {}};
        return {Typed::Kind::Line, std::string(line.get())};
    }

    /// Adds `entry` to the history and writes the history file.
    void Remember(const std::string& entry, std::ostream& err) {
        add_history(entry.c_str());
        if (path_.empty())
            return;
        // Created private before anything is written into it; never through a link.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        const bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!ok || write_history(path_.c_str()) != 0) {
            err << "korvu-sql: the history cannot be kept in " << path_ << "\n";
            path_.clear();
        }
    }

private:
    std::string path_;
    struct sigaction previous_ {};
};

// The history entry of a statement as it can be run again when recalled: on one line when
// its lines can be joined (no line comment), with its ending ";" (a block has its "END;").
std::string HistoryEntry(const std::string& statement) {
    if (IsToolCommand(statement))
        return statement;
    const std::string ending = statement.ends_with(";") ? "" : ";";
    if (statement.find("--") != std::string::npos)
        return statement + (ending.empty() ? "" : "\n" + ending);
    std::string entry;
    for (const char c : statement)
        entry += c == '\n' || c == '\r' ? ' ' : c;
    return entry + ending;
}

std::string ContinuationPrompt(int line) {
    std::string number = std::to_string(line);
    return std::string(number.size() < 3 ? 3 - number.size() : 0, ' ') + number + "  ";
}

// The history file's path; empty (no history kept) when its folder cannot be had.
std::string PrepareHistoryFile(std::ostream& err) {
    try {
        return HistoryFilePath();
    } catch (const std::exception& error) {
        err << "korvu-sql: no history is kept: " << error.what() << "\n";
        return {};
    }
}

// The statements the lines typed so far end, taken out of `pending`, which keeps the start of
// the next one; none while a literal, quoted name or comment is still open.
std::vector<std::string> TakeEnded(std::string& pending) {
    if (Trim(pending).empty()) {
        pending.clear();
        return {};
    }
    if (IsToolCommand(pending)) {
        std::vector<std::string> command{Trim(pending)};
        pending.clear();
        return command;
    }
    try {
        EndedStatements split = SplitEndedStatements(pending);
        // Comments alone start nothing: the next line is a statement's first.
        pending = SplitStatements(split.rest).empty() ? std::string() : Trim(split.rest);
        return std::move(split.statements);
    } catch (const EDatabaseError&) {
        return {};
    }
}

// Runs a statement typed and reports its failure; false when it ends the session.
bool RunTyped(Session& session, const std::string& statement, std::ostream& out,
              std::ostream& err) {
    try {
        const bool goOn = session.Execute(statement);
        out.flush();
        return goOn;
    } catch (const std::exception& error) {
        out.flush();
        // A statement's text may carry a password (SET ROLE ... IDENTIFIED BY); never echo it.
        err << db::MaskStatementSecrets(session.Wording(error.what())) << '\n';
        err.flush();
        return true;
    }
}

} // namespace

std::string HistoryFilePath() {
    std::filesystem::path state;
    // The base folder specification ignores a relative XDG_STATE_HOME.
    if (const char* folder = std::getenv("XDG_STATE_HOME"); folder && *folder == '/')
        state = folder;
    else
        state = std::filesystem::path(HomeFolder()) / ".local" / "state";
    std::filesystem::create_directories(state);
    return (std::filesystem::path(PrivateFolder(state.string(), "korvu")) / "korvu-sql_history")
        .string();
}

int RunInteractive(Session& session, std::ostream& out, std::ostream& err) {
    LineEditor editor(PrepareHistoryFile(err));
    std::string pending; // the lines of a statement not ended yet
    std::string last;    // the last SQL statement run, which a "/" alone runs again
    int line = 1;
    while (true) {
        out.flush();
        const Typed typed = editor.Read(pending.empty() ? "SQL> " : ContinuationPrompt(line));
        if (typed.kind == Typed::Kind::End) {
            out << '\n';
            break;
        }
        std::vector<std::string> statements;
        if (typed.kind == Typed::Kind::Interrupted) {
            pending.clear();
        } else if (pending.empty() && Trim(typed.text) == "/") {
            if (!last.empty())
                statements.push_back(last);
        } else {
            pending += (pending.empty() ? "" : "\n") + typed.text;
            statements = TakeEnded(pending);
        }
        line = pending.empty() ? 1 : line + 1;
        for (const std::string& statement : statements) {
            if (statement != last && db::MaskStatementSecrets(statement) == statement)
                editor.Remember(HistoryEntry(statement), err);
            if (!IsToolCommand(statement))
                last = statement;
            if (!RunTyped(session, statement, out, err))
                return 0;
        }
    }
    out.flush();
    return 0;
}

} // namespace korvu::sqltool
