/*
 * Column lists and schema checks are answered from two maps, and the server's catalog is queried
 * on a miss. Negative answers are stored too, so a table or schema created after it was first
 * asked for stays unknown until Invalidate clears both maps. Names go to the query as the server
 * spells them, and columns come back with both that spelling and the dialect's.
 */
#include "platform/db/drivers/postgres/dialect/PgCatalog.h"

#include <cctype>

namespace korvu::db::postgres {
namespace {

using dialect::ColumnKind;

// Expects the catalog's internal names, so "int4" matches and "integer" would not. Types outside
// the lists, such as bool, are Unknown.
ColumnKind KindOfType(const std::string& type) {
    static const char* numbers[] = {"numeric", "int2", "int4", "int8", "float4", "float8", "oid"};
    static const char* texts[] = {"varchar", "bpchar", "text", "name", "char"};
    for (const char* number : numbers)
        if (type == number)
            return ColumnKind::Number;
    for (const char* text : texts)
        if (type == text)
            return ColumnKind::Text;
    if (type == "timestamp" || type == "timestamptz" || type == "date")
        return ColumnKind::Date;
    if (type == "bytea")
        return ColumnKind::Blob;
    return ColumnKind::Unknown;
}

} // namespace

std::string DialectName(std::string_view serverName) {
    std::string upper(serverName);
    for (char& c : upper) {
        // One upper-case letter anywhere returns the original spelling, discarding the partly
        // converted copy: "orderId" stays, while "order_2" becomes "ORDER_2".
        if (std::isupper(static_cast<unsigned char>(c)))
            return std::string(serverName);
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

dialect::Columns PgCatalog::TableColumns(const std::string& schema, const std::string& name) {
    // The separator keeps pairs apart that would join to the same text, such as "ab" with "c" and
    // "a" with "bc".
    const std::string key = schema + '\x1f' + name;
    if (const auto found = tables_.find(key); found != tables_.end())
        return found->second;
    const auto rows = query_("SELECT a.attname, t.typname FROM pg_catalog.pg_attribute a"
                             " JOIN pg_catalog.pg_class c ON c.oid = a.attrelid"
                             " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
                             " JOIN pg_catalog.pg_type t ON t.oid = a.atttypid"
                             " WHERE c.relname = $2 AND c.relkind IN ('r', 'v', 'm', 'f', 'p')"
                             "   AND CASE WHEN $1 = '' THEN pg_catalog.pg_table_is_visible(c.oid)"
                             "            ELSE n.nspname = $1 END"
                             "   AND a.attnum > 0 AND NOT a.attisdropped"
                             " ORDER BY a.attnum",
                             {schema, name});
    dialect::Columns columns;
    // No rows leaves `columns` without a value, which means no such table; a table that has no
    // columns reads the same way.
    if (!rows.empty()) {
        columns.emplace();
        for (const auto& row : rows)
            columns->push_back({DialectName(row[0]), KindOfType(row[1]), row[0]});
    }
    tables_.emplace(key, columns);
    return columns;
}

bool PgCatalog::IsSchema(const std::string& name) {
    if (const auto found = schemas_.find(name); found != schemas_.end())
        return found->second;
    const bool exists =
        !query_("SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = $1", {name}).empty();
    schemas_.emplace(name, exists);
    return exists;
}

void PgCatalog::Invalidate() {
    tables_.clear();
    schemas_.clear();
}

} // namespace korvu::db::postgres
