#pragma once
// The rows of an open query as a driver hands them out, one at a time, in order.

#include "platform/core/Variant.h"
#include "platform/db/param/TFieldType.h"

#include <string>
#include <vector>

namespace korvu::db::driver {

/// A result column: its name as the query gives it, the kind of field it becomes and, for
/// text, the declared length (0 when not known).
struct ColumnDescription {
    std::string name;
    TFieldType type = ftUnknown;
    int size = 0;
};

class Cursor {
public:
    virtual ~Cursor() = default;
    /// The result columns, known from the moment the cursor is open.
    virtual const std::vector<ColumnDescription>& Columns() const = 0;
    /// Reads the next row into `row`, which has room for one value per column (each converted
    /// to its column's kind); false once the rows are exhausted. Throws EDatabaseError when the
    /// engine fails.
    virtual bool Fetch(Variant* row) = 0;
};

} // namespace korvu::db::driver
