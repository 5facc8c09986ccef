#pragma once
// A "Data_Base" on the embedded engine with the small schema of the dialect tests
// (tests/support/DialectSchema.h), for what only the embedded driver does.

#include "tests/support/DialectSchema.h"

#include <memory>
#include <string>

namespace korvu::testing {

class DriverTest : public DatabaseTest {
protected:
    DriverTest();

    static std::unique_ptr<db::TQuery> Query(const std::string& sql) { return DialectQuery(sql); }
    static std::string Rows(db::TQuery& query) { return RowsText(query); }
};

} // namespace korvu::testing
