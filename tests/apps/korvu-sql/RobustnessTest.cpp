// Bad input through the built korvu-sql and the engine beneath it: text nested too deep,
// operator runs of any length, zero bytes, huge literals and values, statements mixing every
// kind of nesting. Every case ends with a clear error or the right rows, never a signal, on a
// stack of 1 MB (what a desktop's user-interface thread may have).

#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using korvu::testing::ProgramResult;
using namespace std::string_literals;

std::string Repeat(std::string_view text, std::size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

struct RobustnessCase {
    const char* what;
    std::function<std::string()> statement;
    std::optional<std::string> rows; // the output expected, or nothing when an error is
    const char* error;               // a part of the error expected
};
void PrintTo(const RobustnessCase& c, std::ostream* out) {
    *out << c.what;
}

RobustnessCase Rows(const char* what, std::function<std::string()> statement, std::string rows) {
    return {what, std::move(statement), std::move(rows), nullptr};
}
RobustnessCase Fails(const char* what, std::function<std::string()> statement, const char* error) {
    return {what, std::move(statement), std::nullopt, error};
}

// The stack korvu-sql runs on.
constexpr int kStackKilobytes = 1024;

class Robustness : public ::testing::TestWithParam<RobustnessCase> {
protected:
    static void SetUpTestSuite() {
        folder_ =
            fs::path(::testing::TempDir()) / ("korvu-robustness-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        const ProgramResult init =
            korvu::testing::RunProgram(KORVU_SQL_BINARY, {"--init", "--db", Database()});
        ASSERT_EQ(init.exitCode, 0) << init.err;
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }
    static std::string Database() { return (folder_ / "demo.db").string(); }

    static fs::path folder_;
};
fs::path Robustness::folder_;

TEST_P(Robustness, EndsWithTheRowsOrAClearError) {
    const RobustnessCase& c = GetParam();
    const ProgramResult result = korvu::testing::RunProgram(
        "/bin/sh",
        {"-c", "ulimit -s " + std::to_string(kStackKilobytes) + " && exec \"$0\" \"$@\"",
         KORVU_SQL_BINARY, "--db", Database(), "-f", "-"},
        {}, 60, c.statement());
    ASSERT_EQ(result.signal, 0) << c.what << ": killed by signal " << result.signal;
    if (c.rows) {
        EXPECT_EQ(result.exitCode, 0) << result.err.substr(0, 500);
        EXPECT_EQ(result.out, *c.rows);
    } else {
        EXPECT_EQ(result.exitCode, 1) << result.out.substr(0, 500);
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err.substr(0, 500);
        EXPECT_LT(result.err.size(), 20000u) << "the message repeats the statement whole";
    }
}

std::string Nested(std::size_t depth, std::string_view open, std::string_view inner,
                   std::string_view close) {
    return Repeat(open, depth) + std::string(inner) + Repeat(close, depth);
}

// Every way of nesting an expression that keeps its value (1 stays 1).
struct Wrapper {
    const char* open;
    const char* close;
};
constexpr Wrapper kWrappers[] = {
    {"(", ")"},
    {"ABS(", ")"},
    {"(SELECT ", " FROM DUAL)"},
    {"CASE WHEN 1 = 1 THEN ", " END"},
    {"NVL(", ", 0)"},
    {"- (- ", ")"},
    {"TRUNC(", ")"},
    {"GREATEST(", ", 0)"},
    {"(CASE WHEN NOT (1 = 0) THEN ", " ELSE 0 END)"},
    {"(SELECT MAX(", ") FROM DUAL WHERE 1 IN (SELECT 1 FROM DUAL))"},
};

// `depth` wrappers around 1 drawn from kWrappers by a generator seeded with `seed`: the
// same statement on every machine (the engine's raw numbers are fixed by the standard).
std::string Fuzzed(unsigned seed, std::size_t depth) {
    std::mt19937 draw(seed);
    std::vector<const Wrapper*> chosen;
    for (std::size_t i = 0; i < depth; ++i)
        chosen.push_back(&kWrappers[draw() % std::size(kWrappers)]);
    std::string out = "SELECT ";
    for (const Wrapper* w : chosen)
        out += w->open;
    out += "1";
    for (auto w = chosen.rbegin(); w != chosen.rend(); ++w)
        out += (*w)->close;
    return out + " X FROM DUAL";
}

// A join of `count` aliases of DUAL, each outer-joined to the first with (+).
std::string OuterJoinOf(int count) {
    std::string from = "DUAL T1";
    std::string where = "WHERE 1 = 1";
    for (int i = 2; i <= count; ++i) {
        from += ", DUAL T" + std::to_string(i);
        where += " AND T" + std::to_string(i) + ".DUMMY(+) = T1.DUMMY";
    }
    return "SELECT COUNT(*) N FROM " + from + " " + where;
}

const RobustnessCase kCases[] = {
    Rows(
        "a (+) join of 64 tables", [] { return OuterJoinOf(64); }, "N\n1\n"),
    Fails(
        "a (+) join of 65 tables", [] { return OuterJoinOf(65); }, "more than 64 tables"),
    Fails(
        "a (+) join of 1,000 tables", [] { return OuterJoinOf(1000); }, "more than 64 tables"),
    Fails(
        "999 nested parentheses",
        [] { return "SELECT " + Nested(999, "(", "1", ")") + " X FROM DUAL"; }, "PLS-00123"),
    Fails(
        "999 nested calls",
        [] { return "SELECT " + Nested(999, "ABS(", "1", ")") + " X FROM DUAL"; }, "PLS-00123"),
    Fails(
        "999 nested subqueries",
        [] { return Nested(999, "SELECT (", "SELECT 1 FROM DUAL", ") FROM DUAL"); }, "PLS-00123"),
    Fails(
        "999 nested derived tables",
        [] { return Nested(999, "SELECT * FROM (", "SELECT 1 X FROM DUAL", ")"); }, "PLS-00123"),
    Fails(
        "999 nested CASEs",
        [] {
            return "SELECT " + Nested(999, "CASE WHEN 1 = 1 THEN ", "1", " END") + " X FROM DUAL";
        },
        "PLS-00123"),
    Fails(
        "999 nested EXISTS",
        [] {
            return Nested(999, "SELECT 1 X FROM DUAL WHERE EXISTS (", "SELECT 1 FROM DUAL", ")");
        },
        "PLS-00123"),
    Rows(
        "a mix of 15 nestings", [] { return Fuzzed(7, 15); }, "X\n1\n"),
    Fails(
        "a mix of 999 nestings", [] { return Fuzzed(11, 999); }, "PLS-00123"),
    Fails(
        "a mix of 999 nestings, another draw", [] { return Fuzzed(12, 999); }, "PLS-00123"),
    Fails(
        "a mix of 1,500 nestings", [] { return Fuzzed(13, 1500); }, "PLS-00123"),
    Fails(
        "a mix of 4,000 nestings", [] { return Fuzzed(14, 4000); }, "PLS-00123"),
    Fails(
        "10,000 nested parentheses",
        [] { return "SELECT " + Nested(10000, "(", "1", ")") + " X FROM DUAL"; }, "PLS-00123"),
    Fails(
        "10,000 parentheses never closed", [] { return "SELECT " + Repeat("(", 10000); },
        "PLS-00123"),
    Rows(
        "50 nested parentheses",
        [] { return "SELECT " + Nested(50, "(", "1", ")") + " X FROM DUAL"; }, "X\n1\n"),
    Fails(
        "10,000 nested calls",
        [] { return "SELECT " + Nested(10000, "ABS(", "1", ")") + " X FROM DUAL"; }, "PLS-00123"),
    Fails(
        "10,000 signs", [] { return "SELECT " + Repeat("- ", 10000) + "1 X FROM DUAL"; },
        "PLS-00123"),
    Fails(
        "10,000 NOTs",
        [] { return "SELECT 1 X FROM DUAL WHERE " + Repeat("NOT ", 10000) + "1 = 1"; },
        "PLS-00123"),
    Fails(
        "2,000 nested subqueries",
        [] { return Nested(2000, "SELECT (", "SELECT 1 FROM DUAL", ") FROM DUAL"); }, "PLS-00123"),
    Fails(
        "2,000 nested blocks", [] { return Nested(2000, "BEGIN ", "NULL;", " END;"); },
        "PLS-00123"),
    Rows(
        "a sum of 900 terms", [] { return "SELECT 1" + Repeat(" + 1", 899) + " X FROM DUAL"; },
        "X\n900\n"),
    Fails(
        "a sum of 65,500 terms", [] { return "SELECT 1" + Repeat(" + 1", 65499) + " X FROM DUAL"; },
        "Expression tree is too large"),
    Fails(
        "a quotient of 65,500 terms",
        [] { return "SELECT 1" + Repeat(" / 1", 65499) + " X FROM DUAL"; },
        "parser stack overflow"),
    Rows(
        "131,000 conditions joined by AND",
        [] { return "SELECT COUNT(*) N FROM DUAL WHERE 1 = 1" + Repeat(" AND 1 = 1", 130999); },
        "N\n1\n"),
    Rows(
        "131,000 conditions joined by OR",
        [] {
            return "SELECT COUNT(*) N FROM DUAL WHERE 1 = 0" + Repeat(" OR 1 = 0", 130998) +
                   " OR 1 = 1";
        },
        "N\n1\n"),
    Rows(
        "a concatenation of 3,000 texts",
        [] { return "SELECT 'a'" + Repeat(" || 'a'", 2999) + " X FROM DUAL"; },
        "X\n" + Repeat("a", 3000) + "\n"),
    Fails(
        "a concatenation of 131,000 texts",
        [] { return "SELECT 'a'" + Repeat(" || 'a'", 130999) + " X FROM DUAL"; }, "ORA-01489"),
    Rows(
        "a zero byte inside a literal", [] { return "SELECT LENGTH('a\0b') N FROM DUAL"s; },
        "N\n3\n"),
    Rows(
        "an overlong '/' through UPPER", [] { return "SELECT UPPER('\xC0\xAF') X FROM DUAL"s; },
        "X\n\\xc0\\xaf\n"),
    Rows(
        "bytes that are no UTF-8 inside a literal",
        [] {
            return "SELECT LOWER('A\xC0\xAF\xED\xA0\x80"
                   "B') X FROM DUAL"s;
        },
        "X\na\\xc0\\xaf\\xed\\xa0\\x80b\n"),
    Rows(
        "control characters that would drive the terminal",
        [] { return "SELECT 'a' || CHR(27) || '[2J' || CHR(155) || CHR(127) || 'ç' X FROM DUAL"s; },
        "X\na\\x1b[2J\\xc2\\x9b\\x7fç\n"),
    Fails(
        "a zero byte outside a literal", [] { return "SELECT 1 X \0 FROM DUAL"s; }, "ORA-"),
    Rows(
        "a literal of 4,000 bytes",
        [] { return "SELECT LENGTH('" + Repeat("x", 4000) + "') N FROM DUAL"; }, "N\n4000\n"),
    Fails(
        "a literal of 50 MB", [] { return "SELECT '" + Repeat("x", 50'000'000) + "' X FROM DUAL"; },
        "ORA-01704"),
    Fails(
        "LPAD to 500,000,000 characters",
        [] { return "SELECT LPAD('x', 500000000, 'y') X FROM DUAL"; }, "ORA-06502"),
    Fails(
        "LPAD to 1e300 characters", [] { return "SELECT LPAD('x', 1e300) X FROM DUAL"; },
        "ORA-06502"),
    Rows(
        "the last day of the year 9999",
        [] {
            return "SELECT TO_CHAR(LAST_DAY(TO_DATE('15/12/9999', 'DD/MM/YYYY')), 'DD/MM/YYYY') X "
                   "FROM DUAL"s;
        },
        "X\n31/12/9999\n"),
    Fails(
        "LAST_DAY of a day past the year 9999",
        [] { return "SELECT LAST_DAY(SYSDATE + 1e18) X FROM DUAL"s; }, "ORA-01841"),
    Fails(
        "TO_CHAR of a day 1e300 days ahead",
        [] { return "SELECT TO_CHAR(SYSDATE + 1e300, 'DD/MM/YYYY') X FROM DUAL"s; }, "ORA-01841"),
    Fails(
        "ADD_MONTHS of a million months",
        [] { return "SELECT ADD_MONTHS(SYSDATE, 1000000) X FROM DUAL"s; }, "ORA-01841"),
    Fails(
        "a day past the year 9999 printed", [] { return "SELECT SYSDATE - 1e18 X FROM DUAL"s; },
        "-4712 a 9999"),
    Fails(
        "REPLACE that multiplies a text",
        [] {
            return "SELECT REPLACE(RPAD('a', 4000, 'a'), 'a', RPAD('b', 4000, 'b')) X FROM DUAL";
        },
        "ORA-06502"),
};

INSTANTIATE_TEST_SUITE_P(BadInput, Robustness, ::testing::ValuesIn(kCases));

} // namespace
