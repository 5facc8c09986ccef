// The Oracle built-ins on their own: masks, positions, the empty text as NULL.

#include "DialectFixture.h"

namespace korvu::db::sqlite::testing {
namespace {

struct FunctionCase {
    const char* expression; // evaluated FROM DUAL
    const char* result;
};
// Lets GoogleTest name a failing case by its expression.
void PrintTo(const FunctionCase& c, std::ostream* out) {
    *out << c.expression;
}

class Functions : public DialectFixture, public ::testing::WithParamInterface<FunctionCase> {};

// Results are compared as the text Run renders, so leading blanks count and a null reads "NULL".
TEST_P(Functions, FollowTheDatabase) {
    const Rows rows = Run(std::string("select ") + GetParam().expression + " from dual");
    // Stops the test here, since the next line reads the first row without checking.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], GetParam().result) << GetParam().expression;
}

INSTANTIATE_TEST_SUITE_P(
    NumberMasks, Functions,
    ::testing::Values(
        FunctionCase{"to_char(1, '09')", " 01"}, FunctionCase{"to_char(-1, '09')", "-01"},
        FunctionCase{"to_char(5, '999')", "   5"}, FunctionCase{"to_char(0, '999')", "   0"},
        FunctionCase{"to_char(1234.5, '999G990D00')", "   1.234,50"},
        FunctionCase{"to_char(0.5, '999G990D00')", "       0,50"},
        FunctionCase{"to_char(-1234.567, '9,999.99')", "-1,234.57"},
        FunctionCase{"to_char(1.5, 'FM990D99')", "1,5"},
        FunctionCase{"to_char(-0.5, 'FM990D00')", "-0,50"},
        FunctionCase{"to_char(12345, '999')", "####"}, FunctionCase{"to_char(7, 'S09')", "+07"},
        FunctionCase{"to_char(-7, '99MI')", " 7-"}, FunctionCase{"to_char(-7, '99PR')", " <7>"},
        FunctionCase{"to_char(3, '$990')", "   $3"}, FunctionCase{"to_char(2.5)", "2,5"},
        FunctionCase{"to_char(0.25)", ",25"}, FunctionCase{"to_char(0.1 + 0.2)", ",3"},
        FunctionCase{"to_number('12,5') * 2", "25"}, FunctionCase{"to_number('12.5')", "12.5"},
        FunctionCase{"to_number('1.234,50', '9G999D99')", "1234.5"},
        FunctionCase{"to_number('-7')", "-7"}));

// RR picks the century: 24 is 2024 and 99 is 1999. Month pads the name to nine letters, hence the
// five blanks after "Março", the last being the mask's own. add_months keeps to month ends: 31/01
// plus one month is 29/02/2024, and 28/02/2023, a last day, goes to 31/03. months_between treats
// two last days as whole months apart, here 1. 5 February 2024 is a Monday: D is 2, DDD is 31 + 5
// = 036, and the next sexta-feira is the 9th.
INSTANTIATE_TEST_SUITE_P(
    DateMasks, Functions,
    ::testing::Values(
        FunctionCase{"to_char(to_date('01/02/2024', 'DD-MM-YYYY'), 'YYYY-MM-DD')", "2024-02-01"},
        FunctionCase{"to_char(to_date('1/2/24', 'DD/MM/RR'), 'DD/MM/YYYY')", "01/02/2024"},
        FunctionCase{"to_char(to_date('31/12/99', 'DD/MM/RR'), 'DD/MM/YYYY')", "31/12/1999"},
        FunctionCase{"to_char(to_date('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS'), "
                     "'DD/MM/YY HH24:MI:SS HH AM')",
                     "05/03/24 14:07:09 02 PM"},
        FunctionCase{"to_char(to_date('05-MAR-2024', 'DD-MON-YYYY'), 'DD \"de\" Month YYYY')",
                     "05 de Março     2024"},
        FunctionCase{"to_char(to_date('05/02/2024', 'DD/MM/YYYY'), 'FMDay, DD MON')",
                     "Segunda-feira, 5 FEV"},
        FunctionCase{"to_char(to_date('05/02/2024', 'DD/MM/YYYY'), 'D DDD Q WW J')",
                     "2 036 1 06 2460346"},
        FunctionCase{"to_char(to_date('05/02/2024'), 'DD/MM/YYYY')", "05/02/2024"},
        FunctionCase{"to_char(to_date('05/02/2024 10:30'), 'HH24:MI')", "10:30"},
        FunctionCase{"to_char(to_date('05/02/2024', 'DD/MM/YYYY'))", "05/02/2024"},
        FunctionCase{"to_char(add_months(to_date('31/01/2024', 'DD/MM/YYYY'), 1), "
                     "'DD/MM/YYYY')",
                     "29/02/2024"},
        FunctionCase{"to_char(add_months(to_date('29/02/2024', 'DD/MM/YYYY'), -12), "
                     "'DD/MM/YYYY')",
                     "28/02/2023"},
        FunctionCase{"to_char(add_months(to_date('28/02/2023', 'DD/MM/YYYY'), 1), "
                     "'DD/MM/YYYY')",
                     "31/03/2023"},
        FunctionCase{"to_char(last_day(to_date('10/02/2023', 'DD/MM/YYYY')), 'DD/MM/YYYY')",
                     "28/02/2023"},
        FunctionCase{"to_char(trunc(to_date('20/05/2024 18:00', 'DD/MM/YYYY HH24:MI'), 'Q'), "
                     "'DD/MM/YYYY')",
                     "01/04/2024"},
        FunctionCase{"to_char(round(to_date('16/05/2024', 'DD/MM/YYYY'), 'MM'), 'DD/MM/YYYY')",
                     "01/06/2024"},
        FunctionCase{"to_char(round(to_date('20/05/2024 18:00', 'DD/MM/YYYY HH24:MI')), "
                     "'DD/MM/YYYY')",
                     "21/05/2024"},
        FunctionCase{"months_between(to_date('31/03/2024', 'DD/MM/YYYY'), "
                     "to_date('29/02/2024', 'DD/MM/YYYY'))",
                     "1"},
        FunctionCase{"to_char(next_day(to_date('05/02/2024', 'DD/MM/YYYY'), 'sexta-feira'), "
                     "'DD/MM')",
                     "09/02"},
        FunctionCase{"extract(year from to_date('05/02/2024', 'DD/MM/YYYY'))", "2024"},
        FunctionCase{"to_char(date '2024-02-05', 'DD/MM/YYYY')", "05/02/2024"}));

// Positions count characters, not bytes, so accented letters take one place. Position 0 counts as
// 1, and a negative one counts from the end. instr with -1 searches backwards but still reports
// from the front: 4 in 'banana'. An empty result is NULL, as in substr past the end or replace
// that removes the whole text. translate deletes characters without a counterpart, here the "/".
// chr and ascii use single-byte codes, so 231 is "ç". A null makes greatest NULL, but concat
// ignores it.
INSTANTIATE_TEST_SUITE_P(
    Text, Functions,
    ::testing::Values(
        FunctionCase{"substr('abcdef', 0, 2)", "ab"}, FunctionCase{"substr('abcdef', -3)", "def"},
        FunctionCase{"substr('abcdef', -3, 1)", "d"}, FunctionCase{"substr('ação', 2, 2)", "çã"},
        FunctionCase{"substr('abc', 5)", "NULL"}, FunctionCase{"substr('abc', 2, 0)", "NULL"},
        FunctionCase{"substr(12345, 2, 3)", "234"},
        FunctionCase{"instr('banana', 'an', 1, 2)", "4"},
        FunctionCase{"instr('banana', 'an', -1)", "4"}, FunctionCase{"instr('ação', 'ã')", "3"},
        FunctionCase{"instr('abc', 'z')", "0"}, FunctionCase{"length('ação')", "4"},
        FunctionCase{"length('')", "NULL"}, FunctionCase{"length(1.5)", "3"},
        FunctionCase{"upper('ção')", "ÇÃO"}, FunctionCase{"lower('ÁGUA Ç')", "água ç"},
        FunctionCase{"initcap('jOÃO da silva-neto')", "João Da Silva-Neto"},
        FunctionCase{"trim('  x  ')", "x"}, FunctionCase{"trim('   ')", "NULL"},
        FunctionCase{"ltrim('xxabcx', 'x')", "abcx"}, FunctionCase{"rtrim('abc  ')", "abc"},
        FunctionCase{"trim(both 'x' from 'xaxx')", "a"},
        FunctionCase{"trim(leading '0' from '0070')", "70"},
        FunctionCase{"trim(trailing from 'a  ')", "a"},
        FunctionCase{"replace('a-b-c', '-')", "abc"},
        FunctionCase{"replace('a-b', '-', 'ção')", "açãob"},
        FunctionCase{"replace('abc', 'abc', '')", "NULL"},
        FunctionCase{"replace('abc', '', 'x')", "abc"}, FunctionCase{"lpad('7', 3, '0')", "007"},
        FunctionCase{"rpad('ação', 6, '.')", "ação.."}, FunctionCase{"lpad('abcdef', 3)", "abc"},
        FunctionCase{"translate('a-b/c', '-/', '.')", "a.bc"},
        FunctionCase{"chr(65) || chr(231)", "Aç"}, FunctionCase{"ascii('ç')", "231"},
        FunctionCase{"concat('a', null)", "a"}, FunctionCase{"greatest(1, 5, 3)", "5"},
        FunctionCase{"least('b', 'a', 'c')", "a"}, FunctionCase{"greatest(1, null)", "NULL"},
        FunctionCase{"nvl2(null, 'a', 'b')", "b"}, FunctionCase{"coalesce(null, null, 'c')", "c"},
        FunctionCase{"nullif(1, 1)", "NULL"}));

// mod takes the sign of the dividend, so -11 is 4 * -2 - 3 and gives -3, and a zero divisor
// returns the dividend instead of failing. trunc with -1 cuts at the tens, 123.456 to 120. The
// last operators check that grouping survives translation: 10 - 2 - 3 must be 5 and not 11, and
// -(-5) written without its parentheses would begin an SQL comment.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Functions,
    ::testing::Values(FunctionCase{"mod(-11, 4)", "-3"}, FunctionCase{"mod(11, 0)", "11"},
                      FunctionCase{"mod(7.5, 2)", "1.5"}, FunctionCase{"abs(-2.5)", "2.5"},
                      FunctionCase{"sign(-3)", "-1"}, FunctionCase{"floor(-2.5)", "-3"},
                      FunctionCase{"ceil(2.1)", "3"}, FunctionCase{"power(2, 10)", "1024"},
                      FunctionCase{"sqrt(16)", "4"}, FunctionCase{"trunc(123.456, -1)", "120"},
                      FunctionCase{"round(123.456, 1)", "123.5"}, FunctionCase{"-(-5) + 1", "6"},
                      FunctionCase{"10 - 2 - 3", "5"}, FunctionCase{"2 * (3 + 4)", "14"},
                      FunctionCase{"cast('12' as number)", "12"},
                      FunctionCase{"cast(5 as varchar2(10)) || 'x'", "5x"}));

// The messages are compared whole. Run adds the statement to a failure while preparing, so such an
// error would not match: these must come through without that addition.
TEST_F(DialectFixture, FunctionErrorsUseTheDatabaseWording) {
    struct Bad {
        const char* expression;
        const char* message;
    };
    // Each date case breaks in a different way: day 31 in February, month 13, a time left over
    // after the mask is used up, letters where digits belong. In the like case the escape
    // character stands last, with nothing after it to escape.
    const Bad cases[] = {
        {"to_number('abc')", "ORA-01722: invalid number"},
        {"to_date('31/02/2024', 'DD/MM/YYYY')", "ORA-01839: date not valid for month specified"},
        {"to_date('01/13/2024', 'DD/MM/YYYY')", "ORA-01843: not a valid month"},
        {"to_date('01/01/2024 10:00', 'DD/MM/YYYY')",
         "ORA-01830: date format picture ends before converting entire input string"},
        {"to_date('xx/01/2024', 'DD/MM/YYYY')", "ORA-01858: a non-numeric character was found "
                                                "where a numeric was expected"},
        {"to_char(sysdate, 'DD/QQQ/ZZ')", "ORA-01821: date format not recognized"},
        {"'a' like 'a!' escape '!'",
         "ORA-01424: missing or illegal character following the escape character"},
        {"sqrt(-1)", "ORA-01428: argument '-1' is out of range"},
        {"mod(1, 'x')", "ORA-01722: invalid number"},
    };
    for (const Bad& bad : cases) {
        try {
            Run(std::string("select ") + bad.expression + " from dual");
            // An expression that raised no error is recorded, and the remaining cases still run.
            ADD_FAILURE() << bad.expression;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), bad.message) << bad.expression;
        }
    }
}

} // namespace
} // namespace korvu::db::sqlite::testing
