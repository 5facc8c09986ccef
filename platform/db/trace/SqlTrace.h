#pragma once
// The statement trace: every statement the engine runs for the screens, exactly as they sent
// it (their Oracle text with its tag comments), with its parameter values. It goes to the file
// named by the environment variable KORVU_SQL_TRACE when set, and to an in-memory recorder that
// tests start, read and clear. Secrets never reach it: values of parameters whose name holds
// PASS, PWD, SENHA, SECRET, TOKEN or KEY, and of those written after IDENTIFIED BY, are written as
// ***, and a password written after IDENTIFIED BY is hidden (MaskStatementSecrets).

#include <string>
#include <string_view>
#include <vector>

namespace korvu {
class Variant;
}

namespace korvu::db {

class TParams;

enum class TraceKind { Statement, Transaction };

struct TraceParameter {
    std::string name;
    /// The value as SQL would write it: NULL, 12, 1.5, 'text', a date as 'dd/mm/yyyy
    /// hh:nn:ss', <BLOB n bytes>; *** for a secret.
    std::string value;
};

struct TraceEntry {
    TraceKind kind = TraceKind::Statement;
    /// The statement's lines joined by line breaks ("START TRANSACTION", "COMMIT" or
    /// "ROLLBACK" for a transaction entry).
    std::string statement;
    std::vector<TraceParameter> parameters;
    /// The engine's message when the statement failed, else empty.
    std::string error;
};

/// True when some trace is listening (cheap; lets callers skip building entries).
bool TraceActive();
/// Reads KORVU_SQL_TRACE again (it is read once, when the first statement runs).
void RefreshTraceSettings();
/// Records a statement with the values of its parameters.
void TraceStatement(std::string_view statement, const TParams& params, std::string_view error = {});
/// Records a transaction step.
void TraceTransaction(std::string_view step, std::string_view error = {});

/// Starts recording in memory (clearing what was recorded before).
void StartMemoryTrace();
/// Stops recording in memory; what was recorded stays readable.
void StopMemoryTrace();
/// What the in-memory recorder holds, oldest first.
std::vector<TraceEntry> MemoryTrace();
/// Empties the in-memory recorder.
void ClearMemoryTrace();

/// Starts (and stops on destruction) the in-memory trace for the life of a test.
class ScopedMemoryTrace {
public:
    ScopedMemoryTrace() { StartMemoryTrace(); }
    ~ScopedMemoryTrace() { StopMemoryTrace(); }
    ScopedMemoryTrace(const ScopedMemoryTrace&) = delete;
    ScopedMemoryTrace& operator=(const ScopedMemoryTrace&) = delete;
    std::vector<TraceEntry> Entries() const { return MemoryTrace(); }
    void Clear() { ClearMemoryTrace(); }
};

/// True for a parameter name holding PASS, PWD, SENHA, SECRET, TOKEN or KEY, any case (a
/// parameter written after IDENTIFIED BY is a secret of its statement whatever its name).
bool IsSecretName(std::string_view name);
/// How a trace writes a value (see TraceParameter::value).
std::string TraceValueText(const Variant& value);

} // namespace korvu::db
