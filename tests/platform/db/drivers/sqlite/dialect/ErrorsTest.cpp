// Text that is not a valid statement is refused with the database's wording and the statement.

#include "DialectFixture.h"

#include "platform/core/Exceptions.h"

namespace korvu::db::sqlite::testing {
namespace {

struct ErrorCase {
    const char* sql;
    const char* message; // the start of the message
};
// Lets GoogleTest name a failing case by its statement.
void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.sql;
}

class Unparseable : public DialectFixture, public ::testing::WithParamInterface<ErrorCase> {};

// Only the translation is asked for, so these errors must be found before any statement is
// prepared or run.
TEST_P(Unparseable, IsRefusedWithTheStatement) {
    try {
        Translate(GetParam().sql);
        FAIL() << GetParam().sql;
    } catch (const EDatabaseError& e) {
        // Just the start is compared, so a case may give the bare code, as with PLS-00103, or
        // include the position as well.
        EXPECT_EQ(e.Message().substr(0, std::string(GetParam().message).size()), GetParam().message)
            << e.Message();
        // The error must carry the text as it was written, not a normalized or translated form.
        EXPECT_EQ(e.Statement(), GetParam().sql);
    }
}

// Positions count from 1: in "select from dual" the word "from" starts at character 8. In "select
// 1 dual" the word dual is read as an alias, so what is missing is FROM. The wrong argument count
// of nvl and the impossible date in a literal are also refused at this stage, though the grammar
// alone would accept them.
INSTANTIATE_TEST_SUITE_P(
    Errors, Unparseable,
    ::testing::Values(
        ErrorCase{"", "ORA-00900: invalid SQL statement"},
        ErrorCase{"selec 1 from dual", "ORA-00900: invalid SQL statement"},
        ErrorCase{"select from dual", "ORA-00936: missing expression (at position 8, near "
                                      "\"from\")"},
        ErrorCase{"select 1 dual", "ORA-00923: FROM keyword not found where expected"},
        ErrorCase{"select 1 from", "ORA-00903: invalid table name (at the end of the statement)"},
        ErrorCase{"select (1 from dual", "ORA-00907: missing right parenthesis"},
        ErrorCase{"select 1 from dual d e", "ORA-00933: SQL command not properly ended"},
        ErrorCase{"select 1 from dual; select 2 from dual",
                  "ORA-00933: SQL command not properly ended"},
        ErrorCase{"select 'open from dual", "ORA-01756: quoted string not properly terminated"},
        ErrorCase{"select \"\" from dual", "ORA-01741: illegal zero-length identifier"},
        ErrorCase{"select nvl(1) from dual", "ORA-00909: invalid number of arguments"},
        ErrorCase{"select a from t where x not = 1", "ORA-00920: invalid relational operator"},
        ErrorCase{"insert into t (a, b) values (1)", "ORA-00947: not enough values"},
        ErrorCase{"update t x", "ORA-00971: missing SET keyword"},
        ErrorCase{"begin null end;", "PLS-00103"},
        ErrorCase{"begin select 1 from dual; end;", "PLS-00428"},
        ErrorCase{"select rownum from dual", "ORA-00904: \"ROWNUM\""},
        ErrorCase{"select date '2024-02-30' from dual", "ORA-01861"}));

} // namespace
} // namespace korvu::db::sqlite::testing
