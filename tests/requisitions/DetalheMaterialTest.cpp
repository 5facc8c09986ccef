// The material of the requisition detail screen: its exit's refusals, names and delivery
// forecast, its search, the stock and consumption panel and the pending requisitions it opens.

#include "tests/requisitions/DetalheFixture.h"

#include "platform/core/NumberFormat.h"
#include "requisitions/U_SolicitacoesPendentes.h"

#include <algorithm>
#include <set>

namespace korvu::testing {
namespace {

class DetalheMaterialTest : public DetalheTest {};

// The material exit refuses, with its message and the focus back in the edit: a material of a
// group the user (MSILVA) may not request, for each write-off mode; a blocked one; one for
// direct application only in a stock requisition; one without a default stock position; one
// its identification keeps from purchase (its names stay).
TEST_P(DetalheMaterialTest, TheMaterialExitRefusesWithItsMessage) {
    const struct {
        int baixa;
        const char* material;
        const char* mensagem;
        const char* nome; // left in the row by the refusal
    } cases[] = {
        {0, "1060", "Material não Existente !", ""},
        {1, "1060", "Material não cadastrado para o almoxarifado informado ou não Existente !", ""},
        {1, "1030", "Não é possível realizar esta operação com um material bloqueado !", ""},
        {0, "1080", "Material não Existente !", ""},
        {0, "1053", "ATENÇÃO: O Material informado não possui um estoque padrão cadastrado !", ""},
        {0, "1033",
         "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para "
         "compra ! ",
         "Bucha de bronze usinada conforme desenho"},
    };
    for (const auto& c : cases) {
        Configura("UTILIZA_BAIXA_SOLICIT_COMPRA", c.baixa);
        Mostra();
        Scripted().ExpectBox(mrOk);
        Scripted().ExpectBox(mrNo);
        const std::size_t antes = Scripted().Boxes().size();
        Novo({[&](TCustomForm&) {
            Detalhe& d = D();
            Digita(d.DBEdit2, c.material);
            SendKey(VK_TAB);
            ASSERT_EQ(Scripted().Boxes().size(), antes + 1) << c.material;
            EXPECT_EQ(Scripted().Boxes().back().Text, c.mensagem) << c.material;
            EXPECT_EQ(Scripted().Boxes().back().Type, mtError) << c.material;
            EXPECT_EQ(FocusedControl(), d.DBEdit2) << c.material;
            EXPECT_EQ(d.DBEdit4->Text(), c.nome) << c.material;
            SendKey(VK_ESCAPE);
        }});
    }
}

// A material the user may request gets its names, and with lead times on a new requisition's
// delivery date is its date plus the lead time and cannot be typed; an existing requisition's
// is not recomputed when its material changes, and stays editable (approved ones too) whatever
// the requisition opened before.
TEST_P(DetalheMaterialTest, TheMaterialNamesAndTheDeliveryForecast) {
    Configura("UTILIZA_LEAD_TIME", 1);
    Mostra();
    Scripted().ExpectBox(mrNo);
    Novo({[&](TCustomForm&) {
        Detalhe& d = D();
        Digita(d.DBEdit2, "1001");
        SendKey(VK_TAB);
        EXPECT_EQ(d.DBEdit4->Text(), "Parafuso sextavado M8 x 30 mm zincado");
        EXPECT_EQ(d.DBEdit6->Text(), "Fixadores");
        EXPECT_EQ(d.DBEdit9->Text(), "Parafusos");
        EXPECT_EQ(d.DBEdit10->Text(), "Peça");
        EXPECT_EQ(Q().FieldByName("PREVISAO_ENTREGA").AsDateTime(), Today() + 7);
        EXPECT_FALSE(d.AdrockDBDateTimeEdit2->Enabled());
        SendKey(VK_ESCAPE);
    }});
    Scripted().ExpectBox(mrNo);
    Altera(2302, {[&](TCustomForm&) {
               EXPECT_TRUE(D().AdrockDBDateTimeEdit2->Enabled()) << "each opening sets it anew";
               const Variant previsao = Q().FieldByName("PREVISAO_ENTREGA").Value();
               Digita(D().DBEdit2, "1010");
               SendKey(VK_TAB);
               EXPECT_EQ(D().DBEdit4->Text(), "Luva de vaqueta cano curto");
               EXPECT_EQ(Q().FieldByName("PREVISAO_ENTREGA").Value(), previsao);
               SendKey(VK_ESCAPE);
           }});
    Novo({[&](TCustomForm&) {
        Digita(D().DBEdit2, "1001");
        SendKey(VK_TAB);
        EXPECT_FALSE(D().AdrockDBDateTimeEdit2->Enabled());
        Scripted().ExpectBox(mrNo);
        SendKey(VK_ESCAPE);
    }});
    Altera(2305, {[&](TCustomForm&) {
               EXPECT_TRUE(D().AdrockDBDateTimeEdit2->Enabled()) << "approved";
               SendKey(VK_ESCAPE);
           }});
    EXPECT_TRUE(Scripted().Boxes().size() == 3u);
}

// The material search lists what the user may request for the type and warehouse: no blocked
// material, no direct-application one for stock; the warehouse typed goes into the statement as
// a text literal. A choice is stored and checked.
TEST_P(DetalheMaterialTest, TheMaterialSearch) {
    Mostra();
    std::vector<TPesquisaGeracao2> pedidos;
    std::set<double> listados;
    Seam<Variant(const TPesquisaGeracao2&)>::Override g2(
        D().PesquisaGlobal2, [&](const TPesquisaGeracao2& p) {
            pedidos.push_back(p);
            for (const double codigo : PrimeiraColuna(p.SQL)) // "Código"
                listados.insert(codigo);
            return Variant(1001.0);
        });
    Scripted().ExpectBox(mrNo);
    Novo({[&](TCustomForm&) {
        Detalhe& d = D();
        Digita(d.DBEdit13, "1");
        d.DBEdit2->SetFocus();
        SendKey(VK_F3);
        EXPECT_EQ(d.DBEdit4->Text(), "Parafuso sextavado M8 x 30 mm zincado");
        EXPECT_EQ(FocusedControl(), d.DBEdit2);
        SendKey(VK_ESCAPE);
    }});
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].ResultField, 1);
    EXPECT_EQ(pedidos[0].DefaultField, 2);
    EXPECT_EQ(pedidos[0].DefaultOperator, 1);
    EXPECT_NE(pedidos[0].SQL.find("E.codigo_almoxarifado = '1'"), std::string::npos);
    for (const double incluido : {1001.0, 1050.0})
        EXPECT_TRUE(listados.count(incluido)) << incluido;
    for (const double excluido :
         {1030.0 /*blocked*/, 1080.0 /*direct*/, 1060.0 /*no grant*/, 1020.0 /*other warehouse*/})
        EXPECT_FALSE(listados.count(excluido)) << excluido;
}

// The panel's nine figures for a material of its own, against movements, a requisition and a
// purchase order written here with figures worked out by hand.
TEST_P(DetalheMaterialTest, TheStockAndConsumptionPanel) {
    database->Run(
        "INSERT INTO korvu_mat.material (CODIGO_MATERIAL, NOME, CODIGO_FAMILIA, CODIGO_GRUPO, "
        "CODIGO_UNIDADE_MEDIDA, CODIGO_IDENTIFICACAO, DATA_VISTO, APLICACAO_DIRETA, "
        "TIPO_MATERIAL, LEAD_TIME, ESTOQUE_MINIMO, ESTOQUE_MAXIMO, CODIGO_ALMOXARIFADO) VALUES "
        "(9901, 'Parafuso de teste', 1, 1, 'PC', 1, SYSDATE - 30, 0, 'M', 5, 1000, 9000, 1)");
    database->Run("INSERT INTO korvu_mat.estoque (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO, "
                  "ESTOQUE_MINIMO, ESTOQUE_MAXIMO) VALUES (9901, 1, 1, 5, 50)");
    // 12000 in five months ago; out: 1000 this month, 700, 500 and 300 in the three months
    // before it (the quarter), 100 four months ago.
    const struct {
        int id;
        const char* data;
        const char* tipo;
        int quantidade;
    } movimentos[] = {
        {990001, "ADD_MONTHS(TRUNC(SYSDATE, 'MM'), -5)", "E", 12000},
        {990002, "TRUNC(SYSDATE, 'MM')", "S", 1000},
        {990003, "ADD_MONTHS(TRUNC(SYSDATE, 'MM'), -1) + 2", "S", 700},
        {990004, "ADD_MONTHS(TRUNC(SYSDATE, 'MM'), -2)", "S", 500},
        {990005, "ADD_MONTHS(TRUNC(SYSDATE, 'MM'), -3)", "S", 300},
        {990006, "ADD_MONTHS(TRUNC(SYSDATE, 'MM'), -4)", "S", 100},
    };
    for (const auto& m : movimentos)
        database->Run("INSERT INTO korvu_mat.movimento_estoque (ID_MOVIMENTO_ESTOQUE, "
                      "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, DATA, TIPO_MOVIMENTO, QUANTIDADE) "
                      "VALUES (" +
                      std::to_string(m.id) + ", 9901, 1, " + m.data + ", '" + m.tipo + "', " +
                      std::to_string(m.quantidade) + ")");
    // Another requisition of 8 waits for approval; an open order of 30 has 10 received.
    database->Run(
        "INSERT INTO korvu_mat.solicitacao_compra (ANO_SOLICITACAO, NUMERO_SOLICITACAO, "
        "CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, QUANTIDADE, "
        "CODIGO_UNIDADE_MEDIDA, DATA, PREVISAO_ENTREGA, TIPO, APROVADO, CODIGO_FUNCIONARIO, "
        "PRIORIDADE, FORMA) SELECT ANO_SOLICITACAO, 9901, 1, 1, 9901, 8, 'PC', DATA, "
        "PREVISAO_ENTREGA, 1, 'P', 101, 0, 1 FROM korvu_mat.solicitacao_compra "
        "WHERE NUMERO_SOLICITACAO = 2302");
    database->Run("INSERT INTO korvu_mat.item_ordem_compra (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, "
                  "NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA, "
                  "VALOR_UNITARIO) SELECT 99901, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, 9901, "
                  "30, 10, 1234.5 FROM korvu_mat.ordem_compra WHERE NUMERO_ORDEM_COMPRA = 101");
    Mostra();
    Scripted().ExpectBox(mrNo);
    Novo({[&](TCustomForm&) {
        Detalhe& d = D();
        EXPECT_FALSE(d.B_SolicitacoesPendentes->Visible());
        Digita(d.DBEdit13, "1");
        Digita(d.DBEdit2, "9901");
        d.DBEdit3->SetFocus();
        const struct {
            TStaticText* figura;
            const char* texto;
        } esperado[] = {
            {d.stEstoqueAtual, "9.400,00"}, // 12000 - 1000 - 700 - 500 - 300 - 100
            {d.stEstoqueMinimo, "5,00"},    // the stock row's, before the material's
            {d.stEstoqueMaximo, "50,00"},
            {d.stConsumoMesAtual, "1.000,00"},
            {d.stConsumoMesAnterior, "700,00"},
            {d.stConsumoMedio, "500,00"}, // (700 + 500 + 300) / 3
            {d.stSolicitacoesPendentes, "8,00"},
            {d.stOrdensPendentes, "20,00"},
            {d.stPrecoUltimaCompra, "1.234,50"},
        };
        for (const auto& e : esperado)
            EXPECT_EQ(e.figura->Caption(), e.texto) << e.figura->Name();
        EXPECT_TRUE(d.B_SolicitacoesPendentes->Visible());
        ui::testing::SavePng(d, "detail-material-panel");

        // A material with no other open requisition hides the button.
        Digita(d.DBEdit2, "1042");
        d.DBEdit3->SetFocus();
        EXPECT_EQ(d.stSolicitacoesPendentes->Caption(), "0,00");
        EXPECT_FALSE(d.B_SolicitacoesPendentes->Visible());
        SendKey(VK_ESCAPE);
    }});
}

// The panel's nine figures for a demo material with movements, a pending requisition, an open
// order and a purchase history, against figures computed here from the stock, movement,
// requisition and order tables.
TEST_P(DetalheMaterialTest, ThePanelOfADemoMaterialAgreesWithItsTables) {
    const auto numero = [](const std::string& sql) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT NVL((" + sql + "), 0) FROM DUAL");
        q.Open();
        return q.Fields(0).AsFloat();
    };
    // Material 1012 in warehouse 1 of company 1, whose warehouses are 1, 2 and 9.
    const std::string saidas =
        "SELECT SUM(QUANTIDADE) FROM korvu_mat.movimento_estoque WHERE CODIGO_MATERIAL = 1012 "
        "AND TIPO_MOVIMENTO = 'S' AND CODIGO_ALMOXARIFADO IN (SELECT CODIGO_ALMOXARIFADO FROM "
        "korvu_mat.almoxarifado WHERE CODIGO_EMPRESA = 1) AND ";
    const auto calcula = [&] {
        return std::vector<double>{
            numero("SELECT SUM(DECODE(TIPO_MOVIMENTO, 'E', QUANTIDADE, -QUANTIDADE)) FROM "
                   "korvu_mat.movimento_estoque WHERE CODIGO_MATERIAL = 1012 AND "
                   "CODIGO_ALMOXARIFADO = 1 AND DATA <= SYSDATE"),
            numero("SELECT ESTOQUE_MINIMO FROM korvu_mat.material WHERE CODIGO_MATERIAL = 1012"),
            numero("SELECT ESTOQUE_MAXIMO FROM korvu_mat.material WHERE CODIGO_MATERIAL = 1012"),
            numero(saidas + "DATA >= TRUNC(SYSDATE, 'MM') AND DATA <= SYSDATE"),
            numero(saidas + "DATA >= ADD_MONTHS(TRUNC(SYSDATE, 'MM'), -1) AND "
                            "DATA < TRUNC(SYSDATE, 'MM')"),
            numero(saidas + "DATA >= ADD_MONTHS(TRUNC(SYSDATE, 'MM'), -3) AND "
                            "DATA < TRUNC(SYSDATE, 'MM')") /
                3,
            numero(
                "SELECT SUM(S.QUANTIDADE) FROM korvu_mat.solicitacao_compra S WHERE "
                "S.CODIGO_MATERIAL = 1012 AND S.CODIGO_EMPRESA = 1 AND S.CODIGO_ALMOXARIFADO = 1 "
                "AND S.APROVADO IN ('S', 'P') AND S.ID_ITEM_COMPRA IS NULL AND S.DATA_BAIXA IS "
                "NULL "
                "AND NOT EXISTS (SELECT 1 FROM korvu_mat.ordem_compra O WHERE "
                "O.ANO_ORDEM_COMPRA = S.ANO_PROCESSO AND O.NUMERO_ORDEM_COMPRA = "
                "S.NUMERO_PROCESSO)"),
            numero("SELECT SUM(I.QUANTIDADE - I.QUANTIDADE_RECEBIDA) FROM "
                   "korvu_mat.item_ordem_compra I, korvu_mat.ordem_compra O WHERE "
                   "I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = "
                   "O.NUMERO_ORDEM_COMPRA AND O.SITUACAO = 'A' AND O.CODIGO_EMPRESA = 1 AND "
                   "I.CODIGO_MATERIAL = 1012"),
            numero(
                "SELECT MAX(I.VALOR_UNITARIO) FROM korvu_mat.item_ordem_compra I, "
                "korvu_mat.ordem_compra O WHERE I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA AND "
                "I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA AND I.CODIGO_MATERIAL = 1012 AND "
                "O.SITUACAO <> 'C' AND O.CODIGO_EMPRESA = 1 AND O.DATA_EMISSAO = (SELECT "
                "MAX(O2.DATA_EMISSAO) FROM korvu_mat.item_ordem_compra I2, korvu_mat.ordem_compra "
                "O2 WHERE I2.ANO_ORDEM_COMPRA = O2.ANO_ORDEM_COMPRA AND I2.NUMERO_ORDEM_COMPRA = "
                "O2.NUMERO_ORDEM_COMPRA AND I2.CODIGO_MATERIAL = 1012 AND O2.SITUACAO <> 'C' AND "
                "O2.CODIGO_EMPRESA = 1)"),
        };
    };
    // The figures count by the server's date: when the day turns while the panel is read (at
    // midnight, and the month with it), both are read again within the new day.
    const auto dia = [&] {
        return numero("SELECT TO_NUMBER(TO_CHAR(SYSDATE, 'YYYYMMDD')) FROM DUAL");
    };
    std::vector<double> esperado;
    std::vector<std::string> mostrado;
    Mostra();
    for (int leitura = 0; leitura < 2; ++leitura) {
        const double antes = dia();
        esperado = calcula();
        mostrado.clear();
        Scripted().ExpectBox(mrNo);
        Novo({[&](TCustomForm&) {
            Detalhe& d = D();
            Digita(d.DBEdit13, "1");
            Digita(d.DBEdit2, "1012");
            d.DBEdit3->SetFocus();
            for (const TStaticText* figura :
                 {d.stEstoqueAtual, d.stEstoqueMinimo, d.stEstoqueMaximo, d.stConsumoMesAtual,
                  d.stConsumoMesAnterior, d.stConsumoMedio, d.stSolicitacoesPendentes,
                  d.stOrdensPendentes, d.stPrecoUltimaCompra})
                mostrado.push_back(figura->Name() + " " + figura->Caption());
            SendKey(VK_ESCAPE);
        }});
        if (dia() == antes)
            break;
    }
    // The demo gives each figure something to show, the month's consumption as long as the
    // month the demo was made in is still the current one (its newest movement is of that day).
    const bool demoDesteMes =
        numero("SELECT COUNT(*) FROM korvu_mat.movimento_estoque WHERE CODIGO_MATERIAL = 1012 "
               "HAVING MAX(DATA) >= TRUNC(SYSDATE, 'MM')") > 0;
    for (std::size_t i = 0; i < esperado.size(); ++i) {
        if (demoDesteMes || i < 3 || i > 5) {
            EXPECT_GT(esperado[i], 0) << i;
        }
    }
    const char* nomes[] = {
        "stEstoqueAtual",          "stEstoqueMinimo",      "stEstoqueMaximo",
        "stConsumoMesAtual",       "stConsumoMesAnterior", "stConsumoMedio",
        "stSolicitacoesPendentes", "stOrdensPendentes",    "stPrecoUltimaCompra"};
    ASSERT_EQ(mostrado.size(), std::size(nomes));
    for (std::size_t i = 0; i < std::size(nomes); ++i)
        EXPECT_EQ(mostrado[i],
                  std::string(nomes[i]) + " " + FormatFloat("###,##0.00", esperado[i]));
}

// The pending-requisitions button lists the material's other open requisitions, never the
// edited one.
TEST_P(DetalheMaterialTest, ThePendingButtonListsTheMaterialsOtherRequisitions) {
    database->Run("UPDATE korvu.config_korvu SET UTILIZA_BAIXA_SOLICIT_COMPRA = 0");
    database->Run(
        "INSERT INTO korvu_mat.solicitacao_compra (ANO_SOLICITACAO, NUMERO_SOLICITACAO, "
        "CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, QUANTIDADE, "
        "CODIGO_UNIDADE_MEDIDA, DATA, PREVISAO_ENTREGA, TIPO, APROVADO, CODIGO_FUNCIONARIO, "
        "PRIORIDADE, FORMA) SELECT ANO_SOLICITACAO, 9902, 1, 2, 1020, 7, 'PC', DATA - 1, "
        "PREVISAO_ENTREGA, 1, 'P', 101, 0, 1 FROM korvu_mat.solicitacao_compra "
        "WHERE NUMERO_SOLICITACAO = 2301");
    Mostra();
    std::vector<int> listadas;
    Altera(2301, {[&](TCustomForm&) {
                      Detalhe& d = D();
                      ASSERT_TRUE(d.B_SolicitacoesPendentes->Visible());
                      ModalHook hook([&](TCustomForm& form) {
                          auto& pendentes = dynamic_cast<TF_SolicitacoesPendentes&>(form);
                          db::TQuery& q = *pendentes.Q_SolicitacoesPendentes;
                          for (q.First(); !q.Eof(); q.Next())
                              listadas.push_back(q.FieldByName("NUMERO_SOLICITACAO").AsInteger());
                          SendKey(VK_ESCAPE);
                      });
                      ui::testing::Click(*d.B_SolicitacoesPendentes);
                      EXPECT_TRUE(hook.Ran());
                  },
                  [&](TCustomForm&) { SendKey(VK_ESCAPE); }});
    EXPECT_NE(std::find(listadas.begin(), listadas.end(), 9902), listadas.end());
    EXPECT_EQ(std::find(listadas.begin(), listadas.end(), 2301), listadas.end());
}

INSTANTIATE_TEST_SUITE_P(, DetalheMaterialTest, korvu::testing::AllEngines(),
                         korvu::testing::EngineTestName);

} // namespace
} // namespace korvu::testing
