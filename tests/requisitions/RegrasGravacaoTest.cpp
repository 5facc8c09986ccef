// The save rules of a requisition, run as the user saves it on the detail screen opened from
// the list (Ins, typing, Ctrl+S), on the demo database: each refusal with its message, the
// columns the rules fill, the approval of new and changed requisitions, the account and cost
// object of stock requisitions, and the question about pending duplicates.

#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"

#include "platform/core/DateTime.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/requisitions/Digitacao.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace korvu {
namespace {

using namespace ui;
using korvu::testing::Digita;
using korvu::testing::DigitaData;
using korvu::testing::TestDatabase;
using korvu::testing::TestDatabaseOptions;
using ui::testing::FocusedControl;
using ui::testing::ModalHook;
using ui::testing::SendKey;
using ui::testing::ShowAndActivate;
using Detalhe = TF_Detalhe_Solicitacao_Compra2_Novo;
using Passos = std::vector<ModalHook::Step>;

/// What the user types for a requisition; an empty text is left alone.
struct Entrada {
    Entrada(std::string almoxarifado_ = "1", std::string material_ = "1001",
            std::string quantidade_ = "10", bool aplicacaoDireta_ = false, std::string conta_ = "",
            std::string objetoCusto_ = "")
        : almoxarifado(std::move(almoxarifado_)), material(std::move(material_)),
          quantidade(std::move(quantidade_)), aplicacaoDireta(aplicacaoDireta_),
          conta(std::move(conta_)), objetoCusto(std::move(objetoCusto_)) {}
    std::string almoxarifado;
    std::string material;
    std::string quantidade;
    bool aplicacaoDireta;
    std::string conta;
    std::string objetoCusto;
    std::string empresa; // typed first when given
};

Entrada NaEmpresa(const std::string& empresa, Entrada entrada) {
    entrada.empresa = empresa;
    return entrada;
}

/// The configuration switches a case runs with (the demo's: write-off mode, unified chart,
/// accounts from the group).
struct Configuracao {
    int baixa = 1;
    int planoUnificado = 1;
    int grupoContas = 0;
};

/// Dates compared as text, to the second.
constexpr const char* kDataHora = "dd/mm/yyyy hh24:mi:ss";

class RegrasTest : public ui::testing::UiTest,
                   public ::testing::WithParamInterface<korvu::testing::Engine> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        KORVU_SKIP_WITHOUT_ENGINE(GetParam());
        Abre();
    }
    void TearDown() override {
        lista.reset();
        database.reset();
        UiTest::TearDown();
    }
    /// A fresh demo database seen by `usuario` with company 1 current, configured; the list
    /// shown as the host shows it.
    void Abre(const std::string& usuario = "MSILVA", Configuracao config = {}) {
        lista.reset();
        database.reset();
        TestDatabaseOptions options = TestDatabaseOptions::Demo(GetParam());
        options.userName = usuario;
        database = std::make_unique<TestDatabase>(options);
        db::TQuery set;
        set.SetDatabaseName("Data_Base");
        set.SQL().Add("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(1); END;");
        set.ExecSQL();
        database->Run("UPDATE korvu.config_korvu SET UTILIZA_BAIXA_SOLICIT_COMPRA = " +
                      std::to_string(config.baixa) +
                      ", PLANO_CONTAS_UNIFICADO = " + std::to_string(config.planoUnificado) +
                      ", UTILIZA_GRUPO_CONTAS = " + std::to_string(config.grupoContas) +
                      ", UTILIZA_LEAD_TIME = 0"); // the user types the delivery date
        lista = MakeComponent<TF_Solicitacao_Compra2_Novo>();
        ShowAndActivate(*lista);
    }
    db::TQuery& Q() { return *lista->Q_Solicitacao_Compra; }
    Detalhe& D() { return *lista->Detalhe; }

    /// Presses a key of the list's grid; the detail screen runs `passos` while it is open.
    void NaLista(TKey key, TShiftState shift, Passos passos) {
        ModalHook hook(std::move(passos), lista->Detalhe);
        ShowAndActivate(*lista);
        lista->DBGrid1->SetFocus();
        SendKey(key, shift);
        EXPECT_TRUE(hook.Ran());
    }
    /// The detail screen's fields as the user types them.
    static void Preenche(Detalhe& d, const Entrada& e) {
        if (e.aplicacaoDireta) {
            d.AdrockDBRadioGroup1->SetFocus();
            SendKey(VK_RIGHT);
        }
        if (!e.empresa.empty())
            Digita(d.DBEdit1, e.empresa);
        const std::pair<TWinControl*, const std::string*> campos[] = {
            {d.DBEdit13, &e.almoxarifado}, {d.DBEdit2, &e.material},     {d.DBEdit3, &e.quantidade},
            {d.DBEdit14, &e.conta},        {d.DBEdit12, &e.objetoCusto},
        };
        for (const auto& [edit, texto] : campos)
            if (!texto->empty())
                Digita(edit, *texto);
        DigitaData(d.AdrockDBDateTimeEdit2, Today() + 10);
    }
    /// New requisition: types it and saves (Ctrl+S); `entretanto` runs on the database before
    /// the save, as another workstation changing what the screen checked while it was typed.
    /// When the save is to be refused, `recusada` runs on the screen left open, then the user
    /// leaves without saving.
    void NovaSolicitacao(const Entrada& e, const std::function<void()>& recusada = {},
                         const std::vector<std::string>& entretanto = {}) {
        Passos passos{[&](TCustomForm&) {
            Preenche(D(), e);
            for (const std::string& statement : entretanto)
                database->Run(statement);
            SendKey('S', {ssCtrl});
        }};
        if (recusada)
            passos.push_back([&](TCustomForm&) {
                EXPECT_TRUE(D().Visible()) << "the save was refused";
                recusada();
                Scripted().ExpectBox(mrNo);
                SendKey(VK_ESCAPE);
            });
        NaLista(VK_INSERT, {}, std::move(passos));
    }
    /// The number the requisition sequence gives next.
    int ProximoNumero() {
        return std::stoi(database->NativeValue(
            "SELECT LAST_NUMBER + INCREMENT_BY FROM KORVU_SEQUENCE "
            "WHERE SEQUENCE_NAME = 'KORVU_MAT.SQ_SOLICITACAO_COMPRA'",
            "SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END "
            "FROM korvu_mat.sq_solicitacao_compra"));
    }
    /// A column of a requisition as stored, as text ("" for NULL or no such requisition).
    std::string Gravado(const std::string& coluna, int numero) {
        return database->Value("SELECT " + coluna +
                               " FROM korvu_mat.solicitacao_compra WHERE NUMERO_SOLICITACAO = " +
                               std::to_string(numero));
    }
    static std::string DataAprovacao() {
        return "TO_CHAR(DATA_APROVACAO, '" + std::string(kDataHora) + "')";
    }
    std::string HojeServidor() {
        return database->Value("SELECT TO_CHAR(TRUNC(SYSDATE), '" + std::string(kDataHora) +
                               "') FROM DUAL");
    }

    std::unique_ptr<TestDatabase> database;
    ComponentPtr<TF_Solicitacao_Compra2_Novo> lista;
};

// Each refusal of the rules, once: its message and icon, nothing stored, the screen left open
// with the row being edited. What the material's exit checks as it is typed changes meanwhile
// (another workstation); the account typed in the "Classificação Consumo" box is what the save
// checks again before it posts, so the rules see the change.
TEST_P(RegrasTest, EachRefusalShowsItsMessageAndStoresNothing) {
    Configuracao planoComum;
    planoComum.planoUnificado = 0;
    Configuracao semBaixa = planoComum;
    semBaixa.baixa = 0;
    // Gloves (family 2, group 1), approved at once, nothing pending.
    const Entrada luvas{"1", "1011", "10", false, "310101", "1001"};
    const struct {
        const char* why;
        const char* usuario;
        Configuracao config;
        Entrada entrada;
        std::vector<std::string> entretanto;
        TMsgDlgType tipo;
        const char* mensagem;
    } cases[] = {
        {"stock position deactivated",
         "MSILVA",
         planoComum,
         luvas,
         {"UPDATE korvu_mat.estoque SET ATIVO = 0 "
          "WHERE CODIGO_MATERIAL = 1011 AND CODIGO_ALMOXARIFADO = 1"},
         mtError,
         "Operação não permitida! Almoxarifado 1 desativado para o Material 1011! Verifique o "
         "cadastro de Materiais!"},
        {"material blocked",
         "MSILVA",
         planoComum,
         luvas,
         {"INSERT INTO korvu_mat.historico_bloqueio_material "
          "(ID_HISTORICO_BLOQUEIO, CODIGO_MATERIAL, DATA, TIPO, MOTIVO, USUARIO) "
          "VALUES (99, 1011, SYSDATE, 'B', 'Lote em análise', 'LCOSTA')"},
         mtError,
         "Não é possível realizar esta operação com um material bloqueado !"},
        {"group no longer requested by the user (write-off mode)",
         "MSILVA",
         planoComum,
         luvas,
         {"UPDATE korvu_mat.grupo_usuario SET SOLICITA_COMPRA = 0 "
          "WHERE USUARIO = 'MSILVA' AND CODIGO_FAMILIA = 2 AND CODIGO_GRUPO = 1"},
         mtInformation,
         "Material não pertence ao almoxarifado informado, verifique!"},
        {"no default unit",
         "MSILVA",
         {},
         {"1", "1052"},
         {},
         mtError,
         "ATENÇÃO: Este material não possui uma unidade conversão default !"},
        {"not released for purchase",
         "MSILVA",
         {},
         {"1", "1041"},
         {},
         mtError,
         "ATENÇÃO: Este material não está liberado para compra.\r"
         "Por favor entre em contato com o Departamento de Compras."},
        {"identification no longer allows purchase",
         "MSILVA",
         planoComum,
         luvas,
         {"UPDATE korvu_mat.identificacao SET COMPRA = 0 WHERE CODIGO_IDENTIFICACAO = 1"},
         mtError,
         "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para "
         "compra ! "},
        {"group deactivated",
         "MSILVA",
         semBaixa,
         luvas,
         {"UPDATE korvu_mat.grupo SET ATIVO = 0 WHERE CODIGO_FAMILIA = 2 AND CODIGO_GRUPO = 1"},
         mtError,
         "Não será possível comprar este material, pois o grupo do mesmo está desativado! "
         "\r(FAMILIA = 2 - Equipamentos de Proteção Individual; GRUPO = 1 - Luvas)"},
        {"account with cost centres, user without a cost object",
         "RALMEIDA",
         {},
         {"1", "1001", "10", true, "310103", ""},
         {},
         mtError,
         "ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!"},
        {"cost object the user may not charge",
         "MSILVA",
         planoComum,
         {"1", "1001", "10", true, "310101", "1005"},
         {},
         mtError,
         "ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo "
         "informado !"},
        {"quantity zero",
         "MSILVA",
         {},
         {"1", "1001", "0"},
         {},
         mtError,
         "A quantidade deve ser maior ZERO !"},
        {"cost object the account does not allow (the requester's own)",
         "LCOSTA",
         {},
         {"1", "1042", "10", true, "310103", ""},
         {},
         mtError,
         "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "},
        {"account of another company (the account's own check looks at company 1's)",
         "MSILVA",
         {},
         NaEmpresa("3", {"4", "1050", "10", true, "310101", ""}),
         {},
         mtError,
         "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
         "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Abre(c.usuario, c.config);
        const int numero = ProximoNumero();
        const std::size_t antes = Scripted().Boxes().size();
        Scripted().ExpectBox(mrOk);
        NovaSolicitacao(
            c.entrada,
            [&] {
                EXPECT_TRUE(D().Visible());
                EXPECT_NE(Q().State(), db::dsBrowse);
                EXPECT_FALSE(database->Database().InTransaction());
            },
            c.entretanto);
        ASSERT_GE(Scripted().Boxes().size(), antes + 1);
        const auto& caixa = Scripted().Boxes()[antes];
        EXPECT_EQ(caixa.Text, c.mensagem);
        EXPECT_EQ(caixa.Type, c.tipo);
        EXPECT_EQ(caixa.Buttons, mbOKOnly);
        EXPECT_EQ(Gravado("count(*)", numero), "0");
        EXPECT_FALSE(Q().UpdatesPending());
    }
}

// Approval of a new requisition: at once with the server's day, or pending without a date; the
// unit is the material's default conversion.
TEST_P(RegrasTest, ANewRequisitionIsApprovedAsItsIdentificationSays) {
    const struct {
        const char* material;
        const char* almoxarifado;
        const char* aprovado;
        bool comData;
        const char* unidade;
    } cases[] = {
        {"1011", "1", "S", true, "PAR"}, // confirma 0
        {"1021", "2", "P", false, "KG"}, // confirma 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material);
        Abre();
        const int numero = ProximoNumero();
        NovaSolicitacao({c.almoxarifado, c.material});
        EXPECT_EQ(Gravado("APROVADO", numero), c.aprovado);
        EXPECT_EQ(Gravado(DataAprovacao(), numero).empty(), !c.comData);
        if (c.comData) {
            EXPECT_EQ(Gravado(DataAprovacao(), numero), HojeServidor())
                << "the server's day, without the time";
        }
        EXPECT_EQ(Gravado("CODIGO_UNIDADE_MEDIDA", numero), c.unidade);
        EXPECT_TRUE(Scripted().Boxes().empty());
    }
}

// A refusal after the approval was decided must not carry that decision over to another
// material typed before the next attempt.
TEST_P(RegrasTest, ARefusedAttemptDoesNotApproveTheNextMaterial) {
    const int numero = ProximoNumero();
    Scripted().ExpectBox(mrOk); // quantity zero
    NaLista(VK_INSERT, {},
            {[&](TCustomForm&) {
                 Preenche(D(), {"1", "1001", "0"});
                 SendKey('S', {ssCtrl});
             },
             [&](TCustomForm&) {
                 EXPECT_EQ(Q().FieldByName("APROVADO").AsString(), "S")
                     << "the refused attempt's decision stays in the row";
                 Digita(D().DBEdit2, "1012"); // waits for approval
                 Digita(D().DBEdit3, "4");
                 DigitaData(D().AdrockDBDateTimeEdit2, Today() + 10); // emptied by the material
                 Scripted().ExpectBox(mrYes); // other requisitions of it are pending
                 SendKey('S', {ssCtrl});
             }});
    EXPECT_EQ(Gravado("APROVADO", numero), "P");
    EXPECT_EQ(Gravado(DataAprovacao(), numero), "");
}

// A change keeps the state stored meanwhile by another workstation, and asks no question.
TEST_P(RegrasTest, AChangeKeepsTheApprovalStoredMeanwhile) {
    ASSERT_TRUE(Q().Locate("NUMERO_SOLICITACAO", 2302));
    EXPECT_EQ(Q().FieldByName("APROVADO").AsString(), "P");
    database->Run("UPDATE korvu_mat.solicitacao_compra SET APROVADO = 'S' "
                  "WHERE NUMERO_SOLICITACAO = 2302");
    NaLista(VK_RETURN, {ssAlt}, {[&](TCustomForm&) {
                EXPECT_NE(D().stOrdensPendentes->Caption(), "0,00")
                    << "orders of the material are pending";
                Digita(D().DBEdit3, "7");
                SendKey('S', {ssCtrl});
            }});
    EXPECT_EQ(Gravado("APROVADO", 2302), "S");
    EXPECT_EQ(Gravado("QUANTIDADE", 2302), "7");
    EXPECT_TRUE(Scripted().Boxes().empty());
}

// The account and cost object a stock requisition is charged to come from the configuration
// and the warehouse when they supply them, whatever was typed; a direct application keeps what
// was typed. Typed here with the account box shown (standard chart), in the warehouse whose cost
// object the user may charge.
TEST_P(RegrasTest, AStockRequisitionTakesTheSuppliedAccountAndCostObject) {
    Configuracao planoComum;
    planoComum.planoUnificado = 0;
    Configuracao grupoEmpresa = planoComum;
    grupoEmpresa.grupoContas = 1;
    const std::vector<std::string> semConta = {
        "UPDATE korvu_mat.grupo SET CONTA_CONTABIL = NULL WHERE CODIGO_FAMILIA = 3",
        "DELETE FROM korvu_mat.grupo_conta_contabil WHERE CODIGO_FAMILIA = 3",
        "UPDATE korvu_mat.almoxarifado SET CODIGO_OBJETO_CUSTO = NULL "
        "WHERE CODIGO_ALMOXARIFADO = 2"};
    const struct {
        const char* why;
        Configuracao config;
        bool aplicacaoDireta;
        std::vector<std::string> preparo;
        const char* conta;
        const char* objetoCusto;
    } cases[] = {
        {"stock, account of the group", planoComum, false, {}, "110303", "1001"},
        {"stock, stock account of the group for the company",
         grupoEmpresa,
         false,
         {},
         "110303",
         "1001"},
        {"stock, nothing supplied: the typed ones stay", planoComum, false, semConta, "310203",
         "1003"},
        {"direct application keeps the typed ones", planoComum, true, {}, "310203", "1003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Abre("MSILVA", c.config);
        for (const std::string& statement : c.preparo)
            database->Run(statement);
        const int numero = ProximoNumero();
        NovaSolicitacao({"2", "1021", "3", c.aplicacaoDireta, "310203", "1003"});
        EXPECT_EQ(Gravado("CODIGO_EMPENHO", numero), c.conta);
        EXPECT_EQ(Gravado("CODIGO_OBJETO_CUSTO_ORCAMENTO", numero), c.objetoCusto);
        EXPECT_EQ(Gravado("CODIGO_OBJETO_CUSTO", numero), c.objetoCusto);
        for (const auto& caixa : Scripted().Boxes())
            ADD_FAILURE() << caixa.Text;
    }
}

// With the unified chart, a direct application's account without cost centres takes away the
// cost object the requisition had (the requester's); one with cost centres keeps it.
TEST_P(RegrasTest, AnAccountWithoutCostCentresTakesTheCostObjectAway) {
    const struct {
        const char* conta;
        const char* objetoCusto;
    } cases[] = {{"310101", ""}, {"310201", "1001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.conta);
        Abre();
        const int numero = ProximoNumero();
        NovaSolicitacao({"1", "1042", "10", true, c.conta, ""});
        EXPECT_EQ(Gravado("CODIGO_EMPENHO", numero), c.conta);
        EXPECT_EQ(Gravado("CODIGO_OBJETO_CUSTO_ORCAMENTO", numero), c.objetoCusto);
        EXPECT_EQ(Gravado("CODIGO_OBJETO_CUSTO", numero), c.objetoCusto);
        for (const auto& caixa : Scripted().Boxes())
            ADD_FAILURE() << caixa.Text;
    }
}

// Pending requisitions or orders of the material, as the panel shows them: a new requisition
// asks before it is stored; No leaves it on the screen, Yes stores it. Figures of zero ask
// nothing.
TEST_P(RegrasTest, PendingDuplicatesAreAskedAboutForANewRequisition) {
    const struct {
        const char* why;
        Entrada entrada;
        std::optional<TModalResult> resposta;
        bool gravada;
    } cases[] = {
        {"requisitions pending, No", {"1", "1001"}, mrNo, false},
        {"orders pending, Yes", {"2", "1020"}, mrYes, true},
        {"nothing pending", {"1", "1011"}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Abre();
        const int numero = ProximoNumero();
        if (c.resposta)
            Scripted().ExpectBox(*c.resposta);
        const std::size_t antes = Scripted().Boxes().size();
        Passos passos{[&](TCustomForm&) {
            Preenche(D(), c.entrada);
            SendKey('S', {ssCtrl});
        }};
        if (!c.gravada)
            passos.push_back([&](TCustomForm&) {
                EXPECT_TRUE(D().Visible());
                Scripted().ExpectBox(mrNo);
                SendKey(VK_ESCAPE);
            });
        NaLista(VK_INSERT, {}, std::move(passos));
        EXPECT_EQ(Gravado("count(*)", numero), c.gravada ? "1" : "0");
        if (c.resposta) {
            ASSERT_GE(Scripted().Boxes().size(), antes + 1);
            const auto& pergunta = Scripted().Boxes()[antes];
            EXPECT_EQ(pergunta.Text,
                      "Já existem Solicitações de Compra/Ordens de Compra pendentes deste "
                      "material. Realmente deseja continuar? ");
            EXPECT_EQ(pergunta.Type, mtConfirmation);
            EXPECT_EQ(pergunta.Buttons, mbYesNo);
        } else {
            EXPECT_EQ(Scripted().Boxes().size(), antes);
        }
    }
}

// The whole flow as LCOSTA (purchasing; her cost object is the central warehouse's) runs it for
// each kind of identification and each chart setting: New, material, quantity, warehouse,
// account and cost object where the screen shows them, Save (answering Yes when other
// requisitions of the material are pending); then the row in the table and its colour in the
// list, or the message that refused the material.
TEST_P(RegrasTest, WholeFlowForEachIdentificationAndChart) {
    const char* const naoLiberado = "ATENÇÃO: De acordo com a identificação deste material, ele "
                                    "não está liberado para compra ! ";
    const struct {
        const char* material;
        const char* almoxarifado;
        const char* mensagem;
        bool pendentes;
        const char* aprovado;
        const char* unidade;
        const char* objetoCusto; // the warehouse's
    } kinds[] = {
        {"1011", "1", nullptr, false, "S", "PAR", "1004"}, // approved at once
        {"1012", "1", nullptr, true, "P", "PAR", "1004"},  // waits for approval
        {"1033", "2", naoLiberado, false, "", "", ""},     // not released for purchase
    };
    for (const int planoUnificado : {0, 1}) {
        for (const auto& c : kinds) {
            SCOPED_TRACE(std::string(c.material) + (planoUnificado ? ", unified" : ", standard"));
            Configuracao config;
            config.planoUnificado = planoUnificado;
            Abre("LCOSTA", config);
            const int numero = ProximoNumero();
            const std::size_t antes = Scripted().Boxes().size();
            if (c.mensagem)
                Scripted().ExpectBox(mrOk);
            if (c.pendentes)
                Scripted().ExpectBox(mrYes);
            NaLista(VK_INSERT, {}, {[&](TCustomForm&) {
                        Detalhe& d = D();
                        Digita(d.DBEdit2, c.material);
                        SendKey(VK_RETURN);
                        if (c.mensagem) { // refused as it is left: the user gives up
                            EXPECT_EQ(FocusedControl(), d.DBEdit2);
                            Scripted().ExpectBox(mrNo);
                            SendKey(VK_ESCAPE);
                            return;
                        }
                        Digita(d.DBEdit3, "5");
                        Digita(d.DBEdit13, c.almoxarifado);
                        if (d.GroupBox1->Visible()) { // typed, then replaced for stock
                            Digita(d.DBEdit14, "310101");
                            Digita(d.DBEdit12, "1005");
                        }
                        DigitaData(d.AdrockDBDateTimeEdit2, Today() + 10);
                        SendKey('S', {ssCtrl});
                    }});
            if (c.mensagem) {
                ASSERT_EQ(Scripted().Boxes().size(), antes + 2); // and the question on leaving
                EXPECT_EQ(Scripted().Boxes()[antes].Text, c.mensagem);
                EXPECT_EQ(Gravado("count(*)", numero), "0");
                continue;
            }
            EXPECT_EQ(Scripted().Boxes().size(), antes + (c.pendentes ? 1 : 0));
            EXPECT_EQ(Gravado("APROVADO", numero), c.aprovado);
            EXPECT_EQ(Gravado("CODIGO_UNIDADE_MEDIDA", numero), c.unidade);
            EXPECT_EQ(Gravado("CODIGO_EMPENHO", numero), "110302") << "the group's account";
            EXPECT_EQ(Gravado("CODIGO_OBJETO_CUSTO_ORCAMENTO", numero), c.objetoCusto);
            EXPECT_EQ(Gravado("QUANTIDADE", numero), "5");
            ASSERT_TRUE(Q().Locate("NUMERO_SOLICITACAO", numero));
            EXPECT_EQ(lista->CorDaLinha(false),
                      std::string(c.aprovado) == "S" ? clGreen : clPurple);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, RegrasTest, korvu::testing::AllEngines(),
                         korvu::testing::EngineTestName);

} // namespace
} // namespace korvu
