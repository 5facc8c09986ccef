#pragma once
// Writes one parsed statement of the Oracle dialect as SQLite text, resolving names against
// the FROM lists and the catalog, rewriting (+) joins, and working out the result columns.

#include "platform/db/drivers/sqlite/dialect/SqliteTranslator.h"
#include "platform/db/sql/Parser.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvu::db::sqlite {

/// Wraps what `out` holds from `from` on in a call of `function`.
void WrapInCall(std::string& out, std::size_t from, std::string_view function);

/// Writes `count` items (`writeOne(i)` writes item i) joined by `separator` (" AND ", " OR "),
/// in parenthesized groups when there are many, so that the engine's expression tree stays
/// shallow however many there are.
void WriteJoined(std::size_t count, std::string_view separator, std::string& out,
                 const std::function<void(std::size_t)>& writeOne);

/// The emitter of one SQLite statement; a block uses one per statement of its body.
class SqliteEmitter {
public:
    SqliteEmitter(const ParsedStatement& parsed, Catalog& catalog);

    /// The SQLite statement for `statement` (not a block). Throws EDatabaseError.
    SqliteStatement Emit(const ast::Statement& statement);

private:
    using Columns = std::optional<std::vector<ResultColumn>>;

    // A table, view, common table or derived table visible to expressions.
    struct Source {
        std::string alias;       // the name columns are qualified with; empty when there is none
        std::string table;       // the SQLite table of a table or view; empty otherwise
        mutable Columns columns; // the known columns (a table's are read on first need)
        mutable bool columnsRead = false;
        std::string fromText; // how it is written in FROM
        const ast::FromItem* item = nullptr;
    };
    struct Scope {
        std::vector<Source> sources;
    };
    struct CommonTableColumns {
        std::string name;
        Columns columns;
    };
    // Where a column reference points to.
    struct ColumnTarget {
        const Source* source = nullptr;
        int scopeDepth = -1; // 0 = the innermost scope
        int sourceIndex = -1;
    };

    // ---- statements and queries (EmitQueries.cpp) ----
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
    void EmitOrderBy(const std::vector<ast::OrderItem>& items, std::string& out);
    void EmitInsert(const ast::Statement& statement, std::string& out);
    void EmitUpdate(const ast::Statement& statement, std::string& out);
    void EmitDelete(const ast::Statement& statement, std::string& out);
    void EmitCall(const ast::Statement& statement, std::string& out);

    // ---- expressions (EmitExpressions.cpp) ----
    ColumnKind EmitExpr(const ast::Expr& expr, std::string& out);
    ColumnKind EmitOperand(const ast::Expr& expr, std::string& out);
    ColumnKind EmitColumn(const ast::Expr& expr, std::string& out);
    ColumnKind EmitComparison(const ast::Expr& expr, std::string& out);
    ColumnKind EmitChain(const ast::Expr& expr, std::string& out);
    ColumnKind EmitArithmetic(const ast::Expr& expr, std::string& out);
    ColumnKind EmitCase(const ast::Expr& expr, std::string& out);
    ColumnKind EmitSubqueryValue(const ast::Query& query, std::string& out);
    // Emits `expr` for a place that expects `wanted`, converting text the way Oracle does.
    void EmitConverted(const ast::Expr& expr, ColumnKind wanted, std::string& out);
    // Emits `expr` for a place that expects text: a date is written in the session's format.
    ColumnKind EmitAsText(const ast::Expr& expr, std::string& out);

    // ---- functions (EmitFunctions.cpp) ----
    ColumnKind EmitFunction(const ast::Expr& expr, std::string& out);
    ColumnKind EmitArguments(const ast::Expr& expr, std::string& out, bool textArguments);

    // ---- names ----
    std::string ParameterMarker(const std::string& name);
    ColumnTarget FindQualifier(const std::string& qualifier) const;
    ColumnTarget FindTable(const std::string& sqliteTable) const;
    ColumnTarget FindColumn(const std::string& column);
    const Columns& ColumnsOf(const Source& source);
    ColumnKind KindIn(const Source& source, const std::string& column);
    int LocalSourceOf(const ast::Expr& column);
    const CommonTableColumns* FindCommonTable(const ast::Name& name) const;
    [[noreturn]] void Fail(const std::string& message) const;

    const ParsedStatement& parsed_;
    Catalog& catalog_;
    std::vector<std::string> parameters_;
    std::vector<Scope*> scopes_; // innermost last
    std::vector<CommonTableColumns> commonTables_;
    bool takesSequenceValue_ = false;
};

} // namespace korvu::db::sqlite
