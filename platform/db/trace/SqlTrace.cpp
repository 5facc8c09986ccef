#include "platform/db/trace/SqlTrace.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Notices.h"
#include "platform/core/Strings.h"
#include "platform/core/Variant.h"
#include "platform/db/param/TParams.h"
#include "platform/db/sql/SecretMask.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace korvu::db {
namespace {

struct TraceState {
    std::mutex mutex;
    bool memoryOn = false;
    std::vector<TraceEntry> memory;
    std::string filePath;
    std::FILE* file = nullptr;

    ~TraceState() {
        if (file)
            std::fclose(file);
    }
};

TraceState& State() {
    static TraceState state;
    return state;
}

std::atomic<int>& MemoryListeners() {
    static std::atomic<int> listeners{0};
    return listeners;
}

// Whether KORVU_SQL_TRACE names a file, read once (and again on RefreshTraceSettings).
std::atomic<bool>& FileTraceOn() {
    static std::atomic<bool> on{[] {
        const char* path = std::getenv("KORVU_SQL_TRACE");
        return path && *path;
    }()};
    return on;
}

const char* TracePath() {
    if (!FileTraceOn().load(std::memory_order_relaxed))
        return nullptr;
    const char* path = std::getenv("KORVU_SQL_TRACE");
    return (path && *path) ? path : nullptr;
}

// The work goes on without the trace; the person at the terminal hears of it once.
void CannotWrite(const std::string& path, const std::string& problem) {
    ReportOnce("korvu: ", "cannot write the SQL trace " + path + " (" + problem +
                              "); the work goes on without it");
}

// Opens the trace for appending as the database files are opened, since it holds the
// business's data: created readable by its owner only, never through a symbolic link, only a
// regular file of this user, made private when it was not.
int OpenPrivately(const char* path, std::string& problem) {
    const int fd =
        ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        problem = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        problem = std::strerror(errno);
    else if (!S_ISREG(status.st_mode))
        problem = "it is not a regular file";
    else if (status.st_uid != ::geteuid())
        problem = "it belongs to another user";
    else if ((status.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0)
        problem = std::strerror(errno);
    if (!problem.empty()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The trace file named by KORVU_SQL_TRACE now (reopened when the setting changes).
std::FILE* TraceFile(TraceState& state) {
    const char* path = TracePath();
    if (!path) {
        if (state.file) {
            std::fclose(state.file);
            state.file = nullptr;
        }
        state.filePath.clear();
        return nullptr;
    }
    if (state.file && state.filePath == path)
        return state.file;
    if (state.file)
        std::fclose(state.file);
    state.file = nullptr;
    state.filePath = path;
    std::string problem;
    const int fd = OpenPrivately(path, problem);
    if (fd >= 0) {
        state.file = ::fdopen(fd, "a");
        if (!state.file) {
            problem = std::strerror(errno);
            ::close(fd);
        }
    }
    if (!state.file)
        CannotWrite(path, problem);
    return state.file;
}

std::string QuoteText(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    quoted += '\'';
    return quoted;
}

std::string NumberText(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

void WriteToFile(TraceState& state, const TraceEntry& entry) {
    std::string text = "-- " + FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", Now()) + "\n";
    text += entry.statement;
    text += "\n";
    for (const auto& parameter : entry.parameters)
        text += "-- :" + parameter.name + " = " + parameter.value + "\n";
    if (!entry.error.empty())
        text += "-- error: " + entry.error + "\n";
    text += "\n";
    // A full disk must not stop the work: the failure is told, and later entries try again.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), state.file) != text.size() ||
        std::fflush(state.file) != 0) {
        CannotWrite(state.filePath, errno ? std::strerror(errno) : "write failed");
        std::clearerr(state.file);
    }
}

void Record(TraceEntry entry) {
    TraceState& state = State();
    std::lock_guard lock(state.mutex);
    if (TraceFile(state))
        WriteToFile(state, entry);
    if (state.memoryOn)
        state.memory.push_back(std::move(entry));
}

} // namespace

bool TraceActive() {
    return MemoryListeners().load(std::memory_order_relaxed) != 0 ||
           FileTraceOn().load(std::memory_order_relaxed);
}

void RefreshTraceSettings() {
    const char* path = std::getenv("KORVU_SQL_TRACE");
    FileTraceOn().store(path && *path);
}

bool IsSecretName(std::string_view name) {
    static constexpr std::string_view kSecretParts[] = {"PASS",   "PWD",   "SENHA",
                                                        "SECRET", "TOKEN", "KEY"};
    for (std::string_view part : kSecretParts)
        if (ContainsText(name, part))
            return true;
    return false;
}

std::string TraceValueText(const Variant& value) {
    switch (value.Type()) {
    case VarType::Unassigned:
        return "(unassigned)";
    case VarType::Null:
        return "NULL";
    case VarType::Boolean:
        return value.AsBoolean() ? "1" : "0";
    case VarType::Integer:
        return std::to_string(value.AsInteger());
    case VarType::Float:
        return NumberText(value.AsFloat());
    case VarType::String:
        return QuoteText(value.AsString());
    case VarType::DateTime:
        return "'" + FormatDateTime("dd/mm/yyyy hh:nn:ss", value.AsDateTime()) + "'";
    case VarType::Bytes:
        return "<BLOB " + std::to_string(value.AsBytes().size()) + " bytes>";
    }
    return {};
}

void TraceStatement(std::string_view statement, const TParams& params, std::string_view error) {
    if (!TraceActive())
        return;
    TraceEntry entry;
    entry.statement = MaskStatementSecrets(statement);
    const std::vector<std::string> passwords = SecretParameterNames(statement);
    const auto isPassword = [&](const std::string& name) {
        const std::string upper = AnsiUpperCase(name);
        return std::find(passwords.begin(), passwords.end(), upper) != passwords.end();
    };
    for (const auto& param : params) {
        TraceParameter parameter{param->Name(), {}};
        if (IsSecretName(parameter.name) || isPassword(parameter.name))
            parameter.value = "***";
        else if (!param->Bound())
            parameter.value = "(unbound)";
        else
            parameter.value = TraceValueText(param->Value());
        entry.parameters.push_back(std::move(parameter));
    }
    entry.error = std::string(error);
    Record(std::move(entry));
}

void TraceTransaction(std::string_view step, std::string_view error) {
    if (!TraceActive())
        return;
    TraceEntry entry;
    entry.kind = TraceKind::Transaction;
    entry.statement = std::string(step);
    entry.error = std::string(error);
    Record(std::move(entry));
}

void StartMemoryTrace() {
    TraceState& state = State();
    std::lock_guard lock(state.mutex);
    state.memory.clear();
    if (!state.memoryOn) {
        state.memoryOn = true;
        MemoryListeners().fetch_add(1);
    }
}

void StopMemoryTrace() {
    TraceState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.memoryOn) {
        state.memoryOn = false;
        MemoryListeners().fetch_sub(1);
    }
}

std::vector<TraceEntry> MemoryTrace() {
    TraceState& state = State();
    std::lock_guard lock(state.mutex);
    return state.memory;
}

void ClearMemoryTrace() {
    TraceState& state = State();
    std::lock_guard lock(state.mutex);
    state.memory.clear();
}

} // namespace korvu::db
