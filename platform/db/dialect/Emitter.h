#pragma once
// What the drivers' dialect writers share: the walk of one parsed statement of the screens'
// Oracle dialect and the text of everything both engines write alike (WITH, compound queries,
// FROM lists with their scopes and (+) joins rewritten, select lists, ORDER BY, UPDATE,
// DELETE, comparisons with Oracle's implicit conversions, IN, BETWEEN, LIKE, EXISTS, AND/OR
// runs, COUNT, literals, parameters, subqueries). A driver's emitter derives from it, fills a
// Spelling with the words its engine takes, and writes the rest through the hooks: names of
// tables, what a column or a function call becomes, dates, arithmetic, CASE and conversions.

#include "platform/core/Exceptions.h"
#include "platform/db/dialect/Scopes.h"
#include "platform/db/sql/Parser.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvu::db::dialect {

/// Appends `name` as a double-quoted name (a quote inside doubled).
void AppendQuotedName(std::string& out, std::string_view name);

/// `current` when it is known, else `next`.
inline ColumnKind FirstKnown(ColumnKind current, ColumnKind next) {
    return current == ColumnKind::Unknown ? next : current;
}

/// The kind of CAST's target type (NUMBER, VARCHAR2, DATE, ...); Unknown for any other type.
ColumnKind KindOfCastType(const std::string& type);

/// True when EXTRACT takes `field` (YEAR, MONTH, DAY, HOUR, MINUTE, SECOND).
bool IsExtractField(std::string_view field);

/// The words a dialect writes where the other writes the same structure differently.
struct Spelling {
    /// What opens and closes a query written as a member of another.
    struct Brackets {
        const char* open;
        const char* close;
    };
    /// A parameter is written as this character and its position from 1 (?1, $1).
    char parameterMarker;
    /// A run of AND or OR longer than this is written in parenthesized groups, so that the
    /// engine's expression tree stays shallow (0: always flat).
    std::size_t flatRun;
    /// The ON of a table (+)-joined with no condition of its own; nullptr: no ON at all.
    const char* emptyJoinCondition;
    /// * and qualifier.* are listed column by column (alias.written AS name) whenever their
    /// columns are known, and a * whose columns are not known is refused (ORA-00918) when the
    /// joins were reordered. Otherwise * is listed only when the joins were reordered and its
    /// columns are known.
    bool listsStarColumns;
    /// ORDER BY a bare name that is a column of the select list sorts by that column.
    bool ordersByOutputName;
    /// The collation text is sorted with ("COLLATE" and this after an ORDER BY item of text),
    /// so that ORDER BY orders words as a Brazilian reader does; nullptr: byte by byte.
    const char* textOrder;
    /// An ORDER BY item naming a select-list column may carry the collation; otherwise it is
    /// written as what the column stands for (and, in a compound query, left uncollated).
    bool collatesOutputNames;
    /// What opens a row value (a, b).
    const char* rowOpening;
    /// What USER and SYSDATE are written as.
    const char* user;
    const char* sysdate;
    /// A SELECT member of a compound query (UNION, MINUS, ...).
    Brackets compoundSelect;
    /// A parenthesized query that is a member of a compound query or carries an ORDER BY.
    Brackets nestedQuery;
    /// A parenthesized query standing alone.
    Brackets loneNestedQuery;
};

/// Parses `text` and calls `emit(parsed, statement)` for the statement, or for each statement
/// of an anonymous block's body in order; returns true for a block. Throws EDatabaseError
/// carrying `text` when it cannot be parsed or written.
template <typename Emit> bool ParseAndEmit(std::string_view text, const Emit& emit) {
    try {
        const ParsedStatement parsed = ParseStatement(text);
        if (parsed.statement.kind != ast::StatementKind::Block) {
            emit(parsed, parsed.statement);
            return false;
        }
        for (const ast::Statement& statement : parsed.statement.body)
            emit(parsed, statement);
        return true;
    } catch (const EDatabaseError& error) {
        if (!error.Statement().empty())
            throw;
        throw EDatabaseError(error.Message(), std::string(text));
    }
}

/// The emitter of one statement; a block uses one per statement of its body. Every Emit...
/// appends to `out` and returns the kind of what it wrote (Unknown when it cannot be told).
/// Throws EDatabaseError with the database's words for what the dialect does not allow.
class Emitter {
public:
    Emitter(const ParsedStatement& parsed, const Spelling& spelling);
    virtual ~Emitter() = default;
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

protected:
    struct CommonTable {
        std::string name;
        Columns columns;
    };

    // ---- what each dialect writes its own way ----
    /// The engine's key of a table or view named [schema.]name (Scopes::FindTable compares it).
    virtual std::string TableKey(const std::vector<ast::Name>& parts) = 0;
    /// The columns of the table of `key`, or nothing when there is no such table.
    virtual Columns TableColumns(const std::string& key) = 0;
    /// Appends the table of `key` as FROM names it.
    virtual void AppendTable(std::string& out, const std::string& key) = 0;
    /// Fills `source` for a table the engine does not have but the dialect does (DUAL);
    /// false when `table` is none of them.
    virtual bool MakeBuiltinTable(const std::vector<ast::Name>& table,
                                  const std::optional<ast::Name>& alias, Source& source);
    /// The name given to the derived table at `position` (from 1) written without alias;
    /// empty: none.
    virtual std::string DerivedTableAlias(std::size_t position);
    virtual void AppendStringLiteral(std::string& out, std::string_view value) = 0;
    virtual ColumnKind EmitDateLiteral(const ast::Expr& expr, std::string& out) = 0;
    virtual ColumnKind EmitParameter(const ast::Expr& expr, std::string& out) = 0;
    virtual ColumnKind EmitColumn(const ast::Expr& expr, std::string& out) = 0;
    /// sequence.NEXTVAL, sequence.CURRVAL (NEXTVAL marks the statement as one that writes).
    virtual ColumnKind EmitSequence(const ast::Expr& expr, std::string& out) = 0;
    virtual ColumnKind EmitFunction(const ast::Expr& expr, std::string& out) = 0;
    /// The operand of unary + or - (the sign is written already).
    virtual ColumnKind EmitSignedOperand(const ast::Expr& operand, std::string& out) = 0;
    /// A Chain of + - * / || (not AND, OR).
    virtual ColumnKind EmitArithmetic(const ast::Expr& expr, std::string& out) = 0;
    virtual ColumnKind EmitCase(const ast::Expr& expr, std::string& out) = 0;
    /// Emits `expr` for a place that expects text (LIKE's operands).
    virtual ColumnKind EmitAsText(const ast::Expr& expr, std::string& out) = 0;
    /// Emits `expr` so that the engine can tell its type (a select item, a row's value).
    virtual ColumnKind EmitTyped(const ast::Expr& expr, std::string& out) = 0;
    /// Emits the operand of IS [NOT] NULL.
    virtual ColumnKind EmitNullTested(const ast::Expr& expr, std::string& out) = 0;
    /// The column an UPDATE assigns, as the engine spells it.
    virtual std::string AssignedColumn(const Source& target, const ast::Name& column) = 0;
    /// Told of each value an UPDATE assigns to `column` (after it is written).
    virtual void NoteAssigned(const ast::Expr& value, const std::string& column);
    /// Makes what `out` holds from `from` on, of kind `kind`, a value of kind `wanted` the way
    /// the database converts it implicitly; leaves it when no conversion applies.
    virtual void ConvertTail(std::string& out, std::size_t from, ColumnKind kind,
                             ColumnKind wanted) = 0;

    // ---- queries ----
    Columns EmitQuery(const ast::Query& query, std::string& out);
    Columns EmitSelect(const ast::Select& select, const std::vector<ast::OrderItem>* orderBy,
                       std::string& out);
    Source MakeSource(const ast::FromItem& item, const std::vector<Source>& earlier);
    Source MakeTableSource(const std::vector<ast::Name>& table,
                           const std::optional<ast::Name>& alias,
                           const std::vector<Source>& earlier);
    void EmitFrom(const ast::Select& select, Scope& scope, std::string& out,
                  std::vector<const ast::Expr*>& whereConjuncts, bool& reordered);
    Columns EmitSelectItems(const ast::Select& select, const Scope& scope, bool reordered,
                            std::string& out);
    /// True when the query is written as a derived table sorted from outside: a compound or
    /// DISTINCT query sorted by select-list names (or positions) only, on an engine whose names
    /// take no collation there.
    bool SortsFromOutside(const ast::Query& query) const;
    /// `select`: the query's only SELECT (one without items: the rows of a query sorted from
    /// outside), or nullptr for a compound query.
    void EmitOrderBy(const std::vector<ast::OrderItem>& items, const Columns& output,
                     const ast::Select* select, std::string& out);
    /// Writes one ORDER BY item (without its direction); returns true when what it wrote may
    /// take the text collation.
    bool EmitOrderItem(const ast::OrderItem& item, const Columns& output, const ast::Select* select,
                       std::string& out);
    void EmitUpdate(const ast::Statement& statement, std::string& out);
    void EmitDelete(const ast::Statement& statement, std::string& out);

    // ---- expressions ----
    ColumnKind EmitExpr(const ast::Expr& expr, std::string& out);
    /// EmitExpr, in parentheses when `expr` is an operator's expression.
    ColumnKind EmitOperand(const ast::Expr& expr, std::string& out);
    ColumnKind EmitComparison(const ast::Expr& expr, std::string& out);
    ColumnKind EmitSubqueryValue(const ast::Query& query, std::string& out);
    /// COUNT(*), COUNT([DISTINCT] value).
    ColumnKind EmitCount(const ast::Expr& expr, std::string& out);
    /// Throws EDatabaseError unless the call has `min` to `max` arguments (and no *).
    void RequireArguments(const ast::Expr& call, std::size_t min, std::size_t max) const;
    /// Emits `expr` for a place that expects `wanted`, converting it as ConvertTail does.
    void EmitConverted(const ast::Expr& expr, ColumnKind wanted, std::string& out);
    /// Writes `count` items (`writeOne(i)` writes item i) joined by `separator`, grouped as
    /// Spelling::flatRun says.
    template <typename WriteOne>
    void WriteRun(std::size_t count, std::string_view separator, std::string& out,
                  const WriteOne& writeOne);

    // ---- names ----
    /// The marker of parameter `name` (one per distinct name, numbered in order of first use).
    std::string ParameterMarker(const std::string& name);
    /// The FROM item of the innermost scope `column` belongs to, or -1.
    int LocalSourceOf(const ast::Expr& column);
    const CommonTable* FindCommonTable(const ast::Name& name) const;
    [[noreturn]] void Fail(const std::string& message) const;
    /// Told of each server function the statement calls, as [schema.][package.]function.
    void NoteServerCall(const std::vector<ast::Name>& names);

    const ParsedStatement& parsed_;
    const Spelling& spelling_;
    Scopes scopes_;
    std::vector<std::string> parameters_; // parameters_[k-1]: upper-case name of marker k
    std::vector<CommonTable> commonTables_;
    bool takesSequenceValue_ = false;
    bool callsChangingFunction_ = false; // see ChangingFunctions.h

private:
    template <typename WriteOne>
    void WriteRunRange(std::size_t begin, std::size_t end, std::string_view separator,
                       std::string& out, const WriteOne& writeOne);
};

template <typename WriteOne>
void Emitter::WriteRun(std::size_t count, std::string_view separator, std::string& out,
                       const WriteOne& writeOne) {
    WriteRunRange(0, count, separator, out, writeOne);
}

template <typename WriteOne>
void Emitter::WriteRunRange(std::size_t begin, std::size_t end, std::string_view separator,
                            std::string& out, const WriteOne& writeOne) {
    const std::size_t count = end - begin;
    const std::size_t flat = spelling_.flatRun;
    if (flat == 0 || count <= flat) {
        for (std::size_t i = begin; i < end; ++i) {
            if (i > begin)
                out += separator;
            writeOne(i);
        }
        return;
    }
    const std::size_t group = (count + flat - 1) / flat;
    for (std::size_t from = begin; from < end; from += group) {
        if (from > begin)
            out += separator;
        out += '(';
        WriteRunRange(from, std::min(end, from + group), separator, out, writeOne);
        out += ')';
    }
}

} // namespace korvu::db::dialect
