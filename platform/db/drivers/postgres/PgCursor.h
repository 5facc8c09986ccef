#pragma once
// The rows of an open query on a PostgreSQL server, read in batches as the rows are asked for,
// growing as reading goes on, so showing a screenful of a long list reads a batch and no more:
// outside a transaction each batch is read on its own, in one wait (the first comes with the
// opening); inside one, a server cursor (the first batch comes with its declaration).

#include "platform/db/driver/Cursor.h"
#include "platform/db/drivers/postgres/PgConnection.h"
#include "platform/db/drivers/postgres/PgExchange.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace korvu::db::postgres {

class PgCursor : public driver::Cursor {
public:
    /// A cursor `name` declared on the server, with its first batch of rows; `depth` is the
    /// connection's depth of atomic units when it was declared. Without a name, `firstBatch`
    /// holds every row and nothing is left on the server.
    PgCursor(PgConnection& connection, std::string name, const PgStatement& statement,
             std::string text, Result firstBatch, int firstBatchSize, int depth);
    /// A query read in batches each read on its own, with its first batch: nothing of it
    /// stays on the server between batches.
    PgCursor(PgConnection& connection, std::shared_ptr<PgConnection::Pages> pages,
             const PgStatement& statement, std::string text, Result firstBatch, int firstBatchSize);
    ~PgCursor() override;

    const std::vector<driver::ColumnDescription>& Columns() const override { return columns_; }
    bool Fetch(Variant* row) override;

    // ---- for the connection ----
    const std::string& Name() const { return name_; }
    /// The cursor still exists on the server.
    bool OnServer() const { return onServer_; }
    /// The transaction that declared it ended with a commit: the server keeps its rows.
    bool Held() const { return held_; }
    void SetHeld() { held_ = true; }
    int Depth() const { return depth_; }
    /// Reads every remaining row from the server into memory.
    void ReadToEnd();
    /// The server no longer has the cursor (its transaction was undone); `reason`, when
    /// given, is raised once the rows already read are handed out.
    void ServerGone(const std::string& reason = {});
    /// Reading the rows ahead failed: `reason` is raised once the rows already read are
    /// handed out.
    void ReadingFailed(const std::string& reason);
    /// The connection is closing.
    void Abandon();

private:
    void Describe(const PgStatement& statement, const Result& firstBatch);
    void Take(Result batch);
    void FetchBatch(int count);

    PgConnection* connection_;
    std::shared_ptr<PgConnection::Pages> pages_;
    long long rowsRead_ = 0; // by the batches of pages_
    std::string name_;
    std::string text_;
    std::vector<driver::ColumnDescription> columns_;
    Result batch_;
    int row_ = 0;
    int rows_ = 0;
    std::deque<Result> readAhead_;
    int nextBatch_;
    int depth_;
    bool onServer_;
    bool held_ = false;
    bool exhausted_ = false;
    std::string pendingError_;
};

} // namespace korvu::db::postgres
