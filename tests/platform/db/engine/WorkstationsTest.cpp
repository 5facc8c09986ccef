// Two workstations on one database (a shared file on the embedded engine, one database on
// PostgreSQL), each with its own connection: a query left open between a user's actions holds
// nothing that a later write must wait for or read first, a write waits for the other
// workstation's as long as a person would and then says the database is busy, and each
// workstation's session rows are its own.

#include "platform/core/Exceptions.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/driver/Cursor.h"
#include "platform/db/param/TParams.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace korvu::testing {
namespace {

using db::driver::Connection;

// Every pair of requisitions: thousands of rows in requisition order, so that a screenful
// leaves most of them unread on either engine.
constexpr const char* kList =
    "SELECT a.NUMERO_SOLICITACAO, a.MARCA FROM korvu_mat.solicitacao_compra a, "
    "korvu_mat.solicitacao_compra b ORDER BY a.NUMERO_SOLICITACAO, b.NUMERO_SOLICITACAO";

std::string Brand(int numero, const std::string& marca) {
    return "UPDATE korvu_mat.solicitacao_compra SET MARCA = '" + marca +
           "' WHERE NUMERO_SOLICITACAO = " + std::to_string(numero);
}

class WorkstationsTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        KORVU_SKIP_WITHOUT_ENGINE(GetParam());
        TestDatabaseOptions options = TestDatabaseOptions::Demo(GetParam());
        options.onFile = true;
        a_ = std::make_unique<TestDatabase>(options);
        b_ = Workstation("Estacao_B", "LCOSTA");
    }

    /// Another workstation's connection to the same database; `lockTimeout` as given.
    std::unique_ptr<db::TDatabase> Workstation(const std::string& name, const std::string& user,
                                               const std::string& lockTimeout = "") {
        auto database = std::make_unique<db::TDatabase>();
        database->SetDatabaseName(name);
        database->SetDriverName(GetParam() == Engine::Postgres ? "POSTGRES" : "SQLITE");
        database->Params() = a_->ParamsFor(user);
        if (!lockTimeout.empty())
            database->Params().SetValue("LOCK TIMEOUT", lockTimeout);
        database->Open();
        return database;
    }

    Connection& A() { return a_->Database().Connection(); }
    Connection& B() { return b_->Connection(); }

    static void Run(Connection& connection, const std::string& sql) {
        connection.Execute(sql, db::TParams());
    }
    static std::string Value(Connection& connection, const std::string& sql) {
        const auto cursor = connection.OpenCursor(sql, db::TParams());
        std::vector<Variant> row(cursor->Columns().size());
        return cursor->Fetch(row.data()) ? row[0].AsString() : "";
    }
    static std::string Marca(Connection& connection, int numero) {
        return Value(connection, "SELECT MARCA FROM korvu_mat.solicitacao_compra "
                                 "WHERE NUMERO_SOLICITACAO = " +
                                     std::to_string(numero));
    }

    std::unique_ptr<TestDatabase> a_;
    std::unique_ptr<db::TDatabase> b_;
};

// The list stays open, a screenful read, while the other workstation commits and then this
// one writes in a transaction and outside one: nothing waits (this workstation does not wait
// at all), the rows of the list's first screenfuls are what its query saw when it opened, and
// a new query shows what is committed now. On the embedded engine the whole list keeps its
// snapshot; on PostgreSQL a later batch is read when the grid reaches it, and shows what is
// committed then.
TEST_P(WorkstationsTest, AnOpenListHoldsNothingALaterWriteWaitsForAndKeepsItsRows) {
    auto a = Workstation("Estacao_A", "MSILVA", "0");
    Connection& mine = a->Connection();
    const std::string first = Marca(mine, 2301);
    const std::string last = Marca(mine, 2362);
    auto list = mine.OpenCursor(kList, db::TParams());
    std::vector<Variant> row(2);
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(list->Fetch(row.data()));

    Run(B(), Brand(2301, "Da estacao B"));
    Run(B(), Brand(2362, "Da estacao B"));
    EXPECT_EQ(Marca(mine, 2301), "Da estacao B") << "a query opened now sees the commit";
    mine.StartTransaction();
    Run(mine, Brand(2305, "Da estacao A"));
    mine.Commit();
    Run(mine, Brand(2306, "Da estacao A"));
    EXPECT_FALSE(Value(mine, "SELECT KORVU_MAT.SQ_SOLICITACAO_COMPRA.NEXTVAL FROM DUAL").empty());

    std::vector<std::string> brands;
    std::vector<std::string> lastBrands;
    while (list->Fetch(row.data())) {
        if (row[0].AsInteger() == 2301)
            brands.push_back(row[1].AsString());
        if (row[0].AsInteger() == 2362)
            lastBrands.push_back(row[1].AsString());
    }
    ASSERT_EQ(brands.size(), lastBrands.size() - 30) << "every row once";
    for (const std::string& brand : brands)
        EXPECT_EQ(brand, first);
    for (const std::string& brand : lastBrands)
        EXPECT_EQ(brand, GetParam() == Engine::Sqlite ? last : "Da estacao B");
    EXPECT_EQ(Marca(B(), 2305), "Da estacao A");
    EXPECT_EQ(Marca(B(), 2306), "Da estacao A");
}

// While the list stays open the workstation writes a great deal (the log of a database file
// grows past what the engine copies back into the file at once): the list still gives every
// row once, in order.
TEST_P(WorkstationsTest, AnOpenListGivesEveryRowOnceWhileTheWorkstationWritesMuch) {
    const int requisitions =
        std::stoi(Value(A(), "SELECT COUNT(*) FROM korvu_mat.solicitacao_compra"));
    auto list = A().OpenCursor(kList, db::TParams());
    std::vector<Variant> row(2);
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(list->Fetch(row.data()));
    for (int i = 0; i < 80; ++i)
        Run(A(), "UPDATE korvu_mat.solicitacao_compra SET OBSERVACAO = RPAD('" + std::to_string(i) +
                     "', 1000, '*')");
    std::map<long long, int> rows;
    long long last = 0;
    while (list->Fetch(row.data())) {
        EXPECT_GE(row[0].AsInteger(), last) << "in order";
        last = row[0].AsInteger();
        ++rows[last];
    }
    ASSERT_EQ(static_cast<int>(rows.size()), requisitions);
    for (const auto& [numero, count] : rows)
        EXPECT_EQ(count, numero == rows.begin()->first ? requisitions - 30 : requisitions)
            << numero;
}

// Inside its transaction a workstation reads what it has written and not yet committed; the
// other workstation does not see it until the commit.
TEST_P(WorkstationsTest, AQueryInsideATransactionSeesItsOwnWrites) {
    A().StartTransaction();
    Run(A(), Brand(2305, "Ainda nao gravada"));
    EXPECT_EQ(Marca(A(), 2305), "Ainda nao gravada");
    A().Commit();
    EXPECT_EQ(Marca(B(), 2305), "Ainda nao gravada");
}

// The other workstation holds its transaction open for a while: a write of this one waits
// for it and then succeeds, on top of what the other committed.
TEST_P(WorkstationsTest, AWriteWaitsForTheOtherWorkstationsTransactionThenSucceeds) {
    B().StartTransaction();
    Run(B(), Brand(2305, "Primeiro B"));
    std::future<void> write = std::async(std::launch::async, [this] {
        Run(A(), "UPDATE korvu_mat.solicitacao_compra SET MARCA = MARCA || ', depois A' "
                 "WHERE NUMERO_SOLICITACAO = 2305");
    });
    EXPECT_EQ(write.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
        << "the write did not wait";
    B().Commit();
    write.get();
    EXPECT_EQ(Marca(B(), 2305), "Primeiro B, depois A");
}

// Past its limit the waiting write gives up with the busy database's message, which the
// error dialog reads in Portuguese, and has written nothing.
TEST_P(WorkstationsTest, PastTheLockTimeoutAWriteSaysTheDatabaseIsBusyAndWritesNothing) {
    auto a = Workstation("Estacao_A", "MSILVA", "0.2");
    B().StartTransaction();
    Run(B(), Brand(2305, "De B"));
    std::string message;
    try {
        Run(a->Connection(), Brand(2305, "De A"));
    } catch (const EDatabaseError& error) {
        message = error.Message();
    }
    B().Rollback();
    ASSERT_FALSE(message.empty()) << "the write did not give up";
    db::TParams params;
    params.CreateParam("M").SetAsString(message);
    const auto cursor = A().OpenCursor("SELECT korvu.pkg_erro.mensagem_erro(:M) FROM DUAL", params);
    std::vector<Variant> row(1);
    ASSERT_TRUE(cursor->Fetch(row.data()));
    EXPECT_EQ(row[0].AsString(), "O banco de dados está ocupado com a operação de outro usuário. "
                                 "Aguarde alguns instantes e tente novamente.")
        << message;
    EXPECT_NE(Marca(A(), 2305), "De A");
    EXPECT_NE(Marca(A(), 2305), "De B");
}

// While the other workstation holds a long write open, a workstation that starts writes and
// reads its session rows without waiting, and neither sees the other's rows.
TEST_P(WorkstationsTest, SessionRowsAreEachWorkstationsOwnAndWaitForNoOne) {
    auto a = Workstation("Estacao_A", "MSILVA", "0");
    B().StartTransaction();
    Run(B(), Brand(2305, "Escrita longa"));
    Run(B(), "INSERT INTO korvu.korvu_session (name, c_value) VALUES ('*BDE*USER NAME', 'B')");
    Run(a->Connection(),
        "INSERT INTO korvu.korvu_session (name, c_value) VALUES ('*BDE*USER NAME', 'A')");
    Run(a->Connection(), "BEGIN KORVU.PKG_KORVU.SET_EMPRESA(2); END;");
    const std::string rows = "SELECT count(*) || ':' || max(c_value) FROM korvu.korvu_session "
                             "WHERE name = '*BDE*USER NAME'";
    EXPECT_EQ(Value(a->Connection(), rows), "1:A");
    EXPECT_EQ(Value(a->Connection(), "SELECT KORVU.PKG_KORVU.GET_EMPRESA FROM DUAL"), "2");
    Run(a->Connection(), "DELETE korvu.korvu_session WHERE name LIKE '*BDE*%'");
    B().Commit();
    EXPECT_EQ(Value(B(), rows), "1:B");
    EXPECT_EQ(Value(a->Connection(), rows), "0:");
}

INSTANTIATE_TEST_SUITE_P(, WorkstationsTest, AllEngines(), EngineTestName);

} // namespace
} // namespace korvu::testing
