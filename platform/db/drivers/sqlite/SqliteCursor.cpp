#include "platform/db/drivers/sqlite/SqliteCursor.h"

#include "platform/core/Exceptions.h"
#include "platform/db/drivers/sqlite/SqliteConnection.h"
#include "platform/db/drivers/sqlite/SqliteValues.h"
#include "platform/db/sql/SecretMask.h"

#include <sqlite3.h>

namespace korvu::db::sqlite {

SqliteCursor::SqliteCursor(SqliteConnection& connection, StatementLease lease, std::string text)
    : connection_(&connection), lease_(std::move(lease)), text_(std::move(text)) {
    StepAhead();
    if (!pendingError_.empty() && !hasAhead_)
        throw EDatabaseError(pendingError_, MaskStatementSecrets(text_));
    connection_->CursorOpened(this);
}

SqliteCursor::~SqliteCursor() {
    if (!connection_)
        return;
    if (lease_)
        Finish(false);
    connection_->CursorClosed(this);
}

void SqliteCursor::DescribeColumns() {
    sqlite3_stmt* statement = lease_.Handle();
    const int count = sqlite3_column_count(statement);
    const auto& known = lease_.Translated().columns;
    const bool rowAvailable = sqlite3_data_count(statement) > 0;
    columns_.clear();
    columns_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        driver::ColumnDescription column;
        const char* name = sqlite3_column_name(statement, i);
        column.name = name ? name : "";
        const char* declared = sqlite3_column_decltype(statement, i);
        int size = 0;
        const TFieldType declaredType =
            declared ? FieldTypeOfDeclaration(declared, size) : ftUnknown;
        column.size = size;
        if (known.size() == static_cast<std::size_t>(count) &&
            known[static_cast<std::size_t>(i)].type != ftUnknown)
            column.type = known[static_cast<std::size_t>(i)].type;
        else if (declaredType != ftUnknown)
            column.type = declaredType;
        else if (rowAvailable)
            column.type = FieldTypeOfStorage(sqlite3_column_type(statement, i));
        else
            column.type = ftString;
        columns_.push_back(std::move(column));
    }
}

void SqliteCursor::StepAhead() {
    sqlite3_stmt* statement = lease_.Handle();
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        if (columns_.empty())
            DescribeColumns();
        const std::size_t count = columns_.size();
        ahead_ = std::vector<Variant>(count);
        for (std::size_t i = 0; i < count; ++i)
            ahead_[i] = ReadColumn(statement, static_cast<int>(i), columns_[i].type);
        hasAhead_ = true;
        return;
    }
    if (columns_.empty())
        DescribeColumns();
    hasAhead_ = false;
    if (rc == SQLITE_DONE) {
        Finish(false);
        return;
    }
    pendingError_ = sqlite3_errmsg(sqlite3_db_handle(statement));
    Finish(true);
}

void SqliteCursor::Finish(bool failed) {
    lease_.Release();
    connection_->StatementEnded(failed);
}

bool SqliteCursor::Fetch(std::vector<Variant>& row) {
    if (!readAhead_.empty()) {
        row = std::move(readAhead_.front());
        readAhead_.pop_front();
        return true;
    }
    if (hasAhead_) {
        row = std::move(ahead_);
        hasAhead_ = false;
        if (lease_)
            StepAhead();
        return true;
    }
    if (!pendingError_.empty()) {
        std::string message = std::move(pendingError_);
        pendingError_.clear();
        throw EDatabaseError(message, MaskStatementSecrets(text_));
    }
    return false;
}

void SqliteCursor::ReadToEnd() {
    while (hasAhead_) {
        readAhead_.push_back(std::move(ahead_));
        hasAhead_ = false;
        if (lease_)
            StepAhead();
    }
}

void SqliteCursor::Abandon() {
    if (lease_)
        lease_.Release();
    if (hasAhead_ || pendingError_.empty()) {
        hasAhead_ = false;
        pendingError_ = "The connection of this query was closed";
    }
    connection_ = nullptr;
}

} // namespace korvu::db::sqlite
