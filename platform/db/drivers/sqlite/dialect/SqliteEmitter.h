#pragma once
// Writes one parsed statement of the Oracle dialect as SQLite text: names as SQLite tables
// ("schema__table"), Oracle's built-ins as the functions RegisterOracleFunctions adds, dates
// as day numbers, and the result columns worked out. The walk and what both engines write
// alike is dialect::Emitter's.

#include "platform/db/dialect/Builtins.h"
#include "platform/db/dialect/Emitter.h"
#include "platform/db/drivers/sqlite/dialect/SqliteTranslator.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvu::db::sqlite {

/// Wraps what `out` holds from `from` on in a call of `function`.
void WrapInCall(std::string& out, std::size_t from, std::string_view function);

/// The emitter of one SQLite statement; a block uses one per statement of its body.
class SqliteEmitter : public dialect::Emitter {
public:
    SqliteEmitter(const ParsedStatement& parsed, Catalog& catalog);

    /// The SQLite statement for `statement` (not a block). Throws EDatabaseError.
    SqliteStatement Emit(const ast::Statement& statement);

private:
    using Columns = dialect::Columns;
    using Source = dialect::Source;
    using Scope = dialect::Scope;
    using Target = dialect::Target;

    // ---- names and statements (EmitQueries.cpp) ----
    std::string TableKey(const std::vector<ast::Name>& parts) override;
    Columns TableColumns(const std::string& key) override;
    void AppendTable(std::string& out, const std::string& key) override;
    void EmitInsert(const ast::Statement& statement, std::string& out);
    /// As written: the engine compares names without regard to case.
    std::string AssignedColumn(const Source& target, const ast::Name& column) override;
    void EmitCall(const ast::Statement& statement, std::string& out);

    // ---- expressions (EmitExpressions.cpp) ----
    void AppendStringLiteral(std::string& out, std::string_view value) override;
    ColumnKind EmitDateLiteral(const ast::Expr& expr, std::string& out) override;
    ColumnKind EmitParameter(const ast::Expr& expr, std::string& out) override;
    ColumnKind EmitColumn(const ast::Expr& expr, std::string& out) override;
    ColumnKind EmitSequence(const ast::Expr& expr, std::string& out) override;
    ColumnKind EmitSignedOperand(const ast::Expr& operand, std::string& out) override;
    ColumnKind EmitArithmetic(const ast::Expr& expr, std::string& out) override;
    ColumnKind EmitCase(const ast::Expr& expr, std::string& out) override;
    /// A date is written in the session's format; other kinds stay as they are.
    ColumnKind EmitAsText(const ast::Expr& expr, std::string& out) override;
    /// As it is: the engine needs no type.
    ColumnKind EmitTyped(const ast::Expr& expr, std::string& out) override;
    ColumnKind EmitNullTested(const ast::Expr& expr, std::string& out) override;
    /// Only text wanted as a number or a date is converted (to_number, to_date).
    void ConvertTail(std::string& out, std::size_t from, ColumnKind kind,
                     ColumnKind wanted) override;

    // ---- functions (EmitFunctions.cpp) ----
    ColumnKind EmitFunction(const ast::Expr& expr, std::string& out) override;
    /// The call's arguments in parentheses (DISTINCT kept); dates written as text when
    /// `textArguments`. Returns the first argument's kind.
    ColumnKind EmitArguments(const ast::Expr& expr, std::string& out, bool textArguments);
    /// Oracle's built-ins: one entry per name, with the function that writes its call.
    struct Builtins;
    using Builtin = dialect::Builtin<SqliteEmitter>;

    Catalog& catalog_;
};

} // namespace korvu::db::sqlite
