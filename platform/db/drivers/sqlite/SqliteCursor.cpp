#include "platform/db/drivers/sqlite/SqliteCursor.h"

#include "platform/core/Exceptions.h"
#include "platform/db/drivers/sqlite/SqliteConnection.h"
#include "platform/db/drivers/sqlite/SqliteValues.h"
#include "platform/db/drivers/sqlite/StepTime.h"
#include "platform/db/sql/SecretMask.h"

#include <sqlite3.h>

namespace korvu::db::sqlite {

SqliteCursor::SqliteCursor(CursorHost& host, StatementLease lease, std::string text,
                           NumberReading numbers, bool readOnly)
    : host_(&host), lease_(std::move(lease)), text_(std::move(text)), numbers_(numbers),
      readOnly_(readOnly) {
    first_.resize(static_cast<std::size_t>(sqlite3_column_count(lease_.Handle())));
    hasFirst_ = Step(first_.data());
    if (!pendingError_.empty())
        throw EDatabaseError(pendingError_, MaskStatementSecrets(text_));
    host_->CursorOpened(this);
}

SqliteCursor::~SqliteCursor() {
    if (!host_)
        return;
    if (lease_)
        Finish(false);
    host_->CursorClosed(this);
}

void SqliteCursor::DescribeColumns() {
    CachedStatement& cached = lease_.Cached();
    if (cached.columns) {
        columns_ = cached.columns;
        return;
    }
    sqlite3_stmt* statement = lease_.Handle();
    const int count = sqlite3_column_count(statement);
    const auto& known = lease_.Translated().columns;
    const bool rowAvailable = sqlite3_data_count(statement) > 0;
    bool fromRow = false;
    auto columns = std::make_shared<std::vector<driver::ColumnDescription>>();
    columns->reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        driver::ColumnDescription column;
        const char* name = sqlite3_column_name(statement, i);
        column.name = name ? name : "";
        const char* declared = sqlite3_column_decltype(statement, i);
        int size = 0;
        const TFieldType declaredType =
            declared ? FieldTypeOfDeclaration(declared, size) : ftUnknown;
        column.size = size;
        const TFieldType knownType = known.size() == static_cast<std::size_t>(count)
                                         ? FieldTypeOfKind(known[static_cast<std::size_t>(i)].kind)
                                         : ftUnknown;
        if (knownType != ftUnknown) {
            column.type = knownType;
        } else if (declaredType != ftUnknown) {
            column.type = declaredType;
        } else {
            // Neither declared nor worked out: the kind of the first row's value.
            fromRow = true;
            column.type =
                rowAvailable ? FieldTypeOfStorage(sqlite3_column_type(statement, i)) : ftString;
        }
        columns->push_back(std::move(column));
    }
    columns_ = std::move(columns);
    if (!fromRow)
        cached.columns = columns_;
}

int SqliteCursor::StepStatement() {
    if (readOnly_)
        host_->BeginReadOnly();
    const SqliteStatement& translated = lease_.Translated();
    const int rc =
        TimedStep(lease_.Handle(), !translated.writes && !translated.callsChangingFunction);
    if (readOnly_)
        host_->EndReadOnly();
    return rc;
}

bool SqliteCursor::Step(Variant* row) {
    sqlite3_stmt* statement = lease_.Handle();
    int rc = SQLITE_ROW;
    // A suspended statement runs again from its start, past the rows already handed out.
    for (; suspended_ > 0 && rc == SQLITE_ROW; --suspended_)
        rc = StepStatement();
    suspended_ = 0;
    if (rc == SQLITE_ROW)
        rc = StepStatement();
    if (!columns_)
        DescribeColumns();
    if (rc == SQLITE_ROW) {
        ++stepped_;
        const auto& columns = *columns_;
        const std::size_t count = columns.size();
        for (std::size_t i = 0; i < count; ++i)
            ReadColumn(statement, static_cast<int>(i), columns[i].type, row[i], numbers_);
        return true;
    }
    if (rc == SQLITE_DONE) {
        Finish(false);
        return false;
    }
    const bool refusedWrite = readOnly_ && host_->TakeRefusedWrite();
    pendingError_ = refusedWrite ? SqliteConnection::kRefusedWrite
                                 : FailureMessage(sqlite3_db_handle(statement), statement);
    Finish(true);
    return false;
}

void SqliteCursor::Suspend() {
    if (!lease_ || suspended_ > 0)
        return;
    sqlite3_reset(lease_.Handle()); // the bindings stay
    suspended_ = stepped_;
}

void SqliteCursor::Finish(bool failed) {
    lease_.Release();
    host_->StatementEnded(failed);
}

bool SqliteCursor::Fetch(Variant* row) {
    if (hasFirst_) {
        std::move(first_.begin(), first_.end(), row);
        hasFirst_ = false;
        return true;
    }
    if (!readAhead_.empty()) {
        std::move(readAhead_.front().begin(), readAhead_.front().end(), row);
        readAhead_.pop_front();
        return true;
    }
    if (lease_ && Step(row))
        return true;
    if (!pendingError_.empty()) {
        std::string message = std::move(pendingError_);
        pendingError_.clear();
        throw EDatabaseError(message, MaskStatementSecrets(text_));
    }
    return false;
}

void SqliteCursor::ReadToEnd() {
    while (lease_) {
        std::vector<Variant> row(columns_->size());
        if (!Step(row.data()))
            break;
        readAhead_.push_back(std::move(row));
    }
}

void SqliteCursor::Abandon() {
    if (lease_) {
        lease_.Release();
        pendingError_ = "The connection of this query was closed";
    }
    host_ = nullptr;
}

} // namespace korvu::db::sqlite
