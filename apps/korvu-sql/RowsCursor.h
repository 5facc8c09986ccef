#pragma once
// Rows the tool has in memory (a description of a table), handed out as a query's cursor, so
// that the result writer writes them as it writes a query's rows.

#include "platform/db/driver/Cursor.h"

#include <string>
#include <utility>
#include <vector>

namespace korvu::sqltool {

class RowsCursor : public db::driver::Cursor {
public:
    /// Text columns of these names, and rows of one value per column each.
    RowsCursor(const std::vector<std::string>& names, std::vector<std::vector<Variant>> rows)
        : rows_(std::move(rows)) {
        for (const std::string& name : names)
            columns_.push_back({name, db::ftString, 0});
    }
    const std::vector<db::driver::ColumnDescription>& Columns() const override { return columns_; }
    bool Fetch(Variant* row) override {
        if (next_ == rows_.size())
            return false;
        for (std::size_t i = 0; i < columns_.size(); ++i)
            row[i] = rows_[next_][i];
        ++next_;
        return true;
    }

private:
    std::vector<db::driver::ColumnDescription> columns_;
    std::vector<std::vector<Variant>> rows_;
    std::size_t next_ = 0;
};

} // namespace korvu::sqltool
