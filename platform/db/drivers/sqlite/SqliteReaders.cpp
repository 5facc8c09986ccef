/*
 * Reads queries on a small pool of extra connections to one database file and hands back a null
 * cursor whenever a query has to run elsewhere. A query passes from the pool to a free or newly
 * opened reader, which prepares it through its own statement cache, binds the parameters and
 * builds a cursor on the borrowed statement. While SQLite compiles or runs a statement, the
 * reader's authorizer denies writes and leaves marks in the reader's state; those marks decide
 * between a cursor, a null result and an error. The reader lists its open cursors, and an empty
 * list is what makes it free for the next query.
 */
#include "platform/db/drivers/sqlite/SqliteReaders.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/driver/Connection.h"
#include "platform/db/drivers/sqlite/ConnectionHooks.h"
#include "platform/db/drivers/sqlite/SqliteConnection.h"
#include "platform/db/drivers/sqlite/StepTime.h"
#include "platform/db/param/TParams.h"
#include "platform/db/sql/SecretMask.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <utility>

namespace korvu::db::sqlite {

bool ChangesSchema(int action) {
    switch (action) {
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
        return true;
    default:
        return false;
    }
}

bool IsWriteAction(int action, const char* argument) {
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_REINDEX:
    case SQLITE_ANALYZE:
        return true;
    case SQLITE_PRAGMA:
        return argument != nullptr;
    default:
        return ChangesSchema(action);
    }
}

bool OfTheSchemaTable(int action, const char* table) {
    return (action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE) &&
           table && std::strncmp(table, "sqlite_", 7) == 0;
}

void BindParameters(sqlite3* connection, const StatementLease& lease, const TParams& params,
                    const std::string& text) {
    const auto& names = lease.Translated().parameters;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const TParam* param = params.FindParam(names[k]);
        if (!param || !param->Bound())
            throw EDatabaseError("No value for parameter '" + (param ? param->Name() : names[k]) +
                                     "'",
                                 MaskStatementSecrets(text));
        // SQLite numbers parameters from 1, so names[0] is bound to parameter 1.
        if (BindValue(lease.Handle(), static_cast<int>(k + 1), param->ValueForBinding()) !=
            SQLITE_OK)
            throw EDatabaseError(sqlite3_errmsg(connection), MaskStatementSecrets(text));
    }
}

bool ReadersPossible(sqlite3* connection) {
    const char* file = sqlite3_db_filename(connection, "main");
    // The file name is empty for an in-memory or temporary database, which a second connection
    // could not share.
    if (!file || !*file || sqlite3_db_readonly(connection, "main") != 0)
        return false;
    sqlite3_stmt* statement = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(connection, "PRAGMA journal_mode", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        // The text belongs to the statement, so it is compared before sqlite3_finalize releases
        // it.
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        wal = mode && SameText(mode, "wal");
    }
    sqlite3_finalize(statement);
    return wal;
}

// One reader: a connection to the workstation's file with the engine's and the server's
// functions, whose authorizer refuses every write.
class SqliteReader : public CursorHost {
public:
    SqliteReader(const std::string& path, const SessionContext& context, double lockTimeout)
        : connection_(OpenConnection(path, lockTimeout)), catalog_(connection_),
          cache_(connection_) {
        // Functions and hooks come before the authorizer, so whatever SQL they run during setup is
        // not refused by it. A constructor that throws gets no destructor call, hence the close in
        // the handler.
        try {
            RegisterOracleFunctions(connection_, &context);
            RunConnectionHooks(connection_, context);
            sqlite3_set_authorizer(connection_, &SqliteReader::Authorize, this);
            BoundSteps(connection_, context);
        } catch (...) {
            sqlite3_close_v2(connection_);
            throw;
        }
    }

    // Cursors and cached statements go before the connection they use. sqlite3_close_v2 keeps a
    // connection alive while statements remain on it, so the authorizer, which points to this
    // object, is removed first.
    ~SqliteReader() {
        AbandonCursors();
        cache_.Clear();
        sqlite3_set_authorizer(connection_, nullptr, nullptr);
        sqlite3_close_v2(connection_);
    }

    bool Free() const { return cursors_.empty(); }

    std::unique_ptr<SqliteCursor> Open(const std::string& statement, const TParams& params,
                                       NumberReading numbers, bool readOnly) {
        StatementLease lease = Borrow(statement);
        if (!lease)
            return nullptr;
        BindParameters(connection_, lease, params, statement);
        // Cleared for each query, so that a refusal left by an earlier one cannot turn this
        // query's error into a null result.
        refusedAtOpen_ = false;
        try {
            return std::make_unique<SqliteCursor>(*this, std::move(lease), statement, numbers,
                                                  true);
        } catch (const EDatabaseError&) {
            // A function of the query tried to write: the workstation's connection runs it,
            // unless the query may only read.
            if (std::exchange(refusedAtOpen_, false) && !readOnly)
                return nullptr;
            // Reached by an error that no refused write caused, and by a refused write when
            // `readOnly` is set.
            throw;
        }
    }

    void ForgetSchema() {
        cache_.Clear();
        catalog_.Invalidate();
    }

    void AbandonCursors() {
        // Loops over a copy, because a cursor that reports CursorClosed while being abandoned
        // would change cursors_ under the loop.
        for (SqliteCursor* cursor : std::vector<SqliteCursor*>(cursors_))
            cursor->Abandon();
        cursors_.clear();
    }

    // Suspended cursors stay in the list, so their reader is still not free. The loop runs over
    // the list itself: Suspend must not add or remove a cursor.
    void SuspendCursors() {
        for (SqliteCursor* cursor : cursors_)
            cursor->Suspend();
    }

    void CursorOpened(SqliteCursor* cursor) override { cursors_.push_back(cursor); }
    void CursorClosed(SqliteCursor* cursor) override {
        cursors_.erase(std::remove(cursors_.begin(), cursors_.end(), cursor), cursors_.end());
    }
    void StatementEnded(bool) override {}
    // Calls nest, and only the outermost clears the flag: going from depth 0 to 1 forgets an old
    // refusal, going from 1 to 2 keeps one already noted. Each call needs its EndReadOnly, or the
    // next outermost call would no longer clear it.
    void BeginReadOnly() override {
        if (readOnlyDepth_++ == 0)
            refusedWrite_ = false;
    }
    void EndReadOnly() override { --readOnlyDepth_; }
    // Taking the refusal resets it, but a copy stays in refusedAtOpen_ for Open to examine once
    // the cursor's constructor has thrown.
    bool TakeRefusedWrite() override {
        refusedAtOpen_ = refusedWrite_;
        return std::exchange(refusedWrite_, false);
    }

private:
    static sqlite3* OpenConnection(const std::string& path, double lockTimeout) {
        sqlite3* connection = nullptr;
        // Without SQLITE_OPEN_CREATE a missing file is an error. SQLITE_OPEN_NOMUTEX means that
        // two threads must not use the connection at the same time.
        if (sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open usually still yields a handle, which holds the message and must be
            // closed; the message is copied before that.
            const std::string message = connection ? sqlite3_errmsg(connection) : "out of memory";
            sqlite3_close_v2(connection);
            throw EDatabaseError("Cannot open a reader of database '" + path + "': " + message);
        }
        WaitWhenBusy(connection, lockTimeout);
        return connection;
    }

    // The query prepared here, or nothing when it must run on the workstation's connection.
    StatementLease Borrow(const std::string& statement) {
        try {
            std::shared_ptr<CacheEntry> entry = cache_.Find(statement, catalog_);
            // Only a single row-returning statement qualifies, and this is decided from the
            // translation before anything is prepared here.
            if (entry->isBlock || entry->statements.size() != 1 ||
                !entry->statements[0].translated.returnsRows ||
                entry->statements[0].translated.writes ||
                entry->statements[0].translated.callsChangingFunction)
                return {};
            StatementLease lease = cache_.Borrow(entry, 0, statement, seen_);
            // sqlite3_stmt_readonly sees direct writes only, not those made inside an
            // application-defined function; these surface when the query runs, and Open deals with
            // them.
            if (lease.Cached().readsPrivate || lease.Cached().writesFile ||
                !sqlite3_stmt_readonly(lease.Handle()) || sqlite3_column_count(lease.Handle()) == 0)
                return {};
            return lease;
        } catch (const EDatabaseError&) {
            return {}; // the workstation's connection gives the message
        }
    }

    // The pragmas the translation reads a table's columns with.
    static bool DescribesTable(int action, const char* pragma) {
        return action == SQLITE_PRAGMA && pragma &&
               (SameText(pragma, "table_xinfo") || SameText(pragma, "table_info"));
    }

    static int Authorize(void* self, int action, const char* name, const char* argument,
                         const char* database, const char*) {
        auto* reader = static_cast<SqliteReader*>(self);
        if (IsWriteAction(action, argument) && !OfTheSchemaTable(action, name) &&
            !DescribesTable(action, name)) {
            // Denial makes the statement being compiled fail. During Borrow that leads to an empty
            // lease; when a running function compiles the statement, refusedWrite_ tells why the
            // query failed.
            reader->refusedWrite_ = true;
            reader->seen_.writesFile = true;
            return SQLITE_DENY;
        }
        // Reading a temp table is allowed but marked: this connection has its own temp schema, not
        // the workstation's, so Borrow turns such a query away.
        if (action == SQLITE_READ && database && std::strcmp(database, "temp") == 0)
            reader->seen_.readsPrivate = true;
        return SQLITE_OK;
    }

    // Declared before catalog_ and cache_, which are constructed from it.
    sqlite3* connection_;
    SqliteCatalog catalog_;
    StatementCache cache_;
    AccessSeen seen_;
    std::vector<SqliteCursor*> cursors_;
    int readOnlyDepth_ = 0;
    bool refusedWrite_ = false;
    bool refusedAtOpen_ = false;
};

SqliteReaders::SqliteReaders(std::string path, const SessionContext& context, double lockTimeout)
    : path_(std::move(path)), context_(context), lockTimeout_(lockTimeout) {}

// Defined here, where SqliteReader is complete, as destroying the unique_ptrs requires.
SqliteReaders::~SqliteReaders() = default;

SqliteReader* SqliteReaders::FreeReader() {
    for (const auto& reader : readers_)
        if (reader->Free())
            return reader.get();
    // Readers stay open once made, so the pool only grows: with eight cursors open on eight
    // readers, a ninth query gets null.
    if (readers_.size() >= kMaxReaders)
        return nullptr;
    try {
        // If opening throws, nothing has been added to readers_, and a later query tries again.
        readers_.push_back(std::make_unique<SqliteReader>(path_, context_, lockTimeout_));
    } catch (const EDatabaseError&) {
        return nullptr; // the workstation's connection reads the query
    }
    return readers_.back().get();
}

std::unique_ptr<SqliteCursor> SqliteReaders::Open(const std::string& statement,
                                                  const TParams& params, NumberReading numbers,
                                                  bool readOnly) {
    SqliteReader* reader = FreeReader();
    return reader ? reader->Open(statement, params, numbers, readOnly) : nullptr;
}

void SqliteReaders::ForgetSchema() {
    for (const auto& reader : readers_)
        reader->ForgetSchema();
}

void SqliteReaders::SuspendCursors() {
    for (const auto& reader : readers_)
        reader->SuspendCursors();
}

// The readers themselves stay open and become free, since each one's cursor list is emptied.
void SqliteReaders::AbandonCursors() {
    for (const auto& reader : readers_)
        reader->AbandonCursors();
}

} // namespace korvu::db::sqlite
