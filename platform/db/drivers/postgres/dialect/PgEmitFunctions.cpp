// Function calls: Oracle's built-ins written with PostgreSQL's own (keeping Oracle's rules for
// NULL, the empty text and dates), and the database's package functions.

#include "platform/db/dialect/Builtins.h"
#include "platform/db/drivers/postgres/dialect/PgEmitter.h"
#include "platform/db/drivers/postgres/dialect/PgSnippets.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/Strings.h"
#include "platform/db/sql/Limits.h"

#include <string_view>

namespace korvu::db::postgres {
namespace {

using namespace ast;
using dialect::KindOfCastType;

std::string DatePart(const char* field, const std::string& date) {
    return std::string("extract(") + field + " FROM " + date + ")";
}

// A unit TRUNC and ROUND of a date take: the formats naming it (each between blanks), the start
// of the unit a date is in, when ROUND goes on to the next one, and how far that is.
struct DateUnit {
    std::string_view formats;
    std::string (*start)(const std::string& date);
    std::string (*roundsUp)(const std::string& date);
    std::string_view next;
};

std::string Truncated(std::string_view unit, const std::string& date) {
    return "date_trunc('" + std::string(unit) + "', " + date + ")";
}

constexpr DateUnit kDateUnits[] = {
    {" DD DDD J ", [](const std::string& d) { return Truncated("day", d); },
     [](const std::string& d) { return DatePart("hour", d) + " >= 12"; }, "1 day"},
    {" MM MON MONTH RM ", [](const std::string& d) { return Truncated("month", d); },
     [](const std::string& d) { return DatePart("day", d) + " >= 16"; }, "1 month"},
    {" YYYY SYYYY YYY YY Y YEAR SYEAR RRRR RR ",
     [](const std::string& d) { return Truncated("year", d); },
     [](const std::string& d) { return DatePart("month", d) + " >= 7"; }, "1 year"},
    {" Q ", [](const std::string& d) { return Truncated("quarter", d); },
     [](const std::string& d) {
         const std::string inQuarter = "(" + DatePart("month", d) + " - 1) % 3";
         return inQuarter + " = 2 OR (" + inQuarter + " = 1 AND " + DatePart("day", d) + " >= 16)";
     },
     "3 months"},
    {" HH HH12 HH24 ", [](const std::string& d) { return Truncated("hour", d); },
     [](const std::string& d) { return DatePart("minute", d) + " >= 30"; }, "1 hour"},
    {" MI ", [](const std::string& d) { return Truncated("minute", d); },
     [](const std::string& d) { return DatePart("second", d) + " >= 30"; }, "1 minute"},
    // Weeks from Monday (IW) and from Sunday (D, DY, DAY); ROUND goes on from the middle.
    {" IW ", [](const std::string& d) { return Truncated("week", d); },
     [](const std::string& d) {
         return d + " - " + Truncated("week", d) + " >= interval '3 days 12 hours'";
     },
     "7 days"},
    {" D DY DAY ",
     [](const std::string& d) {
         return "(" + Truncated("week", d + " + interval '1 day'") + " - interval '1 day')";
     },
     [](const std::string& d) {
         return d + " - (" + Truncated("week", d + " + interval '1 day'") +
                " - interval '1 day') >= interval '3 days 12 hours'";
     },
     "7 days"},
};

// The unit a format names (any letter case, blanks around it ignored); nullptr for none.
const DateUnit* FindDateUnit(const std::string& format) {
    const std::string wanted = " " + UpperCase(Trim(format)) + " ";
    for (const DateUnit& unit : kDateUnits)
        if (unit.formats.find(wanted) != std::string_view::npos)
            return &unit;
    return nullptr;
}

// A number mask written in the statement with G and D (the session's group and decimal
// separators) and neither ',' nor '.', as the server's to_char reads it whatever its locale:
// G as ',' and D as '.'. Empty for any other mask.
std::string SeparatorsMask(const Expr& mask) {
    if (mask.kind != ExprKind::String || mask.text.find_first_of(",.\"") != std::string::npos ||
        mask.text.find_first_of("GgDd") == std::string::npos)
        return {};
    std::string server = mask.text;
    for (char& c : server)
        if (c == 'G' || c == 'g')
            c = ',';
        else if (c == 'D' || c == 'd')
            c = '.';
    return server;
}

// The server's ',' and '.' of a text made by such a mask as the session's separators.
std::string FromServerSeparators(const std::string& text) {
    const TFormatSettings& settings = FormatSettings();
    return "translate(" + text + ", ',.', '" + std::string(1, settings.ThousandSeparator) +
           std::string(1, settings.DecimalSeparator) + "')";
}
// A text in the session's separators as such a mask reads it.
std::string ToServerSeparators(const std::string& text) {
    const TFormatSettings& settings = FormatSettings();
    return "translate(" + text + ", '" + std::string(1, settings.ThousandSeparator) +
           std::string(1, settings.DecimalSeparator) + "', ',.')";
}

std::string Join(const std::vector<std::string>& texts) {
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i)
        joined += (i > 0 ? ", " : "") + texts[i];
    return joined;
}

} // namespace

// Each writer gets a call whose arguments fit its entry (dialect::CheckBuiltinCall).
struct PgEmitter::Builtins {
    static const Builtin* Find(std::string_view name);

    // The argument `i` made a value of kind `wanted`.
    static std::string Argument(PgEmitter& e, const Expr& call, std::size_t i, ColumnKind wanted) {
        std::string text;
        e.EmitConverted(*call.args[i], wanted, text);
        return text;
    }
    // A position, length or count as a PostgreSQL int: truncated as Oracle does, and held within
    // `lowest` and the largest int, beyond which every value behaves alike (a NULL reads as
    // `lowest`).
    static std::string Clamped(PgEmitter& e, const Expr& call, std::size_t i, const char* lowest) {
        return "CAST(least(greatest(trunc(" + Argument(e, call, i, ColumnKind::Number) + "), " +
               lowest + "), 2147483647) AS int)";
    }

    // The same call under PostgreSQL's name; a text result that is empty is NULL.
    static ColumnKind Plain(PgEmitter& e, const Expr& call, const Builtin& f, std::string& out) {
        std::string text(f.engineName);
        text += '(';
        if (call.distinct)
            text += "DISTINCT ";
        ColumnKind first = ColumnKind::Unknown;
        for (std::size_t i = 0; i < call.args.size(); ++i) {
            std::string argument;
            const ColumnKind kind = e.EmitExpr(*call.args[i], argument);
            if (i == 0)
                first = kind;
            text += (i > 0 ? ", " : "") + Convert(argument, kind, f.wanted);
        }
        text += ')';
        out += f.kind == ColumnKind::Text ? EmptyAsNull(text) : text;
        return f.kind == ColumnKind::Unknown ? first : f.kind;
    }

    static ColumnKind Count(PgEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        return e.EmitCount(call, out);
    }

    // NVL, COALESCE, NULLIF: the arguments made one kind.
    static ColumnKind Alike(PgEmitter& e, const Expr& call, const Builtin& f, std::string& out) {
        std::vector<std::string> texts;
        const ColumnKind kind = e.EmitAlike(call.args, 0, texts);
        out += std::string(f.engineName) + "(" + Join(texts) + ")";
        return kind;
    }

    static ColumnKind Nvl2(PgEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        std::string test;
        e.EmitTyped(*call.args[0], test);
        std::vector<std::string> texts;
        const ColumnKind kind = e.EmitAlike(call.args, 1, texts);
        out += "CASE WHEN " + test + " IS NOT NULL THEN " + texts[0] + " ELSE " + texts[1] + " END";
        return kind;
    }

    // GREATEST, LEAST: Oracle's answer is NULL when any argument is.
    static ColumnKind Extreme(PgEmitter& e, const Expr& call, const Builtin& f, std::string& out) {
        std::vector<std::string> texts;
        const ColumnKind kind = e.EmitAlike(call.args, 0, texts);
        out += "CASE WHEN ";
        for (std::size_t i = 0; i < texts.size(); ++i)
            out += (i > 0 ? " OR " : "") + texts[i] + " IS NULL";
        out += " THEN NULL ELSE " + std::string(f.engineName) + "(" + Join(texts) + ") END";
        return kind;
    }

    static ColumnKind Decode(PgEmitter& e, const Expr& call, const Builtin&, std::string& out);
    static ColumnKind Trunc(PgEmitter& e, const Expr& call, const Builtin& f, std::string& out);
    static ColumnKind Substr(PgEmitter& e, const Expr& call, const Builtin&, std::string& out);
    static ColumnKind ToChar(PgEmitter& e, const Expr& call, const Builtin&, std::string& out);

    static ColumnKind ToNumber(PgEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        const std::string value = Argument(e, call, 0, ColumnKind::Text);
        const std::string separators =
            call.args.size() > 1 ? SeparatorsMask(*call.args[1]) : std::string();
        if (call.args.size() == 1)
            out += TextAsNumber(value);
        else if (!separators.empty())
            out += "to_number(" + ToServerSeparators(value) + ", '" + separators + "')";
        else
            out += "to_number(" + value + ", " + Argument(e, call, 1, ColumnKind::Text) + ")";
        return ColumnKind::Number;
    }

    static ColumnKind ToDate(PgEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        const std::string value = Argument(e, call, 0, ColumnKind::Text);
        out += call.args.size() == 1
                   ? TextAsDate(value)
                   : "CAST(to_timestamp(" + value + ", " + Argument(e, call, 1, ColumnKind::Text) +
                         ") AS timestamp(0))";
        return ColumnKind::Date;
    }

    // The last day of a month moves to the last day of the target month.
    static ColumnKind AddMonths(PgEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        const std::string date = Argument(e, call, 0, ColumnKind::Date);
        const std::string months = "(" + Argument(e, call, 1, ColumnKind::Number) + ")";
        const std::string moved = "(" + date + " + trunc(" + months + ") * interval '1 month')";
        out += "CASE WHEN date_trunc('day', " + date + ") = date_trunc('month', " + date +
               ") + interval '1 month' - interval '1 day' THEN date_trunc('month', " + moved +
               ") + interval '1 month' - interval '1 day' + (" + date + " - date_trunc('day', " +
               date + ")) ELSE " + moved + " END";
        return ColumnKind::Date;
    }

    static ColumnKind LastDay(PgEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        const std::string date = Argument(e, call, 0, ColumnKind::Date);
        out += "(date_trunc('month', " + date + ") + interval '1 month' - interval '1 day' + (" +
               date + " - date_trunc('day', " + date + ")))";
        return ColumnKind::Date;
    }

    static ColumnKind Replace(PgEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        const std::string text = Argument(e, call, 0, ColumnKind::Text);
        const std::string search = Argument(e, call, 1, ColumnKind::Text);
        const std::string by = call.args.size() > 2 ? Argument(e, call, 2, ColumnKind::Text) : "''";
        out += EmptyAsNull("replace(" + text + ", COALESCE(" + search + ", ''), COALESCE(" + by +
                           ", ''))");
        return ColumnKind::Text;
    }

    // LPAD, RPAD.
    static ColumnKind Pad(PgEmitter& e, const Expr& call, const Builtin& f, std::string& out) {
        const std::string text = Argument(e, call, 0, ColumnKind::Text);
        const std::string width = Clamped(e, call, 1, "-1");
        const std::string fill =
            call.args.size() > 2 ? ", " + Argument(e, call, 2, ColumnKind::Text) : "";
        // A result longer than a text may be fails, as on the embedded engine.
        const std::string wanted = "trunc(" + Argument(e, call, 1, ColumnKind::Number) + ")";
        const std::string filled =
            call.args.size() > 2 ? " AND " + Argument(e, call, 2, ColumnKind::Text) + " IS NOT NULL"
                                 : "";
        out += "CASE WHEN " + text + " IS NOT NULL" + filled + " AND " + wanted + " > " +
               std::to_string(kMaxTextBytes) + " THEN " +
               RaiseText("'ORA-06502: PL/SQL: numeric or value error: character string buffer "
                         "too small'",
                         ColumnKind::Text) +
               " ELSE " +
               EmptyAsNull(std::string(f.engineName) + "(" + text + ", " + width + fill + ")") +
               " END";
        return ColumnKind::Text;
    }

    static ColumnKind Concat(PgEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        out += EmptyAsNull("concat(" + Argument(e, call, 0, ColumnKind::Text) + ", " +
                           Argument(e, call, 1, ColumnKind::Text) + ")");
        return ColumnKind::Text;
    }

    // The failure of an argument out of a function's range; `value` the argument's text.
    static std::string OutOfRange(const std::string& value, ColumnKind kind) {
        return RaiseText("'ORA-01428: argument ''' || " + value + " || ''' is out of range'", kind);
    }

    static ColumnKind Chr(PgEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        const std::string code = "trunc(" + Argument(e, call, 0, ColumnKind::Number) + ")";
        out += "CASE WHEN " + code + " < 0 OR " + code + " > 1114111 THEN " +
               OutOfRange(NumberAsText(code), ColumnKind::Text) + " ELSE chr(CAST(" + code +
               " AS int)) END";
        return ColumnKind::Text;
    }

    static ColumnKind Sqrt(PgEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        const std::string x = Argument(e, call, 0, ColumnKind::Number);
        out += "CASE WHEN " + x + " < 0 THEN " + OutOfRange(NumberAsText(x), ColumnKind::Number) +
               " ELSE sqrt(" + x + ") END";
        return ColumnKind::Number;
    }

    // A negative base to a fractional power, or 0 to a negative one, is out of range.
    static ColumnKind Power(PgEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        const std::string base = Argument(e, call, 0, ColumnKind::Number);
        const std::string exponent = Argument(e, call, 1, ColumnKind::Number);
        out += "CASE WHEN (" + base + " < 0 AND " + exponent + " <> trunc(" + exponent + ")) OR (" +
               base + " = 0 AND " + exponent + " < 0) THEN " +
               OutOfRange(NumberAsText(base), ColumnKind::Number) + " ELSE power(" + base + ", " +
               exponent + ") END";
        return ColumnKind::Number;
    }

    // INSTR(text, searched [, position [, occurrence]]): positions count characters; a
    // negative position counts from the end and searches backwards; 0 when not found.
    static ColumnKind Instr(PgEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        const std::string text = Argument(e, call, 0, ColumnKind::Text);
        const std::string searched = Argument(e, call, 1, ColumnKind::Text);
        if (call.args.size() == 2) {
            out += "strpos(" + text + ", " + searched + ")";
            return ColumnKind::Number;
        }
        // The clamps read NULL as a number: the NULL tests are on the arguments as given.
        std::string arms = " WHEN " + text + " IS NULL OR " + searched + " IS NULL OR " +
                           Argument(e, call, 2, ColumnKind::Number) + " IS NULL";
        const std::string p = Clamped(e, call, 2, "-2147483647");
        std::string occurrence = "1";
        if (call.args.size() > 3) {
            const std::string n = "trunc(" + Argument(e, call, 3, ColumnKind::Number) + ")";
            arms += " OR " + n + " IS NULL THEN NULL WHEN " + n + " < 1 THEN " +
                    OutOfRange(NumberAsText(n), ColumnKind::Number);
            occurrence = Clamped(e, call, 3, "1");
        } else {
            arms += " THEN NULL";
        }
        const std::string forward = "(" + p + ") > 0";
        const std::string from = "CASE WHEN " + forward + " THEN " + p + " ELSE length(" + text +
                                 ") + " + p + " + 1 END";
        const std::string to = "CASE WHEN " + forward + " THEN length(" + text + ") ELSE 1 END";
        const std::string step = "CASE WHEN " + forward + " THEN 1 ELSE -1 END";
        out += "CASE" + arms + " WHEN " + p +
               " = 0 THEN 0 ELSE COALESCE((SELECT korvu_at.i FROM generate_series(" + from + ", " +
               to + ", " + step + ") AS korvu_at(i) WHERE substr(" + text +
               ", korvu_at.i, length(" + searched + ")) = " + searched +
               " ORDER BY korvu_at.i * (" + step + ") LIMIT 1 OFFSET " + occurrence +
               " - 1), 0) END";
        return ColumnKind::Number;
    }

    // MOD(a, 0) is a, as in Oracle.
    static ColumnKind Mod(PgEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        const std::string a = Argument(e, call, 0, ColumnKind::Number);
        const std::string b = Argument(e, call, 1, ColumnKind::Number);
        out += "CASE WHEN " + b + " = 0 THEN " + a + " ELSE mod(" + a + ", " + b + ") END";
        return ColumnKind::Number;
    }

    static ColumnKind Cast(PgEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        const ColumnKind target = KindOfCastType(call.text);
        if (target == ColumnKind::Unknown)
            e.Fail("ORA-00902: invalid datatype");
        std::string value;
        const ColumnKind kind = e.EmitExpr(*call.args[0], value);
        out += target == ColumnKind::Date && kind != ColumnKind::Text
                   ? "CAST(" + value + " AS timestamp(0))"
                   : Convert(value, kind, target);
        return target;
    }

    static ColumnKind Extract(PgEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        if (!dialect::IsExtractField(call.text))
            e.Fail("ORA-00907: missing right parenthesis");
        out += "extract(" + call.text + " FROM " + Argument(e, call, 0, ColumnKind::Date) + ")";
        return ColumnKind::Number;
    }

    // NEXT_DAY: the first day after the date on the named day of the week, its time kept. A
    // name written in the statement is read as the statement is translated.
    static ColumnKind NextDay(PgEmitter& e, const Expr& call, const Builtin&, std::string& out) {
        const Expr& name = *call.args[1];
        std::string day;
        if (name.kind == ExprKind::String && !name.text.empty()) {
            const int weekDay = dialect::WeekDayOfName(name.text);
            if (weekDay < 0)
                e.Fail("ORA-01846: not a valid day of the week");
            day = std::to_string(weekDay);
        } else {
            const std::string text = Argument(e, call, 1, ColumnKind::Text);
            day = "CASE WHEN " + text + " IS NULL THEN NULL ELSE CASE upper(btrim(" + text + "))";
            for (const auto& [spelling, weekDay] : dialect::WeekDayNames()) {
                day += " WHEN ";
                e.AppendStringLiteral(day, spelling);
                day += " THEN " + std::to_string(weekDay);
            }
            day += " ELSE CAST(" +
                   RaiseText("'ORA-01846: not a valid day of the week'", ColumnKind::Number) +
                   " AS int) END END";
        }
        const std::string date = Argument(e, call, 0, ColumnKind::Date);
        out += "(" + date + " + ((" + day + " - CAST(extract(dow FROM " + date +
               ") AS int) + 6) % 7 + 1) * interval '1 day')";
        return ColumnKind::Date;
    }

    // MONTHS_BETWEEN: whole months when both dates fall on the same day of their months or
    // both on the last one; otherwise the days (and the time of day) count in months of 31 days.
    static ColumnKind MonthsBetween(PgEmitter& e, const Expr& call, const Builtin&,
                                    std::string& out) {
        const std::string a = Argument(e, call, 0, ColumnKind::Date);
        const std::string b = Argument(e, call, 1, ColumnKind::Date);
        const auto lastDay = [](const std::string& date) {
            return "date_trunc('day', " + date + ") = date_trunc('month', " + date +
                   ") + interval '1 month' - interval '1 day'";
        };
        const auto seconds = [](const std::string& date) {
            return "extract(epoch FROM " + date + " - date_trunc('day', " + date + "))";
        };
        const std::string months = "((" + DatePart("year", a) + " - " + DatePart("year", b) +
                                   ") * 12 + " + DatePart("month", a) + " - " +
                                   DatePart("month", b) + ")";
        out += "CASE WHEN " + DatePart("day", a) + " = " + DatePart("day", b) + " OR (" +
               lastDay(a) + " AND " + lastDay(b) + ") THEN " + months + " ELSE " + months + " + (" +
               DatePart("day", a) + " - " + DatePart("day", b) + " + (" + seconds(a) + " - " +
               seconds(b) + ") / 86400) / 31 END";
        return ColumnKind::Number;
    }

    static const Builtin kTable[];
};

using namespace dialect::builtin_table;

// {name, arguments from, to, aggregate, writer[, PostgreSQL's function, result kind, the kind
// each argument is made]}
const PgEmitter::Builtin PgEmitter::Builtins::kTable[] = {
    {"LENGTH", 1, 1, false, &Plain, "length", N, T},
    {"UPPER", 1, 1, false, &Plain, "upper", T, T},
    {"LOWER", 1, 1, false, &Plain, "lower", T, T},
    {"INITCAP", 1, 1, false, &Plain, "initcap", T, T},
    {"LTRIM", 1, 2, false, &Plain, "ltrim", T, T},
    {"RTRIM", 1, 2, false, &Plain, "rtrim", T, T},
    {"TRIM", 1, 2, false, &Plain, "btrim", T, T},
    {"TRANSLATE", 3, 3, false, &Plain, "translate", T, T},
    {"ASCII", 1, 1, false, &Plain, "ascii", N, T},
    {"ABS", 1, 1, false, &Plain, "abs", N, N},
    {"SIGN", 1, 1, false, &Plain, "sign", N, N},
    {"FLOOR", 1, 1, false, &Plain, "floor", N, N},
    {"CEIL", 1, 1, false, &Plain, "ceil", N, N},
    {"POWER", 2, 2, false, &Power},
    {"SQRT", 1, 1, false, &Sqrt},
    {"SUM", 1, 1, true, &Plain, "sum", N, N},
    {"AVG", 1, 1, true, &Plain, "avg", N, N},
    {"MIN", 1, 1, true, &Plain, "min", U, U},
    {"MAX", 1, 1, true, &Plain, "max", U, U},
    {.name = "COUNT",
     .minArguments = 1,
     .maxArguments = 1,
     .aggregate = true,
     .write = &Count,
     .star = true},
    {"NVL", 2, 2, false, &Alike, "COALESCE"},
    {"COALESCE", 1, kMany, false, &Alike, "COALESCE"},
    {"NULLIF", 2, 2, false, &Alike, "NULLIF"},
    {"NVL2", 3, 3, false, &Nvl2},
    {"GREATEST", 1, kMany, false, &Extreme, "greatest"},
    {"LEAST", 1, kMany, false, &Extreme, "least"},
    {"DECODE", 3, kMany, false, &Decode},
    {"TRUNC", 1, 2, false, &Trunc, "trunc"},
    {"ROUND", 1, 2, false, &Trunc, "round"},
    {"SUBSTR", 2, 3, false, &Substr},
    {"TO_CHAR", 1, 3, false, &ToChar},
    {"TO_NUMBER", 1, 2, false, &ToNumber},
    {"TO_DATE", 1, 2, false, &ToDate},
    {"ADD_MONTHS", 2, 2, false, &AddMonths},
    {"LAST_DAY", 1, 1, false, &LastDay},
    {"REPLACE", 2, 3, false, &Replace},
    {"LPAD", 2, 3, false, &Pad, "lpad"},
    {"RPAD", 2, 3, false, &Pad, "rpad"},
    {"CONCAT", 2, 2, false, &Concat},
    {"CHR", 1, 1, false, &Chr},
    {"INSTR", 2, 4, false, &Instr},
    {"MOD", 2, 2, false, &Mod},
    {"CAST", 1, 1, false, &Cast},
    {"EXTRACT", 1, 1, false, &Extract},
    {"NEXT_DAY", 2, 2, false, &NextDay},
    {"MONTHS_BETWEEN", 2, 2, false, &MonthsBetween},
};

bool PgEmitter::IsPostgresOwnSchema(const std::string& schema) {
    return schema == "information_schema" || schema.rfind("pg_", 0) == 0;
}

const PgEmitter::Builtin* PgEmitter::Builtins::Find(std::string_view name) {
    return dialect::FindBuiltin(kTable, name);
}

// DECODE(x, s1, r1, ..., default): NULL matches NULL.
ColumnKind PgEmitter::Builtins::Decode(PgEmitter& e, const Expr& call, const Builtin&,
                                       std::string& out) {
    const std::size_t count = call.args.size();
    std::string value;
    const ColumnKind ownKind = e.EmitOperand(*call.args[0], value);
    // A value of unknown kind is compared as the first search the database can tell.
    ColumnKind valueKind = ownKind;
    for (std::size_t i = 1; i + 1 < count && valueKind == ColumnKind::Unknown; i += 2) {
        std::string ignored;
        valueKind = e.EmitExpr(*call.args[i], ignored);
    }
    if (ownKind == ColumnKind::Unknown) {
        valueKind = valueKind == ColumnKind::Unknown ? ColumnKind::Text : valueKind;
        value = Convert(value, ownKind, valueKind);
    }
    std::vector<std::string> searches;
    std::vector<std::pair<std::string, ColumnKind>> results;
    std::size_t i = 1;
    for (; i + 1 < count; i += 2) {
        searches.push_back(Argument(e, call, i, valueKind));
        std::string result;
        const ColumnKind kind = e.EmitExpr(*call.args[i + 1], result);
        results.emplace_back(std::move(result), kind);
    }
    const bool hasDefault = i < count;
    if (hasDefault) {
        std::string result;
        const ColumnKind kind = e.EmitExpr(*call.args[i], result);
        results.emplace_back(std::move(result), kind);
    }
    // The results take the kind of the first one.
    ColumnKind kind = results.front().second;
    for (const auto& [text, resultKind] : results)
        if (kind == ColumnKind::Unknown)
            kind = resultKind;
    out += "CASE";
    for (std::size_t s = 0; s < searches.size(); ++s)
        out += " WHEN " + value + " IS NOT DISTINCT FROM " + searches[s] + " THEN " +
               Convert(results[s].first, results[s].second, kind);
    if (hasDefault)
        out += " ELSE " + Convert(results.back().first, results.back().second, kind);
    out += " END";
    return kind;
}

// TRUNC, ROUND: of a number to places, or of a date to a unit (a text format).
ColumnKind PgEmitter::Builtins::Trunc(PgEmitter& e, const Expr& call, const Builtin& f,
                                      std::string& out) {
    const bool round = f.name == "ROUND";
    const std::size_t count = call.args.size();
    std::string value;
    const ColumnKind kind = e.EmitExpr(*call.args[0], value);
    const bool formatIsText = count > 1 && (call.args[1]->kind == ExprKind::String);
    if (kind == ColumnKind::Date || formatIsText) {
        const DateUnit* unit = &kDateUnits[0];
        if (count > 1) {
            if (call.args[1]->kind != ExprKind::String)
                e.Fail("ORA-01898: too many precision specifiers");
            unit = FindDateUnit(call.args[1]->text);
            if (!unit)
                e.Fail("ORA-01898: too many precision specifiers");
        }
        const std::string date = Convert(value, kind, ColumnKind::Date);
        out += round ? "(" + unit->start(date) + " + CASE WHEN " + unit->roundsUp(date) +
                           " THEN interval '" + std::string(unit->next) + "' ELSE interval '0' END)"
                     : unit->start(date);
        return ColumnKind::Date;
    }
    const std::string number = Convert(value, kind, ColumnKind::Number);
    if (count == 1) {
        out += std::string(f.engineName) + "(" + number + ")";
        return ColumnKind::Number;
    }
    // Beyond 400 places either way every number rounds alike (and a NULL gives NULL).
    const std::string places = "trunc(" + Argument(e, call, 1, ColumnKind::Number) + ")";
    out += "CASE WHEN " + places + " IS NULL THEN NULL ELSE " + std::string(f.engineName) + "(" +
           number + ", CAST(least(greatest(" + places + ", -400), 400) AS int)) END";
    return ColumnKind::Number;
}

ColumnKind PgEmitter::Builtins::Substr(PgEmitter& e, const Expr& call, const Builtin&,
                                       std::string& out) {
    const std::string text = Argument(e, call, 0, ColumnKind::Text);
    // A length below one gives NULL (the empty text), as does a NULL one.
    const std::string length = call.args.size() > 2 ? ", " + Clamped(e, call, 2, "0") : "";
    const Expr& position = *call.args[1];
    if (position.kind == ExprKind::Number && !position.text.empty() && position.text[0] != '0' &&
        position.text.size() < 10 && position.text.find_first_of(".eE") == std::string::npos) {
        out += EmptyAsNull("substr(" + text + ", " + position.text + length + ")");
        return ColumnKind::Text;
    }
    // Oracle reads position 0 as 1 and a negative one from the end (NULL before the start; a
    // NULL position reads as one before any start).
    const std::string p = Clamped(e, call, 1, "-2147483647");
    out += EmptyAsNull("CASE WHEN " + p + " > 0 THEN substr(" + text + ", " + p + length +
                       ") WHEN " + p + " = 0 THEN substr(" + text + ", 1" + length + ") WHEN -" +
                       p + " <= length(" + text + ") THEN substr(" + text + ", length(" + text +
                       ") + " + p + " + 1" + length + ") END");
    return ColumnKind::Text;
}

ColumnKind PgEmitter::Builtins::ToChar(PgEmitter& e, const Expr& call, const Builtin&,
                                       std::string& out) {
    const std::size_t count = call.args.size();
    std::string value;
    const ColumnKind kind = e.EmitExpr(*call.args[0], value);
    const std::string mask = count > 1 ? Argument(e, call, 1, ColumnKind::Text) : "";
    if (kind == ColumnKind::Date) {
        const bool written = count > 1 && call.args[1]->kind == ExprKind::String;
        out += EmptyAsNull(written     ? DateAsMaskedText(value, call.args[1]->text)
                           : count > 1 ? DateAsText(value, mask)
                                       : DateAsText(value));
        return ColumnKind::Text;
    }
    if (kind == ColumnKind::Text) {
        out += value;
        return ColumnKind::Text;
    }
    const std::string number = Convert(value, kind, ColumnKind::Number);
    if (count == 1) {
        out += EmptyAsNull(NumberAsText(number));
        return ColumnKind::Text;
    }
    const std::string separators = SeparatorsMask(*call.args[1]);
    std::string text = separators.empty()
                           ? "to_char(" + number + ", " + mask + ")"
                           : FromServerSeparators("to_char(" + number + ", '" + separators + "')");
    // A number too wide for its mask is all #, one for each place of the mask and its sign.
    text = "CASE WHEN strpos(" + text + ", '#') > 0 THEN repeat('#', length(" + text + ")) ELSE " +
           text + " END";
    out += EmptyAsNull(text);
    return ColumnKind::Text;
}

// Emits the arguments from `first` on and brings them to the first kind that is known, since
// PostgreSQL does not mix types where Oracle converts. In NVL(:p, 0) with an untyped parameter
// that is Number; with no known kind at all it is Text. `texts` must be empty on entry, because
// its entries are paired with `kinds` by index.
ColumnKind PgEmitter::EmitAlike(const std::vector<ExprPtr>& args, std::size_t first,
                                std::vector<std::string>& texts) {
    std::vector<ColumnKind> kinds;
    for (std::size_t i = first; i < args.size(); ++i) {
        std::string text;
        kinds.push_back(EmitExpr(*args[i], text));
        texts.push_back(std::move(text));
    }
    ColumnKind kind = ColumnKind::Unknown;
    for (const ColumnKind k : kinds)
        if (kind == ColumnKind::Unknown)
            kind = k;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] =
            Convert(texts[i], kinds[i], kind == ColumnKind::Unknown ? ColumnKind::Text : kind);
    return kind == ColumnKind::Unknown ? ColumnKind::Text : kind;
}

ColumnKind PgEmitter::EmitFunction(const Expr& expr, std::string& out) {
    if (expr.names.size() > 3)
        Fail("ORA-00904: \"" + expr.names.back().text + "\": invalid identifier");
    if (expr.names.size() == 1 && !expr.names[0].quoted)
        if (const Builtin* entry = Builtins::Find(expr.names[0].text)) {
            dialect::CheckBuiltinCall(expr, *entry);
            return entry->write(*this, expr, *entry, out);
        }
    if (expr.star)
        Fail("ORA-00936: missing expression");
    return EmitServerFunction(expr.names, &expr.args, out);
}

ColumnKind PgEmitter::EmitServerFunction(const std::vector<Name>& names,
                                         const std::vector<ExprPtr>* args, std::string& out) {
    NoteServerCall(names);
    // A name of PostgreSQL's own (set_config, pg_sleep, pg_catalog.anything) is no function of
    // the dialect, as on the embedded engine, where only the built-ins and the server's
    // functions exist: a criterion can reach nothing else of the server.
    if (names.size() == 1 ||
        (names.size() == 2 && IsSchema(names[0]) && IsPostgresOwnSchema(ServerName(names[0]))))
        Fail("ORA-00904: \"" + UpperCase(names.back().text) + "\": invalid identifier");
    // schema.package.function is "schema"."package__function"; schema.function stays; a
    // package.function outside a schema is "package__function".
    if (names.size() == 3) {
        AppendQuotedName(out, ServerName(names[0]));
        out += '.';
        AppendQuotedName(out, ServerName(names[1]) + "__" + ServerName(names[2]));
    } else if (names.size() == 2 && IsSchema(names[0])) {
        AppendQuotedName(out, ServerName(names[0]));
        out += '.';
        AppendQuotedName(out, ServerName(names[1]));
    } else if (names.size() == 2) {
        AppendQuotedName(out, ServerName(names[0]) + "__" + ServerName(names[1]));
    } else {
        AppendQuotedName(out, ServerName(names[0]));
    }
    out += '(';
    if (args) {
        for (std::size_t i = 0; i < args->size(); ++i) {
            if (i > 0)
                out += ", ";
            const Expr& arg = *(*args)[i];
            // A parameter takes the type the function declares for it.
            if (arg.kind == ExprKind::Parameter)
                out += ParameterMarker(arg.text);
            else
                EmitExpr(arg, out);
        }
    }
    out += ')';
    return ColumnKind::Unknown;
}

} // namespace korvu::db::postgres
