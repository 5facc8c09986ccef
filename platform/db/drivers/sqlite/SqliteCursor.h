#pragma once
// The rows of an open query on the embedded engine, read from SQLite one at a time as they are
// asked for (the first one when the cursor opens, to know the kinds of undeclared columns). The
// cursor can also be read to its end on demand (before a write or a rollback on the
// workstation's connection) and then hands out the rest from memory. A read-only cursor reads
// every row with its connection refusing writes, so nothing its statement calls can write.

#include "platform/db/driver/Cursor.h"
#include "platform/db/drivers/sqlite/SqliteValues.h"
#include "platform/db/drivers/sqlite/StatementCache.h"

#include <deque>
#include <string>

namespace korvu::db::sqlite {

class SqliteCursor;

/// The connection a cursor reads on (the workstation's own, or one of its readers): told when
/// the cursor opens and closes and when its statement ends, and asked to refuse writes while
/// a read-only cursor reads a row.
class CursorHost {
public:
    virtual void CursorOpened(SqliteCursor* cursor) = 0;
    virtual void CursorClosed(SqliteCursor* cursor) = 0;
    /// The statement of a cursor ended, failed or not.
    virtual void StatementEnded(bool failed) = 0;
    /// Between these two calls nothing may write on the connection.
    virtual void BeginReadOnly() = 0;
    virtual void EndReadOnly() = 0;
    /// True when a write was refused since the outermost BeginReadOnly.
    virtual bool TakeRefusedWrite() = 0;

protected:
    ~CursorHost() = default;
};

class SqliteCursor : public driver::Cursor {
public:
    /// Starts reading a bound statement; throws EDatabaseError when the first step fails.
    SqliteCursor(CursorHost& host, StatementLease lease, std::string text,
                 NumberReading numbers = NumberReading::AsFields, bool readOnly = false);
    ~SqliteCursor() override;

    const std::vector<driver::ColumnDescription>& Columns() const override { return *columns_; }
    bool Fetch(Variant* row) override;

    /// Reads every remaining row into memory and lets go of the statement.
    void ReadToEnd();
    /// The connection is closing: the statement goes, the remaining rows with it.
    void Abandon();
    /// Lets go of the statement's snapshot, keeping its place: the next row is read by running
    /// the statement again, past the rows already read, on the data committed then.
    void Suspend();
    /// True while the statement still has rows to read from the database.
    bool Reading() const { return static_cast<bool>(lease_); }

private:
    /// Steps the statement; reads a row into `row` and answers true, or finishes it.
    bool Step(Variant* row);
    int StepStatement();
    void DescribeColumns();
    void Finish(bool failed);

    CursorHost* host_;
    StatementLease lease_;
    std::string text_;
    NumberReading numbers_;
    std::shared_ptr<const std::vector<driver::ColumnDescription>> columns_;
    std::vector<Variant> first_;
    bool hasFirst_ = false;
    std::deque<std::vector<Variant>> readAhead_;
    std::string pendingError_;
    bool readOnly_;
    long long stepped_ = 0;   // rows the statement gave
    long long suspended_ = 0; // rows to pass over when it runs again after Suspend
};

} // namespace korvu::db::sqlite
