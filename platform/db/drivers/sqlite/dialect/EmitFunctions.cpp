// Function calls: Oracle's built-ins written with their SQLite counterparts (or the functions
// RegisterOracleFunctions adds), and the system's package functions.

#include "platform/db/drivers/sqlite/dialect/SqliteEmitter.h"
#include "platform/db/drivers/sqlite/dialect/SqliteNames.h"

#include <string_view>

namespace korvu::db::sqlite {

using namespace ast;
using dialect::FirstKnown;
using dialect::KindOfCastType;

// Each writer gets a call whose arguments fit its entry (dialect::CheckBuiltinCall).
struct SqliteEmitter::Builtins {
    static const Builtin* Find(std::string_view name);

    // The same call under the engine's name; dates given to a text function are written as
    // text first.
    static ColumnKind Plain(SqliteEmitter& e, const Expr& call, const Builtin& f,
                            std::string& out) {
        out += f.engineName;
        const ColumnKind first = e.EmitArguments(call, out, f.wanted == ColumnKind::Text);
        return f.kind == ColumnKind::Unknown ? first : f.kind;
    }

    static ColumnKind Count(SqliteEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        return e.EmitCount(call, out);
    }

    // NVL, COALESCE, GREATEST, LEAST: a call over any number of arguments of one kind (a lone
    // argument stands for itself); its kind is the first one known among them.
    static ColumnKind OverAll(SqliteEmitter& e, const Expr& call, const Builtin& f,
                              std::string& out) {
        if (call.args.size() == 1)
            return e.EmitExpr(*call.args[0], out);
        out += f.engineName;
        out += '(';
        ColumnKind kind = ColumnKind::Unknown;
        for (std::size_t i = 0; i < call.args.size(); ++i) {
            if (i > 0)
                out += ", ";
            kind = FirstKnown(kind, e.EmitExpr(*call.args[i], out));
        }
        out += ')';
        return kind;
    }

    static ColumnKind Nvl2(SqliteEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        out += "CASE WHEN ";
        e.EmitOperand(*call.args[0], out);
        out += " IS NOT NULL THEN ";
        ColumnKind kind = e.EmitExpr(*call.args[1], out);
        out += " ELSE ";
        kind = FirstKnown(kind, e.EmitExpr(*call.args[2], out));
        out += " END";
        return kind;
    }

    // DECODE(x, s1, r1, ..., default): NULL matches NULL, which IS does.
    static ColumnKind Decode(SqliteEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        const std::size_t count = call.args.size();
        std::string value;
        const ColumnKind valueKind = e.EmitOperand(*call.args[0], value);
        out += "CASE";
        ColumnKind kind = ColumnKind::Unknown;
        std::size_t i = 1;
        for (; i + 1 < count; i += 2) {
            out += " WHEN " + value + " IS ";
            std::string search;
            e.EmitConverted(*call.args[i], valueKind, search);
            const ExprKind searchKind = call.args[i]->kind;
            const bool compound = searchKind == ExprKind::Binary || searchKind == ExprKind::Chain ||
                                  searchKind == ExprKind::Unary;
            out += compound ? "(" + search + ")" : search;
            out += " THEN ";
            kind = FirstKnown(kind, e.EmitExpr(*call.args[i + 1], out));
        }
        if (i < count) {
            out += " ELSE ";
            kind = FirstKnown(kind, e.EmitExpr(*call.args[i], out));
        }
        out += " END";
        return kind;
    }

    static ColumnKind ToChar(SqliteEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        std::string value;
        const ColumnKind kind = e.EmitExpr(*call.args[0], value);
        out += kind == ColumnKind::Date ? "korvu_date_to_char(" : "to_char(";
        out += value;
        if (call.args.size() > 1) {
            out += ", ";
            e.EmitExpr(*call.args[1], out);
        }
        out += ')';
        return ColumnKind::Text;
    }

    // TRUNC, ROUND: of a number to places, or of a date to a unit (a text format).
    static ColumnKind Trunc(SqliteEmitter& e, const Expr& call, const Builtin& f,
                            std::string& out) {
        out += f.engineName;
        out += '(';
        const ColumnKind kind = e.EmitExpr(*call.args[0], out);
        ColumnKind formatKind = ColumnKind::Unknown;
        if (call.args.size() > 1) {
            out += ", ";
            formatKind = e.EmitExpr(*call.args[1], out);
        }
        out += ')';
        if (kind == ColumnKind::Date || formatKind == ColumnKind::Text)
            return ColumnKind::Date;
        return kind == ColumnKind::Number || call.args.size() > 1 ? ColumnKind::Number : kind;
    }

    static ColumnKind Cast(SqliteEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        const ColumnKind target = KindOfCastType(call.text);
        if (target == ColumnKind::Unknown)
            e.Fail("ORA-00902: invalid datatype");
        std::string value;
        const ColumnKind kind = e.EmitExpr(*call.args[0], value);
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

    static ColumnKind Extract(SqliteEmitter& e, const Expr& call, const Builtin&,
                              std::string& out) {
        if (!dialect::IsExtractField(call.text))
            e.Fail("ORA-00907: missing right parenthesis");
        out += "korvu_extract(";
        e.AppendStringLiteral(out, call.text);
        out += ", ";
        e.EmitExpr(*call.args[0], out);
        out += ')';
        return ColumnKind::Number;
    }

    static const Builtin kTable[];
};

using namespace dialect::builtin_table;

// {name, arguments from, to, aggregate, writer[, the engine's function, result kind, T when
// dates given to it are written as text first]}
const SqliteEmitter::Builtin SqliteEmitter::Builtins::kTable[] = {
    {"SUBSTR", 2, 3, false, &Plain, "substr", T, T},
    {"INSTR", 2, 4, false, &Plain, "instr", N, T},
    {"LENGTH", 1, 1, false, &Plain, "length", N, T},
    {"UPPER", 1, 1, false, &Plain, "upper", T, T},
    {"LOWER", 1, 1, false, &Plain, "lower", T, T},
    {"INITCAP", 1, 1, false, &Plain, "initcap", T, T},
    {"LTRIM", 1, 2, false, &Plain, "ltrim", T, T},
    {"RTRIM", 1, 2, false, &Plain, "rtrim", T, T},
    {"TRIM", 1, 2, false, &Plain, "trim", T, T},
    {"REPLACE", 2, 3, false, &Plain, "replace", T, T},
    {"LPAD", 2, 3, false, &Plain, "lpad", T, T},
    {"RPAD", 2, 3, false, &Plain, "rpad", T, T},
    {"TRANSLATE", 3, 3, false, &Plain, "translate", T, T},
    {"CONCAT", 2, 2, false, &Plain, "korvu_concat", T, T},
    {"CHR", 1, 1, false, &Plain, "chr", T, U},
    {"ASCII", 1, 1, false, &Plain, "ascii", N, T},
    {"TO_NUMBER", 1, 2, false, &Plain, "to_number", N, T},
    {"TO_DATE", 1, 2, false, &Plain, "to_date", D, T},
    {"ADD_MONTHS", 2, 2, false, &Plain, "add_months", D, U},
    {"LAST_DAY", 1, 1, false, &Plain, "last_day", D, U},
    {"NEXT_DAY", 2, 2, false, &Plain, "next_day", D, U},
    {"MONTHS_BETWEEN", 2, 2, false, &Plain, "months_between", N, U},
    {"MOD", 2, 2, false, &Plain, "mod", N, U},
    {"ABS", 1, 1, false, &Plain, "abs", N, U},
    {"SIGN", 1, 1, false, &Plain, "sign", N, U},
    {"FLOOR", 1, 1, false, &Plain, "floor", N, U},
    {"CEIL", 1, 1, false, &Plain, "ceil", N, U},
    {"POWER", 2, 2, false, &Plain, "power", N, U},
    {"SQRT", 1, 1, false, &Plain, "sqrt", N, U},
    {"NULLIF", 2, 2, false, &Plain, "nullif", U, U},
    {"SUM", 1, 1, true, &Plain, "sum", N, U},
    {"AVG", 1, 1, true, &Plain, "avg", N, U},
    {"MIN", 1, 1, true, &Plain, "min", U, U},
    {"MAX", 1, 1, true, &Plain, "max", U, U},
    {.name = "COUNT",
     .minArguments = 1,
     .maxArguments = 1,
     .aggregate = true,
     .write = &Count,
     .star = true},
    {"NVL", 2, 2, false, &OverAll, "coalesce"},
    {"COALESCE", 1, kMany, false, &OverAll, "coalesce"},
    {"GREATEST", 1, kMany, false, &OverAll, "max"},
    {"LEAST", 1, kMany, false, &OverAll, "min"},
    {"NVL2", 3, 3, false, &Nvl2},
    {"DECODE", 3, kMany, false, &Decode},
    {"TO_CHAR", 1, 3, false, &ToChar},
    {"TRUNC", 1, 2, false, &Trunc, "trunc"},
    {"ROUND", 1, 2, false, &Trunc, "round"},
    {"CAST", 1, 1, false, &Cast},
    {"EXTRACT", 1, 1, false, &Extract},
};

const SqliteEmitter::Builtin* SqliteEmitter::Builtins::Find(std::string_view name) {
    return dialect::FindBuiltin(kTable, name);
}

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
    if (expr.names.size() == 1 && !expr.names[0].quoted)
        if (const Builtin* entry = Builtins::Find(expr.names[0].text)) {
            dialect::CheckBuiltinCall(expr, *entry);
            return entry->write(*this, expr, *entry, out);
        }
    // A package or server function: schema[.package].function, or a name of its own.
    NoteServerCall(expr.names);
    out += SqliteFunctionName(expr.names);
    if (expr.star) {
        out += "(*)";
        return ColumnKind::Unknown;
    }
    EmitArguments(expr, out, false);
    return ColumnKind::Unknown;
}

} // namespace korvu::db::sqlite
