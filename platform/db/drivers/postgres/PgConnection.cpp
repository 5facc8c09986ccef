#include "platform/db/drivers/postgres/PgConnection.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/drivers/postgres/PgCursor.h"
#include "platform/db/param/TParams.h"
#include "platform/db/sql/ParameterScan.h"
#include "platform/db/sql/SecretMask.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace korvu::db::postgres {
namespace {

// Rows of a cursor's first batch: a lookup's rows come whole, a list's first screenfuls.
constexpr int kFirstBatch = 100;
// Texts kept with their translations and prepared statements; beyond it the cache starts over.
constexpr std::size_t kCachedTexts = 500;

constexpr const char* kStatementSavepoint = "korvu_statement";
// libpq's words for a lost connection, which the error wording knows, and what became of the
// work of the transaction.
constexpr const char* kLostTransaction =
    "no connection to the server: the connection was lost and the transaction was undone; "
    "nothing of it was written";
constexpr const char* kReadOnlySavepoint = "korvu_read_only";

void IgnoreNotice(void*, const char*) {}

// The rows an INSERT, UPDATE or DELETE changed; nothing for other statements.
std::int64_t RowsChanged(const PGresult* result, const PgStatement& statement) {
    if (statement.action != PgStatement::Action::Insert &&
        statement.action != PgStatement::Action::Update &&
        statement.action != PgStatement::Action::Delete)
        return 0;
    const char* rows = result ? PQcmdTuples(const_cast<PGresult*>(result)) : "";
    return rows && *rows ? std::strtoll(rows, nullptr, 10) : 0;
}

// Errors of a statement's types, which only the values bound when it runs decide.
bool DependsOnBoundTypes(const std::string& code) {
    return code == "42804" || code == "42883" || code == "42P18" || code == "42725" ||
           code == "42P08";
}

FailureContext::Action ActionOf(const PgStatement* statement) {
    if (!statement)
        return FailureContext::Action::Other;
    switch (statement->action) {
    case PgStatement::Action::Insert:
        return FailureContext::Action::Insert;
    case PgStatement::Action::Update:
        return FailureContext::Action::Update;
    case PgStatement::Action::Delete:
        return FailureContext::Action::Delete;
    default:
        return FailureContext::Action::Other;
    }
}

} // namespace

struct PgConnection::CachedTranslation {
    PgTranslation translation;
    std::vector<std::string> prepared; // per statement: its prepared name, empty until prepared
};

struct PgConnection::Pages {
    std::shared_ptr<CachedTranslation> cached;
    std::string text;
    WireValues values;
    bool readOnly = false;
};

struct PgConnection::CachedText {
    std::vector<std::string> names; // the text's parameters, upper case, in order
    std::unordered_map<std::string, std::shared_ptr<CachedTranslation>> bySignature;
};

struct PgConnection::Bound {
    std::shared_ptr<CachedTranslation> cached;
};

// A unit of work undone unless released: a transaction of its own outside a transaction, a
// savepoint inside one.
class PgAtomicScope : public driver::AtomicScope {
public:
    explicit PgAtomicScope(PgConnection& connection)
        : connection_(connection), depth_(connection.atomicDepth_ + 1),
          savepoint_("korvu_atomic_" + std::to_string(depth_)) {
        using Transaction = PgConnection::Transaction;
        if (connection_.transaction_ == Transaction::Implicit)
            connection_.EndImplicitTransaction();
        own_ = connection_.transaction_ == Transaction::None;
        if (own_) {
            connection_.Defer("BEGIN");
            connection_.transaction_ = Transaction::Atomic;
        } else {
            connection_.Defer("SAVEPOINT " + savepoint_);
        }
        connection_.atomicDepth_ = depth_;
    }

    ~PgAtomicScope() override {
        connection_.atomicDepth_ = depth_ - 1;
        if (released_)
            return;
        try {
            connection_.ReadCursorsToUndo(depth_);
            if (own_) {
                connection_.transaction_ = PgConnection::Transaction::None;
                connection_.statementSavepoint_ = false;
                connection_.Defer("ROLLBACK");
                connection_.FlushPending();
            } else {
                connection_.Defer("ROLLBACK TO SAVEPOINT " + savepoint_);
                connection_.Defer("RELEASE SAVEPOINT " + savepoint_);
            }
            connection_.CursorsUndone(depth_);
        } catch (...) {
            // The failure that brought us here is what the caller hears about.
        }
    }

    void Release() override {
        released_ = true;
        if (!own_) {
            connection_.Defer("RELEASE SAVEPOINT " + savepoint_);
            return;
        }
        connection_.CommitNow(depth_);
    }

private:
    PgConnection& connection_;
    int depth_;
    std::string savepoint_;
    bool own_ = false;
    bool released_ = false;
};

PgConnection::PgConnection(pg_conn* connection)
    : connection_(connection), userName_(AnsiUpperCase(PQuser(connection))) {
    PQsetNoticeProcessor(connection_, &IgnoreNotice, nullptr);
    translator_ =
        MakeTranslator([this](const std::string& sql, const std::vector<std::string>& values) {
            return CatalogRows(sql, values);
        });
}

PgConnection::~PgConnection() {
    for (PgCursor* cursor : std::vector<PgCursor*>(cursors_))
        cursor->Abandon();
    cursors_.clear();
    PQfinish(connection_);
}

// ---- exchanges ----------------------------------------------------------------------------

void PgConnection::Start(Exchange& exchange) {
    for (std::string& command : pending_)
        exchange.Command(std::move(command));
    pending_.clear();
}

void PgConnection::Run(Exchange& exchange) {
    ++roundTrips_;
    try {
        exchange.Run();
    } catch (const EDatabaseError&) {
        NoteLostConnection();
        throw;
    }
}

void PgConnection::NoteLostConnection() {
    if (PQstatus(connection_) == CONNECTION_BAD)
        lost_ = true;
}

void PgConnection::ReconnectIfLost() {
    if (!lost_ && PQstatus(connection_) != CONNECTION_BAD)
        return;
    lost_ = true;
    if (transaction_ == Transaction::User || transaction_ == Transaction::Atomic)
        throw EDatabaseError(kLostTransaction);
    PQreset(connection_);
    if (PQstatus(connection_) != CONNECTION_OK)
        throw EDatabaseError(ConnectionMessage(connection_));
    lost_ = false;
    SessionLost();
    if (SessionSetUp)
        SessionSetUp(*this);
}

void PgConnection::SessionLost() {
    // The server forgot the session: its prepared statements, its cursors, its transaction.
    for (const auto& [statement, text] : cache_)
        for (const auto& [signature, cached] : text->bySignature) {
            for (std::string& name : cached->prepared)
                name.clear();
        }
    pending_.clear();
    transaction_ = Transaction::None;
    statementSavepoint_ = false;
    for (PgCursor* cursor : cursors_)
        if (cursor->OnServer())
            cursor->ReadingFailed(kLostTransaction);
}

void PgConnection::FlushPending() {
    if (pending_.empty())
        return;
    Exchange exchange(connection_);
    Start(exchange);
    Run(exchange);
    if (exchange.Failed())
        Failed(exchange, false, "", nullptr, nullptr);
}

bool PgConnection::GuardStatement(Exchange& exchange) {
    if (transaction_ == Transaction::None || atomicDepth_ > 0)
        return false;
    if (statementSavepoint_)
        exchange.Command(std::string("RELEASE SAVEPOINT ") + kStatementSavepoint);
    exchange.Command(std::string("SAVEPOINT ") + kStatementSavepoint);
    statementSavepoint_ = true;
    return true;
}

void PgConnection::Failed(Exchange& exchange, bool guarded, const std::string& text,
                          const PgStatement* statement, const WireValues* values, bool readOnly) {
    const pg_result* result = exchange.ResultOf(exchange.FailedAt());
    NoteLostConnection();
    if (guarded && !lost_)
        Defer(std::string("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint);
    FailureContext context;
    if (ErrorCode(result) == "22001") {
        try {
            context = ContextOf(statement, values);
        } catch (const EDatabaseError&) {
            // Without the column's limit the server's own words are used.
        }
    }
    if (context.table.empty() && statement)
        context.table = statement->targetTable;
    context.action = ActionOf(statement);
    context.readOnlyQuery = readOnly;
    throw EDatabaseError(FailureMessage(result, context), MaskStatementSecrets(text));
}

FailureContext PgConnection::ContextOf(const PgStatement* statement, const WireValues* values) {
    FailureContext context;
    if (!statement || statement->targetTable.empty())
        return context;
    context.table = statement->targetTable;
    // A table written without its schema is the one the search path finds.
    const auto limits =
        CatalogRows("SELECT n.nspname, a.attname, a.atttypmod - 4 FROM pg_catalog.pg_attribute a"
                    " JOIN pg_catalog.pg_class c ON c.oid = a.attrelid"
                    " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
                    " WHERE c.relname = $2 AND (n.nspname = $1 OR ($1 = '' AND"
                    " pg_catalog.pg_table_is_visible(c.oid))) AND a.attnum > 0 AND a.atttypmod > 4"
                    " AND a.atttypid IN (1042, 1043)",
                    {statement->targetSchema, statement->targetTable});
    context.schema = limits.empty() ? statement->targetSchema : limits[0][0];
    for (const auto& limit : limits)
        context.limits.emplace_back(limit[1], std::atoi(limit[2].c_str()));
    for (const PgStatement::Assigned& assigned : statement->assigned) {
        const bool bound =
            values && assigned.parameter < values->size() && !(*values)[assigned.parameter].null;
        if (!assigned.literal && !bound)
            continue;
        const std::string& text =
            assigned.literal ? *assigned.literal : (*values)[assigned.parameter].data;
        for (const auto& limit : limits)
            if (SameText(limit[1], assigned.column))
                context.assigned.push_back({limit[1], text, std::atoi(limit[2].c_str())});
    }
    return context;
}

std::vector<std::vector<std::string>>
PgConnection::CatalogRows(const std::string& sql, const std::vector<std::string>& values) {
    WireValues wire;
    for (const std::string& value : values)
        wire.push_back({value, false, false});
    Exchange exchange(connection_);
    Start(exchange);
    const std::size_t query = exchange.Query(sql, wire);
    Run(exchange);
    if (exchange.Failed())
        Failed(exchange, false, "", nullptr, nullptr);
    const PGresult* result = exchange.ResultOf(query);
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(PQntuples(result)));
    for (int r = 0; r < PQntuples(result); ++r)
        for (int c = 0; c < PQnfields(result); ++c)
            rows[static_cast<std::size_t>(r)].emplace_back(PQgetvalue(result, r, c));
    return rows;
}

// ---- translations -------------------------------------------------------------------------

PgConnection::Bound PgConnection::Translation(const std::string& statement, const TParams& params) {
    auto found = cache_.find(statement);
    if (found == cache_.end()) {
        if (cache_.size() >= kCachedTexts)
            ForgetTranslations();
        auto text = std::make_unique<CachedText>();
        try {
            for (const std::string& name : ScanParameterNames(statement))
                text->names.push_back(AnsiUpperCase(name));
        } catch (const EDatabaseError&) {
            // An unclosed literal: the translation reports it.
        }
        found = cache_.emplace(statement, std::move(text)).first;
    }
    const CachedText& text = *found->second;
    std::string signature;
    signature.reserve(text.names.size());
    for (const std::string& name : text.names)
        signature += static_cast<char>(KindOfParameter(params.FindParam(name)));
    const ParameterKinds kinds = [&params](const std::string& name) {
        return KindOfParameter(params.FindParam(name));
    };
    return Bound{TranslationFor(statement, kinds, signature)};
}

const PgTranslation& PgConnection::TranslationOf(const std::string& statement,
                                                 const TParams& params) {
    return Translation(statement, params).cached->translation;
}

std::shared_ptr<PgConnection::CachedTranslation>
PgConnection::TranslationFor(const std::string& statement, const ParameterKinds& kinds,
                             const std::string& signature) {
    CachedText& text = *cache_.at(statement);
    auto found = text.bySignature.find(signature);
    if (found != text.bySignature.end())
        return found->second;
    auto cached = std::make_shared<CachedTranslation>();
    try {
        cached->translation = translator_->Translate(statement, kinds);
    } catch (const EDatabaseError& error) {
        if (!error.Statement().empty())
            throw EDatabaseError(error.Message(), MaskStatementSecrets(error.Statement()));
        throw EDatabaseError(error.Message(), MaskStatementSecrets(statement));
    }
    cached->prepared.resize(cached->translation.statements.size());
    text.bySignature.emplace(signature, cached);
    return cached;
}

WireValues PgConnection::BindValues(const PgStatement& statement, const TParams& params,
                                    const std::string& text) const {
    WireValues values;
    values.reserve(statement.parameters.size());
    for (const std::string& name : statement.parameters) {
        const TParam* param = params.FindParam(name);
        if (!param || !param->Bound())
            throw EDatabaseError("No value for parameter '" + (param ? param->Name() : name) + "'",
                                 MaskStatementSecrets(text));
        values.push_back(BindParameter(*param).wire);
    }
    return values;
}

std::size_t PgConnection::QueueStatement(Exchange& exchange, CachedTranslation& cached,
                                         std::size_t index, const WireValues& values,
                                         std::vector<std::size_t>& prepares) {
    std::string& name = cached.prepared[index];
    if (name.empty()) {
        name = "korvu_s" + std::to_string(++nextName_);
        prepares.push_back(exchange.Prepare(name, cached.translation.statements[index].sql));
    }
    return exchange.RunPrepared(name, values);
}

// ---- statements ---------------------------------------------------------------------------

const PgStatement& PgConnection::QueryStatement(const PgTranslation& translation,
                                                const std::string& text) const {
    if (translation.isBlock || translation.statements.size() != 1 ||
        !translation.statements[0].ReturnsRows())
        throw EDatabaseError("Error creating cursor handle: the statement returns no rows",
                             MaskStatementSecrets(text));
    return translation.statements[0];
}

std::unique_ptr<driver::Cursor> PgConnection::OpenCursor(const std::string& text,
                                                         const TParams& params) {
    ReconnectIfLost();
    const Bound bound = Translation(text, params);
    const PgStatement& statement = QueryStatement(bound.cached->translation, text);
    WireValues values = BindValues(statement, params, text);
    if (transaction_ == Transaction::None && !statement.writes)
        return OpenPaged(text, bound.cached, std::move(values), false);
    return Declare(text, statement, values);
}

std::unique_ptr<driver::Cursor> PgConnection::OpenReadOnlyCursor(const std::string& text,
                                                                 const TParams& params) {
    ReconnectIfLost();
    const Bound bound = Translation(text, params);
    const PgStatement& statement = QueryStatement(bound.cached->translation, text);
    if (statement.writes || statement.callsChangingFunction)
        throw EDatabaseError(kRefusedWrite, MaskStatementSecrets(text));
    WireValues values = BindValues(statement, params, text);
    if (transaction_ == Transaction::Implicit)
        EndImplicitTransaction();
    if (transaction_ == Transaction::None)
        return OpenPaged(text, bound.cached, std::move(values), true);
    return ReadUnderReadOnlySavepoint(text, statement, values);
}

std::unique_ptr<driver::Cursor> PgConnection::Declare(const std::string& text,
                                                      const PgStatement& statement,
                                                      const WireValues& values) {
    Exchange exchange(connection_);
    Start(exchange);
    const bool begins = transaction_ == Transaction::None;
    if (begins)
        exchange.Command("BEGIN");
    const bool guarded = !begins && GuardStatement(exchange);
    const std::string name = "korvu_c" + std::to_string(++nextName_);
    exchange.Query("DECLARE " + name + " NO SCROLL CURSOR WITH HOLD FOR " + statement.sql, values);
    const std::size_t fetch =
        exchange.Command("FETCH FORWARD " + std::to_string(kFirstBatch) + " FROM " + name);
    Run(exchange);
    if (exchange.Failed()) {
        if (begins) {
            Defer("ROLLBACK");
            FlushPending();
        }
        Failed(exchange, guarded, text, &statement, &values);
    }
    if (begins)
        transaction_ = Transaction::Implicit;
    return std::make_unique<PgCursor>(*this, name, statement, text, exchange.TakeResult(fetch),
                                      kFirstBatch, atomicDepth_);
}

std::unique_ptr<driver::Cursor>
PgConnection::OpenPaged(const std::string& text, const std::shared_ptr<CachedTranslation>& cached,
                        WireValues values, bool readOnly) {
    auto pages = std::make_shared<Pages>();
    pages->cached = cached;
    pages->text = text;
    pages->values = std::move(values);
    pages->readOnly = readOnly;
    Result first = ReadPage(*pages, 0, kFirstBatch);
    return std::make_unique<PgCursor>(*this, std::move(pages), cached->translation.statements[0],
                                      text, std::move(first), kFirstBatch);
}

Result PgConnection::ReadPage(Pages& pages, long long offset, int count) {
    ReconnectIfLost();
    const PgStatement& statement = pages.cached->translation.statements[0];
    // The batch is read from a cursor declared, read and closed in one wait: the server plans
    // it for its first rows, and nothing of it stays once the wait is over.
    Exchange exchange(connection_);
    Start(exchange);
    const bool own = transaction_ == Transaction::None;
    const bool guarded = !own && GuardStatement(exchange);
    if (own) {
        // A read-only query: the server refuses every write it attempts, and the reading is
        // undone, so not even a setting a function changed outlives it.
        exchange.Command(pages.readOnly ? "BEGIN TRANSACTION READ ONLY" : "BEGIN");
    } else if (pages.readOnly) {
        exchange.Command(std::string("SAVEPOINT ") + kReadOnlySavepoint);
        exchange.Command("SET LOCAL transaction_read_only = on");
    }
    const std::string name = "korvu_b" + std::to_string(++nextName_);
    exchange.Query("DECLARE " + name + " NO SCROLL CURSOR FOR " + statement.sql, pages.values);
    if (offset > 0)
        exchange.Command("MOVE FORWARD " + std::to_string(offset) + " IN " + name);
    const std::size_t fetch =
        exchange.Command("FETCH FORWARD " + std::to_string(count) + " FROM " + name);
    exchange.Command("CLOSE " + name);
    if (own) {
        exchange.Command(pages.readOnly ? "ROLLBACK" : "COMMIT");
    } else if (pages.readOnly) {
        exchange.Command(std::string("ROLLBACK TO SAVEPOINT ") + kReadOnlySavepoint);
        exchange.Command(std::string("RELEASE SAVEPOINT ") + kReadOnlySavepoint);
    }
    Run(exchange);
    if (exchange.Failed()) {
        if (own) {
            Defer("ROLLBACK");
            FlushPending();
        } else if (pages.readOnly) {
            Defer(std::string("ROLLBACK TO SAVEPOINT ") + kReadOnlySavepoint);
            Defer(std::string("RELEASE SAVEPOINT ") + kReadOnlySavepoint);
        }
        Failed(exchange, guarded, pages.text, &statement, &pages.values, pages.readOnly);
    }
    return exchange.TakeResult(fetch);
}

std::unique_ptr<driver::Cursor>
PgConnection::ReadUnderReadOnlySavepoint(const std::string& text, const PgStatement& statement,
                                         const WireValues& values) {
    Exchange exchange(connection_);
    Start(exchange);
    const std::size_t savepoint = exchange.Command(std::string("SAVEPOINT ") + kReadOnlySavepoint);
    exchange.Command("SET LOCAL transaction_read_only = on");
    const std::size_t query = exchange.Query(statement.sql, values);
    exchange.Command(std::string("ROLLBACK TO SAVEPOINT ") + kReadOnlySavepoint);
    exchange.Command(std::string("RELEASE SAVEPOINT ") + kReadOnlySavepoint);
    Run(exchange);
    if (exchange.Failed()) {
        if (exchange.FailedAt() > savepoint) {
            Defer(std::string("ROLLBACK TO SAVEPOINT ") + kReadOnlySavepoint);
            Defer(std::string("RELEASE SAVEPOINT ") + kReadOnlySavepoint);
        }
        Failed(exchange, false, text, &statement, &values, true);
    }
    return std::make_unique<PgCursor>(*this, std::string(), statement, text,
                                      exchange.TakeResult(query), 0, atomicDepth_);
}

std::int64_t PgConnection::Execute(const std::string& text, const TParams& params) {
    ReconnectIfLost();
    const Bound bound = Translation(text, params);
    CachedTranslation& cached = *bound.cached;
    if (cached.translation.isBlock)
        return ExecuteBlock(cached, params, text);
    if (cached.translation.statements.empty())
        throw EDatabaseError("The statement is empty", MaskStatementSecrets(text));
    const PgStatement& statement = cached.translation.statements[0];
    const WireValues values = BindValues(statement, params, text);
    if (transaction_ == Transaction::Implicit && statement.writes)
        EndImplicitTransaction();

    Exchange exchange(connection_);
    Start(exchange);
    const bool guarded = GuardStatement(exchange);
    std::vector<std::size_t> prepares;
    const std::size_t run = QueueStatement(exchange, cached, 0, values, prepares);
    Run(exchange);
    for (const std::size_t prepare : prepares)
        if (PQresultStatus(exchange.ResultOf(prepare)) != PGRES_COMMAND_OK)
            cached.prepared[0].clear();
    if (exchange.Failed())
        Failed(exchange, guarded, text, &statement, &values);
    return RowsChanged(exchange.ResultOf(run), statement);
}

std::int64_t PgConnection::ExecuteBlock(CachedTranslation& cached, const TParams& params,
                                        const std::string& text) {
    const std::vector<PgStatement>& statements = cached.translation.statements;
    if (statements.empty())
        return 0;
    std::vector<WireValues> values;
    for (const PgStatement& statement : statements)
        values.push_back(BindValues(statement, params, text));
    if (transaction_ == Transaction::Implicit)
        EndImplicitTransaction();

    Exchange exchange(connection_);
    Start(exchange);
    const bool own = transaction_ == Transaction::None;
    exchange.Command(own ? "BEGIN" : "SAVEPOINT korvu_block");
    std::vector<std::size_t> runs;
    std::vector<std::pair<std::size_t, std::size_t>> prepares; // command, statement
    for (std::size_t i = 0; i < statements.size(); ++i) {
        std::vector<std::size_t> prepared;
        runs.push_back(QueueStatement(exchange, cached, i, values[i], prepared));
        for (const std::size_t command : prepared)
            prepares.emplace_back(command, i);
    }
    exchange.Command(own ? "COMMIT" : "RELEASE SAVEPOINT korvu_block");
    Run(exchange);
    for (const auto& [command, statement] : prepares)
        if (PQresultStatus(exchange.ResultOf(command)) != PGRES_COMMAND_OK)
            cached.prepared[statement].clear();
    if (exchange.Failed()) {
        if (own) {
            Defer("ROLLBACK");
            FlushPending();
        } else {
            Defer("ROLLBACK TO SAVEPOINT korvu_block");
            Defer("RELEASE SAVEPOINT korvu_block");
        }
        const auto failing = std::find_if(
            runs.begin(), runs.end(), [&](std::size_t run) { return run >= exchange.FailedAt(); });
        const std::size_t index = failing == runs.end() ? 0 : failing - runs.begin();
        Failed(exchange, false, text, &statements[index], &values[index]);
    }
    std::int64_t total = 0;
    for (std::size_t i = 0; i < runs.size(); ++i)
        total += RowsChanged(exchange.ResultOf(runs[i]), statements[i]);
    return total;
}

void PgConnection::Prepare(const std::string& text) {
    ReconnectIfLost();
    const Bound bound = Translation(text, TParams());
    Exchange exchange(connection_);
    Start(exchange);
    const bool guarded = GuardStatement(exchange);
    for (const PgStatement& statement : bound.cached->translation.statements)
        exchange.Prepare("", statement.sql);
    Run(exchange);
    // Without values the server checks the text and the names; what the types of the values
    // decide is checked when the statement runs.
    if (exchange.Failed() &&
        !DependsOnBoundTypes(ErrorCode(exchange.ResultOf(exchange.FailedAt()))))
        Failed(exchange, guarded, text, nullptr, nullptr);
    if (exchange.Failed() && guarded)
        Defer(std::string("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint);
}

bool PgConnection::ReturnsRows(const std::string& text) {
    ReconnectIfLost();
    const PgTranslation& translation = Translation(text, TParams()).cached->translation;
    return !translation.isBlock && translation.statements.size() == 1 &&
           translation.statements[0].ReturnsRows();
}

void PgConnection::RunScript(const std::string& script) {
    ReconnectIfLost();
    FlushPending();
    Result result(PQexec(connection_, script.c_str()));
    ++roundTrips_;
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
        if (!result)
            throw EDatabaseError(ConnectionMessage(connection_));
        throw EDatabaseError(FailureMessage(result.get()));
    }
    translator_->Invalidate();
    ForgetTranslations();
}

void PgConnection::ForgetTranslations() {
    for (const auto& [statement, text] : cache_)
        for (const auto& [signature, cached] : text->bySignature) {
            for (std::string& name : cached->prepared)
                if (!name.empty())
                    Defer("DEALLOCATE " + std::exchange(name, std::string()));
        }
    cache_.clear();
}

void PgConnection::CopyIn(const std::string& command, const std::string& rows) {
    ReconnectIfLost();
    FlushPending();
    ++roundTrips_;
    Result start(PQexec(connection_, command.c_str()));
    if (PQresultStatus(start.get()) != PGRES_COPY_IN) {
        if (!start)
            throw EDatabaseError(ConnectionMessage(connection_));
        throw EDatabaseError(FailureMessage(start.get()), command);
    }
    if (PQputCopyData(connection_, rows.data(), static_cast<int>(rows.size())) != 1 ||
        PQputCopyEnd(connection_, nullptr) != 1)
        throw EDatabaseError(ConnectionMessage(connection_), command);
    std::string failure;
    while (PGresult* raw = PQgetResult(connection_)) {
        Result result(raw);
        if (PQresultStatus(raw) != PGRES_COMMAND_OK && failure.empty())
            failure = FailureMessage(raw);
    }
    if (!failure.empty())
        throw EDatabaseError(failure, command);
}

// ---- transactions -------------------------------------------------------------------------

void PgConnection::EndImplicitTransaction() {
    Exchange exchange(connection_);
    Start(exchange);
    exchange.Command("COMMIT");
    transaction_ = Transaction::None;
    statementSavepoint_ = false;
    Run(exchange);
    if (!exchange.Failed()) {
        TransactionCommitted();
        return;
    }
    // The rows the open cursors had left could not be kept: they report it when read.
    const std::string message = FailureMessage(exchange.ResultOf(exchange.FailedAt()));
    for (PgCursor* cursor : cursors_)
        if (!cursor->Held())
            cursor->ServerGone(message);
}

void PgConnection::TransactionCommitted() {
    for (PgCursor* cursor : cursors_)
        cursor->SetHeld();
}

void PgConnection::ReadCursorsToUndo(int depth) {
    for (PgCursor* cursor : std::vector<PgCursor*>(cursors_)) {
        if (cursor->Held() || !cursor->OnServer() || cursor->Depth() < depth)
            continue;
        try {
            cursor->ReadToEnd();
        } catch (const EDatabaseError& error) {
            cursor->ReadingFailed(error.Message());
        }
    }
}

void PgConnection::CursorsUndone(int depth) {
    for (PgCursor* cursor : cursors_)
        if (!cursor->Held() && cursor->Depth() >= depth)
            cursor->ServerGone();
}

void PgConnection::StartTransaction() {
    ReconnectIfLost();
    if (InTransaction())
        throw EDatabaseError("A transaction is already active");
    if (transaction_ == Transaction::Implicit)
        EndImplicitTransaction();
    Defer("BEGIN");
    transaction_ = Transaction::User;
    statementSavepoint_ = false;
}

void PgConnection::Commit() {
    if (!InTransaction())
        throw EDatabaseError("No transaction is active");
    CommitNow(0);
}

void PgConnection::CommitNow(int depth) {
    ReconnectIfLost();
    Exchange exchange(connection_);
    Start(exchange);
    exchange.Command("COMMIT");
    transaction_ = Transaction::None;
    statementSavepoint_ = false;
    Run(exchange);
    if (exchange.Failed()) {
        CursorsUndone(depth);
        Failed(exchange, false, "COMMIT", nullptr, nullptr);
    }
    TransactionCommitted();
}

void PgConnection::Rollback() {
    if (!InTransaction())
        throw EDatabaseError("No transaction is active");
    if (lost_ || PQstatus(connection_) == CONNECTION_BAD) {
        // The server undid the transaction with the session; the next statement reconnects.
        lost_ = true;
        CursorsUndone(0);
        transaction_ = Transaction::None;
        statementSavepoint_ = false;
        pending_.clear();
        return;
    }
    ReadCursorsToUndo(0);
    Defer("ROLLBACK");
    transaction_ = Transaction::None;
    statementSavepoint_ = false;
    CursorsUndone(0);
    FlushPending();
}

std::unique_ptr<driver::AtomicScope> PgConnection::BeginAtomic() {
    return std::make_unique<PgAtomicScope>(*this);
}

// ---- cursors ------------------------------------------------------------------------------

void PgConnection::CursorExhausted(PgCursor* cursor) {
    if (!cursor->OnServer())
        return;
    cursor->ServerGone();
    Defer("CLOSE " + cursor->Name());
    if (transaction_ != Transaction::Implicit)
        return;
    const bool othersOpen = std::any_of(cursors_.begin(), cursors_.end(), [](PgCursor* other) {
        return other->OnServer() && !other->Held();
    });
    if (othersOpen)
        return;
    // The last cursor of the implicit transaction is done: end it now rather than leave the
    // session idle inside a transaction.
    Defer("COMMIT");
    transaction_ = Transaction::None;
    statementSavepoint_ = false;
    TransactionCommitted();
    FlushPending();
}

void PgConnection::CursorClosed(PgCursor* cursor) {
    cursors_.erase(std::remove(cursors_.begin(), cursors_.end(), cursor), cursors_.end());
    CursorExhausted(cursor);
}

} // namespace korvu::db::postgres
