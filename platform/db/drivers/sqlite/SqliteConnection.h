#pragma once
// A connection of the embedded engine (a workstation's): runs the screens' statements through
// the translation cache, keeps transactions (with the sequence rule: numbers taken in an undone
// transaction are never handed out again), makes anonymous blocks and applies of cached
// updates all-or-nothing, and keeps open queries consistent.
//
// On a WAL file, a query opened outside a transaction is read on a reader of its own
// (SqliteReaders): it shows the data committed when it opened, and nothing this or another
// workstation writes waits for it or reads it first. What runs on the connection itself (the
// queries of a transaction, those of an in-memory database, those that write) is read to its
// end before anything writes on the connection or a transaction is rolled back, so it too
// shows the data as it was when it opened. A write of the connection's private tables alone
// never takes the shared file's write lock.

#include "platform/db/driver/Connection.h"
#include "platform/db/drivers/sqlite/Sequences.h"
#include "platform/db/drivers/sqlite/SessionContext.h"
#include "platform/db/drivers/sqlite/SqliteCursor.h"
#include "platform/db/drivers/sqlite/SqliteValues.h"
#include "platform/db/drivers/sqlite/StatementCache.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace korvu::db::sqlite {

class SqliteCursor;
class SqliteReaders;

/// Makes `connection` wait, up to `seconds` for each lock, for another connection's write to
/// end instead of failing at once with "database is locked"; it tries again every
/// millisecond, so that a workstation that keeps writing does not starve one that waits.
void WaitWhenBusy(sqlite3* connection, double seconds);

/// The engine's message for the last failure on `connection`; a change refused because the
/// database is open for reading only says so, and names the file; a refusal of a rule and an
/// unknown name are in the dialect's words (SqliteRefusals.h, UnknownNames.h). `statement`,
/// the one that failed when known, tells which action and table a refusal is of.
std::string FailureMessage(sqlite3* connection, sqlite3_stmt* statement = nullptr);

class SqliteConnection : public driver::Connection, public CursorHost {
public:
    /// Takes over an open SQLite connection: registers the engine's functions and runs the
    /// connection hooks. `userName` is the database user (upper-cased for USER).
    /// `lockTimeout`: seconds a statement waits for another connection's lock;
    /// `statementTimeout`: seconds one step of a query may run (StepTime.h).
    SqliteConnection(sqlite3* connection, std::string userName, double lockTimeout,
                     double statementTimeout);
    ~SqliteConnection() override;

    std::unique_ptr<driver::Cursor> OpenCursor(const std::string& statement,
                                               const TParams& params) override;
    std::unique_ptr<driver::Cursor> OpenCursorAsHeld(const std::string& statement,
                                                     const TParams& params) override;
    /// Refuses, with kRefusedWrite, a statement that takes a sequence value or that SQLite
    /// does not call read-only; while each of its rows is read, nothing may write on the
    /// connection (BeginReadOnly), and a row whose reading tried fails with kRefusedWrite.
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
    void CursorOpened(SqliteCursor* cursor) override;
    void CursorClosed(SqliteCursor* cursor) override;
    /// A statement ended: failed or not, keeps the sequence rule and the caches in step.
    void StatementEnded(bool failed) override;
    /// Between BeginReadOnly and EndReadOnly no statement prepared on the connection may
    /// write (change rows or the schema, end or start a transaction, set a pragma): the
    /// connection's authorizer refuses it, and SQLite's step fails. What a statement calls
    /// runs through it: the engine's and the server's functions prepare what they run when
    /// they are called. The calls nest.
    void BeginReadOnly() override {
        if (readOnlyDepth_++ == 0)
            refusedWrite_ = false;
    }
    void EndReadOnly() override { --readOnlyDepth_; }
    /// How many readers the connection has open (0 when its queries are read on it).
    std::size_t ReaderCount() const;
    /// Reads every query open on the connection itself but `except` to its end (those of its
    /// readers never need it).
    void ReadOpenCursors(const SqliteCursor* except = nullptr);
    /// Runs a control statement (BEGIN, SAVEPOINT ...); throws EDatabaseError.
    void RunControl(const std::string& sql);
    /// True when a write was refused since the outermost BeginReadOnly.
    bool TakeRefusedWrite() override { return std::exchange(refusedWrite_, false); }
    Sequences& SequenceNumbers() { return *sequences_; }

private:
    std::unique_ptr<driver::Cursor> Open(const std::string& statement, const TParams& params,
                                         NumberReading numbers);
    /// The statement of a query: one statement of the cache that returns rows.
    StatementLease BorrowQuery(const std::string& statement);
    std::int64_t ExecuteBlock(const std::shared_ptr<CacheEntry>& entry,
                              const std::string& statement, const TParams& params);
    std::int64_t RunToEnd(StatementLease& lease, const std::string& text);
    /// Drops the translations and what is known of the tables, after the schema changed.
    void ForgetSchema();
    static int Authorize(void* self, int action, const char*, const char*, const char*,
                         const char*);
    /// After a commit on a WAL file: checkpoints once the log holds kCheckpointPages pages.
    static int Committed(void* self, sqlite3* connection, const char* database, int pages);
    static constexpr int kCheckpointPages = 1000;

    sqlite3* connection_;
    SessionContext context_;
    std::unique_ptr<Sequences> sequences_;
    SqliteCatalog catalog_;
    StatementCache cache_;
    std::vector<SqliteCursor*> cursors_;
    std::unique_ptr<SqliteReaders> readers_;
    AccessSeen seen_;
    bool inTransaction_ = false;
    bool schemaChanged_ = false;
    int atomicDepth_ = 0;
    int readOnlyDepth_ = 0;
    bool refusedWrite_ = false;
    friend class SqliteAtomicScope;
};

} // namespace korvu::db::sqlite
