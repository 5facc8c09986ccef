#include "platform/db/drivers/sqlite/SqliteConnection.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/driver/UnknownNames.h"
#include "platform/db/drivers/sqlite/ConnectionHooks.h"
#include "platform/db/drivers/sqlite/SqliteCursor.h"
#include "platform/db/drivers/sqlite/SqliteReaders.h"
#include "platform/db/drivers/sqlite/SqliteRefusals.h"
#include "platform/db/drivers/sqlite/SqliteValues.h"
#include "platform/db/drivers/sqlite/StepTime.h"
#include "platform/db/param/TParams.h"
#include "platform/db/sql/SecretMask.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>

namespace korvu::db::sqlite {

namespace {

// A wait begins at the handler's first call for one lock (attempts 0) and lasts, in steps of a
// millisecond, until the connection's limit has passed on the clock. A connection is used by
// one thread at a time, so the beginning of the wait in progress is kept per thread.
thread_local std::chrono::steady_clock::time_point waitBegan;

int WaitOneMillisecond(void* limit, int attempts) {
    const auto now = std::chrono::steady_clock::now();
    if (attempts == 0)
        waitBegan = now;
    const auto milliseconds = reinterpret_cast<std::intptr_t>(limit);
    if (now - waitBegan >= std::chrono::milliseconds(milliseconds))
        return 0;
    sqlite3_sleep(1);
    return 1;
}

// SQLite's words for a table or column it does not know, in the dialect's: "no such table:
// korvu_mat__x" names KORVU_MAT.X (the embedded name of schema.table), "no such column: D.X"
// and "table t has no column named X" name the column.
std::string DialectWordsForUnknownName(std::string message) {
    if (message.starts_with("no such table:")) {
        std::string name = driver::NameAfter(message, ":").value_or("");
        if (name.starts_with("main."))
            name.erase(0, 5);
        if (const auto separator = name.find("__"); separator != std::string::npos)
            name.replace(separator, 2, ".");
        return driver::TableOrViewDoesNotExist(name);
    }
    if (message.starts_with("no such column:"))
        return driver::InvalidIdentifier(driver::NameAfter(message, ":").value_or(""));
    if (message.starts_with("table ") && message.find(" has no column named ") != std::string::npos)
        return driver::InvalidIdentifier(driver::NameAfter(message, " column named").value_or(""));
    return message;
}

} // namespace

void WaitWhenBusy(sqlite3* connection, double seconds) {
    const auto milliseconds = static_cast<std::intptr_t>(seconds * 1000 + 0.5);
    sqlite3_busy_handler(connection, &WaitOneMillisecond, reinterpret_cast<void*>(milliseconds));
}

std::string FailureMessage(sqlite3* connection, sqlite3_stmt* statement) {
    if (sqlite3_errcode(connection) == SQLITE_INTERRUPT)
        return driver::Connection::kTimedOut; // StepTime.h: nothing else interrupts a step
    if ((sqlite3_extended_errcode(connection) & 0xff) == SQLITE_READONLY &&
        sqlite3_db_readonly(connection, "main") == 1) {
        const char* file = sqlite3_db_filename(connection, "main");
        return "ORA-16000: database open for read-only access (" +
               std::string(file && *file ? file : "in memory") + "): changes are not possible";
    }
    if (std::optional<std::string> refusal = RefusalMessage(connection, statement))
        return *refusal;
    return DialectWordsForUnknownName(sqlite3_errmsg(connection));
}

// A savepoint that is rolled back unless released: the unit of a block, of an apply, or of a
// statement that writes outside a transaction. A unit that writes outside a transaction first
// takes the write lock (BEGIN IMMEDIATE, waiting while another connection writes) and commits
// when it ends: it never has to turn a read into a write, which the engine refuses at once
// when another connection wrote meanwhile. Undone, it gives back the sequence numbers it took
// before the lock goes, so that nobody can take them in between.
class SqliteAtomicScope : public driver::AtomicScope {
public:
    // The depth makes nested names differ: the outer scope is korvu_atomic_1, one inside it
    // korvu_atomic_2. Only a writing scope that finds autocommit on owns a transaction; any other
    // scope is just a savepoint and leaves the commit to whoever began the transaction around it.
    SqliteAtomicScope(SqliteConnection& connection, bool writes)
        : connection_(connection),
          name_("korvu_atomic_" + std::to_string(connection.atomicDepth_ + 1)),
          ownsTransaction_(writes && sqlite3_get_autocommit(connection.connection_)) {
        if (ownsTransaction_)
            connection_.RunControl("BEGIN IMMEDIATE");
        try {
            connection_.RunControl("SAVEPOINT " + name_);
        } catch (...) {
            // The destructor does not run for an object whose constructor throws, so the
            // transaction begun above has to be undone here.
            if (ownsTransaction_)
                connection_.RunControl("ROLLBACK");
            throw;
        }
        ++connection_.atomicDepth_;
    }

    ~SqliteAtomicScope() override {
        --connection_.atomicDepth_;
        if (released_)
            return;
        try {
            connection_.ReadOpenCursors();
            connection_.RunControl("ROLLBACK TO " + name_);
            // ROLLBACK TO undoes the work but leaves the savepoint open; RELEASE removes it.
            connection_.RunControl("RELEASE " + name_);
            // Must follow the undo, which would otherwise take these updates back too, and precede
            // EndTransaction, which commits them and lets the lock go.
            if (connection_.SequenceNumbers().HasUnsecured())
                connection_.SequenceNumbers().Restore();
            EndTransaction();
            // Passes false because the numbers have already been put back above.
            connection_.StatementEnded(false);
        } catch (...) {
            // The failure that brought us here is what the caller hears about.
            if (ownsTransaction_ && !sqlite3_get_autocommit(connection_.connection_))
                sqlite3_exec(connection_.connection_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }

    // If RELEASE throws, released_ is still false and the destructor undoes the unit.
    void Release() override {
        connection_.RunControl("RELEASE " + name_);
        released_ = true;
        EndTransaction();
        connection_.StatementEnded(false);
    }

private:
    void EndTransaction() {
        // The engine ends a transaction by itself after some errors, and COMMIT would then fail
        // for want of one.
        if (ownsTransaction_ && !sqlite3_get_autocommit(connection_.connection_))
            connection_.RunControl("COMMIT");
    }

    SqliteConnection& connection_;
    std::string name_;
    bool ownsTransaction_;
    bool released_ = false;
};

SqliteConnection::SqliteConnection(sqlite3* connection, std::string userName, double lockTimeout,
                                   double statementTimeout)
    : connection_(connection), context_{AnsiUpperCase(userName), statementTimeout},
      sequences_(std::make_unique<Sequences>(connection)), catalog_(connection),
      cache_(connection) {
    try {
        WaitWhenBusy(connection_, lockTimeout);
        RunControl("PRAGMA foreign_keys = ON");
        sqlite3_set_authorizer(connection_, &SqliteConnection::Authorize, this);
        BoundSteps(connection_, context_);
        RegisterOracleFunctions(connection_, &context_);
        RunConnectionHooks(connection_, context_);
        if (ReadersPossible(connection_)) {
            readers_ = std::make_unique<SqliteReaders>(sqlite3_db_filename(connection_, "main"),
                                                       context_, lockTimeout);
            sqlite3_wal_hook(connection_, &SqliteConnection::Committed, this);
        }
    } catch (...) {
        sqlite3_set_authorizer(connection_, nullptr, nullptr);
        sqlite3_close_v2(connection_);
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    for (SqliteCursor* cursor : std::vector<SqliteCursor*>(cursors_))
        cursor->Abandon();
    cursors_.clear();
    readers_.reset();
    if (InTransaction()) {
        try {
            Rollback();
        } catch (...) {
            // Closing undoes the transaction anyway.
        }
    }
    cache_.Clear();
    sqlite3_set_authorizer(connection_, nullptr, nullptr);
    sqlite3_close_v2(connection_);
}

int SqliteConnection::Authorize(void* self, int action, const char* name, const char* argument,
                                const char* database, const char*) {
    auto* connection = static_cast<SqliteConnection*>(self);
    const bool writes = IsWriteAction(action, argument);
    if (connection->readOnlyDepth_ > 0 && writes) {
        connection->refusedWrite_ = true;
        return SQLITE_DENY;
    }
    if (writes && database && std::strcmp(database, "temp") != 0 && !OfTheSchemaTable(action, name))
        connection->seen_.writesFile = true;
    if (action == SQLITE_READ && database && std::strcmp(database, "temp") == 0)
        connection->seen_.readsPrivate = true;
    if (ChangesSchema(action))
        connection->schemaChanged_ = true;
    return SQLITE_OK;
}

void SqliteConnection::RunControl(const std::string& sql) {
    if (sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw EDatabaseError(FailureMessage(connection_), sql);
}

std::shared_ptr<CacheEntry> SqliteConnection::Translation(const std::string& statement) {
    if (schemaChanged_)
        ForgetSchema(); // changed by SQL run directly on the connection since the last statement
    try {
        return cache_.Find(statement, catalog_);
    } catch (const EDatabaseError& error) {
        // An error that already carries a statement passes unchanged; otherwise this one's text is
        // added, with its secrets masked.
        if (!error.Statement().empty())
            throw;
        throw EDatabaseError(error.what(), MaskStatementSecrets(statement));
    }
}

std::int64_t SqliteConnection::RunToEnd(StatementLease& lease, const std::string& text) {
    sqlite3_stmt* statement = lease.Handle();
    const bool readOnly = sqlite3_stmt_readonly(statement) != 0;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        std::string message = FailureMessage(connection_, statement);
        lease.Release();
        StatementEnded(true);
        throw EDatabaseError(message, MaskStatementSecrets(text));
    }
    const std::int64_t changes = readOnly ? 0 : sqlite3_changes64(connection_);
    lease.Release();
    StatementEnded(false);
    return changes;
}

StatementLease SqliteConnection::BorrowQuery(const std::string& statement) {
    std::shared_ptr<CacheEntry> entry = Translation(statement);
    if (entry->isBlock || entry->statements.size() != 1)
        throw EDatabaseError("Error creating cursor handle: the statement returns no rows",
                             MaskStatementSecrets(statement));
    StatementLease lease = cache_.Borrow(entry, 0, statement, seen_);
    if (sqlite3_column_count(lease.Handle()) == 0)
        throw EDatabaseError("Error creating cursor handle: the statement returns no rows",
                             MaskStatementSecrets(statement));
    return lease;
}

std::unique_ptr<driver::Cursor> SqliteConnection::OpenCursor(const std::string& statement,
                                                             const TParams& params) {
    return Open(statement, params, NumberReading::AsFields);
}

std::unique_ptr<driver::Cursor> SqliteConnection::OpenCursorAsHeld(const std::string& statement,
                                                                   const TParams& params) {
    return Open(statement, params, NumberReading::AsHeld);
}

std::unique_ptr<driver::Cursor>
SqliteConnection::Open(const std::string& statement, const TParams& params, NumberReading numbers) {
    if (readers_ && sqlite3_get_autocommit(connection_))
        if (auto cursor = readers_->Open(statement, params, numbers, false))
            return cursor;
    StatementLease lease = BorrowQuery(statement);
    BindParameters(connection_, lease, params, statement);
    const bool writes = lease.Translated().writes || !sqlite3_stmt_readonly(lease.Handle());
    if (writes)
        ReadOpenCursors();
    if (!writes || !sqlite3_get_autocommit(connection_))
        return std::make_unique<SqliteCursor>(*this, std::move(lease), statement, numbers);
    // Outside a transaction a query that writes (one that takes a sequence value) is read to
    // its end within its own write, so that the write lock goes when it returns.
    SqliteAtomicScope scope(*this, true);
    auto cursor = std::make_unique<SqliteCursor>(*this, std::move(lease), statement, numbers);
    cursor->ReadToEnd();
    scope.Release();
    return cursor;
}

std::unique_ptr<driver::Cursor> SqliteConnection::OpenReadOnlyCursor(const std::string& statement,
                                                                     const TParams& params) {
    if (readers_ && sqlite3_get_autocommit(connection_))
        if (auto cursor = readers_->Open(statement, params, NumberReading::AsFields, true))
            return cursor;
    StatementLease lease = BorrowQuery(statement);
    const SqliteStatement& translated = lease.Translated();
    if (translated.writes || translated.callsChangingFunction ||
        !sqlite3_stmt_readonly(lease.Handle()))
        throw EDatabaseError(kRefusedWrite, MaskStatementSecrets(statement));
    BindParameters(connection_, lease, params, statement);
    return std::make_unique<SqliteCursor>(*this, std::move(lease), statement,
                                          NumberReading::AsFields, true);
}

namespace {

// True when running the statement writes the shared file (not only the connection's private
// tables), so that outside a transaction it must take the file's write lock first.
bool WritesFile(const StatementLease& lease) {
    return lease.Translated().takesSequenceValue || lease.Cached().writesFile;
}

bool Writes(const StatementLease& lease) {
    return lease.Translated().writes || !sqlite3_stmt_readonly(lease.Handle());
}

} // namespace

std::int64_t SqliteConnection::Execute(const std::string& statement, const TParams& params) {
    std::shared_ptr<CacheEntry> entry = Translation(statement);
    if (entry->isBlock)
        return ExecuteBlock(entry, statement, params);
    if (entry->statements.empty())
        throw EDatabaseError("The statement is empty", MaskStatementSecrets(statement));
    StatementLease lease = cache_.Borrow(entry, 0, statement, seen_);
    BindParameters(connection_, lease, params, statement);
    const bool writes = Writes(lease);
    if (writes)
        ReadOpenCursors();
    // A write of the connection's private tables alone takes no lock of the shared file.
    if (!writes || !sqlite3_get_autocommit(connection_) || !WritesFile(lease))
        return RunToEnd(lease, statement);
    SqliteAtomicScope scope(*this, true);
    const std::int64_t changes = RunToEnd(lease, statement);
    scope.Release();
    return changes;
}

std::int64_t SqliteConnection::ExecuteBlock(const std::shared_ptr<CacheEntry>& entry,
                                            const std::string& statement, const TParams& params) {
    ReadOpenCursors();
    std::vector<StatementLease> leases;
    bool writesFile = false;
    for (std::size_t i = 0; i < entry->statements.size(); ++i) {
        leases.push_back(cache_.Borrow(entry, i, statement, seen_));
        writesFile = writesFile || (Writes(leases.back()) && WritesFile(leases.back()));
    }
    SqliteAtomicScope scope(*this, writesFile);
    std::int64_t total = 0;
    for (StatementLease& lease : leases) {
        BindParameters(connection_, lease, params, statement);
        total += RunToEnd(lease, statement);
    }
    scope.Release();
    return total;
}

// Borrows each statement and gives it back at once, with nothing bound or run, so a faulty one is
// reported without touching data.
void SqliteConnection::Prepare(const std::string& statement) {
    std::shared_ptr<CacheEntry> entry = Translation(statement);
    for (std::size_t i = 0; i < entry->statements.size(); ++i)
        cache_.Borrow(entry, i, statement).Release();
}

// Answered from the translation without borrowing a statement; a block or an empty text gives
// false.
bool SqliteConnection::ReturnsRows(const std::string& statement) {
    std::shared_ptr<CacheEntry> entry = Translation(statement);
    return !entry->isBlock && entry->statements.size() == 1 &&
           entry->statements[0].translated.returnsRows;
}

void SqliteConnection::StartTransaction() {
    if (InTransaction())
        throw EDatabaseError("A transaction is already active");
    // Takes the write lock at the start instead of at the first write. The savepoint set next lets
    // Rollback undo all the work without ending the transaction and losing that lock.
    RunControl("BEGIN IMMEDIATE");
    try {
        RunControl("SAVEPOINT korvu_transaction");
    } catch (...) {
        RunControl("ROLLBACK");
        throw;
    }
    inTransaction_ = true;
}

void SqliteConnection::Commit() {
    if (!InTransaction())
        throw EDatabaseError("No transaction is active");
    // When COMMIT throws, the flag and the sequence record stay as they are, so the caller can
    // still roll back.
    RunControl("COMMIT");
    inTransaction_ = false;
    sequences_->Secured();
}

void SqliteConnection::Rollback() {
    if (!InTransaction()) {
        // The engine may have ended the transaction itself, leaving the flag set; it is cleared so
        // that a new transaction starts cleanly.
        inTransaction_ = false;
        throw EDatabaseError("No transaction is active");
    }
    ReadOpenCursors();
    inTransaction_ = false;
    if (!sequences_->HasUnsecured()) {
        RunControl("ROLLBACK");
        return;
    }
    // Undo the work but keep the write lock, put back the numbers taken, then commit that, so
    // no other connection can take them in between.
    try {
        // With a sequence at 10 and the numbers 11 and 12 taken, this returns the row to 10,
        // Restore writes 12, and COMMIT keeps that update alone.
        RunControl("ROLLBACK TO korvu_transaction");
        sequences_->Restore();
        RunControl("COMMIT");
    } catch (...) {
        // The short way failed: the whole transaction is undone if it is still open, and Restore
        // then runs outside it, each update committing by itself.
        if (!sqlite3_get_autocommit(connection_))
            RunControl("ROLLBACK");
        sequences_->Restore();
    }
    sequences_->Secured();
}

bool SqliteConnection::InTransaction() const {
    // Both halves count: autocommit is also off inside an atomic scope, and the flag alone stays
    // set when the engine has rolled back by itself.
    return inTransaction_ && !sqlite3_get_autocommit(connection_);
}

// Asks for the write lock without knowing what will run; inside a transaction the scope is only a
// savepoint. Open queries are read first, before the unit can change what they show.
std::unique_ptr<driver::AtomicScope> SqliteConnection::BeginAtomic() {
    ReadOpenCursors();
    return std::make_unique<SqliteAtomicScope>(*this, true);
}

int SqliteConnection::Committed(void* self, sqlite3* connection, const char* database, int pages) {
    // What the engine does after a commit that leaves the log this long (its automatic
    // checkpoint), once the readers of this workstation let go of their snapshots: a list
    // left open would otherwise keep the log from ever starting again, and every later commit
    // would go through the whole log.
    if (pages < kCheckpointPages)
        return SQLITE_OK;
    static_cast<SqliteConnection*>(self)->readers_->SuspendCursors();
    sqlite3_wal_checkpoint_v2(connection, database, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

std::size_t SqliteConnection::ReaderCount() const {
    return readers_ ? readers_->Count() : 0;
}

void SqliteConnection::CursorOpened(SqliteCursor* cursor) {
    cursors_.push_back(cursor);
}

void SqliteConnection::CursorClosed(SqliteCursor* cursor) {
    cursors_.erase(std::remove(cursors_.begin(), cursors_.end(), cursor), cursors_.end());
}

void SqliteConnection::ReadOpenCursors(const SqliteCursor* except) {
    // A copy, because a cursor that reaches its end may remove itself from cursors_.
    for (SqliteCursor* cursor : std::vector<SqliteCursor*>(cursors_))
        if (cursor != except)
            cursor->ReadToEnd();
}

// After a failure the engine has undone the statement's sequence updates, so they are written
// again before anything else happens.
void SqliteConnection::StatementEnded(bool failed) {
    if (failed && sequences_->HasUnsecured()) {
        try {
            sequences_->Restore();
        } catch (...) {
            // Reported by the statement that failed; the next rollback restores again.
        }
    }
    // With autocommit on, nothing remains that a rollback could undo. Inside a transaction the
    // record is kept, since a later rollback would take back the restored rows as well.
    if (sqlite3_get_autocommit(connection_))
        sequences_->Secured();
    if (schemaChanged_)
        ForgetSchema();
}

void SqliteConnection::ForgetSchema() {
    schemaChanged_ = false;
    cache_.Clear();
    catalog_.Invalidate();
    if (readers_)
        readers_->ForgetSchema();
}

} // namespace korvu::db::sqlite
