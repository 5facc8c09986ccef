#pragma once
// What the driver runs for a statement of the screens' dialect: one PostgreSQL statement (or
// several, for an anonymous block), with its parameters by position, what it does, and what
// an error message needs to know of it. The dialect writes it knowing the kind of each bound
// value, so a statement is translated once per text and set of bound kinds.

#include "platform/db/drivers/postgres/PgValues.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvu::db::postgres {

struct PgStatement {
    enum class Action { Query, Insert, Update, Delete, Other };

    /// PostgreSQL text; parameters written $1 .. $N.
    std::string sql;
    /// parameters[k-1] is the upper-case name bound to $k.
    std::vector<std::string> parameters;
    Action action = Action::Other;
    /// It changes data (INSERT, UPDATE, DELETE, a procedure call) or takes a sequence value.
    bool writes = false;
    /// It calls a server function that changes something (dialect/ChangingFunctions.h): no
    /// write to the server, but refused where only reading is allowed.
    bool callsChangingFunction = false;
    /// For a query: the name of each result column as the dialect gives it (unquoted names in
    /// upper case, quoted aliases as written); empty when they could not be told.
    std::vector<std::string> columnNames;
    /// For INSERT and UPDATE: the table written, and each column given a parameter's value
    /// (column name as the database compares it, index into `parameters`) or a text literal.
    std::string targetSchema;
    std::string targetTable;
    struct Assigned {
        std::string column;
        std::size_t parameter = 0;
        std::optional<std::string> literal; ///< the text written in the statement instead
    };
    std::vector<Assigned> assigned;

    bool ReturnsRows() const { return action == Action::Query; }
};

struct PgTranslation {
    /// One; for an anonymous block, its statements in order (none for a block of NULL; only).
    std::vector<PgStatement> statements;
    /// An anonymous block: every statement runs, in order, as one unit.
    bool isBlock = false;
};

/// The kind of the value bound to a parameter, by its upper-case name.
using ParameterKinds = std::function<ValueKind(const std::string& name)>;

/// Turns statements of the screens' dialect into PostgreSQL for one connection (it may read
/// the connection's catalog to know tables and columns).
class PgTranslator {
public:
    virtual ~PgTranslator() = default;
    /// Throws EDatabaseError carrying the statement when it cannot be translated.
    virtual PgTranslation Translate(std::string_view statement, const ParameterKinds& kinds) = 0;
    /// Forgets what it knows of tables and columns (after the schema changed).
    virtual void Invalidate() = 0;
};

/// Runs a query of the catalog for a translator: `sql` with $1.. bound to `values` as text;
/// every row as texts (NULL as "").
using CatalogQuery = std::function<std::vector<std::vector<std::string>>(
    const std::string& sql, const std::vector<std::string>& values)>;

/// The translator of a connection.
std::unique_ptr<PgTranslator> MakeTranslator(CatalogQuery catalog);

} // namespace korvu::db::postgres
