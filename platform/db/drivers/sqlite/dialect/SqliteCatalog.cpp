#include "platform/db/drivers/sqlite/dialect/SqliteTranslator.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <sqlite3.h>

#include <map>
#include <memory>

namespace korvu::db::sqlite {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

} // namespace

ColumnKind KindOfDeclaredType(std::string_view declaredType) {
    const std::string type = UpperCase(Trim(declaredType));
    static constexpr std::string_view numbers[] = {"NUMBER",   "INTEGER", "INT",  "FLOAT",
                                                   "DECIMAL",  "NUMERIC", "REAL", "DOUBLE",
                                                   "SMALLINT", "BIGINT"};
    static constexpr std::string_view texts[] = {"VARCHAR2", "VARCHAR", "NVARCHAR2",
                                                 "CHAR",     "NCHAR",   "TEXT"};
    for (std::string_view n : numbers)
        if (StartsWith(type, n))
            return ColumnKind::Number;
    for (std::string_view t : texts)
        if (StartsWith(type, t))
            return ColumnKind::Text;
    if (StartsWith(type, "DATE") || StartsWith(type, "TIMESTAMP"))
        return ColumnKind::Date;
    if (StartsWith(type, "BLOB") || StartsWith(type, "RAW") || StartsWith(type, "LONG RAW"))
        return ColumnKind::Blob;
    if (StartsWith(type, "CLOB") || StartsWith(type, "NCLOB") || StartsWith(type, "LONG"))
        return ColumnKind::Memo;
    return ColumnKind::Unknown;
}

struct SqliteCatalog::Cache {
    std::map<std::string, std::optional<std::vector<ResultColumn>>, std::less<>> tables;
    std::map<std::string, bool, std::less<>> functions;
};

SqliteCatalog::SqliteCatalog(sqlite3* connection)
    : connection_(connection), cache_(std::make_unique<Cache>()) {}

SqliteCatalog::~SqliteCatalog() = default;

void SqliteCatalog::Invalidate() {
    cache_->tables.clear();
    cache_->functions.clear();
}

bool SqliteCatalog::IsFunction(std::string_view sqliteName) {
    const std::string key = AnsiLowerCase(sqliteName);
    if (auto found = cache_->functions.find(key); found != cache_->functions.end())
        return found->second;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection_,
                           "SELECT 1 FROM pragma_function_list WHERE name = ?1 COLLATE NOCASE", -1,
                           &raw, nullptr) != SQLITE_OK)
        throw EDatabaseError(sqlite3_errmsg(connection_));
    std::unique_ptr<sqlite3_stmt, StatementCloser> statement(raw);
    sqlite3_bind_text(raw, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw EDatabaseError(sqlite3_errmsg(connection_));
    cache_->functions.emplace(key, rc == SQLITE_ROW);
    return rc == SQLITE_ROW;
}

std::optional<std::vector<ResultColumn>> SqliteCatalog::Columns(std::string_view sqliteTable) {
    const std::string key = AnsiLowerCase(sqliteTable);
    if (auto found = cache_->tables.find(key); found != cache_->tables.end())
        return found->second;

    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection_, "SELECT name, type, hidden FROM pragma_table_xinfo(?1)", -1,
                           &raw, nullptr) != SQLITE_OK)
        throw EDatabaseError(sqlite3_errmsg(connection_));
    std::unique_ptr<sqlite3_stmt, StatementCloser> statement(raw);
    sqlite3_bind_text(raw, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);

    std::vector<ResultColumn> columns;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (sqlite3_column_int(raw, 2) == 1)
            continue; // hidden column of a virtual table
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
        columns.push_back(ResultColumn{name ? name : "", KindOfDeclaredType(type ? type : ""), {}});
    }
    if (rc != SQLITE_DONE)
        throw EDatabaseError(sqlite3_errmsg(connection_));

    std::optional<std::vector<ResultColumn>> answer;
    if (!columns.empty())
        answer = std::move(columns);
    cache_->tables.emplace(key, answer);
    return answer;
}

} // namespace korvu::db::sqlite
