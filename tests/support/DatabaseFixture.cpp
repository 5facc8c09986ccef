/*
 * Gives a test a connected TDatabase on a database made for it, on SQLite or PostgreSQL. The
 * constructor turns the options into driver parameters and then opens the component; the
 * destructor undoes this in reverse. Fixtures reach the data either through the component's
 * Connection(), with the same text on both engines, or beneath it, through the SQLite handle or an
 * administrator's connection. SQL that is refused becomes a non-fatal test failure, so the test
 * goes on after it.
 */
#include "tests/support/DatabaseFixture.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/driver/Cursor.h"
#include "platform/db/drivers/postgres/PgDriver.h"
#include "platform/db/drivers/sqlite/SqliteDriver.h"
#include "platform/db/param/TParams.h"
#include "server/EmbeddedServer.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

namespace korvu::testing {

::testing::internal::ValueArray<Engine, Engine> AllEngines() {
    return ::testing::Values(Engine::Sqlite, Engine::Postgres);
}

// The result becomes part of a test's name, where GoogleTest accepts only letters, digits and
// underscores.
std::string EngineTestName(const ::testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::Sqlite ? "Sqlite" : "Postgres";
}

std::string EngineUnavailable(Engine engine) {
    return engine == Engine::Postgres ? PostgresServer().unavailable : std::string();
}

TestDatabaseOptions TestDatabaseOptions::Demo(Engine engine) {
    TestDatabaseOptions options;
    options.engine = engine;
    options.imageName = server::kDemoImageName;
    options.userName = server::kDemoDefaultUser;
    return options;
}

namespace {

// A new database file in a new temporary folder (put into `folder`): a copy of the demo
// database, or an empty one, in WAL mode as the system's databases are.
std::string NewFile(const std::string& imageName, std::string& folder) {
    // mkdtemp overwrites the XXXXXX in place, so the pattern has to be a writable string, and
    // afterwards it holds the folder's real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "korvu-db-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw Exception("cannot make a folder for a test database");
    folder = pattern;
    const std::string path = folder + "/base.db";
    if (!imageName.empty()) {
        server::CreateDemoDatabaseFile(path);
        return path;
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // SQLite keeps WAL mode in the file itself, so connections that open it later find it already
    // set.
    const int rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    // Closed before the result is looked at, so the handle is released on both paths.
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw Exception("cannot make the test database " + path);
    return path;
}

} // namespace

// Every parameter has to be in place before Open. The file and PostgreSQL branches only ask
// whether imageName is empty and take any other value to mean the demo; the name itself is passed
// on only for an in-memory copy.
TestDatabase::TestDatabase(TestDatabaseOptions options)
    : engine_(options.engine), database_(std::make_unique<db::TDatabase>()) {
    database_->SetDatabaseName(options.databaseName);
    if (engine_ == Engine::Postgres) {
        if (!EngineUnavailable(engine_).empty())
            throw Exception("PostgreSQL: " + EngineUnavailable(engine_));
        // Created first, because the connection string names the database it makes.
        server_ = std::make_unique<PostgresTestDatabase>(!options.imageName.empty());
        database_->SetDriverName("POSTGRES");
        database_->Params().SetValue("SERVER NAME", server_->ConnInfo());
        // PostgreSQL compares the user name of a connection exactly, and the test roles are made
        // in lower case: KORVU_TESTE has to log in as korvu_teste.
        database_->Params().SetValue("USER NAME", LowerCase(options.userName));
    } else {
        database_->SetDriverName("SQLITE");
        if (options.onFile)
            database_->Params().SetValue("SERVER NAME", NewFile(options.imageName, folder_));
        else if (options.imageName.empty())
            database_->Params().SetValue("SERVER NAME", ":memory:");
        else
            database_->Params().SetValue("IMAGE NAME", options.imageName);
        database_->Params().SetValue("USER NAME", options.userName);
    }
    database_->Open();
}

TestDatabase::~TestDatabase() {
    // The component goes first so that its connection is closed before the PostgreSQL database is
    // dropped or the SQLite file's folder is removed.
    database_.reset();
    server_.reset();
    if (!folder_.empty()) {
        // With an error code remove_all reports trouble instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

// On PostgreSQL the list is built from nothing with only the server and the user. On SQLite it is
// a copy of the component's own parameters with the user replaced, so whatever the constructor
// chose as the source is carried over.
TStringList TestDatabase::ParamsFor(const std::string& userName) const {
    TStringList params;
    if (engine_ == Engine::Postgres) {
        params.SetValue("SERVER NAME", server_->ConnInfo());
        params.SetValue("USER NAME", LowerCase(userName));
    } else {
        params = database_->Params();
        params.SetValue("USER NAME", userName);
    }
    return params;
}

sqlite3* TestDatabase::Native() {
    return db::sqlite::NativeHandle(database_->Connection());
}

void TestDatabase::Exec(const std::string& sqliteScript) {
    char* error = nullptr;
    if (sqlite3_exec(Native(), sqliteScript.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied before sqlite3_free, since SQLite allocated the text and it is
        // gone afterwards.
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        ADD_FAILURE() << "SQLite refused the fixture: " << message << "\n" << sqliteScript;
    }
}

std::string TestDatabase::Scalar(const std::string& sqliteQuery) {
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(Native(), sqliteQuery.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "SQLite refused: " << sqlite3_errmsg(Native()) << "\n" << sqliteQuery;
        return result;
    }
    if (sqlite3_step(statement) == SQLITE_ROW) {
        // The text belongs to the statement and dies with sqlite3_finalize, so it is copied into
        // the result first. The pointer is null for a SQL NULL, which gives "".
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        result = text ? text : "";
    }
    sqlite3_finalize(statement);
    return result;
}

void TestDatabase::Run(const std::string& statement) {
    try {
        database_->Connection().Execute(statement, db::TParams());
    } catch (const Exception& error) {
        ADD_FAILURE() << "The engine refused the fixture: " << error.Message() << "\n" << statement;
    }
}

std::string TestDatabase::Value(const std::string& query) {
    try {
        const auto cursor = database_->Connection().OpenCursor(query, db::TParams());
        // Fetch writes one value per column into this array, so it is sized from the cursor. A
        // result without columns is not fetched and gives "".
        std::vector<Variant> row(cursor->Columns().size());
        if (!row.empty() && cursor->Fetch(row.data()))
            return row[0].AsString();
    } catch (const Exception& error) {
        ADD_FAILURE() << "The engine refused: " << error.Message() << "\n" << query;
    }
    return "";
}

void TestDatabase::RunNative(const std::string& sqliteScript, const std::string& postgresScript) {
    if (engine_ == Engine::Sqlite) {
        Exec(sqliteScript);
        return;
    }
    try {
        // This runs on a connection of its own, so it does not see what the test's connection has
        // not yet committed. Several statements in one script run as one transaction unless the
        // script itself controls it.
        server_->RunAsAdministrator(postgresScript);
    } catch (const Exception& error) {
        ADD_FAILURE() << error.Message() << "\n" << postgresScript;
    }
}

std::string TestDatabase::NativeValue(const std::string& sqliteQuery,
                                      const std::string& postgresQuery) {
    if (engine_ == Engine::Sqlite)
        return Scalar(sqliteQuery);
    try {
        // Uses the test's own connection, unlike RunNative, so it also sees that connection's
        // uncommitted changes.
        const auto rows = db::postgres::QueryRows(database_->Connection(), postgresQuery);
        return rows.empty() || rows[0].empty() ? "" : rows[0][0];
    } catch (const Exception& error) {
        ADD_FAILURE() << error.Message() << "\n" << postgresQuery;
    }
    return "";
}

std::vector<std::string> DatabaseTest::TracedStatements() const {
    std::vector<std::string> statements;
    for (const auto& entry : trace.Entries())
        if (entry.kind == db::TraceKind::Statement)
            statements.push_back(entry.statement);
    return statements;
}

} // namespace korvu::testing
