#include "platform/db/drivers/postgres/PgCursor.h"

#include "platform/core/Exceptions.h"
#include "platform/db/drivers/postgres/PgConnection.h"
#include "platform/db/drivers/postgres/PgValues.h"
#include "platform/db/drivers/postgres/dialect/PgCatalog.h"
#include "platform/db/sql/SecretMask.h"

#include <libpq-fe.h>

#include <algorithm>

namespace korvu::db::postgres {
namespace {

constexpr int kLargestBatch = 10000;

} // namespace

PgCursor::PgCursor(PgConnection& connection, std::string name, const PgStatement& statement,
                   std::string text, Result firstBatch, int firstBatchSize, int depth)
    : connection_(&connection), name_(std::move(name)), text_(std::move(text)),
      nextBatch_(firstBatchSize * 4), depth_(depth), onServer_(!name_.empty()) {
    Describe(statement, firstBatch);
    exhausted_ = !onServer_ || PQntuples(firstBatch.get()) < firstBatchSize;
    Take(std::move(firstBatch));
    connection_->cursors_.push_back(this);
    if (exhausted_)
        connection_->CursorExhausted(this);
}

PgCursor::PgCursor(PgConnection& connection, std::shared_ptr<PgConnection::Pages> pages,
                   const PgStatement& statement, std::string text, Result firstBatch,
                   int firstBatchSize)
    : connection_(&connection), pages_(std::move(pages)), text_(std::move(text)),
      nextBatch_(firstBatchSize * 4), depth_(0), onServer_(false), held_(true) {
    Describe(statement, firstBatch);
    rowsRead_ = PQntuples(firstBatch.get());
    exhausted_ = rowsRead_ < firstBatchSize;
    Take(std::move(firstBatch));
    connection_->cursors_.push_back(this);
}

void PgCursor::Describe(const PgStatement& statement, const Result& firstBatch) {
    const PGresult* result = firstBatch.get();
    const int count = PQnfields(result);
    columns_.reserve(static_cast<std::size_t>(count));
    const bool named = statement.columnNames.size() == static_cast<std::size_t>(count);
    for (int i = 0; i < count; ++i) {
        driver::ColumnDescription column;
        column.name = named ? statement.columnNames[static_cast<std::size_t>(i)]
                            : DialectName(PQfname(result, i));
        column.type = FieldTypeOfColumn(PQftype(result, i), PQfmod(result, i), column.size);
        columns_.push_back(std::move(column));
    }
}

PgCursor::~PgCursor() {
    if (!connection_)
        return;
    try {
        connection_->CursorClosed(this);
    } catch (...) {
        // A cursor that cannot be closed goes with its transaction or its connection.
    }
}

void PgCursor::Take(Result batch) {
    rows_ = PQntuples(batch.get());
    row_ = 0;
    batch_ = std::move(batch);
}

void PgCursor::FetchBatch(int count) {
    if (pages_) {
        Result batch;
        try {
            batch = connection_->ReadPage(*pages_, rowsRead_, count);
        } catch (...) {
            exhausted_ = true;
            throw;
        }
        const int rows = PQntuples(batch.get());
        rowsRead_ += rows;
        exhausted_ = rows < count;
        if (rows > 0)
            readAhead_.push_back(std::move(batch));
        return;
    }
    Exchange exchange(connection_->Native());
    connection_->Start(exchange);
    const bool guarded = connection_->GuardStatement(exchange);
    const std::size_t fetch =
        exchange.Command("FETCH FORWARD " + std::to_string(count) + " FROM " + name_);
    connection_->Run(exchange);
    if (exchange.Failed()) {
        exhausted_ = true;
        connection_->Failed(exchange, guarded, text_, nullptr, nullptr);
    }
    Result batch = exchange.TakeResult(fetch);
    exhausted_ = PQntuples(batch.get()) < count;
    if (PQntuples(batch.get()) > 0)
        readAhead_.push_back(std::move(batch));
    if (exhausted_)
        connection_->CursorExhausted(this);
}

bool PgCursor::Fetch(Variant* row) {
    for (;;) {
        if (batch_ && row_ < rows_) {
            const PGresult* result = batch_.get();
            for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
                if (PQgetisnull(result, row_, i))
                    row[i].SetNull();
                else
                    ReadValue(
                        std::string_view(PQgetvalue(result, row_, i),
                                         static_cast<std::size_t>(PQgetlength(result, row_, i))),
                        columns_[static_cast<std::size_t>(i)].type, row[i]);
            }
            ++row_;
            return true;
        }
        if (!readAhead_.empty()) {
            Take(std::move(readAhead_.front()));
            readAhead_.pop_front();
            continue;
        }
        batch_.reset();
        if (exhausted_ || !connection_) {
            if (pendingError_.empty())
                return false;
            const std::string message = std::move(pendingError_);
            pendingError_.clear();
            throw EDatabaseError(message, MaskStatementSecrets(text_));
        }
        FetchBatch(nextBatch_);
        nextBatch_ = std::min(nextBatch_ * 4, kLargestBatch);
    }
}

void PgCursor::ReadToEnd() {
    while (!exhausted_ && connection_ && onServer_)
        FetchBatch(kLargestBatch);
}

void PgCursor::ServerGone(const std::string& reason) {
    onServer_ = false;
    if (!exhausted_) {
        exhausted_ = true;
        pendingError_ = reason;
    }
}

void PgCursor::ReadingFailed(const std::string& reason) {
    onServer_ = false;
    exhausted_ = true;
    pendingError_ = reason;
}

void PgCursor::Abandon() {
    if (!exhausted_)
        pendingError_ = "The connection of this query was closed";
    exhausted_ = true;
    onServer_ = false;
    connection_ = nullptr;
}

} // namespace korvu::db::postgres
