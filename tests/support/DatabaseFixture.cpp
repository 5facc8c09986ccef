#include "tests/support/DatabaseFixture.h"

#include "platform/db/drivers/sqlite/SqliteDriver.h"
#include "server/EmbeddedServer.h"

#include <sqlite3.h>

namespace korvu::testing {

TestDatabaseOptions TestDatabaseOptions::Demo() {
    TestDatabaseOptions options;
    options.imageName = server::kDemoImageName;
    options.userName = server::kDemoDefaultUser;
    return options;
}

TestDatabase::TestDatabase(TestDatabaseOptions options)
    : database_(std::make_unique<db::TDatabase>()) {
    database_->SetDatabaseName(options.databaseName);
    database_->SetDriverName("SQLITE");
    if (options.imageName.empty())
        database_->Params().SetValue("SERVER NAME", ":memory:");
    else
        database_->Params().SetValue("IMAGE NAME", options.imageName);
    database_->Params().SetValue("USER NAME", options.userName);
    database_->Open();
}

TestDatabase::~TestDatabase() = default;

sqlite3* TestDatabase::Native() {
    return db::sqlite::NativeHandle(database_->Connection());
}

void TestDatabase::Exec(const std::string& sqliteScript) {
    char* error = nullptr;
    if (sqlite3_exec(Native(), sqliteScript.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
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
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        result = text ? text : "";
    }
    sqlite3_finalize(statement);
    return result;
}

std::vector<std::string> DatabaseTest::TracedStatements() const {
    std::vector<std::string> statements;
    for (const auto& entry : trace.Entries())
        if (entry.kind == db::TraceKind::Statement)
            statements.push_back(entry.statement);
    return statements;
}

} // namespace korvu::testing
