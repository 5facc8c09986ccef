#pragma once
// A connection of the embedded engine: runs the screens' statements through the translation
// cache, keeps transactions (with the sequence rule: numbers taken in an undone transaction are
// never handed out again), makes anonymous blocks and applies of cached updates all-or-nothing,
// and keeps open queries consistent: before anything writes on the connection or a transaction
// is rolled back, the queries still being read are read to their end, so they show the data
// as it was when they were opened.

#include "platform/db/driver/Connection.h"
#include "platform/db/drivers/sqlite/Sequences.h"
#include "platform/db/drivers/sqlite/SessionContext.h"
#include "platform/db/drivers/sqlite/SqliteValues.h"
#include "platform/db/drivers/sqlite/StatementCache.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace korvu::db::sqlite {

class SqliteCursor;

/// Makes `connection` wait, up to five seconds, for another connection's write to end instead
/// of failing at once with "database is locked"; it tries again every millisecond, so that a
/// workstation that keeps writing does not starve one that waits.
void WaitWhenBusy(sqlite3* connection);

/// The engine's message for the last failure on `connection`; a change refused because the
/// database is open for reading only says so, and names the file.
std::string FailureMessage(sqlite3* connection);

class SqliteConnection : public driver::Connection {
public:
    /// Takes over an open SQLite connection: registers the engine's functions and runs the
    /// connection hooks. `userName` is the database user (upper-cased for USER).
    SqliteConnection(sqlite3* connection, std::string userName);
    ~SqliteConnection() override;

    std::unique_ptr<driver::Cursor> OpenCursor(const std::string& statement,
                                               const TParams& params) override;
    std::unique_ptr<driver::Cursor> OpenCursorAsHeld(const std::string& statement,
                                                     const TParams& params) override;
    /// Refuses, with kRefusedWrite, a statement that takes a sequence value or that SQLite
    /// does not call read-only; while each of its rows is read, nothing may write on the
    /// connection (ReadOnlyScope), and a row whose reading tried fails with kRefusedWrite.
    std::unique_ptr<driver::Cursor> OpenReadOnlyCursor(const std::string& statement,
                                                       const TParams& params) override;
    std::int64_t Execute(const std::string& statement, const TParams& params) override;
    void Prepare(const std::string& statement) override;
    bool ReturnsRows(const std::string& statement) override;

    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override;
    std::unique_ptr<driver::AtomicScope> BeginAtomic() override;

    std::string UserName() const override { return context_.userName; }
    std::string DriverName() const override { return "SQLITE"; }

    /// The SQLite connection itself, for the embedded server's set-up.
    sqlite3* Native() const { return connection_; }
    /// The translation of a statement (translated once, then taken from the cache).
    std::shared_ptr<CacheEntry> Translation(const std::string& statement);

    // Used by cursors and atomic scopes.
    void CursorOpened(SqliteCursor* cursor);
    void CursorClosed(SqliteCursor* cursor);
    /// A statement ended: failed or not, keeps the sequence rule and the caches in step.
    void StatementEnded(bool failed);
    /// Reads every open query but `except` to its end.
    void ReadOpenCursors(const SqliteCursor* except = nullptr);
    /// Runs a control statement (BEGIN, SAVEPOINT ...); throws EDatabaseError.
    void RunControl(const std::string& sql);
    /// While the scope lives, no statement prepared on the connection may write (change
    /// rows or the schema, end or start a transaction, set a pragma): the connection's
    /// authorizer refuses it, and SQLite's step fails. What a statement calls runs through it:
    /// the engine's and the server's functions prepare what they run when they are called.
    /// Scopes nest.
    class ReadOnlyScope {
    public:
        explicit ReadOnlyScope(SqliteConnection& connection) : connection_(connection) {
            if (connection_.readOnlyDepth_++ == 0)
                connection_.refusedWrite_ = false;
        }
        ~ReadOnlyScope() { --connection_.readOnlyDepth_; }
        ReadOnlyScope(const ReadOnlyScope&) = delete;
        ReadOnlyScope& operator=(const ReadOnlyScope&) = delete;

    private:
        SqliteConnection& connection_;
    };
    /// True when a write was refused since the outermost ReadOnlyScope began.
    bool TakeRefusedWrite() { return std::exchange(refusedWrite_, false); }
    Sequences& SequenceNumbers() { return *sequences_; }

private:
    std::unique_ptr<driver::Cursor> Open(const std::string& statement, const TParams& params,
                                         NumberReading numbers);
    /// The statement of a query: one statement of the cache that returns rows.
    StatementLease BorrowQuery(const std::string& statement);
    void Bind(const StatementLease& lease, const TParams& params, const std::string& text) const;
    std::int64_t RunToEnd(StatementLease& lease, const std::string& text);
    /// Drops the translations and what is known of the tables, after the schema changed.
    void ForgetSchema();
    static int Authorize(void* self, int action, const char*, const char*, const char*,
                         const char*);

    sqlite3* connection_;
    SessionContext context_;
    std::unique_ptr<Sequences> sequences_;
    SqliteCatalog catalog_;
    StatementCache cache_;
    std::vector<SqliteCursor*> cursors_;
    bool inTransaction_ = false;
    bool schemaChanged_ = false;
    int atomicDepth_ = 0;
    int readOnlyDepth_ = 0;
    bool refusedWrite_ = false;
    friend class SqliteAtomicScope;
};

} // namespace korvu::db::sqlite
