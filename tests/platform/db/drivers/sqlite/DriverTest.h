#pragma once
// A "Data_Base" on a small schema in the system's naming (schema__table, DUAL, a sequence),
// with two package functions, for running the screens' dialect through the whole engine.

#include "platform/db/dataset/TQuery.h"
#include "tests/support/DatabaseFixture.h"

#include <memory>
#include <string>

namespace korvu::testing {

class DriverTest : public DatabaseTest {
protected:
    DriverTest();

    static std::unique_ptr<db::TQuery> Query(const std::string& sql);
    /// The rows of a query as "a|b;c|d" (each value as its field's AsString, NULL empty).
    static std::string Rows(db::TQuery& query);
};

} // namespace korvu::testing
