#pragma once
// The rows of an open query on the embedded engine. The cursor stays one row ahead of its
// reader, so a query whose rows are all read has finished on the engine side at once; it can
// also be read to its end on demand (before a write or a rollback on the connection) and then
// hands out the rest from memory.

#include "platform/db/driver/Cursor.h"
#include "platform/db/drivers/sqlite/StatementCache.h"

#include <deque>
#include <string>

namespace korvu::db::sqlite {

class SqliteConnection;

class SqliteCursor : public driver::Cursor {
public:
    /// Starts reading a bound statement; throws EDatabaseError when the first step fails.
    SqliteCursor(SqliteConnection& connection, StatementLease lease, std::string text);
    ~SqliteCursor() override;

    const std::vector<driver::ColumnDescription>& Columns() const override { return columns_; }
    bool Fetch(std::vector<Variant>& row) override;

    /// Reads every remaining row into memory and lets go of the statement.
    void ReadToEnd();
    /// The connection is closing: the statement goes, the remaining rows with it.
    void Abandon();

private:
    void StepAhead();
    void DescribeColumns();
    void Finish(bool failed);

    SqliteConnection* connection_;
    StatementLease lease_;
    std::string text_;
    std::vector<driver::ColumnDescription> columns_;
    std::vector<Variant> ahead_;
    bool hasAhead_ = false;
    std::deque<std::vector<Variant>> readAhead_;
    std::string pendingError_;
};

} // namespace korvu::db::sqlite
