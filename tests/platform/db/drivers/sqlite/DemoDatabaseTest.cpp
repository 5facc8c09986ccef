// The engine on a copy of the demo database: the server's functions on the connection, the
// requisition view through the dialect, a cached-updates save.

#include "platform/db/dataset/TQuery.h"
#include "platform/db/dataset/TUpdateSQL.h"
#include "server/EmbeddedServer.h"
#include "tests/support/DatabaseFixture.h"

using namespace korvu;
using namespace korvu::db;

namespace korvu::testing {
namespace {

class DemoDatabaseTest : public DatabaseTest {
protected:
    // The options go to the base class, so each test's fixture starts with its own demo database.
    DemoDatabaseTest() : DatabaseTest(TestDatabaseOptions::Demo()) {}

    // Gives a query that is neither opened nor run, so the test can still bind parameters and then
    // choose Open for rows or ExecSQL for a change. The caller owns it.
    static std::unique_ptr<TQuery> Query(const std::string& sql) {
        auto query = std::make_unique<TQuery>();
        query->SetDatabaseName("Data_Base");
        query->SQL().SetText(sql);
        return query;
    }
};

TEST_F(DemoDatabaseTest, TheRequisitionViewAndTheSessionFunctionsAnswerThroughTheEngine) {
    auto user = Query("select user \"USER\" from dual");
    user->Open();
    EXPECT_EQ(user->FieldByName("USER").AsString(), "MSILVA");

    auto list = Query("SELECT /*PRG# 2073*/ S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO, "
                      "TRUNC(S.DATA) DATA, S.APROVADO, S.MATERIAL "
                      "FROM korvu_mat.v_solicitacao_compra_aberto S "
                      "WHERE S.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,S.CODIGO_EMPRESA,"
                      ":CODIGO_EMPRESA)");
    // With 0 the DECODE yields the row's own CODIGO_EMPRESA, so the column is compared with itself
    // and rows of different companies pass; another value would keep just that company. One
    // assignment serves both places where the name occurs.
    list->ParamByName("CODIGO_EMPRESA").SetAsFloat(0);
    list->Open();
    EXPECT_GT(list->RecordCount(), 10);
    // TRUNC makes this an expression rather than a plain column, and it must still arrive as a
    // date field.
    EXPECT_STREQ(list->FieldByName("DATA").ClassName(), "TDateTimeField");
    EXPECT_STREQ(list->FieldByName("NUMERO_SOLICITACAO").ClassName(), "TFloatField");
}

TEST_F(DemoDatabaseTest, EachCopyOfTheDemoDatabaseIsFresh) {
    // Taken before the deletes, as the figure a fresh copy must show. Scalar is given the SQLite
    // table name, with two underscores, while Query takes the dotted one.
    const std::string count = database.Scalar("SELECT count(*) FROM korvu_mat__solicitacao_compra");
    auto erase = Query("DELETE korvu_mat.solicitacao_compra_anexos");
    erase->ExecSQL();
    auto requisitions = Query("DELETE korvu_mat.solicitacao_compra");
    requisitions->ExecSQL();
    // Without a real deletion here the equal counts below would prove nothing.
    EXPECT_GT(requisitions->RowsAffected(), 0);

    // Opened under a second name while the emptied copy is still open.
    TestDatabase other({"Other_Base", server::kDemoImageName, "MSILVA"});
    EXPECT_EQ(other.Scalar("SELECT count(*) FROM korvu_mat__solicitacao_compra"), count);
}

} // namespace
} // namespace korvu::testing
