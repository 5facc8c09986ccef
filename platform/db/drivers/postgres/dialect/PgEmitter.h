#pragma once
// Writes one parsed statement of the screens' Oracle dialect as PostgreSQL text: names as the
// server spells them (unquoted names in lower case), parameters typed by the kind of the value
// bound to them, Oracle's conversions, date arithmetic, empty texts read as NULL, (+) joins
// rewritten, and the result columns named as Oracle names them. The walk and what both engines
// write alike is dialect::Emitter's.
//
// PostgreSQL has schemas but no packages: schema.package.function is the function
// "schema"."package__function"; schema.function (or package.function, when the first name is
// no schema) is "schema"."function" ("package__function").

#include "platform/db/dialect/Builtins.h"
#include "platform/db/dialect/Emitter.h"
#include "platform/db/drivers/postgres/PgTranslation.h"
#include "platform/db/drivers/postgres/dialect/PgCatalog.h"
#include "platform/db/sql/Parser.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvu::db::postgres {

using dialect::ColumnKind;
using dialect::Columns;
using dialect::ResultColumn;

class PgEmitter : public dialect::Emitter {
public:
    PgEmitter(const ParsedStatement& parsed, PgCatalog& catalog, const ParameterKinds& kinds);

    /// The PostgreSQL statement for `statement` (not a block). Throws EDatabaseError.
    PgStatement Emit(const ast::Statement& statement);

private:
    using Source = dialect::Source;
    using Scope = dialect::Scope;
    using Target = dialect::Target;

    // ---- names and statements (PgEmitQueries.cpp) ----
    /// Throws EDatabaseError for a name of more than two parts.
    std::string TableKey(const std::vector<ast::Name>& parts) override;
    Columns TableColumns(const std::string& key) override;
    void AppendTable(std::string& out, const std::string& key) override;
    /// DUAL: one row of one column, made on the spot.
    bool MakeBuiltinTable(const std::vector<ast::Name>& table,
                          const std::optional<ast::Name>& alias, Source& source) override;
    /// The server wants a name for every derived table.
    std::string DerivedTableAlias(std::size_t position) override;
    void EmitInsert(const ast::Statement& statement, PgStatement& result);
    void EmitUpdate(const ast::Statement& statement, PgStatement& result);
    /// The column's written name, or the server's spelling of it when it is not known.
    std::string AssignedColumn(const Source& target, const ast::Name& column) override;
    void EmitDualUpdate(const ast::Statement& statement, std::string& out);
    void EmitCall(const ast::Statement& statement, std::string& out);
    void EmitSetRole(std::string& out);
    /// Notes a parameter assigned to a column, for the message of a value too long.
    void NoteAssigned(const ast::Expr& value, const std::string& column) override;

    // ---- expressions (PgEmitExpressions.cpp) ----
    void AppendStringLiteral(std::string& out, std::string_view value) override;
    ColumnKind EmitDateLiteral(const ast::Expr& expr, std::string& out) override;
    /// The marker, cast to the type of the value bound to it when that is known.
    ColumnKind EmitParameter(const ast::Expr& expr, std::string& out) override;
    ColumnKind EmitColumn(const ast::Expr& expr, std::string& out) override;
    ColumnKind EmitSequence(const ast::Expr& expr, std::string& out) override;
    /// Made a number.
    ColumnKind EmitSignedOperand(const ast::Expr& operand, std::string& out) override;
    ColumnKind EmitArithmetic(const ast::Expr& expr, std::string& out) override;
    ColumnKind EmitCase(const ast::Expr& expr, std::string& out) override;
    /// Numbers and dates in the session's format.
    ColumnKind EmitAsText(const ast::Expr& expr, std::string& out) override;
    /// A parameter of unknown kind is cast to text.
    ColumnKind EmitTyped(const ast::Expr& expr, std::string& out) override;
    ColumnKind EmitNullTested(const ast::Expr& expr, std::string& out) override;
    /// Text to numbers and dates, numbers and dates to text; a value of unknown kind is cast.
    void ConvertTail(std::string& out, std::size_t from, ColumnKind kind,
                     ColumnKind wanted) override;

    // ---- functions (PgEmitFunctions.cpp) ----
    ColumnKind EmitFunction(const ast::Expr& expr, std::string& out) override;
    /// A function of the database, schema[.package].function; `args` null when it is written
    /// without parentheses.
    ColumnKind EmitServerFunction(const std::vector<ast::Name>& names,
                                  const std::vector<ast::ExprPtr>* args, std::string& out);
    /// Emits the arguments of a call over values of one kind (NVL, COALESCE, GREATEST):
    /// each converted to the first one's kind; returns that kind.
    ColumnKind EmitAlike(const std::vector<ast::ExprPtr>& args, std::size_t first,
                         std::vector<std::string>& texts);
    /// Oracle's built-ins: one entry per name, with the function that writes its call.
    struct Builtins;
    using Builtin = dialect::Builtin<PgEmitter>;

    // ---- names ----
    /// The server's spelling of a name of the dialect (unquoted: lower case).
    static std::string ServerName(const ast::Name& name);
    /// True for the schemas of PostgreSQL itself (pg_catalog, information_schema, ...).
    static bool IsPostgresOwnSchema(const std::string& schema);
    bool IsSchema(const ast::Name& name);

    PgCatalog& catalog_;
    const ParameterKinds& kinds_;
    std::vector<PgStatement::Assigned> assigned_;
};

using dialect::AppendQuotedName;
/// Appends `value` as a PostgreSQL text literal.
void AppendStringLiteral(std::string& out, std::string_view value);

} // namespace korvu::db::postgres
