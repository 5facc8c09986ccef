#pragma once
// Test support for everything that runs on the engine: a database component on a fresh
// in-memory database for the life of a test (empty, or a copy of a registered database image
// such as the demo database), raw SQL for setting fixtures up, and the statement trace.

#include "platform/db/connection/TDatabase.h"
#include "platform/db/trace/SqlTrace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace korvu::testing {

struct TestDatabaseOptions {
    /// The name queries reach it by.
    std::string databaseName = "Data_Base";
    /// A registered image to copy (IMAGE NAME); empty: a new, empty database. The embedded
    /// server registers its demo database as server::kDemoImageName as the library loads.
    std::string imageName;
    /// The database user (USER in SQL).
    std::string userName = "KORVU_TESTE";

    /// A fresh copy of the demo database, seen as the demo's default user.
    static TestDatabaseOptions Demo();
};

/// A connected database component registered in the default session; closed and unregistered
/// when it goes.
class TestDatabase {
public:
    explicit TestDatabase(TestDatabaseOptions options = {});
    ~TestDatabase();

    db::TDatabase& Database() { return *database_; }
    /// The SQLite connection beneath, for fixtures.
    sqlite3* Native();
    /// Runs SQLite's own SQL (one or more statements) directly, outside the engine and the
    /// trace; fails the test with SQLite's message when it is refused.
    void Exec(const std::string& sqliteScript);
    /// The first column of the first row of a SQLite query, as text ("" for NULL or no row).
    std::string Scalar(const std::string& sqliteQuery);

private:
    std::unique_ptr<db::TDatabase> database_;
};

/// A test with a "Data_Base" on a fresh empty in-memory database and the in-memory trace on.
class DatabaseTest : public ::testing::Test {
protected:
    explicit DatabaseTest(TestDatabaseOptions options = {}) : database(std::move(options)) {}

    /// The statements the trace recorded since the test began (or the last ClearTrace),
    /// transaction steps left out.
    std::vector<std::string> TracedStatements() const;
    std::vector<db::TraceEntry> TraceEntries() const { return trace.Entries(); }
    void ClearTrace() { trace.Clear(); }

    TestDatabase database;
    db::ScopedMemoryTrace trace;
};

} // namespace korvu::testing
