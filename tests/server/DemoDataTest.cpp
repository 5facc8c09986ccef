// The demo database: each path of the rules has a row that exercises it, every status
// class is listed, and the data is sound and recent.

#include "ServerFixture.h"

#include "server/EmbeddedServer.h"
#include "server/ServerClock.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace korvu::server::testing;

namespace {

// A material that passes every check but the one named by the path.
constexpr const char* kMaterialOk =
    " M.DATA_VISTO IS NOT NULL AND I.COMPRA = 1 AND G.ATIVO = 1"
    " AND EXISTS (SELECT 1 FROM korvu_mat__conversao_unidade C"
    "             WHERE C.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND C.UNIDADE_DEFAULT = 1)";
constexpr const char* kMaterialFrom =
    " FROM korvu_mat__material M"
    " JOIN korvu_mat__identificacao I ON I.CODIGO_IDENTIFICACAO = M.CODIGO_IDENTIFICACAO"
    " JOIN korvu_mat__grupo G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA"
    "  AND G.CODIGO_GRUPO = M.CODIGO_GRUPO WHERE ";
constexpr const char* kLatestHistory =
    " (SELECT H.TIPO FROM korvu_mat__historico_bloqueio_material H"
    "   WHERE H.CODIGO_MATERIAL = M.CODIGO_MATERIAL ORDER BY H.DATA DESC LIMIT 1)";

struct Path {
    const char* name;
    std::string rowsThatExerciseIt; // SELECT COUNT(*) ...
};

std::vector<Path> Paths() {
    const std::string material = std::string("SELECT COUNT(*)") + kMaterialFrom;
    const std::string latest = kLatestHistory;
    return {
        {"a branch company", "SELECT COUNT(*) FROM korvu_fis__filial"},
        {"Frigorífico São João Ltda", "SELECT COUNT(*) FROM korvu_fis__empresa WHERE RAZAO_SOCIAL "
                                      "= 'Frigorífico São João Ltda'"},
        {"a user with every restriction",
         "SELECT COUNT(*) FROM korvu__usuario_restricao WHERE NO_INSERT = 1 AND NO_UPDATE = 1"
         " AND NO_DELETE = 1"},
        {"the default user without restrictions",
         "SELECT COUNT(*) FROM korvu_rh__funcionario WHERE USERNAME = 'MSILVA' AND NOT EXISTS"
         " (SELECT 1 FROM korvu__usuario_restricao WHERE USUARIO = 'MSILVA')"},
        {"a user with several company grants",
         "SELECT COUNT(*) FROM (SELECT USUARIO FROM korvu__usuario_empresa GROUP BY USUARIO"
         " HAVING COUNT(*) > 2)"},
        {"a user without company grants",
         "SELECT COUNT(*) FROM korvu_rh__funcionario F WHERE F.USERNAME IS NOT NULL AND NOT EXISTS"
         " (SELECT 1 FROM korvu__usuario_empresa U WHERE U.USUARIO = F.USERNAME COLLATE NOCASE)"},
        {"a user without an employee row",
         "SELECT COUNT(*) FROM korvu__usuario_empresa U WHERE NOT EXISTS (SELECT 1 FROM"
         " korvu_rh__funcionario F WHERE F.USERNAME = U.USUARIO COLLATE NOCASE)"},
        {"a user whose employee has no cost object",
         "SELECT COUNT(*) FROM korvu_rh__funcionario WHERE USERNAME IS NOT NULL"
         " AND CODIGO_OBJETO_CUSTO IS NULL"},
        {"approves at once", material + kMaterialOk +
                                 " AND I.CONFIRMA = 0 AND M.CODIGO_ALMOXARIFADO IS NOT NULL AND " +
                                 latest + " IS NULL"},
        {"waits for approval", material + kMaterialOk + " AND I.CONFIRMA = 1"},
        {"blocked", material + latest + " = 'B'"},
        {"unblocked after an old block",
         material + latest +
             " = 'D' AND EXISTS (SELECT 1 FROM"
             " korvu_mat__historico_bloqueio_material H WHERE H.CODIGO_MATERIAL ="
             " M.CODIGO_MATERIAL AND H.TIPO = 'B')"},
        {"not released", material + "M.DATA_VISTO IS NULL"},
        {"identification forbids purchase", material + "M.DATA_VISTO IS NOT NULL AND I.COMPRA = 0"},
        {"inactive group", material + "M.DATA_VISTO IS NOT NULL AND G.ATIVO <> 1"},
        {"direct application only",
         material + kMaterialOk + " AND M.APLICACAO_DIRETA = 1 AND M.TIPO_MATERIAL <> 'S'"},
        {"a service", material + kMaterialOk + " AND M.TIPO_MATERIAL = 'S'"},
        {"no default unit",
         material + "M.DATA_VISTO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM"
                    " korvu_mat__conversao_unidade C WHERE C.CODIGO_MATERIAL = M.CODIGO_MATERIAL"
                    " AND C.UNIDADE_DEFAULT = 1)"},
        {"no default warehouse", material + kMaterialOk + " AND M.CODIGO_ALMOXARIFADO IS NULL"},
        {"a group the default user may not request",
         "SELECT COUNT(*) FROM korvu_mat__grupo_usuario WHERE USUARIO = 'MSILVA'"
         " AND SOLICITA_COMPRA = 0"},
        {"a group with account restrictions",
         "SELECT COUNT(*) FROM korvu_mat__grupo G WHERE G.PERMITE_TODAS_CONTAS_CONSUMO = 0"
         " AND EXISTS (SELECT 1 FROM korvu_mat__grupo_objeto_empenho E"
         " WHERE E.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND E.CODIGO_GRUPO = G.CODIGO_GRUPO)"},
        {"a group without account restrictions",
         "SELECT COUNT(*) FROM korvu_mat__grupo G WHERE G.PERMITE_TODAS_CONTAS_CONSUMO = 1"
         " AND NOT EXISTS (SELECT 1 FROM korvu_mat__grupo_objeto_empenho E"
         " WHERE E.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND E.CODIGO_GRUPO = G.CODIGO_GRUPO)"},
        {"an active stock position", "SELECT COUNT(*) FROM korvu_mat__estoque WHERE ATIVO = 1"},
        {"an inactive stock position", "SELECT COUNT(*) FROM korvu_mat__estoque WHERE ATIVO = 0"},
        {"an inactive warehouse",
         "SELECT COUNT(*) FROM korvu_mat__almoxarifado A WHERE A.ATIVO = 0 AND NOT EXISTS"
         " (SELECT 1 FROM korvu_mat__v_almoxarifado V"
         "   WHERE V.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO)"},
        {"an active cost object", "SELECT COUNT(*) FROM korvu_ger__objeto_custo WHERE ATIVO = 1"},
        {"an inactive cost object", "SELECT COUNT(*) FROM korvu_ger__objeto_custo WHERE ATIVO = 0"},
        {"a parent account",
         "SELECT COUNT(*) FROM korvu_fis__conta_contabil"
         " WHERE korvu_fis__pkg_conta_contabil__possui_filhos(CODIGO_CONTA_CONTABIL) = 1"},
        {"a leaf account with a fixed cost object",
         "SELECT COUNT(*) FROM korvu_fis__conta_contabil C WHERE C.POSSUI_CENTRO_CUSTO = 1"
         " AND korvu_fis__pkg_conta_contabil__possui_filhos(C.CODIGO_CONTA_CONTABIL) = 0"
         " AND (SELECT COUNT(*) FROM korvu_fis__conta_contabil_objeto_custo O"
         "       WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) = 1"},
        {"a leaf account without cost centres",
         "SELECT COUNT(*) FROM korvu_fis__conta_contabil C WHERE C.POSSUI_CENTRO_CUSTO = 0"
         " AND korvu_fis__pkg_conta_contabil__possui_filhos(C.CODIGO_CONTA_CONTABIL) = 0"},
        {"an inactive financial account",
         "SELECT COUNT(*) FROM korvu_ger__empenho WHERE ATIVO = 0"},
        {"an account blocked by the accounting",
         "SELECT COUNT(*) FROM korvu_fis__conta_contabil WHERE BLOQUEIO_CONTABIL = 1"},
        {"an open service order",
         "SELECT COUNT(*) FROM korvu_man__ordem_servico WHERE DATA_PRE_ENCERRAMENTO IS NULL"
         " AND DATA_ENCERRAMENTO IS NULL"},
        {"a closed service order linked to a requisition",
         "SELECT COUNT(*) FROM korvu_man__ordem_servico O JOIN korvu_mat__solicitacao_compra S"
         " ON S.SEQUENCIAL_ORDEM_SERVICO = O.SEQUENCIAL_ORDEM_SERVICO"
         " WHERE O.DATA_ENCERRAMENTO IS NOT NULL"},
        {"a process with an order",
         "SELECT COUNT(*) FROM korvu_mat__processo_compra P JOIN korvu_mat__ordem_compra O"
         " ON O.ANO_ORDEM_COMPRA = P.ANO_PROCESSO AND O.NUMERO_ORDEM_COMPRA = P.NUMERO_PROCESSO"},
        {"a process without an order",
         "SELECT COUNT(*) FROM korvu_mat__processo_compra P WHERE NOT EXISTS (SELECT 1 FROM"
         " korvu_mat__ordem_compra O WHERE O.ANO_ORDEM_COMPRA = P.ANO_PROCESSO"
         " AND O.NUMERO_ORDEM_COMPRA = P.NUMERO_PROCESSO)"},
        {"a requisition with attachments",
         "SELECT COUNT(DISTINCT NUMERO_SOLICITACAO) FROM korvu_mat__solicitacao_compra_anexos"},
        {"approved without an approval date",
         "SELECT COUNT(*) FROM korvu_mat__solicitacao_compra WHERE APROVADO = 'S'"
         " AND DATA_APROVACAO IS NULL"},
        {"pending with an approval date",
         "SELECT COUNT(*) FROM korvu_mat__solicitacao_compra WHERE APROVADO = 'P'"
         " AND DATA_APROVACAO IS NOT NULL"},
        {"refused and written off",
         "SELECT COUNT(*) FROM korvu_mat__solicitacao_compra WHERE APROVADO = 'N'"
         " AND DATA_BAIXA IS NOT NULL"},
        {"a requisition of a company the default user may not see",
         "SELECT COUNT(*) FROM korvu_mat__solicitacao_compra WHERE CODIGO_EMPRESA = 4"},
    };
}

} // namespace

TEST(DemoData, EveryPathHasItsRow) {
    auto db = OpenDemo();
    for (const auto& path : Paths())
        EXPECT_GE(Number(db.get(), path.rowsThatExerciseIt), 1) << path.name;
}

// The status classes as the list's queries define them (standard and write-off mode).
TEST(DemoData, TheDefaultUserSeesEveryStatusClass) {
    auto db = OpenDemo(korvu::server::kDemoDefaultUser);
    const char* classes[][2] = {
        {"Aguardando Aprovação",
         "APROVADO = 'P' AND DATA_APROVACAO IS NULL AND DATA_BAIXA IS NULL"},
        {"Aprovadas", "APROVADO = 'S' AND COALESCE(NUMERO_PROCESSO, 0) = 0"
                      " AND DATA_APROVACAO IS NOT NULL AND DATA_BAIXA IS NULL"},
        {"Não Aprovadas", "APROVADO = 'N' AND DATA_BAIXA IS NULL"},
        {"Em Compra", "COALESCE(NUMERO_PROCESSO, 0) <> 0 AND ORDEM_COMPRA = 0"},
        {"Compradas", "ORDEM_COMPRA > 0"},
        {"Baixadas", "DATA_BAIXA IS NOT NULL"},
    };
    for (const auto& c : classes)
        EXPECT_GE(Number(db.get(), std::string("SELECT COUNT(*) FROM"
                                               " korvu_mat__v_solicitacao_compra_aberto WHERE ") +
                                       c[1]),
                  1)
            << c[0];
    EXPECT_GE(Number(db.get(), "SELECT COUNT(*) FROM korvu_mat__v_solicitacao_compra_aberto"), 30);
    EXPECT_EQ(Number(db.get(), "SELECT COUNT(DISTINCT CODIGO_EMPRESA)"
                               " FROM korvu_mat__v_solicitacao_compra_aberto"),
              3);
}

TEST(DemoData, IsSoundAndRecent) {
    auto db = OpenDemo();
    EXPECT_TRUE(Rows(db.get(), "PRAGMA foreign_key_check").empty());
    EXPECT_EQ(Text(db.get(), "PRAGMA integrity_check"), "ok");
    const double now = korvu::server::ServerNow();
    EXPECT_GT(Number(db.get(), "SELECT MAX(DATA) FROM korvu_mat__solicitacao_compra"), now - 3);
    EXPECT_LT(Number(db.get(), "SELECT MAX(DATA) FROM korvu_mat__movimento_estoque"), now);
    EXPECT_EQ(
        Number(db.get(), "SELECT LAST_NUMBER FROM KORVU_SEQUENCE"
                         " WHERE SEQUENCE_NAME = 'KORVU_MAT.SQ_SOLICITACAO_COMPRA'"),
        Number(db.get(), "SELECT MAX(NUMERO_SOLICITACAO) FROM korvu_mat__solicitacao_compra"));
    EXPECT_EQ(Number(db.get(), "SELECT LAST_NUMBER FROM KORVU_SEQUENCE"
                               " WHERE SEQUENCE_NAME = 'KORVU_MAT.SQ_SOLICITACAO_COMPRA_ANEXOS'"),
              Number(db.get(), "SELECT MAX(ID_SOLICITACAO_COMPRA_ANEXOS)"
                               " FROM korvu_mat__solicitacao_compra_anexos"));
    // Stock never runs negative in the generated movements.
    EXPECT_GE(Number(db.get(), "SELECT MIN(korvu_mat__estoque_atual_almoxarifado(CODIGO_MATERIAL,"
                               " CODIGO_ALMOXARIFADO, " +
                                   std::to_string(now) +
                                   "))"
                                   " FROM korvu_mat__estoque WHERE ATIVO = 1"),
              0);
}

TEST(DemoData, LoadsOnABareConnection) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    Connection db(raw, sqlite3_close);
    korvu::server::CreateSchema(raw);
    korvu::server::LoadDemoData(raw);
    EXPECT_GE(Number(raw, "SELECT COUNT(*) FROM korvu_mat__solicitacao_compra"), 30);
    EXPECT_NE(ErrorOf(raw, "SELECT demo_data(0)"), ""); // the loading helpers are gone
}
