#pragma once
// The parsed form of a statement of the Oracle dialect: queries, DML, anonymous blocks.
// Engine-neutral; each driver's dialect layer turns it into its own SQL.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvu::db::ast {

/// A name as written: `text` is what the database compares (upper case when unquoted,
/// exactly as written when quoted).
struct Name {
    std::string text;
    bool quoted = false;
};

struct Expr;
struct Query;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;

enum class ExprKind {
    Number,      // text: the literal as written
    String,      // text: the value ('' already read as ')
    Null,        // NULL, and the empty literal ''
    DateLiteral, // DATE 'yyyy-mm-dd'; text: the value
    Parameter,   // text: the name as written, without the colon
    Column,      // names: [qualifier...,] column; outerJoin for col(+); ROWID is a column too
    Pseudo,      // text: SYSDATE, USER (unquoted, unqualified)
    Sequence,    // names: the sequence's name parts; text: NEXTVAL or CURRVAL
    Function,    // names: the function's name parts; args; star for COUNT(*); distinct;
                 // text: CAST's target type or EXTRACT's field
    Unary,       // text: "-", "+", "NOT"; args[0]
    Binary,      // text: "=" "<>" "<" ">" "<=" ">="; args[0..1]
    Chain,       // operands of one precedence joined left to right: args (two or more);
                 // operators[i] ("AND"; "OR"; "+" "-" "||"; "*" "/") joins args[i] and args[i+1]
    Between,     // args: value, low, high; negated
    InList,      // args: value, items...; negated
    InQuery,     // args: value; query; negated
    Like,        // args: value, pattern[, escape]; negated
    IsNull,      // args[0]; negated for IS NOT NULL
    Exists,      // query
    Case,        // args: [operand,] when, then, ...[, else]; simpleCase, hasElse
    Subquery,    // query (a scalar subquery)
    Row,         // args: (a, b, ...) a row value
};

/// One node of an expression; `firstToken`..`lastToken` are its span in the parser's list of
/// significant tokens (used to name a select item the way the database does).
///
/// A run of operators of one precedence (a AND b AND c, a + b - c || d) is one Chain node, not
/// a tree as deep as the run is long, so that every walk of an expression goes only as deep as
/// its nesting (which the parser limits; see kMaxNestingDepth in Parser.h).
struct Expr {
    ExprKind kind;
    std::string text;
    std::vector<Name> names;
    std::vector<ExprPtr> args;
    std::vector<std::string> operators;
    QueryPtr query;
    bool negated = false;
    bool distinct = false;
    bool star = false;
    bool outerJoin = false;
    bool simpleCase = false;
    bool hasElse = false;
    std::size_t firstToken = 0;
    std::size_t lastToken = 0;
};

/// True for a Chain whose every operator is `op` (a AND b AND c for "AND").
inline bool IsChainOf(const Expr& expr, std::string_view op) {
    if (expr.kind != ExprKind::Chain)
        return false;
    for (const std::string& joined : expr.operators)
        if (joined != op)
            return false;
    return true;
}

enum class JoinKind { Comma, Inner, Left, Right, Full, Cross };

/// A table, view or derived table in a FROM list, with the join that attaches it to the
/// items before it.
struct FromItem {
    std::vector<Name> table; // [schema,] name; empty for a derived table
    QueryPtr query;          // the derived table
    std::optional<Name> alias;
    JoinKind join = JoinKind::Comma;
    ExprPtr on;
};

/// One item of a select list: an expression with its optional alias, or * / qualifier.*.
struct SelectItem {
    ExprPtr expr;
    bool star = false;
    std::vector<Name> starQualifier;
    std::optional<Name> alias;
};

struct Select {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<FromItem> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

enum class NullsOrder { Default, First, Last };

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
    NullsOrder nulls = NullsOrder::Default;
};

/// One member of a compound query: a plain SELECT or a parenthesized query.
struct QueryTerm {
    std::unique_ptr<Select> select;
    QueryPtr nested;
};

struct CommonTable {
    Name name;
    QueryPtr query;
};

/// A query: WITH, members joined by UNION [ALL] / INTERSECT / MINUS (left to right), ORDER BY.
struct Query {
    std::vector<CommonTable> with;
    std::vector<QueryTerm> terms;
    std::vector<std::string> operators; // operators[i] joins terms[i] and terms[i + 1]
    std::vector<OrderItem> orderBy;
};

struct Assignment {
    Name column;
    ExprPtr value;
};

enum class StatementKind { Query, Insert, Update, Delete, Call, Null, Block, SetRole };

/// A statement; the fields in use depend on `kind`.
struct Statement {
    StatementKind kind = StatementKind::Query;
    QueryPtr query;                      // Query; Insert ... SELECT
    std::vector<Name> table;             // Insert, Update, Delete; Call: the procedure's name
    std::optional<Name> alias;           // Update, Delete, Insert
    std::vector<Name> columns;           // Insert
    std::vector<ExprPtr> values;         // Insert ... VALUES; Call: the arguments
    std::vector<Assignment> assignments; // Update
    ExprPtr where;                       // Update, Delete
    std::vector<Statement> body;         // Block
};

} // namespace korvu::db::ast
