// Every statement the library sends gives on PostgreSQL what it gives on the embedded engine:
// the same column names and the same rows (numbers and dates compared as values), from the same
// demo data bound with the same values; a statement that changes data changes as many rows.
// A difference fails with both results printed.

#include "platform/core/Exceptions.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/statements/DemoBindings.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/StatementCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace korvu::testing {
namespace {

/// One value as the comparison sees it: its text (numbers to 12 significant digits, dates to the
/// second) and, for a date, its moment in seconds.
struct Cell {
    std::string text;
    std::optional<double> seconds;
};
using Row = std::vector<Cell>;

/// Dates read from the clock (SYSDATE) are taken a moment apart on the two engines.
constexpr double kClockSeconds = 5;

bool Same(const Row& a, const Row& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool close = a[i].seconds && b[i].seconds &&
                           std::fabs(*a[i].seconds - *b[i].seconds) <= kClockSeconds;
        if (!close && a[i].text != b[i].text)
            return false;
    }
    return true;
}

/// What a statement gave: its columns and rows, or the rows it changed, or its failure.
struct Outcome {
    std::vector<std::string> columns;
    std::vector<Row> rows; // sorted: the engines may return equal keys in any order
    std::int64_t changed = -1;
    std::string error;

    bool operator==(const Outcome& other) const {
        if (columns != other.columns || changed != other.changed ||
            error.empty() != other.error.empty() || rows.size() != other.rows.size())
            return false;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!Same(rows[i], other.rows[i]))
                return false;
        return true;
    }
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    if (!outcome.error.empty())
        return out << "failed: " << outcome.error << '\n';
    if (outcome.changed >= 0)
        return out << outcome.changed << " row(s) changed\n";
    for (std::size_t i = 0; i < outcome.columns.size(); ++i)
        out << (i > 0 ? " | " : "") << outcome.columns[i];
    out << '\n';
    for (const Row& row : outcome.rows) {
        for (std::size_t i = 0; i < row.size(); ++i)
            out << (i > 0 ? " | " : "") << row[i].text;
        out << '\n';
    }
    return out;
}

Cell Normalized(const Variant& value) {
    char buffer[64];
    switch (value.Type()) {
    case VarType::Unassigned:
    case VarType::Null:
        return {"NULL", {}};
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Float:
        std::snprintf(buffer, sizeof buffer, "%.12g", value.AsFloat());
        return {buffer, {}};
    case VarType::DateTime: {
        const double seconds = std::round(value.AsDateTime() * 86400.0);
        return {FormatDateTime("yyyy-mm-dd hh:nn:ss", seconds / 86400.0), seconds};
    }
    case VarType::Bytes: {
        std::string hex = "0x";
        for (const unsigned char byte : value.AsBytes()) {
            std::snprintf(buffer, sizeof buffer, "%02x", byte);
            hex += buffer;
        }
        return {hex, {}};
    }
    case VarType::String:
        break;
    }
    return {"'" + value.AsString() + "'", {}};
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
        for (int i = 0; i < query->FieldCount(); ++i)
            outcome.columns.push_back(query->Fields(i).FieldName());
        for (query->First(); !query->Eof(); query->Next()) {
            Row row;
            for (int i = 0; i < query->FieldCount(); ++i)
                row.push_back(Normalized(query->Fields(i).Value()));
            outcome.rows.push_back(std::move(row));
        }
        std::sort(outcome.rows.begin(), outcome.rows.end(), [](const Row& a, const Row& b) {
            for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
                if (a[i].text != b[i].text)
                    return a[i].text < b[i].text;
            return a.size() < b.size();
        });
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
