#pragma once
// Writes one parsed statement of the screens' Oracle dialect as PostgreSQL text: names as the
// server spells them (unquoted names in lower case), parameters typed by the kind of the value
// bound to them, Oracle's conversions, date arithmetic, empty texts read as NULL, (+) joins
// rewritten, and the result columns named as Oracle names them.
//
// PostgreSQL has schemas but no packages: schema.package.function is the function
// "schema"."package__function"; schema.function (or package.function, when the first name is
// no schema) is "schema"."function" ("package__function").

#include "platform/db/dialect/Scopes.h"
#include "platform/db/drivers/postgres/PgTranslation.h"
#include "platform/db/drivers/postgres/dialect/PgCatalog.h"
#include "platform/db/sql/Parser.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvu::db::postgres {

using dialect::ColumnKind;
using dialect::Columns;
using dialect::ResultColumn;

class PgEmitter {
public:
    PgEmitter(const ParsedStatement& parsed, PgCatalog& catalog, const ParameterKinds& kinds);

    /// The PostgreSQL statement for `statement` (not a block). Throws EDatabaseError.
    PgStatement Emit(const ast::Statement& statement);

private:
    using Source = dialect::Source;
    using Scope = dialect::Scope;
    using Target = dialect::Target;
    struct CommonTable {
        std::string name;
        Columns columns;
    };

    // ---- statements and queries (PgEmitQueries.cpp) ----
    Columns EmitQuery(const ast::Query& query, std::string& out);
    Columns EmitSelect(const ast::Select& select, const std::vector<ast::OrderItem>* orderBy,
                       std::string& out);
    Source MakeSource(const ast::FromItem& item, const std::vector<Source>& earlier);
    Source MakeTableSource(const std::vector<ast::Name>& table,
                           const std::optional<ast::Name>& alias,
                           const std::vector<Source>& earlier);
    void EmitFrom(const ast::Select& select, Scope& scope, std::string& out,
                  std::vector<const ast::Expr*>& whereConjuncts, bool& reordered);
    Columns EmitSelectItems(const ast::Select& select, const Scope& scope, bool expandStars,
                            std::string& out);
    void EmitOrderBy(const std::vector<ast::OrderItem>& items, const Columns& output,
                     std::string& out);
    void EmitInsert(const ast::Statement& statement, PgStatement& result);
    void EmitUpdate(const ast::Statement& statement, PgStatement& result);
    void EmitDelete(const ast::Statement& statement, std::string& out);
    void EmitDualUpdate(const ast::Statement& statement, std::string& out);
    void EmitCall(const ast::Statement& statement, std::string& out);
    void EmitSetRole(std::string& out);
    /// Notes a parameter assigned to a column, for the message of a value too long.
    void NoteAssigned(const ast::Expr& value, const std::string& column, PgStatement& result);

    // ---- expressions (PgEmitExpressions.cpp) ----
    ColumnKind EmitExpr(const ast::Expr& expr, std::string& out);
    ColumnKind EmitOperand(const ast::Expr& expr, std::string& out);
    ColumnKind EmitParameter(const ast::Expr& expr, std::string& out);
    ColumnKind EmitColumn(const ast::Expr& expr, std::string& out);
    ColumnKind EmitComparison(const ast::Expr& expr, std::string& out);
    ColumnKind EmitChain(const ast::Expr& expr, std::string& out);
    ColumnKind EmitArithmetic(const ast::Expr& expr, std::string& out);
    ColumnKind EmitConcatenation(const std::vector<const ast::Expr*>& parts, std::string& out);
    ColumnKind EmitCase(const ast::Expr& expr, std::string& out);
    ColumnKind EmitSubqueryValue(const ast::Query& query, std::string& out);
    /// Emits `expr` for a place that expects `wanted`, converting the way Oracle does (text to
    /// numbers and dates, numbers and dates to text; a value of unknown kind is cast).
    void EmitConverted(const ast::Expr& expr, ColumnKind wanted, std::string& out);
    /// Emits `expr` for a place that expects text: numbers and dates in the session's format.
    ColumnKind EmitAsText(const ast::Expr& expr, std::string& out);
    /// Emits `expr` so that the server can tell its type (a value of unknown kind as text).
    ColumnKind EmitTyped(const ast::Expr& expr, std::string& out);

    // ---- functions (PgEmitFunctions.cpp) ----
    ColumnKind EmitFunction(const ast::Expr& expr, std::string& out);
    ColumnKind EmitBuiltin(const ast::Expr& expr, std::string& out, bool& handled);
    /// A function of the database, schema[.package].function; `args` null when it is written
    /// without parentheses.
    ColumnKind EmitServerFunction(const std::vector<ast::Name>& names,
                                  const std::vector<ast::ExprPtr>* args, std::string& out);
    ColumnKind EmitDecode(const ast::Expr& expr, std::string& out);
    ColumnKind EmitTrunc(const ast::Expr& expr, bool round, std::string& out);
    ColumnKind EmitSubstr(const ast::Expr& expr, std::string& out);
    ColumnKind EmitToChar(const ast::Expr& expr, std::string& out);
    /// Emits the arguments of a call over values of one kind (NVL, COALESCE, GREATEST):
    /// each converted to the first one's kind; returns that kind.
    ColumnKind EmitAlike(const std::vector<ast::ExprPtr>& args, std::size_t first,
                         std::vector<std::string>& texts);

    // ---- names ----
    std::string ParameterMarker(const std::string& name);
    /// The server's spelling of a name of the dialect (unquoted: lower case).
    static std::string ServerName(const ast::Name& name);
    bool IsSchema(const ast::Name& name);
    /// The engine's key of a table named [schema.]name, and its columns.
    static std::string TableKey(const std::vector<ast::Name>& parts);
    Columns TableColumns(const std::string& key);
    int LocalSourceOf(const ast::Expr& column);
    const CommonTable* FindCommonTable(const ast::Name& name) const;
    [[noreturn]] void Fail(const std::string& message) const;

    const ParsedStatement& parsed_;
    PgCatalog& catalog_;
    const ParameterKinds& kinds_;
    dialect::Scopes scopes_;
    std::vector<std::string> parameters_;
    std::vector<CommonTable> commonTables_;
    bool takesSequenceValue_ = false;
};

/// Appends `name` as a double-quoted PostgreSQL name.
void AppendQuotedName(std::string& out, std::string_view name);
/// Appends `value` as a PostgreSQL text literal.
void AppendStringLiteral(std::string& out, std::string_view value);

} // namespace korvu::db::postgres
