#pragma once
// What a dialect layer knows of the columns a statement reads and returns.

#include <optional>
#include <string>
#include <vector>

namespace korvu::db::dialect {

/// What a column or an expression holds, from a declared type or the expression itself.
enum class ColumnKind { Unknown, Number, Text, Date, Blob, Memo };

/// A column of a table, view, derived table or result.
struct ResultColumn {
    /// The name as the screens' dialect compares it (upper case unless it was quoted).
    std::string name;
    ColumnKind kind = ColumnKind::Unknown;
    /// The name as the engine spells it, when that differs from `name` ("" otherwise).
    std::string written;

    const std::string& Written() const { return written.empty() ? name : written; }
};

/// The columns of a source, or nothing when they cannot be told.
using Columns = std::optional<std::vector<ResultColumn>>;

/// True when two names are the same once upper-cased (accented letters included).
bool SameName(std::string_view a, std::string_view b);

} // namespace korvu::db::dialect
