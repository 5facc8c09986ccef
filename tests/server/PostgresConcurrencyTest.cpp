// Several workstations on one PostgreSQL database, each with its own connection: numbers
// handed out once, transactions kept apart, and each session's company and private rows its
// own.

#include "platform/core/Exceptions.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/driver/Cursor.h"
#include "platform/db/driver/Driver.h"
#include "platform/db/param/TParams.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace korvu::testing {
namespace {

constexpr const char* kNextNumber =
    "SELECT KORVU_MAT.SQ_SOLICITACAO_COMPRA.NEXTVAL NUMERO FROM DUAL";

// A requisition of the year 2099 (no demo requisition has it) for material 1001.
constexpr const char* kInsertRequisition =
    "INSERT INTO korvu_mat.solicitacao_compra (ANO_SOLICITACAO, NUMERO_SOLICITACAO, "
    "CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, QUANTIDADE, CODIGO_UNIDADE_MEDIDA, "
    "DATA, TIPO, CODIGO_EMPENHO) "
    "SELECT 2099, :NUMERO, 1, 1, 1001, 1, CODIGO_UNIDADE_MEDIDA, SYSDATE, 2, :EMPENHO "
    "FROM korvu_mat.material WHERE CODIGO_MATERIAL = 1001";

double Next(db::driver::Connection& connection) {
    db::TParams none;
    const auto cursor = connection.OpenCursor(kNextNumber, none);
    std::vector<Variant> row(1);
    if (!cursor->Fetch(row.data()))
        throw Exception("no number");
    return row[0].AsFloat();
}

void Insert(db::driver::Connection& connection, double numero, double empenho = 310101) {
    db::TParams params;
    params.CreateParam("NUMERO").SetAsFloat(numero);
    params.CreateParam("EMPENHO").SetAsFloat(empenho);
    connection.Execute(kInsertRequisition, params);
}

class PostgresConcurrencyTest : public ::testing::Test {
protected:
    void SetUp() override {
        KORVU_SKIP_WITHOUT_ENGINE(Engine::Postgres);
        first = std::make_unique<TestDatabase>(TestDatabaseOptions::Demo(Engine::Postgres));
        second = std::make_unique<db::TDatabase>();
        second->SetDatabaseName("Outra_Estacao");
        second->SetDriverName("POSTGRES");
        second->Params() = first->ParamsFor("LCOSTA");
        second->Open();
    }

    db::driver::Connection& A() { return first->Database().Connection(); }
    db::driver::Connection& B() { return second->Connection(); }
    static std::string Value(db::driver::Connection& connection, const std::string& sql) {
        db::TParams none;
        const auto cursor = connection.OpenCursor(sql, none);
        std::vector<Variant> row(cursor->Columns().size());
        return cursor->Fetch(row.data()) ? row[0].AsString() : "";
    }
    static void Run(db::driver::Connection& connection, const std::string& sql) {
        connection.Execute(sql, db::TParams());
    }
    static std::string Requisitions(db::driver::Connection& connection) {
        return Value(connection, "SELECT COUNT(*) FROM korvu_mat.solicitacao_compra "
                                 "WHERE ANO_SOLICITACAO = 2099");
    }

    std::unique_ptr<TestDatabase> first;
    std::unique_ptr<db::TDatabase> second;
};

TEST_F(PostgresConcurrencyTest, TwoConnectionsNumberingInParallelGetDistinctNumbers) {
    constexpr int kEach = 1000;
    const auto numberRequisitions = [&](const std::string& user, std::string& failure) {
        try {
            const auto connection =
                db::driver::FindDriver("POSTGRES").Connect(first->ParamsFor(user));
            for (int i = 0; i < kEach; ++i)
                Insert(*connection, Next(*connection));
        } catch (const std::exception& error) {
            failure = error.what();
        }
    };
    std::string failureA;
    std::string failureB;
    std::thread a(numberRequisitions, "MSILVA", std::ref(failureA));
    std::thread b(numberRequisitions, "LCOSTA", std::ref(failureB));
    a.join();
    b.join();
    EXPECT_EQ(failureA, "");
    EXPECT_EQ(failureB, "");
    EXPECT_EQ(Requisitions(A()), "2000");
    EXPECT_EQ(Value(A(), "SELECT COUNT(DISTINCT NUMERO_SOLICITACAO) FROM "
                         "korvu_mat.solicitacao_compra WHERE ANO_SOLICITACAO = 2099"),
              "2000");
    EXPECT_EQ(Value(A(), "SELECT MIN(NUMERO_SOLICITACAO) FROM korvu_mat.solicitacao_compra "
                         "WHERE ANO_SOLICITACAO = 2099"),
              "2363")
        << "numbers continue from the demo's";
}

TEST_F(PostgresConcurrencyTest, ANumberTakenInARolledBackTransactionIsNotReused) {
    first->Database().StartTransaction();
    const double taken = Next(A());
    Insert(A(), taken);
    first->Database().Rollback();
    EXPECT_EQ(Requisitions(A()), "0");
    const double other = Next(B());
    EXPECT_GT(other, taken);
    EXPECT_GT(Next(A()), other);
}

TEST_F(PostgresConcurrencyTest, AFailingStatementInsideAnOpenTransactionLeavesTheEarlierOnes) {
    first->Database().StartTransaction();
    Insert(A(), Next(A()));
    // Account 310299 is blocked by the accounting: the online check rejects the requisition.
    EXPECT_THROW(Insert(A(), Next(A()), 310299), EDatabaseError);
    Insert(A(), Next(A()));
    first->Database().Commit();
    EXPECT_EQ(Requisitions(B()), "2");
}

TEST_F(PostgresConcurrencyTest, AnUncommittedSaveIsNotSeenByTheOtherConnection) {
    first->Database().StartTransaction();
    Insert(A(), Next(A()));
    EXPECT_EQ(Requisitions(A()), "1");
    EXPECT_EQ(Requisitions(B()), "0");
    first->Database().Commit();
    EXPECT_EQ(Requisitions(B()), "1");
}

TEST_F(PostgresConcurrencyTest, ASessionsCompanyAndPrivateRowsAreNotSeenByAnother) {
    Run(A(), "BEGIN KORVU.PKG_KORVU.SET_EMPRESA(3); END;");
    Run(B(), "BEGIN KORVU.PKG_KORVU.SET_EMPRESA(2); END;");
    EXPECT_EQ(Value(A(), "SELECT KORVU.PKG_KORVU.GET_EMPRESA FROM DUAL"), "3");
    EXPECT_EQ(Value(B(), "SELECT KORVU.PKG_KORVU.GET_EMPRESA FROM DUAL"), "2");

    Run(A(), "INSERT INTO korvu.korvu_session (name, c_value) VALUES ('*BDE*USER NAME', 'MSILVA')");
    EXPECT_EQ(Value(A(), "SELECT COUNT(*) FROM korvu.korvu_session"), "1");
    EXPECT_EQ(Value(B(), "SELECT COUNT(*) FROM korvu.korvu_session"), "0");
    Run(B(), "delete korvu.korvu_session where name like '*BDE*%'");
    EXPECT_EQ(Value(A(), "SELECT COUNT(*) FROM korvu.korvu_session"), "1");

    EXPECT_THROW(Insert(A(), Next(A()), 310299), EDatabaseError);
    Run(A(), "BEGIN  KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    Run(B(), "BEGIN  KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(Value(A(), "SELECT COUNT(*) FROM korvu_fis.inconsistencia_contabilizacao"), "1");
    EXPECT_EQ(Value(B(), "SELECT COUNT(*) FROM korvu_fis.inconsistencia_contabilizacao"), "0");
}

// The server ends the session (a restart, the network): the action that meets it says, in
// Portuguese, that the connection was lost, and the next one connects again. A transaction in
// progress is gone whole: nothing of it is written, and its rollback ends it here too.
TEST_F(PostgresConcurrencyTest, AfterTheServerEndsTheSessionTheNextActionConnectsAgain) {
    const auto endSession = [this] {
        const std::string pid = first->NativeValue("", "SELECT pg_backend_pid()");
        first->RunNative("", "SELECT pg_terminate_backend(" + pid + ")");
    };
    // What the error dialog shows for the message a statement fails with.
    const auto shown = [this](const std::string& message) {
        db::TParams params;
        params.CreateParam("M").SetAsString(message);
        const auto cursor =
            A().OpenCursor("SELECT korvu.pkg_erro.mensagem_erro(:M) FROM DUAL", params);
        std::vector<Variant> row(1);
        return cursor->Fetch(row.data()) ? row[0].AsString() : message;
    };
    const auto refusal = [this](const std::string& sql) {
        try {
            Run(A(), sql);
        } catch (const EDatabaseError& error) {
            return error.Message();
        }
        return std::string("ran");
    };
    const std::string lost = "A conexão com o servidor do banco de dados foi perdida. Verifique "
                             "a rede e o servidor e tente novamente.";
    const std::string change = "UPDATE korvu_mat.solicitacao_compra SET MARCA = 'Depois' "
                               "WHERE NUMERO_SOLICITACAO = 2305";

    // The session's company, set again on the new session by what prepared the first one.
    Run(A(), "BEGIN KORVU.PKG_KORVU.SET_EMPRESA(2); END;");
    A().SessionSetUp = [](db::driver::Connection& connection) {
        connection.Execute("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(2); END;", db::TParams());
    };
    endSession();
    EXPECT_EQ(shown(refusal(change)), lost);
    EXPECT_EQ(refusal(change), "ran");
    EXPECT_EQ(Value(A(), "SELECT KORVU.PKG_KORVU.GET_EMPRESA FROM DUAL"), "2");

    A().StartTransaction();
    Insert(A(), Next(A()));
    endSession();
    const std::string lostThere = refusal(change);
    const std::string after = refusal(change);
    A().Rollback();
    EXPECT_FALSE(A().InTransaction());
    EXPECT_EQ(shown(lostThere), lost);
    EXPECT_EQ(shown(after), lost) << "the transaction stays gone until it is rolled back";
    EXPECT_EQ(Requisitions(B()), "0") << "nothing of the transaction was written";
    EXPECT_EQ(Value(A(), "SELECT MARCA FROM korvu_mat.solicitacao_compra "
                         "WHERE NUMERO_SOLICITACAO = 2305"),
              "Depois");
}

} // namespace
} // namespace korvu::testing
