// The stock panel's functions: KORVU_MAT.ESTOQUE_ATUAL_ALMOXARIFADO, KORVU_MAT.SAIDAS and the
// packages PKG_SOLICITACAO_COMPRA and PKG_ORDEM_COMPRA, on a small fixture.

#include "ServerFixture.h"

#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace korvu::server::testing;

namespace {

// A date literal for SQL: days since 30/12/1899 with the time as fraction.
std::string At(int year, int month, int day, int hour = 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f",
                  korvu::EncodeDate(year, month, day) + korvu::EncodeTime(hour, 0, 0));
    return text;
}

class StockFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        Exec(db.get(), kBaseRows);
        const auto move = [this](int id, int warehouse, const std::string& date, const char* kind,
                                 int quantity) {
            Exec(db.get(),
                 "INSERT INTO korvu_mat__movimento_estoque (ID_MOVIMENTO_ESTOQUE,"
                 " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, DATA, TIPO_MOVIMENTO, QUANTIDADE)"
                 " VALUES (" +
                     std::to_string(id) + ", 7, " + std::to_string(warehouse) + ", " + date +
                     ", '" + kind + "', " + std::to_string(quantity) + ")");
        };
        move(1, 10, At(2025, 1, 10, 8), "E", 100);
        move(2, 10, At(2025, 2, 10, 10), "S", 10);
        move(3, 10, At(2025, 3, 31, 23), "S", 20);
        move(4, 10, At(2025, 4, 1, 9), "S", 30);
        move(5, 20, At(2025, 4, 1, 8), "E", 50);
        move(6, 20, At(2025, 4, 15, 12), "S", 5);
        move(7, 10, At(2025, 5, 15, 18), "S", 7);
    }
    double Call(const std::string& call) { return Number(db.get(), "SELECT " + call); }
    Connection db = OpenSchema("TESTE");
};

TEST_F(StockFunctions, CurrentStockUpToTheMoment) {
    EXPECT_EQ(Call("korvu_mat__estoque_atual_almoxarifado(7, 10, " + At(2025, 5, 15, 12) + ")"),
              40);
    EXPECT_EQ(Call("korvu_mat__estoque_atual_almoxarifado(7, 10, " + At(2025, 5, 15, 18) + ")"),
              33);
    EXPECT_EQ(Call("korvu_mat__estoque_atual_almoxarifado(7, 0, " + At(2025, 5, 15, 12) + ")"), 85);
    EXPECT_EQ(Call("korvu_mat__estoque_atual_almoxarifado(7, 10, " + At(2024, 1, 1) + ")"), 0);
    EXPECT_TRUE(IsNull(db.get(), "SELECT korvu_mat__estoque_atual_almoxarifado(NULL, 10, 45000)"));
}

TEST_F(StockFunctions, ExitsOverWholeDaysPerCompany) {
    // The last day counts whole even when given without a time.
    EXPECT_EQ(Call("korvu_mat__saidas(7, " + At(2025, 3, 1) + ", " + At(2025, 3, 31) + ", 1)"), 20);
    const std::string april = At(2025, 4, 1) + ", " + At(2025, 5, 15, 12);
    EXPECT_EQ(Call("korvu_mat__saidas(7, " + april + ", 0)"), 42);
    EXPECT_EQ(Call("korvu_mat__saidas(7, " + april + ", 1)"), 37);
    EXPECT_EQ(Call("korvu_mat__saidas(7, " + april + ", 2)"), 5);
    EXPECT_TRUE(IsNull(db.get(), "SELECT korvu_mat__saidas(7, NULL, 45000, 1)"));
}

TEST_F(StockFunctions, QuarterAverageOfTheThreeMonthsBefore) {
    // February, March and April: 10 + 20 + 30 (company 1), + 5 of company 2.
    EXPECT_EQ(Call("korvu_mat__pkg_solicitacao_compra__consumo_medio_trimestre(7, " +
                   At(2025, 5, 20, 15) + ", 1)"),
              20);
    EXPECT_NEAR(Call("korvu_mat__pkg_solicitacao_compra__consumo_medio_trimestre(7, " +
                     At(2025, 5, 1) + ", 0)"),
                65.0 / 3, 1e-9);
}

TEST_F(StockFunctions, PendingRequisitionQuantity) {
    struct Requisition {
        int numero, empresa, almoxarifado, quantidade;
        std::string data, columns, values;
    } requisitions[] = {
        {1, 1, 10, 10, At(2025, 5, 10), "APROVADO", "'S'"},
        {2, 1, 10, 3, At(2025, 5, 15, 23), "APROVADO", "'P'"},
        {3, 1, 10, 100, At(2025, 5, 10), "APROVADO", "'N'"},
        {4, 1, 10, 200, At(2025, 5, 16), "APROVADO", "'S'"},
        {5, 1, 10, 400, At(2025, 5, 10), "APROVADO, ID_ITEM_COMPRA", "'S', 77"},
        {6, 1, 10, 800, At(2025, 5, 10), "APROVADO, ANO_PROCESSO, NUMERO_PROCESSO", "'S', 2025, 1"},
        {7, 1, 10, 20, At(2025, 5, 10), "APROVADO, ANO_PROCESSO, NUMERO_PROCESSO", "'S', 2025, 2"},
        {8, 1, 10, 1600, At(2025, 5, 10), "APROVADO, DATA_BAIXA", "'S', " + At(2025, 5, 14)},
        {9, 1, 10, 40, At(2025, 5, 10), "APROVADO, DATA_BAIXA", "'S', " + At(2025, 5, 16)},
        {10, 2, 20, 80, At(2025, 5, 10), "APROVADO", "'S'"},
        {11, 1, 10, 160, At(2025, 5, 10), "APROVADO", "'S'"},
    };
    Exec(db.get(), "INSERT INTO korvu_mat__processo_compra VALUES (2025, 1, 1, 45000, NULL);"
                   "INSERT INTO korvu_mat__processo_compra VALUES (2025, 2, 1, 45000, NULL);"
                   "INSERT INTO korvu_mat__ordem_compra VALUES (2025, 1, 1, 45000, 'F', 'A')");
    for (const auto& r : requisitions)
        Exec(db.get(), InsertRequisition(r.numero, r.empresa, r.almoxarifado, r.quantidade,
                                         std::stod(r.data), r.columns, r.values));
    const std::string base = At(2025, 5, 15, 9);
    EXPECT_EQ(Call("korvu_mat__pkg_solicitacao_compra__quantidade_solicitacao(7, 10, 1, " + base +
                   ", 2025, 11)"),
              73);
    EXPECT_EQ(Call("korvu_mat__pkg_solicitacao_compra__quantidade_solicitacao(7, 0, 0, " + base +
                   ", 2025, 11)"),
              153);
    EXPECT_EQ(Call("korvu_mat__pkg_solicitacao_compra__quantidade_solicitacao(7, 10, 1, " + base +
                   ", NULL, NULL)"),
              233);
}

TEST_F(StockFunctions, LastPriceAndPendingOrders) {
    Exec(db.get(), R"(
        INSERT INTO korvu_mat__material (CODIGO_MATERIAL, NOME, CODIGO_FAMILIA, CODIGO_GRUPO,
            CODIGO_UNIDADE_MEDIDA, CODIGO_IDENTIFICACAO) VALUES (8, 'Outro', 1, 1, 'UN', 1);
        INSERT INTO korvu_mat__processo_compra VALUES (2025, 1, 1, 45000, NULL), (2025, 2, 1, 45000, NULL),
            (2025, 3, 2, 45000, NULL), (2025, 4, 1, 45000, NULL);)");
    Exec(db.get(), "INSERT INTO korvu_mat__ordem_compra VALUES"
                   " (2025, 1, 1, " +
                       At(2025, 3, 1) +
                       ", 'F', 'E'),"
                       " (2025, 2, 1, " +
                       At(2025, 4, 1) +
                       ", 'F', 'C'),"
                       " (2025, 3, 2, " +
                       At(2025, 4, 10) +
                       ", 'F', 'A'),"
                       " (2025, 4, 1, " +
                       At(2025, 6, 1, 15) +
                       ", 'F', 'A');"
                       "INSERT INTO korvu_mat__item_ordem_compra VALUES"
                       " (1, 2025, 1, 7, 100, 90, 10), (2, 2025, 2, 7, 9, 0, 99),"
                       " (3, 2025, 3, 7, 12, 2, 12), (4, 2025, 4, 7, 5, 0, 15)");
    const auto price = [this](const std::string& date, const char* company) {
        return Text(db.get(), "SELECT korvu_mat__pkg_solicitacao_compra__valor_ultima_compra(7, " +
                                  date + ", " + company + ")");
    };
    EXPECT_EQ(price(At(2025, 5, 15), "1"), "10");
    EXPECT_EQ(price(At(2025, 5, 15), "0"), "12");
    EXPECT_EQ(price(At(2025, 6, 1), "1"), "15");
    EXPECT_EQ(price(At(2025, 2, 1), "1"), std::nullopt);

    EXPECT_EQ(Call("korvu_mat__pkg_ordem_compra__quantidade_pendente(7, 1)"), 5);
    EXPECT_EQ(Call("korvu_mat__pkg_ordem_compra__quantidade_pendente(7, 0)"), 15);
    EXPECT_EQ(Call("korvu_mat__pkg_ordem_compra__quantidade_pendente(7, 2)"), 10);
    EXPECT_EQ(Call("korvu_mat__pkg_ordem_compra__quantidade_pendente(8, 0)"), 0);
}

} // namespace
