// Function calls: Oracle's built-ins written with PostgreSQL's own (keeping Oracle's rules for
// NULL, the empty text and dates), and the database's package functions.

#include "platform/db/drivers/postgres/dialect/PgEmitter.h"
#include "platform/db/drivers/postgres/dialect/PgSnippets.h"

#include "platform/core/Strings.h"

#include <string_view>

namespace korvu::db::postgres {
namespace {

using namespace ast;
using dialect::KindOfCastType;

// A built-in written as the same call under PostgreSQL's name.
struct PlainFunction {
    // Compared exactly with the name in the expression, so entries are in upper case.
    std::string_view oracleName;
    std::string_view serverName;
    std::size_t minArguments;
    std::size_t maxArguments;
    ColumnKind kind;   // Unknown: the kind of the first argument
    ColumnKind wanted; // the kind every argument is made (Unknown: as it is)
    bool aggregate;    // DISTINCT allowed
};

// EmitBuiltin searches this table before its own branches, so a function that needs special
// treatment must not be listed here. MIN and MAX leave their argument unconverted and take its
// kind: MAX of a date is a date.
constexpr PlainFunction kPlainFunctions[] = {
    {"LENGTH", "length", 1, 1, ColumnKind::Number, ColumnKind::Text, false},
    {"UPPER", "upper", 1, 1, ColumnKind::Text, ColumnKind::Text, false},
    {"LOWER", "lower", 1, 1, ColumnKind::Text, ColumnKind::Text, false},
    {"INITCAP", "initcap", 1, 1, ColumnKind::Text, ColumnKind::Text, false},
    {"LTRIM", "ltrim", 1, 2, ColumnKind::Text, ColumnKind::Text, false},
    {"RTRIM", "rtrim", 1, 2, ColumnKind::Text, ColumnKind::Text, false},
    {"TRIM", "btrim", 1, 2, ColumnKind::Text, ColumnKind::Text, false},
    {"TRANSLATE", "translate", 3, 3, ColumnKind::Text, ColumnKind::Text, false},
    {"ASCII", "ascii", 1, 1, ColumnKind::Number, ColumnKind::Text, false},
    {"ABS", "abs", 1, 1, ColumnKind::Number, ColumnKind::Number, false},
    {"SIGN", "sign", 1, 1, ColumnKind::Number, ColumnKind::Number, false},
    {"FLOOR", "floor", 1, 1, ColumnKind::Number, ColumnKind::Number, false},
    {"CEIL", "ceil", 1, 1, ColumnKind::Number, ColumnKind::Number, false},
    {"POWER", "power", 2, 2, ColumnKind::Number, ColumnKind::Number, false},
    {"SQRT", "sqrt", 1, 1, ColumnKind::Number, ColumnKind::Number, false},
    {"SUM", "sum", 1, 1, ColumnKind::Number, ColumnKind::Number, true},
    {"AVG", "avg", 1, 1, ColumnKind::Number, ColumnKind::Number, true},
    {"MIN", "min", 1, 1, ColumnKind::Unknown, ColumnKind::Unknown, true},
    {"MAX", "max", 1, 1, ColumnKind::Unknown, ColumnKind::Unknown, true},
};

// Built-ins whose text results are written again with the empty text as NULL.
bool GivesText(std::string_view name) {
    // These are the table's entries with a Text result, so a text function added to the table
    // belongs here as well.
    static constexpr std::string_view names[] = {"UPPER", "LOWER", "INITCAP",  "LTRIM",
                                                 "RTRIM", "TRIM",  "TRANSLATE"};
    for (std::string_view text : names)
        if (text == name)
            return true;
    return false;
}

// The unit date_trunc takes for a format of TRUNC/ROUND of a date; empty when none.
std::string_view TruncUnit(const std::string& format) {
    // Formats match in upper or lower case. One that is missing from the list gives an empty unit,
    // which EmitTrunc reports as an error.
    const std::string f = UpperCase(format);
    static constexpr std::pair<std::string_view, std::string_view> units[] = {
        {"DD", "day"},      {"DDD", "day"},   {"J", "day"},      {"MM", "month"},  {"MON", "month"},
        {"MONTH", "month"}, {"RM", "month"},  {"YYYY", "year"},  {"YEAR", "year"}, {"YYY", "year"},
        {"YY", "year"},     {"Y", "year"},    {"SYYYY", "year"}, {"Q", "quarter"}, {"HH", "hour"},
        {"HH12", "hour"},   {"HH24", "hour"}, {"MI", "minute"},  {"IW", "week"},
    };
    for (const auto& [oracle, unit] : units)
        if (f == oracle)
            return unit;
    return {};
}

std::string Join(const std::vector<std::string>& texts) {
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i)
        joined += (i > 0 ? ", " : "") + texts[i];
    return joined;
}

} // namespace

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
    // Only a single unquoted name can be a built-in. Qualified and quoted names, and those
    // EmitBuiltin does not handle, are called as functions of the database.
    if (expr.names.size() == 1 && !expr.names[0].quoted) {
        bool handled = false;
        const ColumnKind kind = EmitBuiltin(expr, out, handled);
        if (handled)
            return kind;
    }
    // Built-ins have dealt with their star by now, COUNT(*) among them, so one that gets here has
    // no meaning.
    if (expr.star)
        Fail("ORA-00936: missing expression");
    return EmitServerFunction(expr.names, &expr.args, out);
}

ColumnKind PgEmitter::EmitServerFunction(const std::vector<Name>& names,
                                         const std::vector<ExprPtr>* args, std::string& out) {
    // schema.package.function is "schema"."package__function"; schema.function stays; a
    // package.function outside a schema is "package__function".
    if (names.size() == 3) {
        AppendQuotedName(out, ServerName(names[0]));
        out += '.';
        // Package and function are joined before quoting, so they form one identifier; quoted
        // apart they would be two names.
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
    // Without an argument list the name was written bare, but the parentheses are still emitted,
    // as PostgreSQL needs them to see a call.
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
    // The function's declared result type is not looked up, so callers must treat the result as
    // untyped.
    return ColumnKind::Unknown;
}

ColumnKind PgEmitter::EmitBuiltin(const Expr& expr, std::string& out, bool& handled) {
    // Set at once so that each branch can simply return; the end of the method clears it when no
    // name matched. In that case nothing has been appended to `out`, and the caller can write the
    // call itself.
    handled = true;
    const std::string& name = expr.names[0].text;
    const std::size_t count = expr.args.size();
    // The index is not checked here, so the number of arguments has to be settled before the call.
    const auto argument = [&](std::size_t i, ColumnKind wanted) {
        std::string text;
        EmitConverted(*expr.args[i], wanted, text);
        return text;
    };

    for (const PlainFunction& f : kPlainFunctions) {
        if (name != f.oracleName)
            continue;
        RequireArguments(expr, f.minArguments, f.maxArguments);
        if (expr.distinct && !f.aggregate)
            Fail("ORA-30482: DISTINCT option not allowed for this function");
        std::string call(f.serverName);
        call += '(';
        if (expr.distinct)
            call += "DISTINCT ";
        // Kept for functions whose result kind follows their argument.
        ColumnKind first = ColumnKind::Unknown;
        for (std::size_t i = 0; i < count; ++i) {
            std::string text;
            const ColumnKind kind = EmitExpr(*expr.args[i], text);
            if (i == 0)
                first = kind;
            call += (i > 0 ? ", " : "") + Convert(text, kind, f.wanted);
        }
        call += ')';
        // In Oracle an empty text is NULL: LTRIM of a few spaces gives NULL, where PostgreSQL's
        // ltrim gives ''.
        out += GivesText(name) ? EmptyAsNull(call) : call;
        return f.kind == ColumnKind::Unknown ? first : f.kind;
    }
    if (name == "COUNT")
        return EmitCount(expr, out);
    if (name == "NVL" || name == "COALESCE") {
        // NVL takes exactly two arguments, while COALESCE takes from one to 1000.
        RequireArguments(expr, name == "NVL" ? 2 : 1, name == "NVL" ? 2 : 1000);
        std::vector<std::string> texts;
        const ColumnKind kind = EmitAlike(expr.args, 0, texts);
        out += "COALESCE(" + Join(texts) + ")";
        return kind;
    }
    if (name == "NVL2") {
        RequireArguments(expr, 3, 3);
        std::string test;
        // EmitTyped gives an untyped parameter a type, which the IS NOT NULL test alone would not.
        EmitTyped(*expr.args[0], test);
        std::vector<std::string> texts;
        // Starting at 1 leaves the tested value out, so texts[0] is the second argument and
        // texts[1] the third. The tested value need not share their kind.
        const ColumnKind kind = EmitAlike(expr.args, 1, texts);
        out += "CASE WHEN " + test + " IS NOT NULL THEN " + texts[0] + " ELSE " + texts[1] + " END";
        return kind;
    }
    if (name == "NULLIF") {
        RequireArguments(expr, 2, 2);
        std::vector<std::string> texts;
        const ColumnKind kind = EmitAlike(expr.args, 0, texts);
        out += "NULLIF(" + Join(texts) + ")";
        return kind;
    }
    if (name == "GREATEST" || name == "LEAST") {
        // Oracle's answer is NULL when any argument is.
        RequireArguments(expr, 1, 1000);
        // PostgreSQL's greatest and least skip NULLs, so the tests come first: for two arguments,
        // CASE WHEN a IS NULL OR b IS NULL THEN NULL ELSE greatest(a, b) END. Each argument's text
        // thus appears twice.
        std::vector<std::string> texts;
        const ColumnKind kind = EmitAlike(expr.args, 0, texts);
        out += "CASE WHEN ";
        for (std::size_t i = 0; i < texts.size(); ++i)
            out += (i > 0 ? " OR " : "") + texts[i] + " IS NULL";
        out += " THEN NULL ELSE " + std::string(name == "GREATEST" ? "greatest(" : "least(") +
               Join(texts) + ") END";
        return kind;
    }
    if (name == "DECODE")
        return EmitDecode(expr, out);
    if (name == "TRUNC" || name == "ROUND")
        return EmitTrunc(expr, name == "ROUND", out);
    if (name == "SUBSTR")
        return EmitSubstr(expr, out);
    if (name == "TO_CHAR")
        return EmitToChar(expr, out);
    if (name == "TO_NUMBER") {
        RequireArguments(expr, 1, 2);
        const std::string value = argument(0, ColumnKind::Text);
        out += count == 1 ? TextAsNumber(value)
                          : "to_number(" + value + ", " + argument(1, ColumnKind::Text) + ")";
        return ColumnKind::Number;
    }
    if (name == "TO_DATE") {
        RequireArguments(expr, 1, 2);
        // to_timestamp returns a timestamp with time zone. The cast removes the zone and brings
        // the value to whole seconds, which is what an Oracle date holds.
        const std::string value = argument(0, ColumnKind::Text);
        out += count == 1 ? TextAsDate(value)
                          : "CAST(to_timestamp(" + value + ", " + argument(1, ColumnKind::Text) +
                                ") AS timestamp(0))";
        return ColumnKind::Date;
    }
    if (name == "ADD_MONTHS") {
        // The last day of a month moves to the last day of the target month.
        RequireArguments(expr, 2, 2);
        const std::string date = argument(0, ColumnKind::Date);
        // The parentheses keep a compound argument together inside the longer expression.
        const std::string months = "(" + argument(1, ColumnKind::Number) + ")";
        // The month count loses its fraction, so 1.7 moves by one month. PostgreSQL itself
        // shortens a day that the target month lacks: 31 January plus one month is the last day of
        // February.
        const std::string moved = "(" + date + " + trunc(" + months + ") * interval '1 month')";
        // The first test asks whether the date is the last of its month. For 29/02/2024 plus one
        // month, `moved` is 29 March; its month start plus a month less a day gives 31 March, and
        // the time of day is then added back. A date such as 15 January fails the test and is just
        // `moved`.
        out += "CASE WHEN date_trunc('day', " + date + ") = date_trunc('month', " + date +
               ") + interval '1 month' - interval '1 day' THEN date_trunc('month', " + moved +
               ") + interval '1 month' - interval '1 day' + (" + date + " - date_trunc('day', " +
               date + ")) ELSE " + moved + " END";
        return ColumnKind::Date;
    }
    if (name == "LAST_DAY") {
        RequireArguments(expr, 1, 1);
        const std::string date = argument(0, ColumnKind::Date);
        // For 10/02/2024 08:00 the month start is 1 February; a month more and a day less is 29
        // February, and the last term restores the 08:00.
        out += "(date_trunc('month', " + date + ") + interval '1 month' - interval '1 day' + (" +
               date + " - date_trunc('day', " + date + ")))";
        return ColumnKind::Date;
    }
    if (name == "REPLACE") {
        RequireArguments(expr, 2, 3);
        const std::string text = argument(0, ColumnKind::Text);
        const std::string search = argument(1, ColumnKind::Text);
        // A missing third argument means that matches are deleted. PostgreSQL's replace gives NULL
        // when an argument is NULL, while Oracle reads a NULL search as no match and a NULL
        // replacement as deletion; the COALESCE calls below turn both into ''. A NULL source text
        // still gives NULL.
        const std::string by = count > 2 ? argument(2, ColumnKind::Text) : "''";
        out += EmptyAsNull("replace(" + text + ", COALESCE(" + search + ", ''), COALESCE(" + by +
                           ", ''))");
        return ColumnKind::Text;
    }
    if (name == "LPAD" || name == "RPAD") {
        RequireArguments(expr, 2, 3);
        const std::string text = argument(0, ColumnKind::Text);
        // PostgreSQL rounds when casting to int, so 10.9 would become 11; trunc first keeps it at
        // 10, as Oracle does. Other places that need a whole number use the same pair.
        const std::string width = "CAST(trunc(" + argument(1, ColumnKind::Number) + ") AS int)";
        const std::string fill = count > 2 ? ", " + argument(2, ColumnKind::Text) : "";
        // The server's names are the same words in lower case.
        out += EmptyAsNull(AnsiLowerCase(name) + "(" + text + ", " + width + fill + ")");
        return ColumnKind::Text;
    }
    if (name == "CONCAT") {
        RequireArguments(expr, 2, 2);
        // PostgreSQL's concat skips NULLs, so joining 'a' with NULL gives 'a', as in Oracle. Two
        // NULLs give '', which then becomes NULL.
        out += EmptyAsNull("concat(" + argument(0, ColumnKind::Text) + ", " +
                           argument(1, ColumnKind::Text) + ")");
        return ColumnKind::Text;
    }
    if (name == "CHR") {
        RequireArguments(expr, 1, 1);
        out += "chr(CAST(trunc(" + argument(0, ColumnKind::Number) + ") AS int))";
        return ColumnKind::Text;
    }
    if (name == "INSTR") {
        // Just the two-argument form is accepted; strpos has no counterpart for a start position
        // or an occurrence. Both functions count from 1 and give 0 when nothing is found.
        RequireArguments(expr, 2, 2);
        out +=
            "strpos(" + argument(0, ColumnKind::Text) + ", " + argument(1, ColumnKind::Text) + ")";
        return ColumnKind::Number;
    }
    if (name == "MOD") {
        // MOD(a, 0) is a, as in Oracle.
        RequireArguments(expr, 2, 2);
        // Both operands are written twice. When b is NULL the test is not true, so mod runs and
        // gives NULL.
        const std::string a = argument(0, ColumnKind::Number);
        const std::string b = argument(1, ColumnKind::Number);
        out += "CASE WHEN " + b + " = 0 THEN " + a + " ELSE mod(" + a + ", " + b + ") END";
        return ColumnKind::Number;
    }
    if (name == "CAST") {
        const ColumnKind target = KindOfCastType(expr.text);
        if (target == ColumnKind::Unknown)
            Fail("ORA-00902: invalid datatype");
        std::string value;
        const ColumnKind kind = EmitExpr(*expr.args[0], value);
        // A value that is not text is cast directly, even when it is already a date, so that
        // fractions of a second go. Text goes through Convert, which applies the rules for reading
        // a date from text.
        out += target == ColumnKind::Date && kind != ColumnKind::Text
                   ? "CAST(" + value + " AS timestamp(0))"
                   : Convert(value, kind, target);
        return target;
    }
    if (name == "EXTRACT") {
        // The field name is copied into the SQL as a keyword, neither quoted nor passed as a
        // value, so only known fields may get through.
        if (!dialect::IsExtractField(expr.text))
            Fail("ORA-00907: missing right parenthesis");
        out += "extract(" + expr.text + " FROM " + argument(0, ColumnKind::Date) + ")";
        return ColumnKind::Number;
    }
    // Refused by name; otherwise they would be taken for functions of the database and fail there
    // with a less clear message.
    if (name == "NEXT_DAY" || name == "MONTHS_BETWEEN")
        Fail("ORA-00904: \"" + name + "\": not supported on PostgreSQL");
    handled = false;
    return ColumnKind::Unknown;
}

ColumnKind PgEmitter::EmitDecode(const Expr& expr, std::string& out) {
    // DECODE(x, s1, r1, ..., default): NULL matches NULL.
    const std::size_t count = expr.args.size();
    // The smallest form has a value, one search and one result.
    if (count < 3)
        Fail("ORA-00909: invalid number of arguments");
    std::string value;
    const ColumnKind ownKind = EmitOperand(*expr.args[0], value);
    // A value of unknown kind is compared as the first search the database can tell.
    ColumnKind valueKind = ownKind;
    // Searches sit at odd positions, and i + 1 < count keeps a trailing default from being taken
    // for one: with six arguments `i` takes 1 and 3, and position 5 is the default. The text is
    // dropped because only the kind matters here; the searches are emitted again below.
    for (std::size_t i = 1; i + 1 < count && valueKind == ColumnKind::Unknown; i += 2) {
        std::string ignored;
        valueKind = EmitExpr(*expr.args[i], ignored);
    }
    // Only a value of unknown kind is converted. One with a kind of its own keeps it, and the
    // searches are brought to that kind instead.
    if (ownKind == ColumnKind::Unknown) {
        valueKind = valueKind == ColumnKind::Unknown ? ColumnKind::Text : valueKind;
        value = Convert(value, ownKind, valueKind);
    }
    std::vector<std::string> searches;
    std::vector<std::pair<std::string, ColumnKind>> results;
    // Declared outside the loop because its final value shows whether a default is left. With five
    // arguments it ends at 5 and nothing remains; with six it also ends at 5, which is the
    // default.
    std::size_t i = 1;
    for (; i + 1 < count; i += 2) {
        std::string search;
        EmitConverted(*expr.args[i], valueKind, search);
        searches.push_back(std::move(search));
        std::string result;
        const ColumnKind kind = EmitExpr(*expr.args[i + 1], result);
        results.emplace_back(std::move(result), kind);
    }
    const bool hasDefault = i < count;
    if (hasDefault) {
        std::string result;
        const ColumnKind kind = EmitExpr(*expr.args[i], result);
        results.emplace_back(std::move(result), kind);
    }
    // The results take the kind of the first one.
    ColumnKind kind = results.front().second;
    for (const auto& [text, resultKind] : results)
        if (kind == ColumnKind::Unknown)
            kind = resultKind;
    out += "CASE";
    // A simple CASE compares with =, which is never true for NULL, so each search gets its own
    // condition and repeats the value's text.
    for (std::size_t s = 0; s < searches.size(); ++s)
        out += " WHEN " + value + " IS NOT DISTINCT FROM " + searches[s] + " THEN " +
               Convert(results[s].first, results[s].second, kind);
    if (hasDefault)
        out += " ELSE " + Convert(results.back().first, results.back().second, kind);
    out += " END";
    return kind;
}

ColumnKind PgEmitter::EmitTrunc(const Expr& expr, bool round, std::string& out) {
    const std::size_t count = expr.args.size();
    if (count < 1 || count > 2 || expr.star)
        Fail("ORA-00909: invalid number of arguments");
    std::string value;
    const ColumnKind kind = EmitExpr(*expr.args[0], value);
    // A literal format marks a date even when the value's kind is unknown: TRUNC(x, 'MM') cannot
    // be meant for a number.
    const bool formatIsText = count > 1 && (expr.args[1]->kind == ExprKind::String);
    if (kind == ColumnKind::Date || formatIsText) {
        std::string_view unit = "day";
        if (count > 1) {
            // The unit must be known while the SQL is being written, so a format from a parameter
            // or a column is refused, and so is a number of places for a date.
            if (expr.args[1]->kind != ExprKind::String)
                Fail("ORA-01898: too many precision specifiers");
            unit = TruncUnit(expr.args[1]->text);
            if (unit.empty())
                Fail("ORA-01898: too many precision specifiers");
        }
        const std::string date = Convert(value, kind, ColumnKind::Date);
        if (!round) {
            out += "date_trunc('" + std::string(unit) + "', " + date + ")";
        } else if (unit == "day") {
            // Adding half a day before cutting moves afternoons on: 14:00 becomes 02:00 of the
            // next day and gives that day, while 11:59 becomes 23:59 and stays. Other units vary
            // in length or have their own rules, so rounding to them is refused.
            out += "date_trunc('day', " + date + " + interval '12 hours')";
        } else {
            Fail("ORA-01898: too many precision specifiers");
        }
        return ColumnKind::Date;
    }
    out += round ? "round(" : "trunc(";
    // A value of unknown kind without a literal format is treated as a number.
    out += Convert(value, kind, ColumnKind::Number);
    if (count > 1) {
        std::string places;
        EmitConverted(*expr.args[1], ColumnKind::Number, places);
        // The two-argument round and trunc of PostgreSQL take the number of places as an int.
        out += ", CAST(trunc(" + places + ") AS int)";
    }
    out += ')';
    return ColumnKind::Number;
}

ColumnKind PgEmitter::EmitSubstr(const Expr& expr, std::string& out) {
    const std::size_t count = expr.args.size();
    if (count < 2 || count > 3 || expr.star)
        Fail("ORA-00909: invalid number of arguments");
    std::string text;
    EmitConverted(*expr.args[0], ColumnKind::Text, text);
    std::string length;
    // PostgreSQL's substr raises an error for a negative length, so it is raised to 0 and the
    // empty result then becomes NULL.
    if (count > 2) {
        std::string n;
        EmitConverted(*expr.args[2], ColumnKind::Number, n);
        // A length below one gives NULL (the empty text).
        length = ", greatest(CAST(trunc(" + n + ") AS int), 0)";
    }
    const Expr& position = *expr.args[1];
    // A plain whole literal that does not start with 0 needs none of the case distinctions below,
    // so the short call does. 0, 0.5, 2.7 and 1e1 take the general form.
    if (position.kind == ExprKind::Number && !position.text.empty() && position.text[0] != '0' &&
        position.text.find_first_of(".eE") == std::string::npos) {
        out += EmptyAsNull("substr(" + text + ", " + position.text + length + ")");
        return ColumnKind::Text;
    }
    // Oracle reads position 0 as 1 and a negative one from the end (NULL before the start).
    std::string p;
    EmitConverted(position, ColumnKind::Number, p);
    p = "CAST(trunc(" + p + ") AS int)";
    // SUBSTR('ABCDE', -3, 2) passes the third test, as 3 <= 5, and starts at 5 - 3 + 1 = 3, giving
    // 'CD'. With 'ABC' and -5 no branch applies, since 5 > 3, and a CASE without ELSE gives NULL.
    out += EmptyAsNull("CASE WHEN " + p + " > 0 THEN substr(" + text + ", " + p + length +
                       ") WHEN " + p + " = 0 THEN substr(" + text + ", 1" + length + ") WHEN -" +
                       p + " <= length(" + text + ") THEN substr(" + text + ", length(" + text +
                       ") + " + p + " + 1" + length + ") END");
    return ColumnKind::Text;
}

ColumnKind PgEmitter::EmitToChar(const Expr& expr, std::string& out) {
    const std::size_t count = expr.args.size();
    if (count < 1 || count > 3 || expr.star)
        Fail("ORA-00909: invalid number of arguments");
    std::string value;
    const ColumnKind kind = EmitExpr(*expr.args[0], value);
    std::string mask;
    if (count > 1)
        EmitConverted(*expr.args[1], ColumnKind::Text, mask);
    if (kind == ColumnKind::Date) {
        out += EmptyAsNull(count > 1 ? DateAsText(value, mask) : DateAsText(value));
        return ColumnKind::Text;
    }
    // Text needs no conversion, so it is returned as it is and the mask is not used.
    if (kind == ColumnKind::Text) {
        out += value;
        return ColumnKind::Text;
    }
    // Whatever is neither a date nor text is formatted as a number, values of unknown kind
    // included.
    const std::string number = Convert(value, kind, ColumnKind::Number);
    out += EmptyAsNull(count > 1 ? "to_char(" + number + ", " + mask + ")" : NumberAsText(number));
    return ColumnKind::Text;
}

} // namespace korvu::db::postgres
