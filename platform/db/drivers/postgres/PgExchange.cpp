#include "platform/db/drivers/postgres/PgExchange.h"

#include "platform/core/Exceptions.h"

#include <libpq-fe.h>

namespace korvu::db::postgres {
namespace {

// libpq's arrays for a list of values.
struct WireArrays {
    explicit WireArrays(const WireValues& values) {
        for (const WireValue& value : values) {
            data.push_back(value.null ? nullptr : value.data.data());
            lengths.push_back(static_cast<int>(value.data.size()));
            formats.push_back(value.binary ? 1 : 0);
        }
    }
    int Count() const { return static_cast<int>(data.size()); }
    std::vector<const char*> data;
    std::vector<int> lengths;
    std::vector<int> formats;
};

bool IsFailure(ExecStatusType status) {
    return status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE ||
           status == PGRES_PIPELINE_ABORTED;
}

} // namespace

void ResultDeleter::operator()(pg_result* result) const {
    PQclear(result);
}

std::string ConnectionMessage(pg_conn* connection) {
    std::string message = connection ? PQerrorMessage(connection) : "no connection";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    if (message.empty())
        message = "the connection to the PostgreSQL server failed";
    return message;
}

Exchange::Exchange(pg_conn* connection) : connection_(connection) {
    if (!PQenterPipelineMode(connection_))
        throw EDatabaseError(ConnectionMessage(connection_));
}

Exchange::~Exchange() {
    // Left by Run() or by a failure; a connection with answers still unread stays in the
    // pipeline and is reported broken by its next use.
    if (PQpipelineStatus(connection_) != PQ_PIPELINE_OFF)
        PQexitPipelineMode(connection_);
}

void Exchange::Sent(int ok) {
    if (!ok)
        throw EDatabaseError(ConnectionMessage(connection_));
    ++commands_;
}

std::size_t Exchange::Command(std::string sql) {
    Sent(PQsendQueryParams(connection_, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0));
    return commands_ - 1;
}

std::size_t Exchange::Query(std::string sql, const WireValues& values) {
    const WireArrays arrays(values);
    Sent(PQsendQueryParams(connection_, sql.c_str(), arrays.Count(), nullptr, arrays.data.data(),
                           arrays.lengths.data(), arrays.formats.data(), 0));
    return commands_ - 1;
}

std::size_t Exchange::Prepare(const std::string& name, std::string sql) {
    Sent(PQsendPrepare(connection_, name.c_str(), sql.c_str(), 0, nullptr));
    return commands_ - 1;
}

std::size_t Exchange::RunPrepared(const std::string& name, const WireValues& values) {
    const WireArrays arrays(values);
    Sent(PQsendQueryPrepared(connection_, name.c_str(), arrays.Count(), arrays.data.data(),
                             arrays.lengths.data(), arrays.formats.data(), 0));
    return commands_ - 1;
}

void Exchange::Run() {
    if (!PQpipelineSync(connection_))
        throw EDatabaseError(ConnectionMessage(connection_));
    results_.clear();
    results_.resize(commands_);
    for (std::size_t i = 0; i < commands_; ++i) {
        // Each command's answer ends with a null result.
        while (PGresult* raw = PQgetResult(connection_)) {
            Result result(raw);
            if (IsFailure(PQresultStatus(raw)) && failedAt_ > i &&
                PQresultStatus(raw) != PGRES_PIPELINE_ABORTED)
                failedAt_ = i;
            results_[i] = std::move(result);
        }
        if (PQstatus(connection_) == CONNECTION_BAD)
            throw EDatabaseError(ConnectionMessage(connection_));
    }
    for (int empty = 0;;) {
        PGresult* raw = PQgetResult(connection_);
        if (!raw) {
            if (PQstatus(connection_) == CONNECTION_BAD || ++empty > 2)
                throw EDatabaseError(ConnectionMessage(connection_));
            continue;
        }
        const ExecStatusType status = PQresultStatus(raw);
        PQclear(raw);
        if (status == PGRES_PIPELINE_SYNC)
            break;
    }
    PQexitPipelineMode(connection_);
}

Result Exchange::TakeResult(std::size_t index) {
    return index < results_.size() ? std::move(results_[index]) : Result();
}

pg_result* Exchange::ResultOf(std::size_t index) const {
    return index < results_.size() ? results_[index].get() : nullptr;
}

} // namespace korvu::db::postgres
