/*
 * Gives each driver test the dialect schema, then calls ClearTrace.
 */
#include "DriverTest.h"

namespace korvu::testing {

DriverTest::DriverTest() {
    CreateDialectSchema(database);
    ClearTrace();
}

} // namespace korvu::testing
