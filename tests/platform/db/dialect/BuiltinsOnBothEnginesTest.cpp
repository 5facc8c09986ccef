// Oracle's built-ins give Oracle's answer on both engines: one table of calls, each with the
// value Oracle gives (as the field shows it; NULL for no value) or the error it raises, edge
// values included (NULL and empty arguments, positions from the end and out of the text,
// month ends, leap days, huge lengths, overflow).

#include "platform/core/Exceptions.h"
#include "tests/support/DialectSchema.h"

#include <string>

namespace korvu::testing {
namespace {

struct BuiltinCase {
    const char* expression; // evaluated FROM DUAL
    const char* answer;     // the value as the field shows it, "NULL", or the error's first words
};

// Each test below runs once per engine, with GetParam() naming the engine. The static helpers need
// no fixture state, because DialectQuery takes nothing but the SQL.
class BuiltinsTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        KORVU_SKIP_WITHOUT_ENGINE(GetParam());
        database = NewDialectDatabase(GetParam());
    }

    // What the expression gives: its value, "NULL", or the error's message.
    static std::string Answer(const std::string& expression) {
        // Errors become text so that one table can hold values and failures alike. Only the
        // platform's Exception is caught; anything else leaves the helper and fails the whole
        // test.
        try {
            auto query = DialectQuery("SELECT " + expression + " FROM DUAL");
            query->Open();
            const db::TField& field = query->Fields(0);
            // Null is asked for first and spelled out, so that a missing value cannot pass for an
            // empty text. The string is copied before the query that owns the field is destroyed.
            return field.IsNull() ? "NULL" : field.AsString();
        } catch (const Exception& error) {
            return error.Message();
        }
    }

    static void ExpectAnswers(std::initializer_list<BuiltinCase> cases) {
        for (const BuiltinCase& c : cases) {
            const std::string answer = Answer(c.expression);
            // Errors are compared by their opening words and values in full. A row may therefore
            // give just a code, such as "ORA-30482", or part of one: "ORA-0189" accepts any code
            // from ORA-01890 to ORA-01899. EXPECT lets the loop go on after a mismatch.
            if (std::string(c.answer).starts_with("ORA-"))
                EXPECT_TRUE(answer.starts_with(c.answer)) << c.expression << " gave " << answer;
            else
                EXPECT_EQ(answer, c.answer) << c.expression;
        }
    }

    // The queries are not handed this object; the fixture holds it so that the database outlives
    // every query made in a test body.
    std::unique_ptr<TestDatabase> database;
};

// SUBSTR takes position 0 as 1 and counts negative positions from the end, so -3 in 'abcdef'
// starts at 'd'. Fractions are cut towards zero: 2.7 is 2 and -1.5 is -1. A start outside the text
// or a length below 1 gives NULL. Positions count characters, not bytes, as 'ação' shows. Huge
// values such as 1e10 and 1e300 must be limited before they reach an integer type.
TEST_P(BuiltinsTest, TextFunctions) {
    // INSTR with a negative start searches backwards: in 'banana' the first 'an' from the end is
    // at 4, the second at 2. LPAD and RPAD refuse more than 4000 characters, but a NULL text gives
    // NULL before the length matters. TRANSLATE drops characters without a partner: '-' becomes
    // '.', '/' vanishes, and 'a-b/c' gives 'a.bc'. The NVL(NULL, -1) row brings the bad occurrence
    // as a computed value instead of a literal.
    ExpectAnswers({
        {"SUBSTR('abcdef', 0, 2)", "ab"},
        {"SUBSTR('abcdef', -3)", "def"},
        {"SUBSTR('abcdef', -3, 1)", "d"},
        {"SUBSTR('abcdef', 2.7, 2)", "bc"},
        {"SUBSTR('ação', 2, 2)", "çã"},
        {"SUBSTR('abc', 5)", "NULL"},
        {"SUBSTR('abc', -5)", "NULL"},
        {"SUBSTR('abc', 2, 0)", "NULL"},
        {"SUBSTR('abc', 2, -1)", "NULL"},
        {"SUBSTR(NULL, 1)", "NULL"},
        {"SUBSTR('', 1)", "NULL"},
        {"SUBSTR('abc', NULL)", "NULL"},
        {"SUBSTR(12345, 2, 3)", "234"},
        {"SUBSTR('abc', 2, NULL)", "NULL"},
        {"SUBSTR('abcdef', 2, 1e10)", "bcdef"},
        {"SUBSTR('abcdef', 1e10)", "NULL"},
        {"SUBSTR('abcdef', -1e10, 2)", "NULL"},
        {"SUBSTR('abcdef', 99999999999)", "NULL"},
        {"SUBSTR('abc', 1, 1e300)", "abc"},
        {"SUBSTR('abc', 1.9)", "abc"},
        {"SUBSTR('abc', -1.5)", "c"},
        {"INSTR('banana', 'an')", "2"},
        {"INSTR('abc', 'z')", "0"},
        {"INSTR('ação', 'ã')", "3"},
        {"INSTR(NULL, 'a')", "NULL"},
        {"INSTR('banana', 'an', 1, 2)", "4"},
        {"INSTR('banana', 'an', -1)", "4"},
        {"INSTR('banana', 'an', -1, 2)", "2"},
        {"INSTR('banana', 'a', 3)", "4"},
        {"INSTR('banana', 'a', 0)", "0"},
        {"INSTR('banana', 'an', 1, 3)", "0"},
        {"INSTR('banana', 'an', 10)", "0"},
        {"INSTR('ação ação', 'ção', 4)", "7"},
        {"INSTR('banana', 'a', NULL)", "NULL"},
        {"INSTR('banana', 'a', 1, NULL)", "NULL"},
        {"INSTR('banana', 'a', 1, 0)", "ORA-01428: argument '0' is out of range"},
        {"INSTR('banana', 'a', 1, NVL(NULL, -1))", "ORA-01428: argument '-1' is out of range"},
        {"LENGTH('ação')", "4"},
        {"LENGTH('')", "NULL"},
        {"LENGTH(NULL)", "NULL"},
        {"LENGTH(1.5)", "3"},
        {"UPPER('abc')", "ABC"},
        {"LOWER('ABC')", "abc"},
        {"UPPER('')", "NULL"},
        {"UPPER('ção')", "ÇÃO"},
        {"LOWER('ÁGUA')", "água"},
        {"INITCAP('ação')", "Ação"},
        {"INITCAP('joão da silva-neto')", "João Da Silva-Neto"},
        {"TRIM('  x  ')", "x"},
        {"TRIM('   ')", "NULL"},
        {"LTRIM('xxabcx', 'x')", "abcx"},
        {"RTRIM('abc  ')", "abc"},
        {"TRIM(BOTH 'x' FROM 'xaxx')", "a"},
        {"TRIM(LEADING '0' FROM '0070')", "70"},
        {"REPLACE('a-b-c', '-')", "abc"},
        {"REPLACE('a-b', '-', 'ção')", "açãob"},
        {"REPLACE('abc', 'abc', '')", "NULL"},
        {"REPLACE('abc', '', 'x')", "abc"},
        {"REPLACE(NULL, 'a', 'b')", "NULL"},
        {"LPAD('7', 3, '0')", "007"},
        {"RPAD('ação', 6, '.')", "ação.."},
        {"LPAD('abcdef', 3)", "abc"},
        {"LPAD('x', 0)", "NULL"},
        {"RPAD('x', -1)", "NULL"},
        {"LPAD(NULL, 3, '0')", "NULL"},
        {"LPAD('x', 4001)", "ORA-06502: PL/SQL: numeric or value error"},
        {"RPAD('x', 1e300, 'y')", "ORA-06502: PL/SQL: numeric or value error"},
        {"LENGTH(LPAD('x', 4000, 'y'))", "4000"},
        {"LPAD(NULL, 1e300)", "NULL"},
        {"LPAD('x', 5, NULL)", "NULL"},
        {"TRANSLATE('abc', 'a', NULL)", "NULL"},
        {"TRANSLATE('a-b/c', '-/', '.')", "a.bc"},
        {"CHR(65)", "A"},
        {"CHR(NULL)", "NULL"},
        {"CHR(-1)", "ORA-01428: argument '-1' is out of range"},
        {"ASCII('A')", "65"},
        {"ASCII('ç')", "231"},
        {"ASCII('')", "NULL"},
        {"CONCAT('a', NULL)", "a"},
        {"CONCAT(NULL, NULL)", "NULL"},
        {"'a' || NULL || 'b'", "ab"},
    });
}

// NULL in any argument makes GREATEST and LEAST NULL, while COALESCE passes over it. DECODE is the
// exception among comparisons, since it matches NULL with NULL; without a match or a default it
// gives NULL.
TEST_P(BuiltinsTest, NullAndChoiceFunctions) {
    // Text is compared by character code here: 'a' is 97 and 'B' is 66, so GREATEST gives 'a',
    // where dictionary order would give 'B'.
    ExpectAnswers({
        {"NVL(NULL, 'x')", "x"},
        {"NVL('', 'x')", "x"},
        {"NVL2(NULL, 'a', 'b')", "b"},
        {"NVL2(1, 'a', 'b')", "a"},
        {"NVL(NULL, NULL)", "NULL"},
        {"COALESCE(NULL, NULL, 'c')", "c"},
        {"COALESCE(NULL, NULL)", "NULL"},
        {"NULLIF(1, 1)", "NULL"},
        {"NULLIF(1, 2)", "1"},
        {"GREATEST(1, 5, 3)", "5"},
        {"LEAST('b', 'a', 'c')", "a"},
        {"GREATEST(1, NULL)", "NULL"},
        {"LEAST(NULL, 2)", "NULL"},
        {"GREATEST('a', 'B')", "a"},
        {"DECODE(NULL, NULL, 'n', 'x')", "n"},
        {"DECODE(2, 1, 'um', 2, 'dois')", "dois"},
        {"DECODE(3, 1, 'um')", "NULL"},
        {"DECODE(3, 1, 'um', 'outro')", "outro"},
        {"DECODE('a', 'A', 1, 2)", "2"},
    });
}

// MOD keeps the sign of the dividend: -11 divided by 4 is cut to -2, which leaves -11 + 8 = -3. A
// divisor of 0 returns the dividend. ROUND takes halves away from zero, so -2.5 gives -3.
// ROUND(1.005, 2) must work on the decimal digits, because the nearest double lies just below
// 1.005 and would round to 1.
TEST_P(BuiltinsTest, NumberFunctions) {
    // Results must outgrow the integer types without wrapping: 100000 * 100000 passes 32 bits and
    // 9223372036854775807 + 1 passes 64. A literal too large for a double raises ORA-01426, while
    // one too small becomes 0. SUM over no rows is NULL, but COUNT(NULL) is 0. Error texts also
    // write the decimal comma, as in '-2,5'.
    ExpectAnswers({
        {"MOD(-11, 4)", "-3"},
        {"MOD(11, -4)", "3"},
        {"MOD(11, 0)", "11"},
        {"MOD(7.5, 2)", "1,5"},
        {"MOD(-7.5, 2)", "-1,5"},
        {"MOD(NULL, 2)", "NULL"},
        {"ABS(-2.5)", "2,5"},
        {"SIGN(-3)", "-1"},
        {"SIGN(0)", "0"},
        {"FLOOR(-2.5)", "-3"},
        {"CEIL(2.1)", "3"},
        {"POWER(2, 10)", "1024"},
        {"SQRT(16)", "4"},
        {"SQRT(-1)", "ORA-01428: argument '-1' is out of range"},
        {"SQRT(-2.5)", "ORA-01428: argument '-2,5' is out of range"},
        {"SQRT(NULL)", "NULL"},
        {"POWER(-8, 1 / 3)", "ORA-01428: argument '-8' is out of range"},
        {"POWER(0, -1)", "ORA-01428: argument '0' is out of range"},
        {"POWER(-2, 3)", "-8"},
        {"TRUNC(123.456, -1)", "120"},
        {"TRUNC(-2.7)", "-2"},
        {"ROUND(123.456, 1)", "123,5"},
        {"ROUND(2.5)", "3"},
        {"ROUND(-2.5)", "-3"},
        {"ROUND(-0.5)", "-1"},
        {"ROUND(1.005, 2)", "1,01"},
        {"7 / 2", "3,5"},
        {"0.1 + 0.2", "0,3"},
        {"ROUND(NULL, 1)", "NULL"},
        {"ROUND(1.5, NULL)", "NULL"},
        {"ROUND(1.25, 1e10)", "1,25"},
        {"TRUNC(123.4, -1e10)", "0"},
        {"ROUND(-123.456, -2)", "-100"},
        {"TO_NUMBER('12,5') * 2", "25"},
        {"TO_NUMBER('-7')", "-7"},
        {"TO_NUMBER(NULL)", "NULL"},
        {"1 / 0", "ORA-01476: divisor is equal to zero"},
        {"TO_NUMBER('abc')", "ORA-01722: invalid number"},
        {"1e999999", "ORA-01426: numeric overflow"},
        {"1e309", "ORA-01426: numeric overflow"},
        {"1e300 * 0", "0"},
        {"1e-999999", "0"},
        // Beyond 15 digits a number reaches the field as a float on both engines.
        {"9223372036854775807 + 1", "9,22337203685478E+18"},
        {"100000 * 100000", "10000000000"},
        {"2147483647 + 1 - 1", "2147483647"},
        {"(SELECT SUM(x) FROM (SELECT 9223372036854775807 x FROM DUAL UNION ALL "
         "SELECT 9223372036854775807 FROM DUAL))",
         "1,84467440737096E+19"},
        {"(SELECT SUM(x) FROM (SELECT 1 x FROM DUAL WHERE 1 = 0))", "NULL"},
        {"(SELECT SUM(x) FROM (SELECT 0.1 x FROM DUAL UNION ALL SELECT 0.2 FROM DUAL))", "0,3"},
        {"SUM(DISTINCT 1)", "1"},
        {"MAX(DISTINCT 3)", "3"},
        {"COUNT(*)", "1"},
        {"COUNT(NULL)", "0"},
        {"(SELECT AVG(x) FROM (SELECT 1 x FROM DUAL UNION ALL SELECT 2 FROM DUAL))", "1,5"},
        {"NVL(DISTINCT 1, 2)", "ORA-30482"},
        {"ABS(1, 2)", "ORA-00909"},
        {"CAST('12' AS NUMBER)", "12"},
        {"CAST(5 AS VARCHAR2(10)) || 'x'", "5x"},
        {"CAST('abc' AS NUMBER)", "ORA-01722: invalid number"},
        {"CAST(DATE '2024-02-05' AS VARCHAR2(10))", "05/02/2024"},
    });
}

// The result keeps the mask's width plus one place for the sign: '999G990D00' has 10 places, so
// 1234.5 takes 11 characters with three leading blanks. FM removes that padding. G and D give the
// Brazilian separators, while a literal "," or "." stays as written.
TEST_P(BuiltinsTest, TextOfNumbers) {
    // A number too wide for its mask fills the whole width with "#": three digits and the sign
    // make four. Without a mask, 0.25 has no leading zero.
    ExpectAnswers({
        {"TO_CHAR(1234.5, '999G990D00')", "   1.234,50"},
        {"TO_CHAR(0.5, '999G990D00')", "       0,50"},
        {"TO_CHAR(-1234.567, '9,999.99')", "-1,234.57"},
        {"TO_CHAR(0.5, 'FM990D00')", "0,50"},
        {"TO_CHAR(1.5, 'FM990D99')", "1,5"},
        {"TO_CHAR(12345, '999')", "####"},
        {"TO_CHAR(NULL, '999')", "NULL"},
        {"TO_NUMBER('1.234,50', '9G999D99')", "1234,5"},
        {"TO_CHAR(5, '09')", " 05"},
        {"TO_CHAR(-1, '09')", "-01"},
        {"TO_CHAR(5, 'S09')", "+05"},
        {"TO_CHAR(-7, '99MI')", " 7-"},
        {"TO_CHAR(2.5)", "2,5"},
        {"TO_CHAR(0.25)", ",25"},
        {"TO_CHAR(NULL)", "NULL"},
    });
}

// ADD_MONTHS moves a month's last day to the last day of the target month, so 28/02/2023 plus 1 is
// 31/03/2023; elsewhere the day is kept. Fractions of a month are dropped and the time of day
// stays. ROUND goes up from day 16 for a month, from 1 July for a year, and from day 16 of the
// middle month for a quarter. 'IW' weeks start on Monday, and Thursday noon already rounds to the
// next one.
TEST_P(BuiltinsTest, DateFunctions) {
    // MONTHS_BETWEEN is whole when the days agree or both dates end their month; otherwise the
    // remaining days count as 31sts: 30 March against 29 February is 1 + 1/31 = 1,032258. NEXT_DAY
    // is strictly later, so a Friday asked for Friday moves seven days. It takes Portuguese and
    // English names, short forms and outer blanks. SSSSS counts seconds since midnight: 14 * 3600
    // + 7 * 60 + 9 = 50829.
    ExpectAnswers({
        {"ADD_MONTHS(DATE '2024-01-31', 1)", "29/02/2024"},
        {"ADD_MONTHS(DATE '2024-02-29', -12)", "28/02/2023"},
        {"ADD_MONTHS(DATE '2023-02-28', 1)", "31/03/2023"},
        {"ADD_MONTHS(DATE '2024-01-15', 1.9)", "15/02/2024"},
        {"ADD_MONTHS(DATE '2024-01-31', -1)", "31/12/2023"},
        {"TO_CHAR(ADD_MONTHS(TO_DATE('31/01/2024 10:30', 'DD/MM/YYYY HH24:MI'), 1), "
         "'DD/MM/YYYY HH24:MI')",
         "29/02/2024 10:30"},
        {"ADD_MONTHS(NULL, 1)", "NULL"},
        {"LAST_DAY(DATE '2024-02-10')", "29/02/2024"},
        {"LAST_DAY(DATE '2023-02-10')", "28/02/2023"},
        {"LAST_DAY(NULL)", "NULL"},
        {"TO_CHAR(LAST_DAY(TO_DATE('15/02/2024 10:30', 'DD/MM/YYYY HH24:MI')), "
         "'DD/MM/YYYY HH24:MI')",
         "29/02/2024 10:30"},
        {"TRUNC(DATE '2024-05-22') - DATE '2024-05-20'", "2"},
        {"EXTRACT(DAY FROM DATE '2024-02-29')", "29"},
        {"EXTRACT(YEAR FROM DATE '2024-02-05')", "2024"},
        {"EXTRACT(MONTH FROM DATE '2024-02-05')", "2"},
        {"TO_CHAR(DATE '2024-02-29', 'DD/MM/YYYY')", "29/02/2024"},
        {"TO_CHAR(TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'HH24:MI:SS')",
         "14:07:09"},
        {"TO_CHAR(TRUNC(TO_DATE('20/05/2024 18:00', 'DD/MM/YYYY HH24:MI'), 'Q'), 'DD/MM/YYYY')",
         "01/04/2024"},
        {"TO_CHAR(TRUNC(DATE '2024-05-20', 'MM'), 'DD/MM/YYYY')", "01/05/2024"},
        {"TO_CHAR(TRUNC(DATE '2024-05-20', 'YYYY'), 'DD/MM/YYYY')", "01/01/2024"},
        {"TO_CHAR(ROUND(TO_DATE('20/05/2024 18:00', 'DD/MM/YYYY HH24:MI')), 'DD/MM/YYYY')",
         "21/05/2024"},
        {"TO_CHAR(ROUND(DATE '2024-05-16', 'MM'), 'DD/MM/YYYY')", "01/06/2024"},
        {"TO_CHAR(ROUND(DATE '2024-05-15', 'MM'), 'DD/MM/YYYY')", "01/05/2024"},
        {"TO_CHAR(ROUND(DATE '2024-07-01', 'YYYY'), 'DD/MM/YYYY')", "01/01/2025"},
        {"TO_CHAR(ROUND(DATE '2024-06-30', 'YYYY'), 'DD/MM/YYYY')", "01/01/2024"},
        {"TO_CHAR(ROUND(DATE '2024-05-16', 'Q'), 'DD/MM/YYYY')", "01/07/2024"},
        {"TO_CHAR(ROUND(DATE '2024-05-15', 'Q'), 'DD/MM/YYYY')", "01/04/2024"},
        {"TO_CHAR(ROUND(TO_DATE('20/05/2024 10:30', 'DD/MM/YYYY HH24:MI'), 'HH'), "
         "'DD/MM/YYYY HH24:MI')",
         "20/05/2024 11:00"},
        {"TO_CHAR(ROUND(TO_DATE('20/05/2024 10:29:30', 'DD/MM/YYYY HH24:MI:SS'), 'MI'), "
         "'DD/MM/YYYY HH24:MI')",
         "20/05/2024 10:30"},
        {"TO_CHAR(TRUNC(DATE '2024-05-22', 'IW'), 'DD/MM/YYYY')", "20/05/2024"},
        {"TO_CHAR(ROUND(TO_DATE('23/05/2024 12:00', 'DD/MM/YYYY HH24:MI'), 'IW'), 'DD/MM/YYYY')",
         "27/05/2024"},
        {"TO_CHAR(TRUNC(DATE '2024-05-22', 'RRRR'), 'DD/MM/YYYY')", "01/01/2024"},
        {"TRUNC(DATE '2024-05-22', 'XX')", "ORA-0189"},
        {"TO_CHAR(TO_DATE('29/02/2024', 'DD/MM/YYYY'), 'YYYY-MM-DD')", "2024-02-29"},
        {"TO_CHAR(DATE '2024-02-05', 'FMDay, DD MON')", "Segunda-feira, 5 FEV"},
        {"TO_CHAR(DATE '2024-02-05', 'DD \"de\" Month YYYY')", "05 de Fevereiro 2024"},
        {"TO_CHAR(DATE '2024-02-05', 'day dy mon month')", "segunda-feira seg fev fevereiro"},
        {"TO_CHAR(TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS'), "
         "'DD/MM/YY HH24:MI:SS HH AM a.m. SSSSS')",
         "05/03/24 14:07:09 02 PM p.m. 50829"},
        {"TO_CHAR(DATE '2024-02-05', 'D DDD Q W WW IW J RM Y YYY SYYYY RRRR RR FX')",
         "2 036 1 1 06 06 2460346 II   4 024  2024 2024 24 "},
        {"TO_CHAR(DATE '2024-12-30', 'FMDD/MM/YYYY IW Rm')", "30/12/2024 1 Xii"},
        {"TO_CHAR(TO_DATE('05/02/2024 00:05', 'DD/MM/YYYY HH24:MI'), 'HH12:MI AM')", "12:05 AM"},
        {"TO_CHAR(NULL, 'DD/MM/YYYY')", "NULL"},
        {"TO_CHAR(DATE '2024-02-05', '')", "NULL"},
        {"TO_CHAR(DATE '2024-02-05', 'DD/ZZ')", "ORA-01821: date format not recognized"},
        {"NEXT_DAY(DATE '2024-02-05', 'sexta-feira')", "09/02/2024"},
        {"NEXT_DAY(DATE '2024-02-09', 'SEXTA-FEIRA')", "16/02/2024"},
        {"NEXT_DAY(DATE '2024-02-05', 'FRIDAY')", "09/02/2024"},
        {"NEXT_DAY(DATE '2024-02-05', ' sex ')", "09/02/2024"},
        {"NEXT_DAY(DATE '2024-02-24', 'sábado')", "02/03/2024"},
        {"NEXT_DAY(DATE '2024-02-05', LOWER('SEXTA-FEIRA'))", "09/02/2024"},
        {"NEXT_DAY(DATE '2024-02-05', NVL(NULL, 'Sábado'))", "10/02/2024"},
        {"TO_CHAR(NEXT_DAY(TO_DATE('05/02/2024 10:30', 'DD/MM/YYYY HH24:MI'), 'dom'), "
         "'DD/MM/YYYY HH24:MI')",
         "11/02/2024 10:30"},
        {"NEXT_DAY(DATE '2024-02-05', 'xyz')", "ORA-01846: not a valid day of the week"},
        {"NEXT_DAY(DATE '2024-02-05', NVL(NULL, 'xyz'))", "ORA-01846: not a valid day of the week"},
        {"NEXT_DAY(DATE '2024-02-05', NVL(NULL, NULL))", "NULL"},
        {"NEXT_DAY(NULL, 'sexta-feira')", "NULL"},
        {"NEXT_DAY(DATE '2024-02-05', NULL)", "NULL"},
        {"NEXT_DAY(DATE '2024-02-05', '')", "NULL"},
        {"MONTHS_BETWEEN(DATE '2024-03-15', DATE '2024-02-15')", "1"},
        {"MONTHS_BETWEEN(DATE '2024-02-15', DATE '2024-03-15')", "-1"},
        {"MONTHS_BETWEEN(DATE '2024-03-31', DATE '2024-02-29')", "1"},
        {"MONTHS_BETWEEN(DATE '2025-02-28', DATE '2024-02-29')", "12"},
        {"ROUND(MONTHS_BETWEEN(DATE '2024-03-30', DATE '2024-02-29'), 6)", "1,032258"},
        {"ROUND(MONTHS_BETWEEN(DATE '2024-01-01', DATE '2023-12-31'), 6)", "0,032258"},
        {"ROUND(MONTHS_BETWEEN(TO_DATE('16/03/2024 12:00', 'DD/MM/YYYY HH24:MI'), "
         "DATE '2024-02-15'), 6)",
         "1,048387"},
        {"MONTHS_BETWEEN(NULL, DATE '2024-02-15')", "NULL"},
    });
}

// gtest runs a TEST_P only through an instantiation, so this line gives the tests above one run
// for each engine in AllEngines(). The empty prefix adds nothing to their names.
INSTANTIATE_TEST_SUITE_P(, BuiltinsTest, AllEngines(), EngineTestName);

} // namespace
} // namespace korvu::testing
