// Function calls: Oracle's built-ins written with their SQLite counterparts (or the functions
// RegisterOracleFunctions adds), and the system's package functions.

#include "platform/db/drivers/sqlite/dialect/SqliteEmitter.h"
#include "platform/db/drivers/sqlite/dialect/SqliteNames.h"

#include <string_view>

namespace korvu::db::sqlite {
namespace {

using namespace ast;
using dialect::FirstKnown;
using dialect::KindOfCastType;

// A built-in written as the same call under `sqliteName`.
struct PlainFunction {
    std::string_view oracleName;
    std::string_view sqliteName;
    std::size_t minArguments;
    std::size_t maxArguments;
    ColumnKind kind;    // Unknown: the kind of the first argument
    bool textArguments; // dates given to it are written as text first
    bool aggregate;     // DISTINCT allowed
};

constexpr PlainFunction kPlainFunctions[] = {
    {"SUBSTR", "substr", 2, 3, ColumnKind::Text, true, false},
    {"INSTR", "instr", 2, 4, ColumnKind::Number, true, false},
    {"LENGTH", "length", 1, 1, ColumnKind::Number, true, false},
    {"UPPER", "upper", 1, 1, ColumnKind::Text, true, false},
    {"LOWER", "lower", 1, 1, ColumnKind::Text, true, false},
    {"INITCAP", "initcap", 1, 1, ColumnKind::Text, true, false},
    {"LTRIM", "ltrim", 1, 2, ColumnKind::Text, true, false},
    {"RTRIM", "rtrim", 1, 2, ColumnKind::Text, true, false},
    {"TRIM", "trim", 1, 2, ColumnKind::Text, true, false},
    {"REPLACE", "replace", 2, 3, ColumnKind::Text, true, false},
    {"LPAD", "lpad", 2, 3, ColumnKind::Text, true, false},
    {"RPAD", "rpad", 2, 3, ColumnKind::Text, true, false},
    {"TRANSLATE", "translate", 3, 3, ColumnKind::Text, true, false},
    {"CONCAT", "korvu_concat", 2, 2, ColumnKind::Text, true, false},
    {"CHR", "chr", 1, 1, ColumnKind::Text, false, false},
    {"ASCII", "ascii", 1, 1, ColumnKind::Number, true, false},
    {"TO_NUMBER", "to_number", 1, 2, ColumnKind::Number, true, false},
    {"TO_DATE", "to_date", 1, 2, ColumnKind::Date, true, false},
    {"ADD_MONTHS", "add_months", 2, 2, ColumnKind::Date, false, false},
    {"LAST_DAY", "last_day", 1, 1, ColumnKind::Date, false, false},
    {"NEXT_DAY", "next_day", 2, 2, ColumnKind::Date, false, false},
    {"MONTHS_BETWEEN", "months_between", 2, 2, ColumnKind::Number, false, false},
    {"MOD", "mod", 2, 2, ColumnKind::Number, false, false},
    {"ABS", "abs", 1, 1, ColumnKind::Number, false, false},
    {"SIGN", "sign", 1, 1, ColumnKind::Number, false, false},
    {"FLOOR", "floor", 1, 1, ColumnKind::Number, false, false},
    {"CEIL", "ceil", 1, 1, ColumnKind::Number, false, false},
    {"POWER", "power", 2, 2, ColumnKind::Number, false, false},
    {"SQRT", "sqrt", 1, 1, ColumnKind::Number, false, false},
    {"NULLIF", "nullif", 2, 2, ColumnKind::Unknown, false, false},
    {"SUM", "sum", 1, 1, ColumnKind::Number, false, true},
    {"AVG", "avg", 1, 1, ColumnKind::Number, false, true},
    {"MIN", "min", 1, 1, ColumnKind::Unknown, false, true},
    {"MAX", "max", 1, 1, ColumnKind::Unknown, false, true},
};

} // namespace

ColumnKind SqliteEmitter::EmitArguments(const Expr& expr, std::string& out, bool textArguments) {
    out += '(';
    if (expr.distinct)
        out += "DISTINCT ";
    ColumnKind first = ColumnKind::Unknown;
    for (std::size_t i = 0; i < expr.args.size(); ++i) {
        if (i > 0)
            out += ", ";
        const ColumnKind kind =
            textArguments ? EmitAsText(*expr.args[i], out) : EmitExpr(*expr.args[i], out);
        if (i == 0)
            first = kind;
    }
    out += ')';
    return first;
}

ColumnKind SqliteEmitter::EmitFunction(const Expr& expr, std::string& out) {
    if (expr.names.size() > 3)
        Fail("ORA-00904: \"" + expr.names.back().text + "\": invalid identifier");
    const bool builtin = expr.names.size() == 1 && !expr.names[0].quoted;
    const std::string name = builtin ? expr.names[0].text : std::string();
    const std::size_t count = expr.args.size();
    // A call over any number of arguments of one kind (a lone argument stands for itself);
    // its kind is the first one known among them.
    const auto emitOverAll = [&](std::string_view sqliteName) {
        if (count == 1)
            return EmitExpr(*expr.args[0], out);
        out += sqliteName;
        out += '(';
        ColumnKind kind = ColumnKind::Unknown;
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0)
                out += ", ";
            kind = FirstKnown(kind, EmitExpr(*expr.args[i], out));
        }
        out += ')';
        return kind;
    };

    if (builtin) {
        for (const PlainFunction& f : kPlainFunctions) {
            if (name != f.oracleName)
                continue;
            RequireArguments(expr, f.minArguments, f.maxArguments);
            if (expr.distinct && !f.aggregate)
                Fail("ORA-30482: DISTINCT option not allowed for this function");
            out += f.sqliteName;
            const ColumnKind first = EmitArguments(expr, out, f.textArguments);
            return f.kind == ColumnKind::Unknown ? first : f.kind;
        }
        if (name == "COUNT")
            return EmitCount(expr, out);
        if (name == "NVL" || name == "COALESCE") {
            if (name == "NVL")
                RequireArguments(expr, 2, 2);
            else
                RequireArguments(expr, 1, 1000);
            return emitOverAll("coalesce");
        }
        if (name == "NVL2") {
            RequireArguments(expr, 3, 3);
            out += "CASE WHEN ";
            EmitOperand(*expr.args[0], out);
            out += " IS NOT NULL THEN ";
            ColumnKind kind = EmitExpr(*expr.args[1], out);
            out += " ELSE ";
            kind = FirstKnown(kind, EmitExpr(*expr.args[2], out));
            out += " END";
            return kind;
        }
        if (name == "DECODE") {
            // DECODE(x, s1, r1, ..., default): NULL matches NULL, which IS does.
            RequireArguments(expr, 3, 1000);
            std::string value;
            const ColumnKind valueKind = EmitOperand(*expr.args[0], value);
            out += "CASE";
            ColumnKind kind = ColumnKind::Unknown;
            std::size_t i = 1;
            for (; i + 1 < count; i += 2) {
                out += " WHEN ";
                out += value;
                out += " IS ";
                std::string search;
                EmitConverted(*expr.args[i], valueKind, search);
                const bool compound = expr.args[i]->kind == ExprKind::Binary ||
                                      expr.args[i]->kind == ExprKind::Chain ||
                                      expr.args[i]->kind == ExprKind::Unary;
                out += compound ? "(" + search + ")" : search;
                out += " THEN ";
                kind = FirstKnown(kind, EmitExpr(*expr.args[i + 1], out));
            }
            if (i < count) {
                out += " ELSE ";
                kind = FirstKnown(kind, EmitExpr(*expr.args[i], out));
            }
            out += " END";
            return kind;
        }
        if (name == "GREATEST" || name == "LEAST") {
            RequireArguments(expr, 1, 1000);
            return emitOverAll(name == "GREATEST" ? "max" : "min");
        }
        if (name == "TO_CHAR") {
            RequireArguments(expr, 1, 3);
            std::string value;
            const ColumnKind kind = EmitExpr(*expr.args[0], value);
            out += kind == ColumnKind::Date ? "korvu_date_to_char(" : "to_char(";
            out += value;
            if (count > 1) {
                out += ", ";
                EmitExpr(*expr.args[1], out);
            }
            out += ')';
            return ColumnKind::Text;
        }
        if (name == "TRUNC" || name == "ROUND") {
            RequireArguments(expr, 1, 2);
            out += name == "TRUNC" ? "trunc(" : "round(";
            const ColumnKind kind = EmitExpr(*expr.args[0], out);
            ColumnKind formatKind = ColumnKind::Unknown;
            if (count > 1) {
                out += ", ";
                formatKind = EmitExpr(*expr.args[1], out);
            }
            out += ')';
            if (kind == ColumnKind::Date || formatKind == ColumnKind::Text)
                return ColumnKind::Date;
            return kind == ColumnKind::Number || count > 1 ? ColumnKind::Number : kind;
        }
        if (name == "CAST") {
            const ColumnKind target = KindOfCastType(expr.text);
            if (target == ColumnKind::Unknown)
                Fail("ORA-00902: invalid datatype");
            std::string value;
            const ColumnKind kind = EmitExpr(*expr.args[0], value);
            if (target == kind) {
                out += value;
            } else if (target == ColumnKind::Text) {
                out += kind == ColumnKind::Date ? "korvu_date_to_char(" : "to_char(";
                out += value + ")";
            } else {
                out += target == ColumnKind::Date ? "to_date(" : "to_number(";
                out += value + ")";
            }
            return target;
        }
        if (name == "EXTRACT") {
            if (!dialect::IsExtractField(expr.text))
                Fail("ORA-00907: missing right parenthesis");
            out += "korvu_extract(";
            AppendStringLiteral(out, expr.text);
            out += ", ";
            EmitExpr(*expr.args[0], out);
            out += ')';
            return ColumnKind::Number;
        }
    }

    // A package or server function: schema[.package].function, or a name of its own.
    out += SqliteFunctionName(expr.names);
    if (expr.star) {
        out += "(*)";
        return ColumnKind::Unknown;
    }
    EmitArguments(expr, out, false);
    return ColumnKind::Unknown;
}

} // namespace korvu::db::sqlite
