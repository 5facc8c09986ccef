#include "host/DatabaseRoutines.h"

#include "platform/core/Exceptions.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/dataset/TUpdateSQL.h"
#include "platform/db/field/TBlobField.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace korvu {
namespace {

// "Data_Base" on a fresh copy of the demo database, with the in-memory trace on.
class DemoDatabaseTest : public testing::DatabaseTest {
protected:
    DemoDatabaseTest() : DatabaseTest(testing::TestDatabaseOptions::Demo()) {}
};

class DatabaseRoutinesTest : public DemoDatabaseTest {};

TEST_F(DatabaseRoutinesTest, NomeEmpresa) {
    const struct {
        double code;
        const char* name;
    } cases[] = {{0, "<Todas>"},
                 {-3, "<Todas>"},
                 {3, "FRIGORíFICO SãO JOãO LTDA"},
                 {1, "METALúRGICA VALE DO AçO LTDA"},
                 {99, ""}};
    for (const auto& c : cases) {
        ClearTrace();
        EXPECT_EQ(NomeEmpresa(c.code), c.name) << c.code;
        EXPECT_EQ(TracedStatements().size(), c.code <= 0 ? 0u : 1u) << c.code;
    }
    EXPECT_EQ(TracedStatements().front(),
              "select RAZAO_SOCIAL NOME from KORVU_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    EXPECT_EQ(TraceEntries().front().parameters.at(0).value, "99");
}

TEST_F(DatabaseRoutinesTest, BuscaValorSendsOneLineWithoutConditionAndGivesNullForNoRow) {
    EXPECT_EQ(BuscaValor("KORVU_MAT.FAMILIA", "nome", "codigo_familia", "", 3).AsString(),
              "Lubrificantes");
    ASSERT_EQ(TracedStatements().size(), 1u);
    EXPECT_EQ(TracedStatements()[0],
              "SELECT nome FROM KORVU_MAT.FAMILIA WHERE codigo_familia = :1");
    EXPECT_EQ(TraceEntries()[0].parameters.at(0).value, "'3'");

    EXPECT_TRUE(BuscaValor("KORVU_MAT.FAMILIA", "nome", "codigo_familia", "", 4711).IsNull());
    EXPECT_TRUE(
        BuscaValor("KORVU_MAT.FAMILIA", "nome", "codigo_familia", "", Variant::Null()).IsNull());

    ClearTrace();
    EXPECT_EQ(
        BuscaValor("KORVU_MAT.GRUPO", "nome", "codigo_grupo", "CODIGO_FAMILIA = 99", 1).IsNull(),
        true);
    EXPECT_EQ(
        TracedStatements().at(0),
        "SELECT nome FROM KORVU_MAT.GRUPO WHERE codigo_grupo = :1\nAND (CODIGO_FAMILIA = 99)");
}

TEST_F(DatabaseRoutinesTest, SessionQuestions) {
    EXPECT_EQ(UsuarioAtual(), "MSILVA");
    EXPECT_EQ(EmpresaAtual(), Variant(0)); // no company set yet
    database.Exec("SELECT korvu__pkg_korvu__set_empresa(2)");
    EXPECT_EQ(EmpresaAtual(), Variant(2));
    EXPECT_EQ(ValorConfiguracao("UTILIZA_BAIXA_SOLICIT_COMPRA"), Variant(1));
    database.Exec("DELETE FROM korvu__config_korvu");
    EXPECT_TRUE(ValorConfiguracao("UTILIZA_BAIXA_SOLICIT_COMPRA").IsNull());
    EXPECT_THROW(ValorConfiguracao("NO_SUCH_COLUMN"), EDatabaseError);
    EXPECT_EQ(TracedStatements().at(0), "select user \"USER\" from dual");
}

TEST_F(DatabaseRoutinesTest, DataHoraServidorReadsTheServerClock) {
    ::setenv("KORVU_SERVER_CLOCK_OFFSET_SECONDS", "-7200", 1);
    const TDateTime server = DataHoraServidor();
    ::unsetenv("KORVU_SERVER_CLOCK_OFFSET_SECONDS");
    EXPECT_NEAR(server, Now() - 2.0 / 24, 5.0 / 86400);
    EXPECT_EQ(TracedStatements().at(0), "SELECT SYSDATE \"Data\" FROM DUAL");
}

TEST_F(DatabaseRoutinesTest, ProximoSequencialTrimsTheNameAndHasOneMessage) {
    const double first = ProximoSequencial("  KORVU_MAT.SQ_SOLICITACAO_COMPRA ");
    EXPECT_EQ(ProximoSequencial("KORVU_MAT.SQ_SOLICITACAO_COMPRA"), first + 1);
    EXPECT_EQ(TracedStatements().at(0),
              "SELECT KORVU_MAT.SQ_SOLICITACAO_COMPRA.NEXTVAL SEQUENCIAL FROM DUAL");

    const struct {
        const char* asked;
        const char* message;
        bool runs;
    } cases[] = {
        {"  KORVU_MAT.SQ_NAO_EXISTE  ", "Sequence KORVU_MAT.SQ_NAO_EXISTE não existe!", true},
        {"", "Sequence  não existe!", false},
        {" X FROM DUAL; DELETE T", "Sequence X FROM DUAL; DELETE T não existe!", false}};
    for (const auto& c : cases) {
        ClearTrace();
        try {
            ProximoSequencial(c.asked);
            ADD_FAILURE() << c.asked;
        } catch (const EAbort&) {
            ADD_FAILURE() << "silent abort for " << c.asked;
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
        EXPECT_EQ(TracedStatements().size(), c.runs ? 1u : 0u) << c.asked;
    }
}

// A query on a small table, editable through cached updates.
class DataSetModificadoTest : public DemoDatabaseTest {
protected:
    DataSetModificadoTest() {
        database.Exec("CREATE TABLE item (codigo INTEGER, nome TEXT, obs TEXT, foto BLOB);"
                      "INSERT INTO item VALUES (1, 'Luva', NULL, NULL);");
        query.SetDatabaseName("Data_Base");
        query.SQL().Add("select codigo, nome, obs, foto from item");
        update.ModifySQL().Add("update item set nome = :nome where codigo = :old_codigo");
        query.SetUpdateObject(&update);
        query.SetCachedUpdates(true);
        query.Open();
    }
    db::TQuery query;
    db::TUpdateSQL update;
};

TEST_F(DataSetModificadoTest, EditState) {
    query.Edit();
    query.FieldByName("obs").SetAsString("");
    EXPECT_FALSE(DataSetModificado(&query)) << "null and empty text read alike";
    query.FieldByName("nome").SetAsString("Luva");
    EXPECT_FALSE(DataSetModificado(&query));
    query.FieldByName("nome").SetAsString("Luva nitrílica");
    EXPECT_TRUE(DataSetModificado(&query));
}

TEST_F(DataSetModificadoTest, InsertStateCountsNonNullFields) {
    query.Insert();
    EXPECT_FALSE(DataSetModificado(&query));
    query.FieldByName("codigo").SetAsInteger(2);
    EXPECT_TRUE(DataSetModificado(&query));
}

TEST_F(DataSetModificadoTest, LargeObjectsCountByTheirModifiedFlag) {
    query.Edit();
    auto& foto = static_cast<db::TBlobField&>(query.FieldByName("foto"));
    foto.SetAsBytes(Bytes{1, 2, 3});
    EXPECT_TRUE(DataSetModificado(&query));
    foto.SetModified(false);
    EXPECT_FALSE(DataSetModificado(&query));
}

TEST_F(DataSetModificadoTest, NoQueryClosedOrEmptyIsNotModified) {
    EXPECT_FALSE(DataSetModificado(nullptr));
    EXPECT_FALSE(DataSetModificado(&query)); // browsing
    query.Close();
    EXPECT_FALSE(DataSetModificado(&query));
    query.SQL().Clear();
    query.SQL().Add("select codigo, nome from item where codigo = 0");
    query.Open();
    EXPECT_FALSE(DataSetModificado(&query));
}

} // namespace
} // namespace korvu
