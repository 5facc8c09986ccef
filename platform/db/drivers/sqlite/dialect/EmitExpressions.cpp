// Expressions: names, literals, operators with Oracle's conversions, CASE, subqueries.

#include "platform/db/drivers/sqlite/dialect/SqliteEmitter.h"
#include "platform/db/drivers/sqlite/dialect/SqliteNames.h"

#include "platform/core/DateTime.h"

#include <charconv>
#include <cstdio>
#include <functional>

namespace korvu::db::sqlite {
namespace {

using namespace ast;

ColumnKind FirstKnown(ColumnKind current, ColumnKind next) {
    return current == ColumnKind::Unknown ? next : current;
}

bool IsComparison(const std::string& op) {
    return op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=";
}

// Reads DATE 'yyyy-mm-dd' into the day number the database stores.
bool ReadDateLiteral(const std::string& text, TDateTime& value) {
    int year = 0;
    int month = 0;
    int day = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d%c", &year, &month, &day, &tail) != 3)
        return false;
    return TryEncodeDate(year, month, day, value);
}

void AppendNumberLiteral(const std::string& text, std::string& out) {
    if (!text.empty() && text.front() == '.')
        out += '0';
    out += text;
    if (!text.empty() && text.back() == '.')
        out += '0';
}

} // namespace

ColumnKind SqliteEmitter::EmitExpr(const Expr& expr, std::string& out) {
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
    case ExprKind::DateLiteral: {
        TDateTime value = 0;
        if (!ReadDateLiteral(expr.text, value))
            Fail("ORA-01861: literal does not match format string");
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                           std::chars_format::fixed, 1); // a whole day
        out.append(buffer, written.ptr);
        return ColumnKind::Date;
    }
    case ExprKind::Parameter:
        out += ParameterMarker(expr.text);
        return ColumnKind::Unknown;
    case ExprKind::Column:
        return EmitColumn(expr, out);
    case ExprKind::Pseudo:
        if (expr.text == "USER") {
            out += "korvu_user()";
            return ColumnKind::Text;
        }
        out += "korvu_sysdate()";
        return ColumnKind::Date;
    case ExprKind::Sequence: {
        out += expr.text == "NEXTVAL" ? "korvu_nextval(" : "korvu_currval(";
        std::string name;
        for (const Name& part : expr.names) {
            if (!name.empty())
                name += '.';
            name += part.text;
        }
        AppendStringLiteral(out, name);
        out += ')';
        return ColumnKind::Number;
    }
    case ExprKind::Function:
        return EmitFunction(expr, out);
    case ExprKind::Unary: {
        if (expr.text == "NOT") {
            out += "NOT ";
            EmitOperand(*expr.args[0], out);
            return ColumnKind::Number;
        }
        if (expr.text == "-")
            out += '-';
        const ColumnKind kind = EmitOperand(*expr.args[0], out);
        return kind == ColumnKind::Unknown ? ColumnKind::Unknown : ColumnKind::Number;
    }
    case ExprKind::Binary:
        return EmitBinary(expr, out);
    case ExprKind::Between: {
        std::string value;
        const ColumnKind kind = EmitOperand(*expr.args[0], value);
        out += value;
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
            EmitOperand(*expr.args[2], out);
        }
        return ColumnKind::Number;
    case ExprKind::IsNull:
        EmitOperand(*expr.args[0], out);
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
    case ExprKind::Row: {
        out += '(';
        for (std::size_t i = 0; i < expr.args.size(); ++i) {
            if (i > 0)
                out += ", ";
            EmitExpr(*expr.args[i], out);
        }
        out += ')';
        return ColumnKind::Unknown;
    }
    }
    return ColumnKind::Unknown;
}

ColumnKind SqliteEmitter::EmitOperand(const Expr& expr, std::string& out) {
    switch (expr.kind) {
    case ExprKind::Binary:
    case ExprKind::Unary:
    case ExprKind::Between:
    case ExprKind::InList:
    case ExprKind::InQuery:
    case ExprKind::Like:
    case ExprKind::IsNull: {
        if (expr.kind == ExprKind::Binary && (expr.text == "||" || expr.text == "/"))
            return EmitExpr(expr, out); // written as a function call: no parentheses needed
        out += '(';
        const ColumnKind kind = EmitExpr(expr, out);
        out += ')';
        return kind;
    }
    default:
        return EmitExpr(expr, out);
    }
}

ColumnKind SqliteEmitter::EmitColumn(const Expr& expr, std::string& out) {
    const std::vector<Name>& names = expr.names;
    const auto isRowid = [](const Name& name) { return !name.quoted && name.text == "ROWID"; };
    if (names.size() == 1) {
        const Name& name = names[0];
        if (isRowid(name)) {
            out += "rowid";
            return ColumnKind::Text;
        }
        if (!name.quoted && (name.text == "ROWNUM" || name.text == "LEVEL"))
            Fail("ORA-00904: \"" + name.text + "\": not supported by the embedded database");
        const ColumnTarget target = FindColumn(name.text);
        AppendQuotedName(out, name.text);
        return target.source ? KindIn(*target.source, name.text) : ColumnKind::Unknown;
    }
    if (names.size() == 2) {
        const ColumnTarget target = FindQualifier(names[0].text);
        if (target.source) {
            AppendQuotedName(out, target.source->alias);
            out += '.';
            if (isRowid(names[1])) {
                out += "rowid";
                return ColumnKind::Text;
            }
            AppendQuotedName(out, names[1].text);
            return KindIn(*target.source, names[1].text);
        }
        if (IsSchemaName(names[0])) { // korvu.function written without parentheses
            out += SqliteFunctionName(names);
            out += "()";
            return ColumnKind::Unknown;
        }
        AppendQuotedName(out, names[0].text);
        out += '.';
        AppendQuotedName(out, names[1].text);
        return ColumnKind::Unknown;
    }
    if (names.size() == 3 && IsSchemaName(names[0])) {
        // schema.table.column when the table is known, else schema.package.function.
        const std::string table = SqliteTableName({names[0], names[1]});
        const ColumnTarget target = FindTable(table);
        if (target.source) {
            AppendQuotedName(out, target.source->alias);
            out += '.';
            AppendQuotedName(out, names[2].text);
            return KindIn(*target.source, names[2].text);
        }
        if (const auto columns = catalog_.Columns(table)) {
            AppendQuotedName(out, table);
            out += '.';
            AppendQuotedName(out, names[2].text);
            for (const ResultColumn& column : *columns)
                if (SameName(column.name, names[2].text))
                    return column.kind;
            return ColumnKind::Unknown;
        }
    }
    if (names.size() > 3)
        Fail("ORA-00904: \"" + names.back().text + "\": invalid identifier");
    out += SqliteFunctionName(names);
    out += "()";
    return ColumnKind::Unknown;
}

ColumnKind SqliteEmitter::EmitBinary(const Expr& expr, std::string& out) {
    const std::string& op = expr.text;
    if (op == "AND" || op == "OR") {
        EmitOperand(*expr.args[0], out);
        out += ' ';
        out += op;
        out += ' ';
        EmitOperand(*expr.args[1], out);
        return ColumnKind::Number;
    }
    if (IsComparison(op))
        return EmitComparison(expr, out);
    if (op == "||")
        return EmitConcatenation(expr, out);
    if (op == "/") {
        // Real division, and an error on a zero divisor, as the database does.
        out += "korvu_divide(";
        EmitExpr(*expr.args[0], out);
        out += ", ";
        EmitExpr(*expr.args[1], out);
        out += ')';
        return ColumnKind::Number;
    }
    const ColumnKind left = EmitOperand(*expr.args[0], out);
    out += ' ';
    out += op;
    out += ' ';
    const ColumnKind right = EmitOperand(*expr.args[1], out);
    if (op == "+" && (left == ColumnKind::Date) != (right == ColumnKind::Date))
        return ColumnKind::Date; // a date plus days
    if (op == "-" && left == ColumnKind::Date)
        return right == ColumnKind::Date ? ColumnKind::Number : ColumnKind::Date;
    return ColumnKind::Number; // date - date are days
}

ColumnKind SqliteEmitter::EmitComparison(const Expr& expr, std::string& out) {
    std::string left;
    std::string right;
    const ColumnKind leftKind = EmitOperand(*expr.args[0], left);
    const ColumnKind rightKind = EmitOperand(*expr.args[1], right);
    // Text compared with a date or a number is read as one, as the database converts it.
    auto convert = [](std::string& text, ColumnKind wanted) {
        text = (wanted == ColumnKind::Date ? "to_date(" : "to_number(") + text + ")";
    };
    const auto needsValue = [](ColumnKind k) {
        return k == ColumnKind::Date || k == ColumnKind::Number;
    };
    if (rightKind == ColumnKind::Text && needsValue(leftKind))
        convert(right, leftKind);
    else if (leftKind == ColumnKind::Text && needsValue(rightKind))
        convert(left, rightKind);
    out += left;
    out += ' ';
    out += expr.text;
    out += ' ';
    out += right;
    return ColumnKind::Number;
}

void SqliteEmitter::EmitConverted(const Expr& expr, ColumnKind wanted, std::string& out) {
    if (wanted != ColumnKind::Date && wanted != ColumnKind::Number) {
        EmitExpr(expr, out);
        return;
    }
    std::string text;
    if (EmitExpr(expr, text) == ColumnKind::Text) {
        out += wanted == ColumnKind::Date ? "to_date(" : "to_number(";
        out += text;
        out += ')';
    } else {
        out += text;
    }
}

ColumnKind SqliteEmitter::EmitAsText(const Expr& expr, std::string& out) {
    std::string text;
    const ColumnKind kind = EmitOperand(expr, text);
    if (kind == ColumnKind::Date) {
        out += "korvu_date_to_char(";
        out += text;
        out += ')';
        return ColumnKind::Text;
    }
    out += text;
    return kind;
}

ColumnKind SqliteEmitter::EmitConcatenation(const Expr& expr, std::string& out) {
    // a || b || c is one call, so that NULL reads as empty text and numbers as Oracle
    // writes them.
    std::vector<const Expr*> parts;
    const std::function<void(const Expr&)> flatten = [&](const Expr& e) {
        if (e.kind == ExprKind::Binary && e.text == "||") {
            flatten(*e.args[0]);
            flatten(*e.args[1]);
        } else {
            parts.push_back(&e);
        }
    };
    flatten(expr);
    out += "korvu_concat(";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += ", ";
        EmitAsText(*parts[i], out);
    }
    out += ')';
    return ColumnKind::Text;
}

ColumnKind SqliteEmitter::EmitCase(const Expr& expr, std::string& out) {
    out += "CASE";
    std::size_t i = 0;
    if (expr.simpleCase) {
        out += ' ';
        EmitOperand(*expr.args[0], out);
        i = 1;
    }
    const std::size_t pairsEnd = expr.args.size() - (expr.hasElse ? 1 : 0);
    ColumnKind kind = ColumnKind::Unknown;
    for (; i < pairsEnd; i += 2) {
        out += " WHEN ";
        EmitExpr(*expr.args[i], out);
        out += " THEN ";
        kind = FirstKnown(kind, EmitExpr(*expr.args[i + 1], out));
    }
    if (expr.hasElse) {
        out += " ELSE ";
        kind = FirstKnown(kind, EmitExpr(*expr.args.back(), out));
    }
    out += " END";
    return kind;
}

ColumnKind SqliteEmitter::EmitSubqueryValue(const Query& query, std::string& out) {
    out += '(';
    const Columns columns = EmitQuery(query, out);
    out += ')';
    return columns && !columns->empty() ? columns->front().kind : ColumnKind::Unknown;
}

} // namespace korvu::db::sqlite
