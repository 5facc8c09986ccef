#pragma once
// The values the statement tests bind to the statements the screens send, as the screens bind
// them: the same for every engine, so both run a statement on the same demo rows.

#include "platform/db/dataset/TQuery.h"
#include "tests/support/DatabaseFixture.h"

#include <memory>
#include <string>
#include <string_view>

namespace korvu::testing {

/// Binds every parameter of `query` (whose text is `sql`) as the screens bind it; the year of
/// the demo's requisitions is `demoYear`. A parameter without a value fails the test.
void BindDemoValues(db::TQuery& query, std::string_view sql, double demoYear);

/// A fresh copy of the demo database on one engine as "Data_Base", with the session's company
/// set to 1 as the data module sets it when it connects.
struct DemoDatabase {
    explicit DemoDatabase(Engine engine);
    TestDatabase database;
    /// The year of the demo's requisitions (the server's year when the demo was built).
    double demoYear;
};

/// A query on "Data_Base" holding `sql`, its parameters bound with BindDemoValues.
std::unique_ptr<db::TQuery> DemoStatement(const std::string& sql, double demoYear);

} // namespace korvu::testing
