#pragma once
// What the dialect layer knows of a PostgreSQL database's tables, views and schemas, read from
// its catalog on first need and kept until the schema changes.

#include "platform/db/dialect/DialectColumns.h"
#include "platform/db/drivers/postgres/PgTranslation.h"

#include <map>
#include <string>

namespace korvu::db::postgres {

class PgCatalog {
public:
    explicit PgCatalog(CatalogQuery query) : query_(std::move(query)) {}

    /// The columns of table or view `name` of `schema` (names as the server spells them; an
    /// empty schema: the one the search path finds), or nothing when there is no such table.
    /// Each column's name is the dialect's (upper case when the server's is lower case) and
    /// its written name the server's.
    dialect::Columns TableColumns(const std::string& schema, const std::string& name);
    /// True when the database has a schema of that name (as the server spells it).
    bool IsSchema(const std::string& name);
    /// Forgets every answer.
    void Invalidate();

private:
    CatalogQuery query_;
    std::map<std::string, dialect::Columns> tables_;
    std::map<std::string, bool> schemas_;
};

/// The dialect's name of a name the server spells: upper case when the server's is all lower
/// case (an unquoted name), else as spelled.
std::string DialectName(std::string_view serverName);

} // namespace korvu::db::postgres
