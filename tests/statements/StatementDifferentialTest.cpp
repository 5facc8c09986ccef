// Every statement the library sends gives on PostgreSQL what it gives on the embedded engine:
// the same column names and the same rows (numbers and dates compared as values), from the same
// demo data bound with the same values; a statement that changes data changes as many rows.
// A difference fails with both results printed.

#include "platform/core/Exceptions.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/statements/DemoBindings.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ResultRows.h"
#include "tests/support/StatementCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

namespace korvu::testing {
namespace {

/// Dates read from the clock (SYSDATE) are taken a moment apart on the two engines.
constexpr double kClockSeconds = 5;

/// What a statement gave: its columns and rows, or the rows it changed, or its failure.
struct Outcome {
    ResultRows result;
    std::int64_t changed = -1;
    std::string error;

    bool operator==(const Outcome& other) const {
        return changed == other.changed && error.empty() == other.error.empty() &&
               SameRows(result, other.result, kClockSeconds);
    }
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    if (!outcome.error.empty())
        return out << "failed: " << outcome.error << '\n';
    if (outcome.changed >= 0)
        return out << outcome.changed << " row(s) changed\n";
    return out << outcome.result;
}

Outcome RunOn(Engine engine, const CatalogStatement& statement) {
    Outcome outcome;
    try {
        DemoDatabase demo(engine);
        const auto query = DemoStatement(statement.sql, demo.demoYear);
        if (!demo.database.Database().Connection().ReturnsRows(statement.sql)) {
            query->ExecSQL();
            outcome.changed = query->RowsAffected();
            return outcome;
        }
        query->Open();
        outcome.result = ReadRows(*query);
    } catch (const Exception& error) {
        outcome.error = error.Message();
    }
    return outcome;
}

class StatementDifferentialTest : public ui::testing::UiTest {};

TEST_F(StatementDifferentialTest, EveryStatementGivesOnPostgresWhatItGivesOnTheEmbeddedEngine) {
    KORVU_SKIP_WITHOUT_ENGINE(Engine::Postgres);
    std::vector<CatalogStatement> catalog;
    {
        TestDatabase database(TestDatabaseOptions::Demo());
        catalog = StatementCatalog();
    }
    ASSERT_FALSE(catalog.empty());
    for (const CatalogStatement& statement : catalog) {
        const Outcome embedded = RunOn(Engine::Sqlite, statement);
        const Outcome postgres = RunOn(Engine::Postgres, statement);
        EXPECT_TRUE(embedded.error.empty()) << statement.origin << ": " << embedded.error;
        EXPECT_EQ(embedded, postgres) << statement.origin << ":\n"
                                      << statement.sql << "\n--- embedded:\n"
                                      << embedded << "--- PostgreSQL:\n"
                                      << postgres;
    }
}

} // namespace
} // namespace korvu::testing
