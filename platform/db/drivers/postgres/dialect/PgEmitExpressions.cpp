// Expressions: columns, date literals, typed parameters, pseudo-columns, sequences, Oracle's
// conversions, date arithmetic and concatenation, CASE.

#include "platform/db/drivers/postgres/dialect/PgEmitter.h"
#include "platform/db/drivers/postgres/dialect/PgSnippets.h"

#include "platform/core/Strings.h"

#include <cstdio>

namespace korvu::db::postgres {
namespace {

// A number written without a point or an exponent.
bool IsWholeLiteral(const ast::Expr& expr) {
    // A literal with a point or an exponent is numeric to the server already, so only the others
    // need the cast EmitArithmetic adds.
    return expr.kind == ast::ExprKind::Number &&
           expr.text.find_first_of(".eE") == std::string::npos;
}

using namespace ast;

// Arguments per call of concat(): the server takes at most 100.
constexpr std::size_t kConcatArguments = 90;

bool ReadDateLiteral(const std::string& text) {
    int year = 0, month = 0, day = 0;
    char tail = 0;
    // The extra %c catches anything after the day: "2024-03-01" fills three fields, "2024-03-01x"
    // fills four and is refused. The day is held only to 31 whatever the month, so 2024-02-30
    // passes here and is left to the server.
    return std::sscanf(text.c_str(), "%d-%d-%d%c", &year, &month, &day, &tail) == 3 && month >= 1 &&
           month <= 12 && day >= 1 && day <= 31;
}

// concat() over the parts, nested when there are more than one call takes.
std::string Concat(const std::vector<std::string>& parts, std::size_t begin, std::size_t end) {
    // Works on the half-open range begin .. end of `parts`, so the nested calls share one vector
    // without copying it.
    std::string out = "concat(";
    const std::size_t count = end - begin;
    if (count <= kConcatArguments) {
        for (std::size_t i = begin; i < end; ++i)
            out += (i > begin ? ", " : "") + parts[i];
        return out + ")";
    }
    // Rounded up, so there are never more than 90 groups: 200 parts give groups of 3 and 67 inner
    // calls. A group that is itself above 90 is split again by the recursion.
    const std::size_t group = (count + kConcatArguments - 1) / kConcatArguments;
    for (std::size_t from = begin; from < end; from += group)
        out += (from > begin ? ", " : "") + Concat(parts, from, std::min(end, from + group));
    return out + ")";
}

} // namespace

// The namespace must be spelled out: inside the class the bare name finds this member first, and
// it would call itself without end.
void PgEmitter::AppendStringLiteral(std::string& out, std::string_view value) {
    postgres::AppendStringLiteral(out, value);
}

ColumnKind PgEmitter::EmitDateLiteral(const Expr& expr, std::string& out) {
    if (!ReadDateLiteral(expr.text))
        Fail("ORA-01861: literal does not match format string");
    // TIMESTAMP rather than DATE, because subtracting two PostgreSQL dates gives an integer, while
    // EmitArithmetic takes the epoch of the interval that two timestamps give.
    out += "TIMESTAMP ";
    postgres::AppendStringLiteral(out, expr.text);
    return ColumnKind::Date;
}

ColumnKind PgEmitter::EmitSequence(const Expr& expr, std::string& out) {
    std::string name;
    // nextval() and currval() take the name as a text which the server parses as an identifier, so
    // each part is quoted first and the whole becomes a string literal, as in
    // nextval('"korvu"."seq"').
    for (std::size_t i = 0; i < expr.names.size(); ++i) {
        if (i > 0)
            name += '.';
        AppendQuotedName(name, ServerName(expr.names[i]));
    }
    // Once set it stays set, so a single NEXTVAL anywhere marks the statement; CURRVAL leaves it
    // as it was.
    takesSequenceValue_ = takesSequenceValue_ || expr.text == "NEXTVAL";
    out += expr.text == "NEXTVAL" ? "nextval(" : "currval(";
    postgres::AppendStringLiteral(out, name);
    out += ')';
    return ColumnKind::Number;
}

ColumnKind PgEmitter::EmitSignedOperand(const Expr& operand, std::string& out) {
    // `out` may already hold earlier text, so the start of the operand is kept and only what
    // follows it is converted.
    const std::size_t at = out.size();
    const ColumnKind kind = EmitOperand(operand, out);
    ConvertTail(out, at, kind, ColumnKind::Number);
    return ColumnKind::Number;
}

ColumnKind PgEmitter::EmitNullTested(const Expr& expr, std::string& out) {
    return EmitTyped(expr, out);
}

void PgEmitter::ConvertTail(std::string& out, std::size_t from, ColumnKind kind,
                            ColumnKind wanted) {
    // A conversion wraps its expression, so the text has to be cut off and written again.
    // Everything from `from` to the end must be one complete expression, or the wrapping would
    // take in its neighbours.
    if (kind == wanted || wanted == ColumnKind::Unknown)
        return;
    const std::string text = out.substr(from);
    out.resize(from);
    out += Convert(text, kind, wanted);
}

ColumnKind PgEmitter::EmitParameter(const Expr& expr, std::string& out) {
    out += ParameterMarker(expr.text);
    // The cast tells the server the type where the context does not. A parameter of unknown kind
    // stays a bare marker, and callers that need a type for it go through EmitTyped.
    const ColumnKind kind = KindOfValue(kinds_(AnsiUpperCase(expr.text)));
    if (kind != ColumnKind::Unknown) {
        out += "::";
        out += TypeName(kind);
    }
    return kind;
}

// Names are looked up in the FROM list first, and a longer name that is not found there is taken
// for a function, so an alias hides a package of the same name. A column that can't be told is
// still written, with kind Unknown, leaving the server to judge it.
ColumnKind PgEmitter::EmitColumn(const Expr& expr, std::string& out) {
    const std::vector<Name>& names = expr.names;
    if (names.size() == 1) {
        const Name& name = names[0];
        // Only unquoted names are refused: a quoted "LEVEL" is an ordinary column name.
        if (!name.quoted && (name.text == "ROWID" || name.text == "ROWNUM" || name.text == "LEVEL"))
            Fail("ORA-00904: \"" + name.text + "\": not supported on PostgreSQL");
        const Target target = scopes_.FindColumn(name.text);
        if (target.source) {
            const ResultColumn* column = scopes_.ColumnIn(*target.source, name.text);
            AppendQuotedName(out, column->Written());
            return column->kind;
        }
        AppendQuotedName(out, ServerName(name));
        return ColumnKind::Unknown;
    }
    if (names.size() == 2) {
        const Target target = scopes_.FindQualifier(names[0].text);
        if (target.source) {
            AppendQuotedName(out, target.source->alias);
            out += '.';
            if (const ResultColumn* column = scopes_.ColumnIn(*target.source, names[1].text)) {
                AppendQuotedName(out, column->Written());
                return column->kind;
            }
            AppendQuotedName(out, ServerName(names[1]));
            return ColumnKind::Unknown;
        }
        // With no argument list the call still gets its empty parentheses, which PostgreSQL
        // requires.
        return EmitServerFunction(names, nullptr, out); // korvu.function written bare
    }
    if (names.size() == 3) {
        // schema.table.column when the table is in the FROM list, else
        // schema.package.function.
        const Target target = scopes_.FindTable(TableKey({names[0], names[1]}));
        if (target.source) {
            // The alias replaces schema and table, because PostgreSQL hides a table's own name
            // once FROM gives it another: korvu.orders.id with orders aliased o becomes "o"."id".
            AppendQuotedName(out, target.source->alias);
            out += '.';
            if (const ResultColumn* column = scopes_.ColumnIn(*target.source, names[2].text)) {
                AppendQuotedName(out, column->Written());
                return column->kind;
            }
            AppendQuotedName(out, ServerName(names[2]));
            return ColumnKind::Unknown;
        }
        return EmitServerFunction(names, nullptr, out);
    }
    Fail("ORA-00904: \"" + names.back().text + "\": invalid identifier");
}

ColumnKind PgEmitter::EmitArithmetic(const Expr& expr, std::string& out) {
    // Left to right, as Oracle reads a run of one precedence: each step wraps what came
    // before it, so a date stays a date, text joins as text and division is never whole.
    std::string body;
    ColumnKind kind = EmitOperand(*expr.args[0], body);
    const std::vector<std::string>& operators = expr.operators;
    // The loop header has no step, since a run of || takes several operators at once while the
    // other operators move on by one at the bottom.
    for (std::size_t i = 0; i < operators.size();) {
        const std::string& op = operators[i];
        if (op == "||") {
            std::size_t end = i;
            while (end < operators.size() && operators[end] == "||")
                ++end;
            std::vector<std::string> parts{Convert(body, kind, ColumnKind::Text)};
            // Operator k stands between args[k] and args[k + 1], so the operators i .. end - 1
            // bring in the arguments i + 1 .. end. For a || b || c that makes one concat() of
            // three parts.
            for (std::size_t k = i + 1; k <= end; ++k) {
                std::string part;
                const ColumnKind partKind = EmitOperand(*expr.args[k], part);
                parts.push_back(Convert(part, partKind, ColumnKind::Text));
            }
            // NULL joins as the empty text; the empty result is NULL.
            body = "NULLIF(" + Concat(parts, 0, parts.size()) + ", '')";
            kind = ColumnKind::Text;
            i = end;
            continue;
        }
        std::string right;
        ColumnKind rightKind = EmitOperand(*expr.args[i + 1], right);
        if (kind == ColumnKind::Text) {
            body = Convert(body, kind, ColumnKind::Number);
            kind = ColumnKind::Number;
        }
        if (rightKind == ColumnKind::Text) {
            right = Convert(right, rightKind, ColumnKind::Number);
            rightKind = ColumnKind::Number;
        }
        // Taken after the conversions above, so a text beside a date counts as a number of days.
        const bool leftDate = kind == ColumnKind::Date;
        const bool rightDate = rightKind == ColumnKind::Date;
        if (op == "+" && leftDate != rightDate) {
            // The parentheses round the number matter, because `body` may be an open sum: 1 + 2 +
            // d must multiply the whole sum by the interval, not just the 2. Fractions carry over,
            // so adding 0.5 moves a date by 12 hours.
            body = leftDate ? "(" + body + " + (" + right + ") * interval '1 day')"
                            : "(" + right + " + (" + body + ") * interval '1 day')";
            kind = ColumnKind::Date;
        } else if (op == "-" && leftDate && rightDate) {
            // The difference in seconds over 86400 gives days with their fraction: 36 hours is
            // 129600 / 86400 = 1.5.
            body = "(extract(epoch FROM (" + body + " - " + right + ")) / 86400)";
            kind = ColumnKind::Number;
        } else if (op == "-" && leftDate) {
            body = "(" + body + " - (" + right + ") * interval '1 day')";
        } else if (op == "/") {
            // Real division, whatever the operands' types, as the database does.
            body = "CAST(" + body + " AS numeric) / " + right;
            kind = ColumnKind::Number;
        } else {
            // A whole literal is the server's integer, which overflows where Oracle's number
            // does not: a run that starts with one is worked in numeric.
            if (i == 0 && IsWholeLiteral(*expr.args[0]))
                body = "CAST(" + body + " AS numeric)";
            // No parentheses are needed, as the run has one precedence and the server also reads
            // it from the left: 10 - 2 - 3 stays (10 - 2) - 3. The cast on the first literal is
            // enough, since each later step then has a numeric on its left.
            body += ' ' + op + ' ' + right;
            kind = ColumnKind::Number;
        }
        ++i;
    }
    out += body;
    return kind;
}

ColumnKind PgEmitter::EmitCase(const Expr& expr, std::string& out) {
    std::string operand;
    ColumnKind operandKind = ColumnKind::Unknown;
    std::size_t i = 0;
    if (expr.simpleCase) {
        operandKind = EmitOperand(*expr.args[0], operand);
        i = 1;
    }
    // For CASE x WHEN 1 THEN 'a' ELSE 'b' there are four arguments: the pairs start at 1, after
    // the operand, and end before 3, where the ELSE result lies.
    const std::size_t pairsEnd = expr.args.size() - (expr.hasElse ? 1 : 0);
    // Conditions and results are collected before anything is written, because the kind all
    // results are converted to may come from a later branch: in THEN NULL ELSE 5 only the ELSE
    // tells it.
    std::vector<std::string> conditions;
    std::vector<std::pair<std::string, ColumnKind>> results;
    for (; i < pairsEnd; i += 2) {
        std::string condition;
        if (expr.simpleCase)
            EmitConverted(*expr.args[i], operandKind, condition);
        else
            EmitExpr(*expr.args[i], condition);
        conditions.push_back(std::move(condition));
        std::string result;
        const ColumnKind kind = EmitExpr(*expr.args[i + 1], result);
        results.emplace_back(std::move(result), kind);
    }
    if (expr.hasElse) {
        std::string result;
        const ColumnKind kind = EmitExpr(*expr.args.back(), result);
        results.emplace_back(std::move(result), kind);
    }
    // Every result takes the kind of the first one the database can tell.
    ColumnKind kind = ColumnKind::Unknown;
    for (const auto& [text, resultKind] : results)
        if (kind == ColumnKind::Unknown)
            kind = resultKind;
    out += "CASE";
    if (expr.simpleCase)
        out += ' ' + operand;
    // results[c] belongs to conditions[c]; the ELSE result was added last, so it is the one entry
    // without a condition.
    for (std::size_t c = 0; c < conditions.size(); ++c) {
        out += " WHEN " + conditions[c] + " THEN ";
        out += Convert(results[c].first, results[c].second, kind);
    }
    if (expr.hasElse)
        out += " ELSE " + Convert(results.back().first, results.back().second, kind);
    out += " END";
    return kind;
}

ColumnKind PgEmitter::EmitAsText(const Expr& expr, std::string& out) {
    std::string text;
    const ColumnKind kind = EmitOperand(expr, text);
    // A memo already reads as text, so it is passed on as Text to keep Convert from treating it as
    // another kind.
    out += Convert(text, kind == ColumnKind::Memo ? ColumnKind::Text : kind, ColumnKind::Text);
    return ColumnKind::Text;
}

ColumnKind PgEmitter::EmitTyped(const Expr& expr, std::string& out) {
    std::string text;
    const ColumnKind kind = EmitExpr(expr, text);
    // A bare marker in a place such as $1 IS NULL gives the server nothing to infer a type from,
    // and it refuses the statement; text is the type chosen then. Other expressions of unknown
    // kind are left alone, since the server knows their types.
    if (kind == ColumnKind::Unknown && expr.kind == ExprKind::Parameter) {
        out += Convert(text, kind, ColumnKind::Text);
        return ColumnKind::Text;
    }
    out += text;
    return kind;
}

} // namespace korvu::db::postgres
