// Expressions both dialects write alike: literals, comparisons with Oracle's implicit
// conversions, AND/OR runs, BETWEEN, IN, LIKE, IS NULL, EXISTS, subqueries, row values.

#include "platform/db/dialect/Emitter.h"
#include "platform/db/sql/StackSpace.h"

#include <charconv>

namespace korvu::db::dialect {
namespace {

using namespace ast;

// A literal as the engines read it: refused when too large for them to hold (beyond 1.7e308,
// where one engine would read infinity and the other refuse it), 0 when too small (as Oracle
// rounds it).
void AppendNumberLiteral(const std::string& text, std::string& out) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        const std::size_t exponent = text.find_first_of("eE");
        if (exponent == std::string::npos || exponent + 1 >= text.size() ||
            text[exponent + 1] != '-')
            throw EDatabaseError("ORA-01426: numeric overflow");
        out += '0';
        return;
    }
    if (!text.empty() && text.front() == '.')
        out += '0';
    out += text;
    if (!text.empty() && text.back() == '.')
        out += '0';
}

} // namespace

ColumnKind Emitter::EmitExpr(const Expr& expr, std::string& out) {
    if (StackRunningOut())
        Fail(kStackRunningOutMessage);
    switch (expr.kind) {
    case ExprKind::Number:
        AppendNumberLiteral(expr.text, out);
        return ColumnKind::Number;
    case ExprKind::String:
        AppendStringLiteral(out, expr.text);
        return ColumnKind::Text;
    case ExprKind::Null:
        out += "NULL";
        return ColumnKind::Unknown;
    case ExprKind::DateLiteral:
        return EmitDateLiteral(expr, out);
    case ExprKind::Parameter:
        return EmitParameter(expr, out);
    case ExprKind::Column:
        return EmitColumn(expr, out);
    case ExprKind::Pseudo:
        if (expr.text == "USER") {
            out += spelling_.user;
            return ColumnKind::Text;
        }
        out += spelling_.sysdate;
        return ColumnKind::Date;
    case ExprKind::Sequence:
        return EmitSequence(expr, out);
    case ExprKind::Function:
        return EmitFunction(expr, out);
    case ExprKind::Unary:
        if (expr.text == "NOT") {
            out += "NOT ";
            EmitOperand(*expr.args[0], out);
            return ColumnKind::Number;
        }
        if (expr.text == "-")
            out += '-';
        return EmitSignedOperand(*expr.args[0], out);
    case ExprKind::Binary:
        return EmitComparison(expr, out);
    case ExprKind::Chain: {
        const std::string& first = expr.operators.front();
        if (first != "AND" && first != "OR")
            return EmitArithmetic(expr, out);
        WriteRun(expr.args.size(), first == "AND" ? " AND " : " OR ", out,
                 [&](std::size_t i) { EmitOperand(*expr.args[i], out); });
        return ColumnKind::Number;
    }
    case ExprKind::Between: {
        const ColumnKind kind = EmitOperand(*expr.args[0], out);
        out += expr.negated ? " NOT BETWEEN " : " BETWEEN ";
        EmitConverted(*expr.args[1], kind, out);
        out += " AND ";
        EmitConverted(*expr.args[2], kind, out);
        return ColumnKind::Number;
    }
    case ExprKind::InList: {
        const ColumnKind kind = EmitOperand(*expr.args[0], out);
        out += expr.negated ? " NOT IN (" : " IN (";
        for (std::size_t i = 1; i < expr.args.size(); ++i) {
            if (i > 1)
                out += ", ";
            EmitConverted(*expr.args[i], kind, out);
        }
        out += ')';
        return ColumnKind::Number;
    }
    case ExprKind::InQuery:
        EmitOperand(*expr.args[0], out);
        out += expr.negated ? " NOT IN (" : " IN (";
        EmitQuery(*expr.query, out);
        out += ')';
        return ColumnKind::Number;
    case ExprKind::Like:
        EmitAsText(*expr.args[0], out);
        out += expr.negated ? " NOT LIKE " : " LIKE ";
        EmitAsText(*expr.args[1], out);
        if (expr.args.size() > 2) {
            out += " ESCAPE ";
            EmitAsText(*expr.args[2], out);
        }
        return ColumnKind::Number;
    case ExprKind::IsNull:
        EmitNullTested(*expr.args[0], out);
        out += expr.negated ? " IS NOT NULL" : " IS NULL";
        return ColumnKind::Number;
    case ExprKind::Exists:
        out += "EXISTS (";
        EmitQuery(*expr.query, out);
        out += ')';
        return ColumnKind::Number;
    case ExprKind::Case:
        return EmitCase(expr, out);
    case ExprKind::Subquery:
        return EmitSubqueryValue(*expr.query, out);
    case ExprKind::Row:
        out += spelling_.rowOpening;
        for (std::size_t i = 0; i < expr.args.size(); ++i) {
            if (i > 0)
                out += ", ";
            EmitTyped(*expr.args[i], out);
        }
        out += ')';
        return ColumnKind::Unknown;
    }
    return ColumnKind::Unknown;
}

ColumnKind Emitter::EmitOperand(const Expr& expr, std::string& out) {
    switch (expr.kind) {
    case ExprKind::Binary:
    case ExprKind::Chain:
    case ExprKind::Unary:
    case ExprKind::Between:
    case ExprKind::InList:
    case ExprKind::InQuery:
    case ExprKind::Like:
    case ExprKind::IsNull: {
        out += '(';
        const ColumnKind kind = EmitExpr(expr, out);
        out += ')';
        return kind;
    }
    default:
        return EmitExpr(expr, out);
    }
}

ColumnKind Emitter::EmitComparison(const Expr& expr, std::string& out) {
    // Text compared with a date or a number is read as one, as the database converts it.
    const auto needsValue = [](ColumnKind k) {
        return k == ColumnKind::Date || k == ColumnKind::Number;
    };
    const std::size_t leftAt = out.size();
    const ColumnKind leftKind = EmitOperand(*expr.args[0], out);
    const std::size_t leftEnd = out.size();
    out += ' ';
    out += expr.text;
    out += ' ';
    const std::size_t rightAt = out.size();
    const ColumnKind rightKind = EmitOperand(*expr.args[1], out);
    if (rightKind == ColumnKind::Text && needsValue(leftKind)) {
        ConvertTail(out, rightAt, rightKind, leftKind);
    } else if (leftKind == ColumnKind::Text && needsValue(rightKind)) {
        std::string rest = out.substr(leftEnd);
        out.resize(leftEnd);
        ConvertTail(out, leftAt, leftKind, rightKind);
        out += rest;
    }
    return ColumnKind::Number;
}

ColumnKind Emitter::EmitSubqueryValue(const Query& query, std::string& out) {
    out += '(';
    const Columns columns = EmitQuery(query, out);
    out += ')';
    return columns && !columns->empty() ? columns->front().kind : ColumnKind::Unknown;
}

ColumnKind Emitter::EmitCount(const Expr& expr, std::string& out) {
    if (expr.star) {
        out += "count(*)";
        return ColumnKind::Number;
    }
    RequireArguments(expr, 1, 1);
    out += expr.distinct ? "count(DISTINCT " : "count(";
    EmitTyped(*expr.args[0], out);
    out += ')';
    return ColumnKind::Number;
}

void Emitter::RequireArguments(const Expr& call, std::size_t min, std::size_t max) const {
    if (call.args.size() < min || call.args.size() > max || call.star)
        Fail("ORA-00909: invalid number of arguments");
}

void Emitter::EmitConverted(const Expr& expr, ColumnKind wanted, std::string& out) {
    const std::size_t at = out.size();
    const ColumnKind kind = EmitExpr(expr, out);
    ConvertTail(out, at, kind, wanted);
}

} // namespace korvu::db::dialect
