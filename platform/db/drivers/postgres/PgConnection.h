#pragma once
// A connection to a PostgreSQL server that behaves as the screens' database does:
//  - statements are translated once per text and kinds of bound values, and prepared once;
//  - queries are read in batches as the rows are asked for, so a long list never arrives whole,
//    and several can be open while other statements run. Outside a transaction each batch is
//    read from a cursor declared, moved to the batch, read and closed in a transaction that
//    ends in the same wait, so a list left open holds no transaction, no snapshot and no lock:
//    nothing a write waits for, and no session of the module idle in a transaction. Inside a
//    transaction a query is a server cursor of that transaction (declared WITH HOLD, so that its
//    remaining rows outlive the commit);
//  - outside a transaction each statement commits; a query that writes (takes a sequence
//    value) keeps a transaction of its own until it is read;
//  - inside a transaction a failing statement undoes itself only (a savepoint per statement);
//  - blocks and applies of cached updates are all or nothing;
//  - a read-only query runs with the server refusing every write: outside a transaction each
//    batch in a read-only transaction of its own, undone (not committed) in the same wait;
//    inside a transaction under a savepoint made
//    read-only, read at once and rolled back to, so the caller's transaction stays as it was;
//  - a connection the server lost (a restart, the network) is made again by the next
//    statement; a transaction in progress is gone with it (the server undid it), so its next
//    statement says so and the rollback ends it here too;
//  - commands that need no answer of their own (a savepoint, closing a cursor) travel with
//    the next statement, so most statements cost one wait for the server.
// Sequence values are the server's own and are never handed out twice.

#include "platform/db/driver/Connection.h"
#include "platform/db/drivers/postgres/PgErrors.h"
#include "platform/db/drivers/postgres/PgExchange.h"
#include "platform/db/drivers/postgres/PgTranslation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace korvu::db::postgres {

class PgCursor;

class PgConnection : public driver::Connection {
public:
    /// Takes over an open libpq connection (closed with this object).
    explicit PgConnection(pg_conn* connection);
    ~PgConnection() override;

    std::unique_ptr<driver::Cursor> OpenCursor(const std::string& statement,
                                               const TParams& params) override;
    /// Refuses, with kRefusedWrite and before anything runs, a statement that takes a sequence
    /// value; a write the server refuses while its rows are read fails with kRefusedWrite.
    std::unique_ptr<driver::Cursor> OpenReadOnlyCursor(const std::string& statement,
                                                       const TParams& params) override;
    std::int64_t Execute(const std::string& statement, const TParams& params) override;
    void Prepare(const std::string& statement) override;
    bool ReturnsRows(const std::string& statement) override;

    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override { return transaction_ == Transaction::User; }
    std::unique_ptr<driver::AtomicScope> BeginAtomic() override;

    std::string UserName() const override { return userName_; }
    std::string DriverName() const override { return "POSTGRES"; }

    /// The libpq connection itself, for setting a database up.
    pg_conn* Native() const { return connection_; }
    /// Runs a script of PostgreSQL's own SQL (several statements, no parameters) outside the
    /// translation, then forgets what the translator knew of the schema. Throws EDatabaseError.
    void RunScript(const std::string& script);
    /// Every row of a query of PostgreSQL's own SQL, values as text.
    std::vector<std::vector<std::string>> QueryRows(const std::string& sql) {
        return CatalogRows(sql, {});
    }
    /// Loads rows with COPY: `command` is COPY ... FROM STDIN, `rows` its text-format data.
    void CopyIn(const std::string& command, const std::string& rows);
    /// How many times the connection has waited for the server.
    std::uint64_t RoundTrips() const { return roundTrips_; }
    /// What the connection runs for `statement` with values of the kinds bound in `params`
    /// (translated now unless cached). For comparing the engine with raw libpq. Throws
    /// EDatabaseError when the statement cannot be translated.
    const PgTranslation& TranslationOf(const std::string& statement, const TParams& params);

    // ---- used by cursors and atomic scopes ----
    /// Sends what is pending with `exchange`'s commands and waits for the answers.
    void Run(Exchange& exchange);
    /// Queues commands that travel with the next exchange.
    void Defer(std::string command) { pending_.push_back(std::move(command)); }
    /// Puts the pending commands first in an exchange.
    void Start(Exchange& exchange);
    /// Adds the savepoint of one statement when inside a transaction and not inside an atomic
    /// unit; true when it did (a failure then rolls back to it).
    bool GuardStatement(Exchange& exchange);
    /// A command of the exchange was refused: undoes what must be undone and throws the
    /// message for `text` (`readOnly`: the command ran as a read-only query).
    [[noreturn]] void Failed(Exchange& exchange, bool guarded, const std::string& text,
                             const PgStatement* statement, const WireValues* values,
                             bool readOnly = false);
    /// A query read in batches each read on its own (outside a transaction).
    struct Pages;
    /// Reads `count` rows of the query of `pages` from its row `offset` (0 the first), in one
    /// wait; inside a transaction under the statement's savepoint. Throws EDatabaseError.
    Result ReadPage(Pages& pages, long long offset, int count);
    void CursorExhausted(PgCursor* cursor);
    void CursorClosed(PgCursor* cursor);
    bool InAnyTransaction() const { return transaction_ != Transaction::None; }

private:
    enum class Transaction { None, Implicit, User, Atomic };
    struct CachedText;
    struct CachedTranslation;
    struct Bound;

    Bound Translation(const std::string& statement, const TParams& params);
    std::shared_ptr<CachedTranslation> TranslationFor(const std::string& statement,
                                                      const ParameterKinds& kinds,
                                                      const std::string& signature);
    /// The one statement of a query; throws EDatabaseError for anything else.
    const PgStatement& QueryStatement(const PgTranslation& translation,
                                      const std::string& text) const;
    /// Declares a cursor for the statement and reads its first batch; outside a transaction it
    /// begins the implicit one (for a query that writes: one that takes a sequence value).
    std::unique_ptr<driver::Cursor> Declare(const std::string& text, const PgStatement& statement,
                                            const WireValues& values);
    /// Outside a transaction: reads the first batch of the query, the rest to be read batch
    /// by batch (`readOnly`: each batch in a read-only transaction, rolled back).
    std::unique_ptr<driver::Cursor> OpenPaged(const std::string& text,
                                              const std::shared_ptr<CachedTranslation>& cached,
                                              WireValues values, bool readOnly);
    /// Inside a transaction: reads every row of a read-only query under a savepoint made
    /// read-only, then rolls back to it.
    std::unique_ptr<driver::Cursor> ReadUnderReadOnlySavepoint(const std::string& text,
                                                               const PgStatement& statement,
                                                               const WireValues& values);
    WireValues BindValues(const PgStatement& statement, const TParams& params,
                          const std::string& text) const;
    /// Queues the execution of a translated statement (prepared on its first use).
    std::size_t QueueStatement(Exchange& exchange, CachedTranslation& cached, std::size_t index,
                               const WireValues& values, std::vector<std::size_t>& prepares);
    std::int64_t ExecuteBlock(CachedTranslation& cached, const TParams& params,
                              const std::string& text);
    /// Ends the implicit transaction of the open cursors, now, with a commit: the server keeps
    /// their rows.
    void EndImplicitTransaction();
    /// Commits the open transaction now. When the server refuses, the work from atomic depth
    /// `depth` on is gone with the cursors it declared, and the refusal is raised.
    void CommitNow(int depth);
    /// The transaction ended with a commit: the server keeps the rows of every cursor.
    void TransactionCommitted();
    /// Work from atomic depth `depth` on is about to be undone: cursors it declared are read
    /// to their end first (their rows as they were stay readable); afterwards they are gone.
    void ReadCursorsToUndo(int depth);
    void CursorsUndone(int depth);
    FailureContext ContextOf(const PgStatement* statement, const WireValues* values);
    std::vector<std::vector<std::string>> CatalogRows(const std::string& sql,
                                                      const std::vector<std::string>& values);
    void FlushPending();
    /// The connection to the server is gone (PQstatus): noted, so that the next statement
    /// connects again.
    void NoteLostConnection();
    /// When the connection was lost: connects again (the server has forgotten the session:
    /// what the connection prepared, its cursors and its transaction). Inside a transaction
    /// it refuses instead, saying the transaction was undone: the next statement after the
    /// rollback connects. Throws EDatabaseError with libpq's message while the server cannot
    /// be reached.
    void ReconnectIfLost();
    void SessionLost();
    /// Drops every cached translation; their prepared statements go with the next exchange.
    void ForgetTranslations();

    pg_conn* connection_;
    std::string userName_;
    std::unique_ptr<PgTranslator> translator_;
    std::unordered_map<std::string, std::unique_ptr<CachedText>> cache_;
    Transaction transaction_ = Transaction::None;
    bool lost_ = false; // the connection to the server is gone
    bool statementSavepoint_ = false;
    int atomicDepth_ = 0;
    std::vector<std::string> pending_;
    std::vector<PgCursor*> cursors_;
    std::uint64_t nextName_ = 0;
    std::uint64_t roundTrips_ = 0;
    friend class PgAtomicScope;
    friend class PgCursor;
};

} // namespace korvu::db::postgres
