#pragma once
// Small RAII helpers over the sqlite3 C API for the server's own statements.

#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace korvu::server::detail {

/// One prepared statement, finalized on every path. Failures raise EDatabaseError with
/// SQLite's message and the statement.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& BindNull(int index);
    Statement& Bind(int index, long long value);
    Statement& Bind(int index, double value);
    /// Binds the value, or NULL when there is none.
    Statement& Bind(int index, std::optional<long long> value);
    Statement& Bind(int index, std::optional<double> value);
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, const void* bytes, int size);
    /// Binds a copy of an SQL function argument as it came (type and value).
    Statement& Bind(int index, sqlite3_value* value);

    /// Advances to the next row; false when the statement is done.
    bool Step();
    /// Runs a statement that returns no rows.
    void Execute();

    bool IsNull(int column) const;
    long long Integer(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    sqlite3_value* Value(int column) const;
    sqlite3_stmt* Handle() const { return statement_; }

private:
    [[noreturn]] void Fail() const;
    /// Fails unless SQLite answered OK.
    Statement& Check(int result);
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    std::string sql_;
};

/// Runs statements without results (several separated by ';').
void Execute(sqlite3* db, std::string_view sql);

/// A savepoint that is rolled back and released unless Commit() was called, so a failing
/// step leaves the database as it was.
class Savepoint {
public:
    explicit Savepoint(sqlite3* db);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void Commit();

private:
    sqlite3* db_;
    bool done_ = false;
};

/// The Oracle name of a table stored as schema__name: "korvu_mat__material" ->
/// "KORVU_MAT.MATERIAL". Names without a schema are only upper-cased.
std::string OracleName(std::string_view sqliteName);

} // namespace korvu::server::detail
