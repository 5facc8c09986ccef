// The online accounting check and KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL, on the demo's case:
// account 310299 (Manutenção - Obras Encerradas) is blocked for new entries.

#include "ServerFixture.h"

#include "server/EmbeddedServer.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace korvu::server::testing;

namespace {

std::string NewRequisition(int numero, int empresa, int almoxarifado, int empenho) {
    return "INSERT INTO korvu_mat__solicitacao_compra (ANO_SOLICITACAO, NUMERO_SOLICITACAO,"
           " CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, QUANTIDADE,"
           " CODIGO_UNIDADE_MEDIDA, DATA, TIPO, CODIGO_EMPENHO) VALUES (2025, " +
           std::to_string(numero) + ", " + std::to_string(empresa) + ", " +
           std::to_string(almoxarifado) + ", 1080, 2, 'GL', 45000.5, 2, " +
           std::to_string(empenho) + ")";
}

constexpr const char* kRecordedRows = "SELECT CODIGO_EMPRESA, CHAVE, ESPECIE, DOCUMENTO, USUARIO"
                                      "  FROM korvu_fis__inconsistencia_contabilizacao";

} // namespace

TEST(AccountingCheck, BlockedAccountIsRejectedAndRecorded) {
    auto db = OpenDemo();
    const std::string message = ErrorOf(db.get(), NewRequisition(9001, 1, 1, 310299));
    EXPECT_NE(message.find("CTB_ONLINE"), std::string::npos) << message;
    EXPECT_NE(message.find("3.1.02.099"), std::string::npos) << message;
    EXPECT_EQ(Number(db.get(), "SELECT COUNT(*) FROM korvu_mat__solicitacao_compra"
                               " WHERE NUMERO_SOLICITACAO = 9001"),
              0);

    // Nothing is written until the error handler asks for it.
    EXPECT_TRUE(Rows(db.get(), kRecordedRows).empty());
    Exec(db.get(), "SELECT korvu_fis__pkg_inconsistencia_contabil__grava_inconsistencia()");
    EXPECT_EQ(Rows(db.get(), kRecordedRows),
              (std::vector<std::vector<std::optional<std::string>>>{
                  {"1", "9001", "SOLICITAÇÃO DE COMPRA", "2025/9001", "MSILVA"}}));
    EXPECT_NE(Text(db.get(), "SELECT DESCRICAO_ERRO FROM korvu_fis__inconsistencia_contabilizacao")
                  ->find("bloqueada para lançamentos"),
              std::string::npos);

    // The clean-up block: reset, then the library deletes the rows itself.
    Exec(db.get(), "SELECT korvu_fis__pkg_inconsistencia_contabil__zera_inconsistencia();"
                   "DELETE FROM korvu_fis__inconsistencia_contabilizacao");
    Exec(db.get(), "SELECT korvu_fis__pkg_inconsistencia_contabil__grava_inconsistencia()");
    EXPECT_TRUE(Rows(db.get(), kRecordedRows).empty());
}

TEST(AccountingCheck, AppliesToBranchesAndToChangesOfAccount) {
    auto db = OpenDemo();
    // Company 2 is a branch of company 1, whose chart it uses.
    EXPECT_NE(ErrorOf(db.get(), NewRequisition(9002, 2, 3, 310299)).find("CTB_ONLINE"),
              std::string::npos);
    Exec(db.get(), NewRequisition(9003, 1, 1, 310202));
    EXPECT_NE(ErrorOf(db.get(), "UPDATE korvu_mat__solicitacao_compra SET CODIGO_EMPENHO = 310299"
                                " WHERE NUMERO_SOLICITACAO = 9003")
                  .find("CTB_ONLINE"),
              std::string::npos);
    // Other changes of the row are not checked again.
    EXPECT_EQ(ErrorOf(db.get(), "UPDATE korvu_mat__solicitacao_compra SET QUANTIDADE = 3"
                                " WHERE NUMERO_SOLICITACAO = 9003"),
              "");
}

TEST(AccountingCheck, InconsistenciesArePrivateToTheSession) {
    const auto path = std::filesystem::temp_directory_path() / "korvu_server_sessions.db";
    std::filesystem::remove(path);
    korvu::server::CreateDemoDatabaseFile(path.string());
    {
        auto first = OpenFile(path.string(), "MSILVA");
        auto second = OpenFile(path.string(), "LCOSTA");
        ErrorOf(first.get(), NewRequisition(9004, 1, 1, 310299));
        Exec(first.get(), "SELECT korvu_fis__pkg_inconsistencia_contabil__grava_inconsistencia()");
        Exec(second.get(), "SELECT korvu_fis__pkg_inconsistencia_contabil__grava_inconsistencia()");
        EXPECT_EQ(Rows(first.get(), kRecordedRows).size(), 1u);
        EXPECT_TRUE(Rows(second.get(), kRecordedRows).empty());
        // Session hand-off rows are private to their connection too.
        Exec(first.get(), "INSERT INTO korvu__korvu_session (NAME, C_VALUE, N_VALUE)"
                          " VALUES ('*BDE*USER NAME', 'MSILVA', 1)");
        EXPECT_EQ(Number(second.get(), "SELECT COUNT(*) FROM korvu__korvu_session"), 0);
    }
    std::filesystem::remove(path);
}
