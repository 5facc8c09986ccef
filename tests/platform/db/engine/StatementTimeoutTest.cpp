// A statement that would keep the database busy without end (a criterion or a search a user
// composed) is stopped at the connection's STATEMENT TIMEOUT, on both engines, with the
// database's message; the connection and an open transaction go on as before.

#include "platform/core/Exceptions.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/driver/Connection.h"
#include "platform/db/param/TParams.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvu::testing {
namespace {

using db::driver::Connection;

// Sixteen copies of the four companies: 4^16 rows to count, far more than any bound allows.
std::string Endless() {
    std::string from;
    for (int i = 1; i <= 16; ++i)
        from += (i == 1 ? "" : ", ") + std::string("korvu_fis.empresa E") + std::to_string(i);
    return "SELECT COUNT(*) FROM " + from;
}

constexpr const char* kPending =
    "SELECT COUNT(*) FROM korvu_fis.empresa WHERE RAZAO_SOCIAL = 'Pendente'";

class StatementTimeoutTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        KORVU_SKIP_WITHOUT_ENGINE(GetParam());
        demo_ = std::make_unique<TestDatabase>(TestDatabaseOptions::Demo(GetParam()));
    }

    /// Another connection to the demo database with STATEMENT TIMEOUT = `timeout`.
    std::unique_ptr<db::TDatabase> Connect(const std::string& timeout) {
        auto database = std::make_unique<db::TDatabase>();
        database->SetDatabaseName("Limitada");
        database->SetDriverName(GetParam() == Engine::Postgres ? "POSTGRES" : "SQLITE");
        database->Params() = demo_->ParamsFor("MSILVA");
        database->Params().SetValue("STATEMENT TIMEOUT", timeout);
        database->Open();
        return database;
    }

    static std::string Value(Connection& connection, const std::string& sql) {
        const auto cursor = connection.OpenCursor(sql, db::TParams());
        std::vector<Variant> row(cursor->Columns().size());
        return cursor->Fetch(row.data()) ? row[0].AsString() : "";
    }

    /// The message the query fails with while its rows are read; "" when it ends.
    static std::string Failure(Connection& connection, const std::string& sql) {
        try {
            Value(connection, sql);
        } catch (const EDatabaseError& error) {
            return error.what();
        }
        return "";
    }

    std::unique_ptr<TestDatabase> demo_;
};

TEST_P(StatementTimeoutTest, AStatementPastTheBoundStopsAndTheConnectionGoesOn) {
    auto database = Connect("0.2");
    Connection& connection = database->Connection();
    for (const bool inTransaction : {false, true}) {
        if (inTransaction) {
            connection.StartTransaction();
            connection.Execute("UPDATE korvu_fis.empresa SET RAZAO_SOCIAL = 'Pendente' "
                               "WHERE CODIGO_EMPRESA = 4",
                               db::TParams());
        }
        EXPECT_NE(Failure(connection, Endless()).find(Connection::kTimedOut), std::string::npos)
            << (inTransaction ? "inside a transaction" : "outside a transaction");
        EXPECT_EQ(Value(connection, kPending), inTransaction ? "1" : "0");
        EXPECT_EQ(connection.InTransaction(), inTransaction);
    }
    connection.Rollback();
    EXPECT_EQ(Value(connection, kPending), "0");
}

TEST_P(StatementTimeoutTest, ABoundThatIsNoPositiveNumberOfSecondsIsRefused) {
    for (const char* timeout : {"0", "-1", "dez", "1e9"}) {
        try {
            Connect(timeout);
            ADD_FAILURE() << timeout << " was taken";
        } catch (const EDatabaseError& error) {
            EXPECT_NE(std::string(error.what()).find("STATEMENT TIMEOUT"), std::string::npos)
                << timeout << ": " << error.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, StatementTimeoutTest, AllEngines(), EngineTestName);

} // namespace
} // namespace korvu::testing
