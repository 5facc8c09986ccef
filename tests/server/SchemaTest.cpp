// The schema: length limits, one-row tables, keys the screens rely on, and the requisition
// view's columns and status values.

#include "ServerFixture.h"

#include "platform/core/Exceptions.h"
#include "server/EmbeddedServer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <regex>
#include <set>

using namespace korvu::server::testing;

namespace {

std::string Normalized(std::string sql) {
    std::string out;
    for (char c : sql) {
        const bool space = std::isspace(static_cast<unsigned char>(c));
        if (space && (out.empty() || out.back() == ' '))
            continue;
        out += space ? ' ' : c;
    }
    return out;
}

std::string Upper(std::string text) {
    for (auto& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// Oracle refuses text longer than the column; every text column here carries the CHECK
// that does the same, named so the error translation can name the column.
TEST(Schema, EveryTextColumnCarriesItsLengthLimit) {
    auto db = OpenSchema();
    const std::regex textType(R"(^(VARCHAR2|CHAR)\((\d+)\)$)");
    std::set<std::string> names;
    for (const auto& table : Rows(db.get(), "SELECT name, sql FROM sqlite_schema WHERE type = "
                                            "'table' AND name <> 'sqlite_sequence' UNION ALL "
                                            "SELECT name, sql FROM sqlite_temp_schema WHERE "
                                            "type = 'table'")) {
        const std::string name = *table[0];
        const std::string sql = Normalized(*table[1]);
        const auto split = name.find("__");
        const std::string bare = Upper(split == std::string::npos ? name : name.substr(split + 2));
        for (const auto& column :
             Rows(db.get(), "SELECT name, type FROM pragma_table_xinfo('" + name + "')")) {
            std::smatch match;
            const std::string type = *column[1];
            if (!std::regex_match(type, match, textType))
                continue;
            const std::string constraint = "CK_LEN_" + bare + "_" + Upper(*column[0]);
            const std::string expected = "CONSTRAINT " + constraint + " CHECK (length(" +
                                         *column[0] + ") <= " + match[2].str() + ")";
            EXPECT_NE(sql.find(expected), std::string::npos) << name << ": " << expected;
            EXPECT_TRUE(names.insert(constraint).second) << "duplicate " << constraint;
        }
    }
    EXPECT_GT(names.size(), 40u);
}

TEST(Schema, DualHasExactlyOneRow) {
    auto db = OpenSchema();
    EXPECT_EQ(Text(db.get(), "SELECT DUMMY FROM DUAL"), "X");
    EXPECT_EQ(Number(db.get(), "SELECT COUNT(*) FROM DUAL"), 1);
    EXPECT_NE(ErrorOf(db.get(), "INSERT INTO DUAL VALUES ('Y')"), "");
    EXPECT_NE(ErrorOf(db.get(), "DELETE FROM DUAL"), "");
    EXPECT_EQ(ErrorOf(db.get(), "UPDATE DUAL SET DUMMY = DUMMY"), "");
}

TEST(Schema, ConfigurationHasOneRowWithEverySwitch) {
    auto db = OpenSchema();
    EXPECT_EQ(Number(db.get(), "SELECT COUNT(*) FROM korvu__config_korvu"), 1);
    EXPECT_EQ(ErrorOf(db.get(), "SELECT UTILIZA_BAIXA_SOLICIT_COMPRA, PLANO_CONTAS_UNIFICADO,"
                                " UTILIZA_GRUPO_CONTAS, DATA_SOLICITACAO_COMPRA,"
                                " UTILIZA_REPLICACAO_DADOS, UTILIZA_LEAD_TIME"
                                " FROM korvu__config_korvu"),
              "");
    EXPECT_NE(ErrorOf(db.get(), "INSERT INTO korvu__config_korvu (ID_CONFIG) VALUES (2)"), "");
}

TEST(Schema, SequencesAreSeeded) {
    auto db = OpenSchema();
    EXPECT_EQ(Rows(db.get(), "SELECT SEQUENCE_NAME, LAST_NUMBER, INCREMENT_BY FROM KORVU_SEQUENCE"
                             " ORDER BY 1"),
              (std::vector<std::vector<std::optional<std::string>>>{
                  {"KORVU_MAT.SQ_SOLICITACAO_COMPRA", "0", "1"},
                  {"KORVU_MAT.SQ_SOLICITACAO_COMPRA_ANEXOS", "0", "1"}}));
}

TEST(Schema, CreatingTwiceFailsAndLeavesTheFirstIntact) {
    auto db = OpenSchema();
    EXPECT_THROW(korvu::server::CreateSchema(db.get()), korvu::EDatabaseError);
    EXPECT_EQ(Number(db.get(), "SELECT COUNT(*) FROM KORVU_SEQUENCE"), 2);
}

class RequisitionKeys : public ::testing::Test {
protected:
    void SetUp() override {
        Exec(db.get(), kBaseRows);
        Exec(db.get(), InsertRequisition(1, 1, 10, 5, 45000));
        Exec(db.get(),
             "INSERT INTO korvu_mat__solicitacao_compra_anexos (ID_SOLICITACAO_COMPRA_ANEXOS,"
             " ANO_SOLICITACAO, NUMERO_SOLICITACAO, NOME_ARQUIVO) VALUES (1, 2025, 1, 'a.txt')");
    }
    Connection db = OpenSchema("TESTE");
};

TEST_F(RequisitionKeys, KeyIsUniqueAndIdentifierIsAssigned) {
    EXPECT_NE(ErrorOf(db.get(), InsertRequisition(1, 1, 10, 5, 45000)), "");
    Exec(db.get(), InsertRequisition(2, 1, 10, 5, 45000));
    EXPECT_EQ(Rows(db.get(), "SELECT NUMERO_SOLICITACAO, ID_SOLICITACAO_COMPRA"
                             " FROM korvu_mat__solicitacao_compra ORDER BY 1"),
              (std::vector<std::vector<std::optional<std::string>>>{{"1", "1"}, {"2", "2"}}));
}

TEST_F(RequisitionKeys, AttachmentsBelongToAnExistingRequisition) {
    EXPECT_NE(ErrorOf(db.get(), "INSERT INTO korvu_mat__solicitacao_compra_anexos"
                                " (ID_SOLICITACAO_COMPRA_ANEXOS, ANO_SOLICITACAO,"
                                " NUMERO_SOLICITACAO, NOME_ARQUIVO) VALUES (2, 2025, 99, 'b')"),
              "");
    // Deleting a requisition needs its attachments gone first, as the list screen does.
    EXPECT_NE(
        ErrorOf(db.get(), "DELETE FROM korvu_mat__solicitacao_compra WHERE NUMERO_SOLICITACAO = 1"),
        "");
    // Saving the requisition rewrites its key with the same values: allowed.
    EXPECT_EQ(ErrorOf(db.get(),
                      "UPDATE korvu_mat__solicitacao_compra SET ANO_SOLICITACAO = 2025,"
                      " NUMERO_SOLICITACAO = 1, QUANTIDADE = 6 WHERE NUMERO_SOLICITACAO = 1"),
              "");
    Exec(db.get(), "DELETE FROM korvu_mat__solicitacao_compra_anexos WHERE NUMERO_SOLICITACAO = 1;"
                   "DELETE FROM korvu_mat__solicitacao_compra WHERE NUMERO_SOLICITACAO = 1");
}

TEST_F(RequisitionKeys, RulesOfTheRowAreEnforced) {
    for (const char* values :
         {"0, 'UN', 45000, 1", "5, 'UN', 45000, 3", "5, 'XX', 45000, 1", "5, 'UN', NULL, 1"})
        EXPECT_NE(ErrorOf(db.get(), std::string("INSERT INTO korvu_mat__solicitacao_compra"
                                                " (ANO_SOLICITACAO, NUMERO_SOLICITACAO,"
                                                " CODIGO_EMPRESA, CODIGO_ALMOXARIFADO,"
                                                " CODIGO_MATERIAL, QUANTIDADE,"
                                                " CODIGO_UNIDADE_MEDIDA, DATA, TIPO)"
                                                " VALUES (2025, 50, 1, 10, 7, ") +
                                        values + ")"),
                  "")
            << values;
}

// The list reads every column of the requisition plus the names and the order number.
TEST(RequisitionView, SuppliesEveryColumnTheListReads) {
    auto db = OpenSchema();
    const std::string columns =
        "ANO_SOLICITACAO, NUMERO_SOLICITACAO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_MATERIAL,"
        " ANO_PROCESSO, NUMERO_PROCESSO, CODIGO_OBJETO_CUSTO_ORCAMENTO, DATA, QUANTIDADE,"
        " PREVISAO_ENTREGA, APROVADO, AUTORIZANTE, MARCA, CODIGO_USUARIO, TIPO, FORMA, OBSERVACAO,"
        " CODIGO_ANTIGO, CODIGO_FUNCIONARIO, USO_INTERNO, CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA,"
        " DATA_APROVACAO, PRIORIDADE, DATA_BAIXA, USUARIO_BAIXA, CODIGO_ALMOXARIFADO,"
        " USUARIO_REDIRECIONAMENTO, DATA_REDIRECIONAMENTO, ID_ITEM_COMPRA, BK_USUARIO,"
        " ID_SOLICITACAO_COMPRA, ID_SOLICITACAO_LOTE, SEQUENCIAL_ORDEM_SERVICO, EMPENHO,"
        " CODIGO_GRUPO_EMPENHO, GRUPO_EMPENHO, MATERIAL, CODIGO_GRUPO, UNIDADE_MEDIDA_MATERIAL,"
        " CODIGO_FAMILIA, FAMILIA, GRUPO, UNIDADE_MEDIDA, ORDEM_COMPRA, DESCRICAO_ORDEM_SERVICO";
    EXPECT_EQ(
        ErrorOf(db.get(), "SELECT " + columns + " FROM korvu_mat__v_solicitacao_compra_aberto"),
        "");
    // Dates keep their declared type through the view.
    for (const char* date : {"DATA", "PREVISAO_ENTREGA", "DATA_APROVACAO", "DATA_BAIXA"})
        EXPECT_EQ(Text(db.get(), std::string("SELECT type FROM pragma_table_xinfo("
                                             "'korvu_mat__v_solicitacao_compra_aberto')"
                                             " WHERE name = '") +
                                     date + "'"),
                  "DATE");
}

class RequisitionViewStatus : public ::testing::Test {
protected:
    void SetUp() override {
        Exec(db.get(), kBaseRows);
        Exec(db.get(), R"(
            INSERT INTO korvu_mat__processo_compra VALUES (2025, 1, 1, 45000, 'com ordem');
            INSERT INTO korvu_mat__processo_compra VALUES (2025, 2, 1, 45000, 'sem ordem');
            INSERT INTO korvu_mat__ordem_compra VALUES (2025, 1, 1, 45001, 'Fornecedor', 'A');)");
    }
    Connection db = OpenSchema("TESTE");
};

// ORDEM_COMPRA is greater than 0 exactly when an order exists for the process.
TEST_F(RequisitionViewStatus, OrderNumberOnlyWithAnOrder) {
    struct Case {
        int numero;
        const char* processo;
        double ordemCompra;
    } cases[] = {{1, "NULL, NULL", 0}, {2, "0, 0", 0}, {3, "2025, 2", 0}, {4, "2025, 1", 1}};
    for (const auto& c : cases)
        Exec(db.get(), InsertRequisition(c.numero, 1, 10, 1, 45000, "ANO_PROCESSO, NUMERO_PROCESSO",
                                         c.processo));
    for (const auto& c : cases)
        EXPECT_EQ(Number(db.get(), "SELECT ORDEM_COMPRA FROM korvu_mat__v_solicitacao_compra_aberto"
                                   " WHERE NUMERO_SOLICITACAO = " +
                                       std::to_string(c.numero)),
                  c.ordemCompra)
            << c.processo;
}

TEST_F(RequisitionViewStatus, ListsOnlyCompaniesGrantedToTheUser) {
    Exec(db.get(), InsertRequisition(1, 1, 10, 1, 45000));
    Exec(db.get(), InsertRequisition(2, 2, 20, 1, 45000));
    Exec(db.get(), InsertRequisition(3, 3, 30, 1, 45000));
    EXPECT_EQ(Rows(db.get(), "SELECT NUMERO_SOLICITACAO FROM korvu_mat__v_solicitacao_compra_aberto"
                             " ORDER BY 1"),
              (std::vector<std::vector<std::optional<std::string>>>{{"1"}, {"2"}}));
}

TEST_F(RequisitionViewStatus, SuppliesTheNames) {
    Exec(db.get(), InsertRequisition(1, 1, 10, 1, 45000));
    EXPECT_EQ(Rows(db.get(),
                   "SELECT MATERIAL, FAMILIA, GRUPO, UNIDADE_MEDIDA, UNIDADE_MEDIDA_MATERIAL"
                   " FROM korvu_mat__v_solicitacao_compra_aberto"),
              (std::vector<std::vector<std::optional<std::string>>>{
                  {"Material", "Família", "Grupo", "Unidade", "UN"}}));
}
