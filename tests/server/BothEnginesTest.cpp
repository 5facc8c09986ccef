// The server on both engines, as the screens reach it (through the engine and the dialect): the
// same demo rows, the same answers of the package functions, the same Portuguese wording of
// each refusal, the same online accounting check, and the module's role.

#include "platform/core/Exceptions.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/driver/Connection.h"
#include "platform/db/drivers/postgres/PgDriver.h"
#include "tests/server/BothDemos.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ResultRows.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvu::testing {
namespace {

std::unique_ptr<db::TQuery> Query(const std::string& database, const std::string& sql) {
    auto query = std::make_unique<db::TQuery>();
    query->SetDatabaseName(database);
    query->SQL().SetText(sql);
    return query;
}

ResultRows Rows(const std::string& database, const std::string& sql) {
    const auto query = Query(database, sql);
    query->Open();
    return ReadRows(*query);
}

// The demo database on both engines at once, seen by MSILVA with company 1.
class BothDemosTest : public ::testing::Test {
protected:
    void SetUp() override {
        KORVU_SKIP_WITHOUT_ENGINE(Engine::Postgres);
        OpenBothDemos(sqlite, server);
        for (const char* database : {"Embutido", "Servidor"})
            Query(database, "BEGIN KORVU.PKG_KORVU.SET_EMPRESA(1); END;")->ExecSQL();
    }
    void ExpectSame(const std::string& sql) {
        const ResultRows embedded = Rows("Embutido", sql);
        const ResultRows postgres = Rows("Servidor", sql);
        EXPECT_TRUE(SameRows(embedded, postgres)) << sql << "\n--- embedded:\n"
                                                  << embedded << "--- PostgreSQL:\n"
                                                  << postgres;
    }

    std::unique_ptr<TestDatabase> sqlite;
    std::unique_ptr<TestDatabase> server;
};

TEST_F(BothDemosTest, EveryTableHoldsTheSameRows) {
    const auto tables =
        db::postgres::QueryRows(server->Database().Connection(),
                                "SELECT n.nspname || '.' || c.relname FROM pg_class c"
                                " JOIN pg_namespace n ON n.oid = c.relnamespace"
                                " WHERE c.relkind = 'r' AND n.nspname LIKE 'korvu%' ORDER BY 1");
    ASSERT_GE(tables.size(), 30u);
    for (const auto& table : tables)
        ExpectSame("SELECT * FROM " + table[0]);
    ExpectSame("SELECT * FROM korvu_mat.v_solicitacao_compra_aberto");
    ExpectSame("SELECT * FROM korvu_mat.v_almoxarifado");
}

TEST_F(BothDemosTest, PackageFunctionsGiveTheSameAnswers) {
    const char* const calls[] = {
        "KORVU.PKG_KORVU.GET_EMPRESA",
        "korvu.pkg_korvu.get_NO_INSERT",
        "korvu.permissao_empresa(1), korvu.permissao_empresa(4), korvu.permissao_empresa(NULL)",
        "korvu_fis.pkg_conta_contabil.possui_filhos(111), "
        "korvu_fis.pkg_conta_contabil.possui_filhos(112), "
        "korvu_fis.pkg_conta_contabil.possui_filhos(NULL)",
        "korvu_mat.estoque_atual_almoxarifado(1001, 1, SYSDATE), "
        "korvu_mat.estoque_atual_almoxarifado(1001, 0, SYSDATE - 30), "
        "korvu_mat.estoque_atual_almoxarifado(NULL, 0, SYSDATE)",
        "korvu_mat.saidas(1001, SYSDATE - 60, SYSDATE, 1), korvu_mat.saidas(1001, SYSDATE - 60, "
        "SYSDATE, 0)",
        "korvu_mat.pkg_solicitacao_compra.consumo_medio_trimestre(1001, SYSDATE, 1)",
        "korvu_mat.pkg_solicitacao_compra.quantidade_solicitacao(1001, 1, 1, SYSDATE, NULL, NULL), "
        "korvu_mat.pkg_solicitacao_compra.quantidade_solicitacao(1001, 0, 0, SYSDATE, NULL, NULL)",
        "korvu_mat.pkg_solicitacao_compra.valor_ultima_compra(1010, SYSDATE, 0), "
        "korvu_mat.pkg_solicitacao_compra.valor_ultima_compra(1001, SYSDATE - 400, 0)",
        "korvu_mat.pkg_ordem_compra.quantidade_pendente(1010, 0), "
        "korvu_mat.pkg_ordem_compra.quantidade_pendente(1010, 3)",
    };
    for (const char* call : calls)
        ExpectSame(std::string("SELECT ") + call + " FROM DUAL");
}

// One engine's demo database at a time.
class ServerTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        KORVU_SKIP_WITHOUT_ENGINE(GetParam());
        database = std::make_unique<TestDatabase>(TestDatabaseOptions::Demo(GetParam()));
        Run("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(1); END;");
    }
    static void Run(const std::string& sql) { Query("Data_Base", sql)->ExecSQL(); }
    /// The message `sql` fails with (`marca` bound to :MARCA when it has one).
    static std::string FailureOf(const std::string& sql, const std::string& marca = "") {
        try {
            const auto query = Query("Data_Base", sql);
            if (query->Params().FindParam("MARCA"))
                query->ParamByName("MARCA").SetAsString(marca);
            query->ExecSQL();
            return "(no refusal)";
        } catch (const EDatabaseError& error) {
            return error.Message();
        }
    }
    /// What korvu.pkg_erro.mensagem_erro makes of the message `sql` fails with.
    static std::string WordingOf(const std::string& sql, const std::string& marca = "") {
        return Translate(FailureOf(sql, marca));
    }
    static std::string Translate(const std::string& message) {
        const auto query =
            Query("Data_Base", "select korvu.pkg_erro.mensagem_erro(:1) mensagem from dual");
        query->ParamByName("1").SetAsString(message);
        query->Open();
        return query->FieldByName("mensagem").IsNull() ? "(null)"
                                                       : query->FieldByName("mensagem").AsString();
    }
    /// An INSERT of requisition `numero` of 2099 for material 1001 with `columns` = `values`.
    static std::string Requisition(int numero, const std::string& columns = "",
                                   const std::string& values = "") {
        return "INSERT INTO korvu_mat.solicitacao_compra (ANO_SOLICITACAO, NUMERO_SOLICITACAO, "
               "CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, DATA, TIPO" +
               columns + ") SELECT 2099, " + std::to_string(numero) +
               ", 1, 1001, CODIGO_UNIDADE_MEDIDA, SYSDATE, 2" + values +
               " FROM korvu_mat.material WHERE CODIGO_MATERIAL = 1001";
    }

    std::unique_ptr<TestDatabase> database;
};

TEST_P(ServerTest, EveryRefusalReadsTheSameInPortuguese) {
    const std::string base = ", CODIGO_EMPRESA, QUANTIDADE";
    const struct {
        std::string statement;
        std::string wording;
    } cases[] = {
        {"UPDATE korvu_mat.solicitacao_compra SET NUMERO_SOLICITACAO = 2301, ANO_SOLICITACAO = "
         "(SELECT ANO_SOLICITACAO FROM korvu_mat.solicitacao_compra WHERE NUMERO_SOLICITACAO = "
         "2301) WHERE NUMERO_SOLICITACAO = 2302",
         "Registro duplicado: já existe em KORVU_MAT.SOLICITACAO_COMPRA um registro com os mesmos "
         "valores de ANO_SOLICITACAO, NUMERO_SOLICITACAO."},
        {"INSERT INTO korvu_fis.empresa (CODIGO_EMPRESA) VALUES (9)",
         "Campo obrigatório não preenchido: RAZAO_SOCIAL (KORVU_FIS.EMPRESA)."},
        {Requisition(1, base + ", MARCA", ", 1, 5, :MARCA"),
         "Valor grande demais para o campo MARCA (KORVU_MAT.SOLICITACAO_COMPRA): o máximo é de 60 "
         "caracteres."},
        {Requisition(2, base, ", 99, 5"),
         "Operação não permitida: o registro faz referência a um cadastro que não existe, ou "
         "existem outros registros que dependem dele."},
        {"DELETE FROM korvu_fis.empresa WHERE CODIGO_EMPRESA = 1",
         "Operação não permitida: o registro faz referência a um cadastro que não existe, ou "
         "existem outros registros que dependem dele."},
        {Requisition(3, base, ", 1, 0"),
         "Valor não permitido: a regra CK_SOLICITACAO_COMPRA_QUANTIDADE de "
         "KORVU_MAT.SOLICITACAO_COMPRA não foi atendida."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordingOf(c.statement, std::string(61, 'x')), c.wording) << c.statement;
    EXPECT_EQ(Translate("Sequence KORVU_MAT.X não existe!"), "Sequence KORVU_MAT.X não existe!");
    const auto null = Query("Data_Base", "select korvu.pkg_erro.mensagem_erro(NULL) m from dual");
    null->Open();
    EXPECT_TRUE(null->FieldByName("M").IsNull());
}

// Each refusal of the schema's rules comes from both drivers in the same words of the dialect,
// naming the rule or the column as the schema declares it, and reads the same in Portuguese.
TEST_P(ServerTest, EachRefusalComesInTheSameWordsOfTheDialectFromBothDrivers) {
    const std::string base = ", CODIGO_EMPRESA, QUANTIDADE";
    const std::string marca = std::string(61, 'x');
    const std::string chaveEstrangeira = "Operação não permitida: o registro faz referência a um "
                                         "cadastro que não existe, ou existem outros registros "
                                         "que dependem dele.";
    const std::string grandeDemais = "Valor grande demais para o campo MARCA "
                                     "(KORVU_MAT.SOLICITACAO_COMPRA): o máximo é de 60 caracteres.";
    const std::string marcaLonga = "ORA-12899: value too large for column "
                                   "\"KORVU_MAT\".\"SOLICITACAO_COMPRA\".\"MARCA\" (actual: 61, "
                                   "maximum: 60)";
    const struct {
        std::string statement;
        std::string message;
        std::string wording;
    } cases[] = {
        {"INSERT INTO korvu_mat.familia (CODIGO_FAMILIA, NOME) VALUES (1, 'Outra')",
         "ORA-00001: unique constraint (KORVU_MAT.FAMILIA_PKEY) violated",
         "Registro duplicado: já existe em KORVU_MAT.FAMILIA um registro com os mesmos valores de "
         "CODIGO_FAMILIA."},
        {"UPDATE korvu_mat.grupo SET CODIGO_GRUPO = 2 WHERE CODIGO_FAMILIA = 1 AND CODIGO_GRUPO = "
         "1",
         "ORA-00001: unique constraint (KORVU_MAT.PK_GRUPO) violated",
         "Registro duplicado: já existe em KORVU_MAT.GRUPO um registro com os mesmos valores de "
         "CODIGO_FAMILIA, CODIGO_GRUPO."},
        // A unique index that compares the names whatever their case.
        {"UPDATE korvu_rh.funcionario SET USERNAME = 'msilva' WHERE USERNAME = 'LCOSTA'",
         "ORA-00001: unique constraint (KORVU_RH.UK_FUNCIONARIO_USERNAME) violated",
         "Registro duplicado: já existe em KORVU_RH.FUNCIONARIO um registro com os mesmos valores "
         "de USERNAME."},
        {"INSERT INTO korvu_fis.empresa (CODIGO_EMPRESA) VALUES (9)",
         "ORA-01400: cannot insert NULL into (\"KORVU_FIS\".\"EMPRESA\".\"RAZAO_SOCIAL\")",
         "Campo obrigatório não preenchido: RAZAO_SOCIAL (KORVU_FIS.EMPRESA)."},
        {"UPDATE korvu_fis.empresa SET RAZAO_SOCIAL = NULL WHERE CODIGO_EMPRESA = 1",
         "ORA-01407: cannot update (\"KORVU_FIS\".\"EMPRESA\".\"RAZAO_SOCIAL\") to NULL",
         "Campo obrigatório não preenchido: RAZAO_SOCIAL (KORVU_FIS.EMPRESA)."},
        {Requisition(1, base + ", MARCA", ", 1, 5, :MARCA"), marcaLonga, grandeDemais},
        {"UPDATE korvu_mat.solicitacao_compra SET MARCA = '" + marca +
             "' WHERE NUMERO_SOLICITACAO = 2301",
         marcaLonga, grandeDemais},
        {Requisition(2, base, ", 99, 5"),
         "ORA-02291: integrity constraint (KORVU_MAT.FK_SOLICITACAO_COMPRA_EMPRESA) violated - "
         "parent key not found",
         chaveEstrangeira},
        {"UPDATE korvu_mat.familia SET CODIGO_FAMILIA = 77 WHERE CODIGO_FAMILIA = 1",
         "ORA-02292: integrity constraint (KORVU_MAT.FK_GRUPO_FAMILIA) violated - child record "
         "found",
         chaveEstrangeira},
        {"DELETE FROM korvu_mat.familia WHERE CODIGO_FAMILIA = 1",
         "ORA-02292: integrity constraint (KORVU_MAT.FK_GRUPO_FAMILIA) violated - child record "
         "found",
         chaveEstrangeira},
        {Requisition(3, base, ", 1, 0"),
         "ORA-02290: check constraint (KORVU_MAT.CK_SOLICITACAO_COMPRA_QUANTIDADE) violated",
         "Valor não permitido: a regra CK_SOLICITACAO_COMPRA_QUANTIDADE de "
         "KORVU_MAT.SOLICITACAO_COMPRA não foi atendida."},
    };
    // Nothing of a refused statement stays behind, nor of finding out what it broke.
    const std::string left = "SELECT (SELECT COUNT(*) FROM korvu_mat.solicitacao_compra"
                             " WHERE ANO_SOLICITACAO = 2099), (SELECT MARCA FROM"
                             " korvu_mat.solicitacao_compra WHERE NUMERO_SOLICITACAO = 2301),"
                             " (SELECT COUNT(*) FROM korvu_mat.familia), (SELECT RAZAO_SOCIAL"
                             " FROM korvu_fis.empresa WHERE CODIGO_EMPRESA = 1) FROM DUAL";
    const ResultRows before = Rows("Data_Base", left);
    for (const auto& c : cases) {
        const std::string message = FailureOf(c.statement, marca);
        EXPECT_EQ(message, c.message) << c.statement;
        EXPECT_EQ(Translate(message), c.wording) << c.statement;
    }
    const ResultRows after = Rows("Data_Base", left);
    EXPECT_TRUE(SameRows(after, before)) << after << "--- before:\n" << before;
}

// Inside a transaction a refusal undoes its own statement only, however the driver finds out
// what it broke: the work done before stays, the transaction goes on and commits that work.
TEST_P(ServerTest, ARefusalInsideATransactionLeavesTheTransactionsWorkAsItWas) {
    db::TDatabase& base = database->Database();
    base.StartTransaction();
    Run("INSERT INTO korvu_mat.familia (CODIGO_FAMILIA, NOME) VALUES (98, 'Nova')");
    Run("INSERT INTO korvu_mat.grupo (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, ATIVO,"
        " PERMITE_TODAS_CONTAS_CONSUMO) VALUES (98, 1, 'Novo', 1, 0)");
    EXPECT_EQ(FailureOf("DELETE FROM korvu_mat.familia WHERE CODIGO_FAMILIA = 98"),
              "ORA-02292: integrity constraint (KORVU_MAT.FK_GRUPO_FAMILIA) violated - child "
              "record found");
    EXPECT_EQ(FailureOf("UPDATE korvu_mat.grupo SET NOME = '" + std::string(61, 'y') +
                        "' WHERE CODIGO_FAMILIA = 98"),
              "ORA-12899: value too large for column \"KORVU_MAT\".\"GRUPO\".\"NOME\" (actual: 61, "
              "maximum: 60)");
    Run("UPDATE korvu_mat.familia SET NOME = 'Nova 2' WHERE CODIGO_FAMILIA = 98");
    base.Commit();
    const ResultRows rows =
        Rows("Data_Base", "SELECT F.NOME, G.NOME FROM korvu_mat.familia F JOIN korvu_mat.grupo G"
                          " ON G.CODIGO_FAMILIA = F.CODIGO_FAMILIA WHERE F.CODIGO_FAMILIA = 98");
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][0].text, "'Nova 2'");
    EXPECT_EQ(rows.rows[0][1].text, "'Novo'");
}

// What else reaches users in English: the engines' unknown column (each engine's own
// message), libpq's lost connection, the data-access layer's row that another user deleted,
// the system's reason a file could not be written. Both engines word them alike.
TEST_P(ServerTest, MessagesOfTheEnginesAndTheWorkstationReadInPortuguese) {
    EXPECT_EQ(WordingOf("UPDATE korvu_mat.solicitacao_compra SET NAO_EXISTE = 1"),
              "Coluna inexistente: NAO_EXISTE.");
    EXPECT_EQ(WordingOf("SELECT S.NAO_EXISTE FROM korvu_mat.solicitacao_compra S"),
              "Coluna inexistente: S.NAO_EXISTE.");
    EXPECT_EQ(WordingOf("SELECT * FROM korvu_mat.nada"),
              "Tabela ou visão inexistente: KORVU_MAT.NADA.");
    const std::string perdida = "A conexão com o servidor do banco de dados foi perdida. Verifique "
                                "a rede e o servidor e tente novamente.";
    const struct {
        const char* message;
        std::string wording;
    } cases[] = {
        {"no such column: nao_existe", "Coluna inexistente: NAO_EXISTE."},
        {"Q1: column \"x.nao_existe\" does not exist", "Coluna inexistente: X.NAO_EXISTE."},
        {"ORA-00904: \"NAO_EXISTE\": invalid identifier", "Coluna inexistente: NAO_EXISTE."},
        {"ORA-00904: \"S\".\"NAO_EXISTE\": invalid identifier",
         "Coluna inexistente: S.NAO_EXISTE."},
        {"ORA-00942: table or view \"KORVU_MAT\".\"NADA\" does not exist",
         "Tabela ou visão inexistente: KORVU_MAT.NADA."},
        {"ORA-04043: object KORVU_MAT.NADA does not exist",
         "Tabela ou visão inexistente: KORVU_MAT.NADA."},
        {"no connection to the server", perdida},
        {"server closed the connection unexpectedly\n\tThis probably means the server "
         "terminated abnormally",
         perdida},
        {"terminating connection due to administrator command", perdida},
        {"Update failed: the modify statement changed no record",
         "O registro não foi gravado: ele não existe mais no banco de dados (outro usuário o "
         "excluiu enquanto era editado). Atualize a lista (F9)."},
        {"Update failed: the delete statement changed no record",
         "O registro não foi excluído: ele não existe mais no banco de dados (outro usuário já "
         "o excluiu). Atualize a lista (F9)."},
        {"Não foi possível substituir o arquivo /tmp/korvu-anexos-0/x: Is a directory",
         "Não foi possível substituir o arquivo /tmp/korvu-anexos-0/x: já existe uma pasta com "
         "esse nome."},
        {"Não foi possível criar a pasta /tmp/korvu-anexos-0: Permission denied",
         "Não foi possível criar a pasta /tmp/korvu-anexos-0: permissão negada."},
        {"Não foi possível gravar o arquivo /tmp/a.pdf: No space left on device",
         "Não foi possível gravar o arquivo /tmp/a.pdf: não há espaço livre no disco."},
        // Not one of them: unchanged.
        {"Update failed: the modify statement changed 2 records",
         "Update failed: the modify statement changed 2 records"},
        {"a column named nao_existe", "a column named nao_existe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Translate(c.message), c.wording) << c.message;
}

TEST_P(ServerTest, TheAccountingCheckRejectsABlockedAccountAndKeepsTheInconsistency) {
    db::TDatabase& base = database->Database();
    base.StartTransaction();
    try {
        Run(Requisition(4, ", CODIGO_EMPRESA, QUANTIDADE, CODIGO_EMPENHO", ", 2, 3, 310299"));
        FAIL() << "a requisition charged to a blocked account was saved";
    } catch (const EDatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("CTB_ONLINE"), std::string::npos) << error.what();
    }
    base.Rollback();
    Run("BEGIN  KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    const ResultRows rows = Rows("Data_Base", "SELECT CODIGO_EMPRESA, CHAVE, ESPECIE, DOCUMENTO, "
                                              "DESCRICAO_ERRO, USUARIO FROM "
                                              "KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO");
    ASSERT_EQ(rows.rows.size(), 1u);
    const Row& row = rows.rows[0];
    EXPECT_EQ(row[0].text, "2");
    EXPECT_EQ(row[1].text, "4");
    EXPECT_EQ(row[2].text, "'SOLICITAÇÃO DE COMPRA'");
    EXPECT_EQ(row[3].text, "'2099/4'");
    EXPECT_EQ(row[4].text,
              "'Conta contábil 3.1.02.099 - Manutenção - Obras Encerradas (código 310299) "
              "bloqueada para lançamentos na contabilidade da empresa 1. Solicitação de compra "
              "2099/4, material 1001, quantidade 3. Informe outra conta contábil ou procure o "
              "Departamento de Contabilidade.'");
    EXPECT_EQ(row[5].text, "'MSILVA'");

    Run("BEGIN  KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    Run("BEGIN  KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(database->Value("SELECT COUNT(*) FROM KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO"), "0");
}

// A query that may only read (a filter's criterion) changes nothing through the functions it
// calls either: neither the session's company nor its pending inconsistency, inside a
// transaction or outside one. The same calls change them in any other statement.
TEST_P(ServerTest, TheFunctionsThatChangeTheSessionAreRefusedInsideAReadOnlyQuery) {
    db::TDatabase& base = database->Database();
    base.StartTransaction();
    EXPECT_THROW(
        Run(Requisition(4, ", CODIGO_EMPRESA, QUANTIDADE, CODIGO_EMPENHO", ", 2, 3, 310299")),
        EDatabaseError);
    base.Rollback();
    const char* const criteria[] = {
        "korvu.pkg_korvu.set_empresa(2) is null",
        "KORVU.PKG_KORVU.SET_EMPRESA(NULL) IS NULL",
        "korvu.set_nls_parameters is null",
        "KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA IS NULL",
        "KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA IS NULL",
    };
    for (const bool inTransaction : {false, true}) {
        for (const char* criterion : criteria) {
            if (inTransaction)
                base.StartTransaction();
            const auto query = Query("Data_Base", "SELECT CODIGO_EMPRESA FROM korvu_fis.empresa "
                                                  "WHERE " +
                                                      std::string(criterion));
            query->SetReadOnlyStatement(true);
            try {
                query->Open();
                ADD_FAILURE() << criterion << " was accepted";
            } catch (const EDatabaseError& error) {
                EXPECT_NE(std::string(error.what()).find(db::driver::Connection::kRefusedWrite),
                          std::string::npos)
                    << criterion << ": " << error.what();
            }
            if (inTransaction) {
                EXPECT_TRUE(base.InTransaction()) << criterion;
                base.Rollback();
            }
            EXPECT_EQ(database->Value("SELECT KORVU.PKG_KORVU.GET_EMPRESA FROM DUAL"), "1")
                << criterion;
        }
    }
    Run("BEGIN KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;");
    EXPECT_EQ(database->Value("SELECT COUNT(*) FROM KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO"), "1")
        << "the rejection is still pending";
    EXPECT_EQ(database->Value("SELECT COUNT(*) FROM korvu_fis.empresa "
                              "WHERE korvu.pkg_korvu.set_empresa(2) is null"),
              "4");
    EXPECT_EQ(database->Value("SELECT KORVU.PKG_KORVU.GET_EMPRESA FROM DUAL"), "2");
}

TEST_P(ServerTest, TheModulesRoleIsTakenWhenTheLibraryConnectsByItself) {
    Run("SET ROLE KORVU_USER IDENTIFIED BY \"SEGREDO\"");
    EXPECT_EQ(database->Value("select user \"USER\" from dual"), "MSILVA");
    EXPECT_EQ(database->Value("SELECT COUNT(*) FROM korvu_fis.empresa"), "4");
}

INSTANTIATE_TEST_SUITE_P(, ServerTest, AllEngines(), EngineTestName);

} // namespace
} // namespace korvu::testing
