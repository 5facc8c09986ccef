#pragma once
// Test support for everything that runs on the engine: a database component on a fresh
// database for the life of a test (empty, or a copy of the demo database), on either engine:
// the embedded one (in memory) or the test PostgreSQL server (a database of its own); SQL for
// setting fixtures up, and the statement trace.
//
// A test that can run on both engines is a parameterised test over Engine:
//   class ListaTest : public ::testing::TestWithParam<Engine> { ... SkipWithoutEngine(GetParam())
//   ... }; INSTANTIATE_TEST_SUITE_P(, ListaTest, AllEngines(), EngineTestName);

#include "platform/db/connection/TDatabase.h"
#include "platform/db/trace/SqlTrace.h"
#include "tests/support/PostgresTestServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace korvu::testing {

enum class Engine { Sqlite, Postgres };

/// Both engines, for INSTANTIATE_TEST_SUITE_P.
::testing::internal::ValueArray<Engine, Engine> AllEngines();
/// "Sqlite" or "Postgres", the instance's name in the test's name.
std::string EngineTestName(const ::testing::TestParamInfo<Engine>& info);
/// Why tests cannot run on `engine` here ("" when they can).
std::string EngineUnavailable(Engine engine);

/// Skips the running test, with the reason, when its engine is not available (the test
/// server did not start outside CI).
#define KORVU_SKIP_WITHOUT_ENGINE(engine)                                                          \
    do {                                                                                           \
        const std::string korvuReason = ::korvu::testing::EngineUnavailable(engine);               \
        if (!korvuReason.empty())                                                                  \
            GTEST_SKIP() << "PostgreSQL: " << korvuReason;                                         \
    } while (false)

struct TestDatabaseOptions {
    /// The name queries reach it by.
    std::string databaseName = "Data_Base";
    /// A registered image to copy (IMAGE NAME); empty: a new, empty database. The embedded
    /// server registers its demo database as server::kDemoImageName as the library loads; on
    /// PostgreSQL that name stands for a copy of the same demo database.
    std::string imageName;
    /// The database user (USER in SQL).
    std::string userName = "KORVU_TESTE";
    Engine engine = Engine::Sqlite;
    /// On the embedded engine: a database file of its own (WAL mode, in a temporary folder
    /// removed with it) instead of an in-memory copy, so that other connections (ParamsFor)
    /// work on the same database, as other workstations do. A PostgreSQL database is shared
    /// that way always.
    bool onFile = false;

    /// A fresh copy of the demo database, seen as the demo's default user.
    static TestDatabaseOptions Demo(Engine engine = Engine::Sqlite);
};

/// A connected database component registered in the default session; closed and unregistered
/// (and, on PostgreSQL, its database dropped) when it goes.
class TestDatabase {
public:
    explicit TestDatabase(TestDatabaseOptions options = {});
    ~TestDatabase();

    db::TDatabase& Database() { return *database_; }
    Engine GetEngine() const { return engine_; }
    /// The SQLite connection beneath, for fixtures (nullptr on PostgreSQL).
    sqlite3* Native();
    /// Runs SQLite's own SQL (one or more statements) directly, outside the engine and the
    /// trace; fails the test with SQLite's message when it is refused.
    void Exec(const std::string& sqliteScript);
    /// The first column of the first row of a SQLite query, as text ("" for NULL or no row).
    std::string Scalar(const std::string& sqliteQuery);
    /// Runs a statement of the screens' dialect through the engine, on either engine, outside
    /// the trace; fails the test with the engine's message when it is refused.
    void Run(const std::string& statement);
    /// The first column of the first row of a query of the screens' dialect, as text ("" for
    /// NULL or no row), on either engine, outside the trace.
    std::string Value(const std::string& query);
    /// Runs the engine's own SQL outside the engine: `sqliteScript` on the embedded engine,
    /// `postgresScript` on PostgreSQL as the server's administrator (who may change the
    /// schema); fails the test when it is refused.
    void RunNative(const std::string& sqliteScript, const std::string& postgresScript);
    /// The first column of the first row of the engine's own SQL, outside the engine's
    /// translation and the trace: `sqliteQuery` on the embedded engine, `postgresQuery` on
    /// PostgreSQL (on the test's connection), as text ("" for NULL or no row).
    std::string NativeValue(const std::string& sqliteQuery, const std::string& postgresQuery);
    /// Connection parameters for another connection to the same database (for tests of
    /// concurrency), as the given user.
    TStringList ParamsFor(const std::string& userName) const;

private:
    Engine engine_;
    std::string folder_; // of the database file, when on a file
    std::unique_ptr<PostgresTestDatabase> server_;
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
