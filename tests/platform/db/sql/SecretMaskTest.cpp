#include "platform/db/sql/SecretMask.h"

#include <gtest/gtest.h>

using korvu::db::MaskStatementSecrets;

TEST(SecretMask, HidesThePasswordAfterIdentifiedBy) {
    struct Case {
        const char* sql;
        const char* masked;
    };
    const Case cases[] = {
        {"SET ROLE KORVU_USER IDENTIFIED BY ABC123XYZ",
         "SET ROLE KORVU_USER IDENTIFIED BY ********"},
        {"set role r identified  by \"Pa ss\" -- c", "set role r identified  by ******** -- c"},
        {"alter user u identified by /* x */ s3cret",
         "alter user u identified by /* x */ ********"},
        {"select 'IDENTIFIED BY x' from dual", "select 'IDENTIFIED BY x' from dual"},
        {"select identified, by, x from t", "select identified, by, x from t"},
        {"SET ROLE R IDENTIFIED BY 'open", "SET ROLE R IDENTIFIED BY ********"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskStatementSecrets(c.sql), c.masked) << c.sql;
}
