#pragma once
// The embedded driver's dialect layer: turns a statement of the Oracle dialect that the
// screens send into SQLite text, with what the engine needs to bind and describe it.

#include "platform/db/dialect/DialectColumns.h"
#include "platform/db/drivers/sqlite/SessionContext.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace korvu::db::sqlite {

/// What a result column holds, from the column's declared type or the expression.
using ColumnKind = dialect::ColumnKind;

/// One output column of a query: its name as SQLite reports it, and its kind.
using ResultColumn = dialect::ResultColumn;

/// One statement ready for SQLite.
struct SqliteStatement {
    std::string sql;                     // SQLite text; parameters written as ?1 .. ?N
    std::vector<std::string> parameters; // parameters[k-1] = upper-cased name bound to ?k
    bool returnsRows = false;            // a query (SELECT / WITH / VALUES)
    bool writes = false;                 // INSERT, UPDATE, DELETE, or it takes a sequence value
    bool takesSequenceValue = false;     // it calls NEXTVAL
    bool callsChangingFunction = false;  // dialect/ChangingFunctions.h: refused as read-only
    std::vector<ResultColumn> columns;   // for queries: every output column in order, when
                                         // they could be worked out (else empty); a column
                                         // whose kind cannot be told is Unknown
};

/// The translation of one statement of the Oracle dialect.
struct Translation {
    std::vector<SqliteStatement> statements; // one; for an anonymous block, its statements in
                                             // order (none for a block of NULL; only)
    bool isBlock = false;                    // BEGIN ... END; : run all, atomically
};

/// What the database knows of its tables and views.
class Catalog {
public:
    virtual ~Catalog() = default;
    /// Columns of a table or view (SQLite name, e.g. "vendas__pedido"), or nullopt if
    /// there is none.
    virtual std::optional<std::vector<ResultColumn>> Columns(std::string_view sqliteTable) = 0;
    /// True when a function of that SQLite name ("vendas__pkg_pedido__total") exists.
    virtual bool IsFunction(std::string_view sqliteName) = 0;
};

/// Translates one statement (or anonymous block) of the Oracle dialect. Throws
/// EDatabaseError, carrying the statement, when the text cannot be parsed or breaks a rule
/// of the dialect (an outer join between two tables both marked (+), for example).
Translation TranslateOracleToSqlite(std::string_view oracleSql, Catalog& catalog);

/// The kind of a column declared with `declaredType` (NUMBER(10) -> Number, VARCHAR2(60) ->
/// Text, DATE -> Date, BLOB -> Blob, CLOB -> Memo, anything else Unknown).
ColumnKind KindOfDeclaredType(std::string_view declaredType);

/// A Catalog read from a live connection (PRAGMA table_xinfo, the functions registered on it),
/// caching each answer, found or not, until Invalidate() (call it after the schema changes).
class SqliteCatalog : public Catalog {
public:
    explicit SqliteCatalog(sqlite3* connection);
    ~SqliteCatalog() override;
    SqliteCatalog(const SqliteCatalog&) = delete;
    SqliteCatalog& operator=(const SqliteCatalog&) = delete;

    std::optional<std::vector<ResultColumn>> Columns(std::string_view sqliteTable) override;
    bool IsFunction(std::string_view sqliteName) override;
    /// Forgets every cached answer.
    void Invalidate();

private:
    struct Cache;
    sqlite3* connection_;
    std::unique_ptr<Cache> cache_;
};

/// Registers the Oracle built-ins (SYSDATE, USER, NVL's helpers, TO_CHAR, TO_DATE, TRUNC,
/// SUBSTR, case-sensitive LIKE, ...) that translated statements call, on a connection.
/// `context` belongs to the connection and must outlive it. Also stops SQLite from reading
/// a double-quoted name that matches no column as a text literal, since translated
/// statements quote every name.
void RegisterOracleFunctions(sqlite3* db, const SessionContext* context);
/// The collation an ORDER BY of text is written with (registered by RegisterTextOrder).
inline constexpr const char* kTextOrder = "KORVU_PT_BR";
/// Registers kTextOrder on the connection: Brazilian Portuguese order (ICU), texts ICU calls
/// equal ordered by their bytes; equality and LIKE do not use it. Throws EDatabaseError.
void RegisterTextOrder(sqlite3* db);

} // namespace korvu::db::sqlite
