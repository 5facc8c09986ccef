// Expressions: columns, date literals, parameters, pseudo-columns, sequences, arithmetic and
// concatenation, CASE, and Oracle's conversions as the embedded engine's functions.

#include "platform/db/drivers/sqlite/dialect/SqliteEmitter.h"
#include "platform/db/drivers/sqlite/dialect/SqliteNames.h"

#include "platform/core/DateTime.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <string_view>

namespace korvu::db::sqlite {
namespace {

using namespace ast;
using dialect::AppendQuotedName;
using dialect::FirstKnown;
using dialect::SameName;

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

// The conversion a text must go through to be compared with a value of `kind`.
std::string_view ConversionTo(ColumnKind kind) {
    return kind == ColumnKind::Date ? "to_date" : "to_number";
}

// Writes the arguments of a concatenation, in nested calls when there are more than one call
// of the engine takes.
void AppendConcatenated(const std::vector<std::string_view>& parts, std::string& out) {
    // The engine takes at most 127 arguments per call: longer runs go in nested calls.
    constexpr std::size_t kArgumentsPerCall = 100;
    const std::function<void(std::size_t, std::size_t)> appendRange = [&](std::size_t begin,
                                                                          std::size_t end) {
        const std::size_t count = end - begin;
        if (count <= kArgumentsPerCall) {
            for (std::size_t i = begin; i < end; ++i) {
                if (i > begin)
                    out += ", ";
                out += parts[i];
            }
            return;
        }
        const std::size_t group = (count + kArgumentsPerCall - 1) / kArgumentsPerCall;
        for (std::size_t from = begin; from < end; from += group) {
            if (from > begin)
                out += ", ";
            out += "korvu_concat(";
            appendRange(from, std::min(end, from + group));
            out += ')';
        }
    };
    appendRange(0, parts.size());
}

} // namespace

void WrapInCall(std::string& out, std::size_t from, std::string_view function) {
    std::string opening(function);
    opening += '(';
    out.insert(from, opening);
    out += ')';
}

void SqliteEmitter::AppendStringLiteral(std::string& out, std::string_view value) {
    sqlite::AppendStringLiteral(out, value);
}

ColumnKind SqliteEmitter::EmitDateLiteral(const Expr& expr, std::string& out) {
    TDateTime value = 0;
    if (!ReadDateLiteral(expr.text, value))
        Fail("ORA-01861: literal does not match format string");
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::fixed, 1); // a whole day
    out.append(buffer, written.ptr);
    return ColumnKind::Date;
}

ColumnKind SqliteEmitter::EmitParameter(const Expr& expr, std::string& out) {
    out += ParameterMarker(expr.text);
    return ColumnKind::Unknown;
}

ColumnKind SqliteEmitter::EmitSequence(const Expr& expr, std::string& out) {
    takesSequenceValue_ = takesSequenceValue_ || expr.text == "NEXTVAL";
    out += expr.text == "NEXTVAL" ? "korvu_nextval(" : "korvu_currval(";
    std::string name;
    for (const Name& part : expr.names) {
        if (!name.empty())
            name += '.';
        name += part.text;
    }
    sqlite::AppendStringLiteral(out, name);
    out += ')';
    return ColumnKind::Number;
}

ColumnKind SqliteEmitter::EmitSignedOperand(const Expr& operand, std::string& out) {
    const ColumnKind kind = EmitOperand(operand, out);
    return kind == ColumnKind::Unknown ? ColumnKind::Unknown : ColumnKind::Number;
}

ColumnKind SqliteEmitter::EmitTyped(const Expr& expr, std::string& out) {
    return EmitExpr(expr, out);
}

ColumnKind SqliteEmitter::EmitNullTested(const Expr& expr, std::string& out) {
    return EmitOperand(expr, out);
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
        const Target target = scopes_.FindColumn(name.text);
        AppendQuotedName(out, name.text);
        return target.source ? scopes_.KindIn(*target.source, name.text) : ColumnKind::Unknown;
    }
    if (names.size() == 2) {
        const Target target = scopes_.FindQualifier(names[0].text);
        if (target.source) {
            AppendQuotedName(out, target.source->alias);
            out += '.';
            if (isRowid(names[1])) {
                out += "rowid";
                return ColumnKind::Text;
            }
            AppendQuotedName(out, names[1].text);
            return scopes_.KindIn(*target.source, names[1].text);
        }
        if (catalog_.IsFunction(SqliteFunctionName(names))) { // schema.function, no parentheses
            NoteServerCall(names);
            out += SqliteFunctionName(names);
            out += "()";
            return ColumnKind::Unknown;
        }
        AppendQuotedName(out, names[0].text);
        out += '.';
        AppendQuotedName(out, names[1].text);
        return ColumnKind::Unknown;
    }
    if (names.size() == 3) {
        // schema.table.column when the table is known, else schema.package.function.
        const std::string table = SqliteTableName({names[0], names[1]});
        const Target target = scopes_.FindTable(table);
        if (target.source) {
            AppendQuotedName(out, target.source->alias);
            out += '.';
            AppendQuotedName(out, names[2].text);
            return scopes_.KindIn(*target.source, names[2].text);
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
    NoteServerCall(names);
    out += SqliteFunctionName(names);
    out += "()";
    return ColumnKind::Unknown;
}

void SqliteEmitter::ConvertTail(std::string& out, std::size_t from, ColumnKind kind,
                                ColumnKind wanted) {
    if ((wanted == ColumnKind::Date || wanted == ColumnKind::Number) && kind == ColumnKind::Text)
        WrapInCall(out, from, ConversionTo(wanted));
}

ColumnKind SqliteEmitter::EmitAsText(const Expr& expr, std::string& out) {
    const std::size_t at = out.size();
    const ColumnKind kind = EmitOperand(expr, out);
    if (kind != ColumnKind::Date)
        return kind;
    WrapInCall(out, at, "korvu_date_to_char");
    return ColumnKind::Text;
}

ColumnKind SqliteEmitter::EmitArithmetic(const Expr& expr, std::string& out) {
    // Every operand is written once; the chain is then put together left to right. A call that
    // takes what comes before it as its first argument (a || b as korvu_concat(a, b), a / b as
    // korvu_divide(a, b)) has its opening noted and written in front at the end, so the text is
    // never copied again, however long the chain.
    struct Operand {
        std::string text;
        ColumnKind kind = ColumnKind::Unknown;
    };
    std::vector<Operand> operands(expr.args.size());
    for (std::size_t i = 0; i < operands.size(); ++i)
        operands[i].kind = EmitOperand(*expr.args[i], operands[i].text);
    const auto asText = [](Operand& operand) {
        if (operand.kind == ColumnKind::Date)
            operand.text = "korvu_date_to_char(" + operand.text + ")";
        return std::string_view(operand.text);
    };

    std::vector<std::string_view> openings; // innermost first
    std::string body = std::move(operands[0].text);
    ColumnKind kind = operands[0].kind;
    const std::vector<std::string>& operators = expr.operators;
    for (std::size_t i = 0; i < operators.size();) {
        const std::string& op = operators[i];
        if (op == "||") {
            // a || b || c is one call, so that NULL reads as empty text and numbers as Oracle
            // writes them.
            std::size_t end = i;
            while (end < operators.size() && operators[end] == "||")
                ++end;
            if (kind == ColumnKind::Date) {
                openings.push_back("korvu_date_to_char(");
                body += ')';
            }
            openings.push_back("korvu_concat(");
            body += ", ";
            std::vector<std::string_view> parts;
            for (std::size_t k = i + 1; k <= end; ++k)
                parts.push_back(asText(operands[k]));
            AppendConcatenated(parts, body);
            body += ')';
            kind = ColumnKind::Text;
            i = end;
            continue;
        }
        const Operand& right = operands[i + 1];
        if (op == "/") {
            // Real division, and an error on a zero divisor, as the database does.
            openings.push_back("korvu_divide(");
            body += ", ";
            body += right.text;
            body += ')';
            kind = ColumnKind::Number;
        } else {
            body += ' ';
            body += op;
            body += ' ';
            body += right.text;
            if (op == "+" && (kind == ColumnKind::Date) != (right.kind == ColumnKind::Date))
                kind = ColumnKind::Date; // a date plus days
            else if (op == "-" && kind == ColumnKind::Date)
                kind = right.kind == ColumnKind::Date ? ColumnKind::Number : ColumnKind::Date;
            else
                kind = ColumnKind::Number; // date - date are days
        }
        ++i;
    }
    for (auto opening = openings.rbegin(); opening != openings.rend(); ++opening)
        out += *opening;
    out += body;
    return kind;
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

} // namespace korvu::db::sqlite
