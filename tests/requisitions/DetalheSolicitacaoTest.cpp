// The requisition detail screen on the demo database, opened from the list as the user does
// (Ins, Alt+Enter, Ctrl+Del) by MSILVA (companies 1 to 3, employee 101) with company 1
// current: a new requisition typed and saved, abandoned numbers, the unsaved-changes question,
// a save and a delete the database refuses, the read-only opening, the preparing of the screen
// for the configuration and the row, the company, requester and warehouse checks, the type
// rule, and two lists side by side.

#include "dialogs/C_PesquisaGlobal2.h"
#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"
#include "requisitions/U_SolicitacoesPendentes.h"

#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"
#include "server/EmbeddedServer.h"
#include "tests/requisitions/Digitacao.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include <unistd.h>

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

class DetalheTest : public ui::testing::UiTest,
                    public ::testing::WithParamInterface<korvu::testing::Engine> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        KORVU_SKIP_WITHOUT_ENGINE(GetParam());
        Abre(TestDatabaseOptions::Demo(GetParam()));
    }
    void TearDown() override {
        lista.reset();
        database.reset();
        UiTest::TearDown();
    }
    /// A fresh demo database with company 1 current; no list yet.
    void Abre(const TestDatabaseOptions& options) {
        lista.reset();
        database.reset();
        database = std::make_unique<TestDatabase>(options);
        db::TQuery set;
        set.SetDatabaseName("Data_Base");
        set.SQL().Add("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(1); END;");
        set.ExecSQL();
        // The user types the delivery date, unless a test turns the lead times on.
        Configura("UTILIZA_LEAD_TIME", 0);
    }
    void Configura(const std::string& coluna, int valor) {
        database->Run("UPDATE korvu.config_korvu SET " + coluna + " = " + std::to_string(valor));
    }
    /// A list shown modelessly, as the host does.
    ComponentPtr<TF_Solicitacao_Compra2_Novo> NovaLista() {
        auto nova = MakeComponent<TF_Solicitacao_Compra2_Novo>();
        ShowAndActivate(*nova);
        return nova;
    }
    TF_Solicitacao_Compra2_Novo& Mostra() {
        lista = NovaLista();
        return *lista;
    }
    db::TQuery& Q() { return *lista->Q_Solicitacao_Compra; }
    Detalhe& D() { return *lista->Detalhe; }
    void Localiza(int numero) { ASSERT_TRUE(Q().Locate("NUMERO_SOLICITACAO", numero)) << numero; }

    /// Presses a key of the list's grid; the detail screen runs `passos` while it is open.
    static void NaLista(TF_Solicitacao_Compra2_Novo& l, TKey key, TShiftState shift,
                        Passos passos) {
        ModalHook hook(std::move(passos), l.Detalhe);
        ShowAndActivate(l); // the user brings the list to the front, as between two keys
        l.DBGrid1->SetFocus();
        SendKey(key, shift);
        EXPECT_TRUE(hook.Ran());
    }
    void Novo(Passos passos) { NaLista(*lista, VK_INSERT, {}, std::move(passos)); }
    void Altera(int numero, Passos passos) {
        Localiza(numero);
        NaLista(*lista, VK_RETURN, {ssAlt}, std::move(passos));
    }

    /// A column of a requisition as stored (Null when there is no such requisition).
    Variant Gravado(const std::string& coluna, double numero) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT " + coluna +
                    " FROM korvu_mat.solicitacao_compra "
                    "WHERE NUMERO_SOLICITACAO = :NUMERO");
        q.ParamByName("NUMERO").SetAsFloat(numero);
        q.Open();
        return q.IsEmpty() ? Variant::Null() : q.Fields(0).Value();
    }
    int Contagem(const std::string& tabela, int numero) {
        return std::stoi(database->Value("SELECT count(*) FROM " + tabela +
                                         " WHERE NUMERO_SOLICITACAO = " + std::to_string(numero)));
    }
    /// The number the requisition sequence gives next.
    int ProximoNumero() {
        return std::stoi(database->NativeValue(
            "SELECT LAST_NUMBER + INCREMENT_BY FROM KORVU_SEQUENCE "
            "WHERE SEQUENCE_NAME = 'KORVU_MAT.SQ_SOLICITACAO_COMPRA'",
            "SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END "
            "FROM korvu_mat.sq_solicitacao_compra"));
    }
    /// Types a stock requisition of 10 pairs of gloves (nothing else of them pending) for the
    /// central warehouse, due in ten days (unless lead times give the date).
    static void DigitaSolicitacao(Detalhe& d, const std::string& marca = "Gerdau") {
        Digita(d.DBEdit13, "1");
        Digita(d.DBEdit2, "1011");
        Digita(d.DBEdit3, "10");
        if (d.AdrockDBDateTimeEdit2->Enabled())
            DigitaData(d.AdrockDBDateTimeEdit2, Today() + 10);
        Digita(d.DBEdit5, marca);
    }
    /// Saves (Ctrl+S), answering Yes when the screen asks because other requisitions or orders
    /// of the material are pending.
    void Grava(Detalhe& d) {
        const auto zero = [](const std::string& figura) {
            return figura == "0,00" || figura == "0.00";
        };
        if (!zero(d.stSolicitacoesPendentes->Caption()) || !zero(d.stOrdensPendentes->Caption()))
            Scripted().ExpectBox(mrYes);
        SendKey('S', {ssCtrl});
    }

    std::unique_ptr<TestDatabase> database;
    ComponentPtr<TF_Solicitacao_Compra2_Novo> lista;
};

TEST_P(DetalheTest, ANewStockRequisitionIsNumberedTypedAndSaved) {
    TF_Solicitacao_Compra2_Novo& l = Mostra();
    const int numero = ProximoNumero();
    const std::string ano = FormatDateTime("yyyy", Now());
    Novo({[&](TCustomForm&) {
              Detalhe& d = D();
              EXPECT_EQ(d.Caption(), "Detalhe Solicitação de Compra");
              EXPECT_EQ(l.situacao, "N");
              EXPECT_EQ(d.DBEdit7->Text(), std::to_string(numero));
              EXPECT_EQ(d.DBEdit8->Text(), ano);
              EXPECT_EQ(d.AdrockDBRadioGroup1->Value(), "1");
              EXPECT_TRUE(d.AdrockDBRadioGroup1->Enabled());
              EXPECT_EQ(d.AdrockDBDateTimeEdit1->Text(), DateToStr(Today()));
              EXPECT_EQ(FocusedControl(), d.AdrockDBDateTimeEdit1);
              EXPECT_EQ(d.Label8->Caption(), "Metalúrgica Vale do Aço Ltda");
              EXPECT_EQ(d.Label21->Caption(), "Mariana Silva");
              EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheet1);
              EXPECT_FALSE(d.edtOrdemServico->Enabled()) << "a new requisition";
              EXPECT_FALSE(d.btnOrdemServico->Enabled());
              DigitaSolicitacao(d);
              SendKey(VK_TAB);
              EXPECT_EQ(d.lblAlmoxarifado->Caption(), "Almoxarifado Central");
          },
          [&](TCustomForm&) { SendKey('S', {ssCtrl}); }});

    EXPECT_FALSE(D().Visible());
    EXPECT_EQ(l.situacao, "A");
    const struct {
        const char* coluna;
        Variant valor;
    } esperado[] = {{"ANO_SOLICITACAO", std::stod(ano)},
                    {"TIPO", 1.0},
                    {"FORMA", 1.0},
                    {"CODIGO_EMPRESA", 1.0},
                    {"CODIGO_ALMOXARIFADO", 1.0},
                    {"CODIGO_MATERIAL", 1011.0},
                    {"QUANTIDADE", 10.0},
                    {"CODIGO_FUNCIONARIO", 101.0},
                    {"CODIGO_OBJETO_CUSTO_ORCAMENTO", 1004.0}, // the warehouse's
                    {"CODIGO_UNIDADE_MEDIDA", "PAR"},
                    {"APROVADO", "S"},
                    {"PRIORIDADE", 0.0},
                    {"MARCA", "Gerdau"}};
    for (const auto& e : esperado)
        EXPECT_EQ(VarToStr(Gravado(e.coluna, numero)), VarToStr(e.valor)) << e.coluna;
    EXPECT_EQ(DateOf(Gravado("DATA", numero).AsDateTime()), Today());
    EXPECT_EQ(Gravado("PREVISAO_ENTREGA", numero).AsDateTime(), Today() + 10);

    // The list shows it, saved: nothing pending.
    EXPECT_EQ(Q().State(), db::dsBrowse);
    EXPECT_FALSE(Q().UpdatesPending());
    EXPECT_TRUE(Q().Locate("NUMERO_SOLICITACAO", numero));
    EXPECT_TRUE(Scripted().Boxes().empty());
}

// New, then Exit: the number is taken and never saved; the next New shows a later one.
TEST_P(DetalheTest, AnAbandonedNewRequisitionConsumesItsNumber) {
    Mostra();
    const int primeiro = ProximoNumero();
    std::vector<std::string> numeros;
    for (int i = 0; i < 2; ++i) {
        Scripted().ExpectBox(mrNo);
        Novo({[&](TCustomForm&) {
            numeros.push_back(D().DBEdit7->Text());
            SendKey(VK_ESCAPE);
        }});
    }
    EXPECT_EQ(numeros,
              (std::vector<std::string>{std::to_string(primeiro), std::to_string(primeiro + 1)}));
    ASSERT_EQ(Scripted().Boxes().size(), 2u);
    EXPECT_EQ(Scripted().Boxes()[0].Text, "Dados alterados. Deseja gravar o registro?");
    EXPECT_TRUE(Gravado("NUMERO_SOLICITACAO", primeiro).IsNull());
    EXPECT_TRUE(Gravado("NUMERO_SOLICITACAO", primeiro + 1).IsNull());
    EXPECT_FALSE(Q().UpdatesPending());
    EXPECT_EQ(Q().State(), db::dsBrowse);
    EXPECT_EQ(ProximoNumero(), primeiro + 2);
}

TEST_P(DetalheTest, EscAfterAChangeAsksNoKeepsTheTableCancelKeepsTheScreen) {
    Mostra();
    const Variant marca = Gravado("MARCA", 2301);
    Scripted().ExpectBox(mrCancel);
    Scripted().ExpectBox(mrNo);
    Altera(2301, {[&](TCustomForm&) {
                      Digita(D().DBEdit5, "Outra marca");
                      SendKey(VK_ESCAPE);
                  },
                  [&](TCustomForm&) {
                      EXPECT_TRUE(D().Visible());
                      EXPECT_EQ(D().DBEdit5->Text(), "Outra marca");
                      SendKey(VK_ESCAPE);
                  }});
    EXPECT_FALSE(D().Visible());
    EXPECT_EQ(Gravado("MARCA", 2301), marca);
    EXPECT_EQ(Q().FieldByName("MARCA").Value(), marca);
    EXPECT_FALSE(Q().UpdatesPending());
}

// A save the database refuses (here a trigger) is rolled back: the screen stays with the row in
// edit state and what was typed, and the table has nothing of it.
TEST_P(DetalheTest, ASaveTheDatabaseRefusesLeavesNothingAndKeepsTheRowInEditState) {
    database->RunNative(
        "CREATE TRIGGER TR_TESTE_RECUSA BEFORE INSERT ON korvu_mat__solicitacao_compra "
        "WHEN NEW.MARCA = 'Recusada' BEGIN "
        "SELECT RAISE(ABORT, 'ORA-20999: gravação recusada'); END;",
        "CREATE FUNCTION korvu_mat.tr_teste_recusa() RETURNS trigger LANGUAGE plpgsql AS $$ "
        "BEGIN RAISE EXCEPTION 'ORA-20999: gravação recusada'; END $$; "
        "CREATE TRIGGER TR_TESTE_RECUSA BEFORE INSERT ON korvu_mat.solicitacao_compra "
        "FOR EACH ROW WHEN (NEW.MARCA = 'Recusada') EXECUTE FUNCTION korvu_mat.tr_teste_recusa()");
    Mostra();
    const int numero = ProximoNumero();
    Scripted().ExpectBox(mrOk); // the database's message
    Scripted().ExpectBox(mrNo); // leaving without saving
    Novo({[&](TCustomForm&) {
              DigitaSolicitacao(D(), "Recusada");
              SendKey('S', {ssCtrl});
          },
          [&](TCustomForm&) {
              EXPECT_TRUE(D().Visible());
              EXPECT_EQ(Q().State(), db::dsEdit);
              EXPECT_EQ(Q().FieldByName("NUMERO_SOLICITACAO").AsInteger(), numero);
              EXPECT_EQ(D().DBEdit5->Text(), "Recusada");
              EXPECT_EQ(D().DBEdit3->Text(), "10");
              EXPECT_TRUE(Gravado("NUMERO_SOLICITACAO", numero).IsNull());
              EXPECT_FALSE(database->Database().InTransaction());
              SendKey(VK_ESCAPE);
          }});
    ASSERT_EQ(Scripted().Boxes().size(), 2u);
    EXPECT_NE(Scripted().Boxes()[0].Text.find("gravação recusada"), std::string::npos)
        << Scripted().Boxes()[0].Text;
    EXPECT_TRUE(Gravado("NUMERO_SOLICITACAO", numero).IsNull());
    EXPECT_FALSE(Q().UpdatesPending());
    EXPECT_FALSE(Q().Locate("NUMERO_SOLICITACAO", numero));
}

// Ctrl+Del: No changes nothing; Yes removes the requisition and its attachments together; a
// delete the database refuses leaves both, and no pending change in the list.
TEST_P(DetalheTest, DeletingARequisitionWithItsAttachments) {
    database->RunNative(
        "CREATE TRIGGER TR_TESTE_EXCLUSAO BEFORE DELETE ON korvu_mat__solicitacao_compra "
        "WHEN OLD.NUMERO_SOLICITACAO = 2301 BEGIN "
        "SELECT RAISE(ABORT, 'ORA-02292: solicitação em uso'); END;",
        "CREATE FUNCTION korvu_mat.tr_teste_exclusao() RETURNS trigger LANGUAGE plpgsql AS $$ "
        "BEGIN RAISE EXCEPTION 'ORA-02292: solicitação em uso'; END $$; "
        "CREATE TRIGGER TR_TESTE_EXCLUSAO BEFORE DELETE ON korvu_mat.solicitacao_compra "
        "FOR EACH ROW WHEN (OLD.NUMERO_SOLICITACAO = 2301) "
        "EXECUTE FUNCTION korvu_mat.tr_teste_exclusao()");
    TF_Solicitacao_Compra2_Novo& l = Mostra();
    const char* anexos = "korvu_mat.solicitacao_compra_anexos";
    const char* solicitacoes = "korvu_mat.solicitacao_compra";
    ASSERT_EQ(Contagem(anexos, 2303), 2);
    ASSERT_EQ(Contagem(anexos, 2301), 1);
    const auto exclui = [&](int numero, TModalResult resposta, bool recusada = false) {
        Localiza(numero);
        ui::testing::ProcessEvents();
        l.DBGrid1->SetFocus();
        Scripted().ExpectBox(resposta);
        if (recusada)
            Scripted().ExpectBox(mrOk); // the database's refusal
        SendKey(VK_DELETE, {ssCtrl});
    };

    exclui(2303, mrNo);
    EXPECT_EQ(Scripted().Boxes().back().Text, "Deseja excluir registro?");
    EXPECT_EQ(Contagem(solicitacoes, 2303), 1);
    EXPECT_EQ(Contagem(anexos, 2303), 2);

    exclui(2301, mrYes, true);
    EXPECT_NE(Scripted().Boxes().back().Text.find("solicitação em uso"), std::string::npos);
    EXPECT_EQ(Contagem(solicitacoes, 2301), 1);
    EXPECT_EQ(Contagem(anexos, 2301), 1) << "the attachment is not lost";
    EXPECT_FALSE(Q().UpdatesPending());
    EXPECT_TRUE(Q().Locate("NUMERO_SOLICITACAO", 2301));
    EXPECT_FALSE(database->Database().InTransaction());

    exclui(2303, mrYes);
    EXPECT_EQ(Contagem(solicitacoes, 2303), 0);
    EXPECT_EQ(Contagem(anexos, 2303), 0);
    EXPECT_FALSE(Q().Locate("NUMERO_SOLICITACAO", 2303));
    EXPECT_FALSE(Q().UpdatesPending());
    EXPECT_FALSE(D().Visible()) << "a delete never shows the screen";
}

// "&Visualiza" for a user who may not change requisitions: only Exit works, nothing is asked
// on closing and nothing is kept.
TEST_P(DetalheTest, AReadOnlyUserSeesTheRequisitionWithoutChangingIt) {
    TestDatabaseOptions options = TestDatabaseOptions::Demo(GetParam());
    options.userName = "JOLIVEIRA";
    Abre(options);
    TF_Solicitacao_Compra2_Novo& l = Mostra();
    EXPECT_EQ(l.B_Altera->Caption(), "&Visualiza");
    const Variant marca = Gravado("MARCA", 2301);
    Altera(2301, {[&](TCustomForm&) {
               Detalhe& d = D();
               for (int i = 0; i < d.ComponentCount(); ++i) {
                   TComponent* c = d.Components(i);
                   if (c->ClassName() == "TSpeedButton") {
                       EXPECT_EQ(static_cast<TControl*>(c)->Enabled(), c == d.B_Sair) << c->Name();
                   }
                   if (c->ClassName() == "TMenuItem") {
                       EXPECT_EQ(static_cast<TMenuItem*>(c)->Enabled(), c == d.Sair1) << c->Name();
                   }
               }
               EXPECT_EQ(d.Label21->Caption(), "Mariana Silva") << "prepared as usual";
               Digita(d.DBEdit5, "Nada fica");
               SendKey('S', {ssCtrl});
               EXPECT_TRUE(d.Visible());
               SendKey(VK_ESCAPE);
           }});
    EXPECT_TRUE(Scripted().Boxes().empty());
    EXPECT_EQ(Gravado("MARCA", 2301), marca);
    EXPECT_EQ(Q().State(), db::dsBrowse);
    EXPECT_FALSE(Q().UpdatesPending());

    // A double click on the grid opens the row under the mouse the same way.
    ModalHook hook(Passos{[&](TCustomForm&) {
                       EXPECT_EQ(D().DBEdit7->Text(),
                                 Q().FieldByName("NUMERO_SOLICITACAO").AsString());
                       EXPECT_FALSE(D().B_Grava->Enabled());
                       SendKey(VK_ESCAPE);
                   }},
                   l.Detalhe);
    ui::testing::DoubleClick(*l.DBGrid1);
    EXPECT_TRUE(hook.Ran());
}

// The requisition date follows DATA_SOLICITACAO_COMPRA: 0 locks it; another value, or no
// configuration row at all, leaves it editable.
TEST_P(DetalheTest, TheRequisitionDateFollowsTheConfiguration) {
    const struct {
        const char* caso;
        const char* ajuste;
        bool somenteLeitura;
        TColor cor;
    } cases[] = {
        {"0", "UPDATE korvu.config_korvu SET DATA_SOLICITACAO_COMPRA = 0", true, clSilver},
        {"1", "UPDATE korvu.config_korvu SET DATA_SOLICITACAO_COMPRA = 1", false, clWindow},
        {"no row", "DELETE FROM korvu.config_korvu", false, clWindow},
    };
    for (const auto& c : cases) {
        Abre(TestDatabaseOptions::Demo(GetParam()));
        database->Run(c.ajuste);
        Mostra();
        Scripted().ExpectBox(mrNo);
        Novo({[&](TCustomForm&) {
            Detalhe& d = D();
            EXPECT_EQ(d.AdrockDBDateTimeEdit1->ReadOnly(), c.somenteLeitura) << c.caso;
            EXPECT_EQ(d.AdrockDBDateTimeEdit1->Color(), c.cor) << c.caso;
            DigitaData(d.AdrockDBDateTimeEdit1, Today() - 1);
            SendKey(VK_TAB);
            EXPECT_EQ(DateOf(Q().FieldByName("DATA").AsDateTime()),
                      c.somenteLeitura ? Today() : Today() - 1)
                << c.caso;
            SendKey(VK_ESCAPE);
        }});
    }
}

// An approved requisition opens locked but for its dates (and Exit, New); one in a purchase
// process keeps its material and quantity; the others open unlocked.
TEST_P(DetalheTest, LocksOfAnExistingRequisition) {
    database->Run("UPDATE korvu_mat.solicitacao_compra SET APROVADO = 'P' "
                  "WHERE NUMERO_SOLICITACAO = 2313");
    Configura("PLANO_CONTAS_UNIFICADO", 0); // the account box shown, to see it locked too
    Mostra();
    const auto editavel = [](TControl* c) {
        if (auto* edit = dynamic_cast<TCustomEdit*>(c))
            return edit->Enabled() && !edit->ReadOnly();
        return c->Enabled();
    };
    const auto controles = [](Detalhe& d) {
        return std::vector<TControl*>{
            d.DBEdit1,      d.b_Empresa,    d.DBEdit13,    d.B_Almoxarifado, d.DBEdit2,
            d.SpeedButton6, d.DBEdit3,      d.DBEdit5,     d.DBEdit11,       d.b_usuario,
            d.DBMemo1,      d.DBMemo2,      d.DBCheckBox1, d.DBEdit14,       d.SpeedButton5,
            d.DBEdit12,     d.SpeedButton4, d.B_Grava};
    };
    // Approved (2305): everything but the dates, Exit and New is disabled.
    Altera(2305, {[&](TCustomForm&) {
               Detalhe& d = D();
               for (TControl* c : controles(d))
                   EXPECT_FALSE(c->Enabled()) << c->Name();
               EXPECT_FALSE(d.AdrockDBRadioGroup1->Enabled());
               EXPECT_TRUE(editavel(d.AdrockDBDateTimeEdit1));
               EXPECT_TRUE(editavel(d.AdrockDBDateTimeEdit2));
               EXPECT_TRUE(d.B_Sair->Enabled());
               EXPECT_TRUE(d.B_Novo->Enabled());
               SendKey(VK_ESCAPE);
           }});
    // In a purchase process but not approved (2313): material and quantity locked only.
    Altera(2313, {[&](TCustomForm&) {
               Detalhe& d = D();
               for (TControl* c : controles(d)) {
                   const bool travado = c == d.DBEdit2 || c == d.DBEdit3 || c == d.SpeedButton6;
                   EXPECT_EQ(editavel(c), !travado) << c->Name();
               }
               EXPECT_EQ(d.DBEdit2->Color(), clMenu);
               EXPECT_EQ(d.DBEdit3->Color(), clMenu);
               SendKey(VK_ESCAPE);
           }});
    // Neither (2301): the material is unlocked again.
    Altera(
        2301, {[&](TCustomForm&) {
            Detalhe& d = D();
            for (TControl* c : controles(d))
                EXPECT_TRUE(editavel(c)) << c->Name();
            EXPECT_EQ(d.DBEdit2->Color(), clWindow);
            for (TDBEdit* e : {d.DBEdit7, d.DBEdit8, d.DBEdit4, d.DBEdit6, d.DBEdit9, d.DBEdit10})
                EXPECT_FALSE(editavel(e)) << e->Name() << " is never typed";
            SendKey(VK_ESCAPE);
        }});
    EXPECT_TRUE(Scripted().Boxes().empty());
}

// The delivery date may not come before the requisition date: one day before is refused with
// the warning, the same day is saved.
TEST_P(DetalheTest, TheDeliveryDateMayNotPrecedeTheRequisitionDate) {
    Mostra();
    Localiza(2301);
    const TDateTime data = DateOf(Q().FieldByName("DATA").AsDateTime());
    Scripted().ExpectBox(mrOk);
    Altera(2301, {[&](TCustomForm&) {
                      DigitaData(D().AdrockDBDateTimeEdit2, data - 1);
                      SendKey('S', {ssCtrl});
                  },
                  [&](TCustomForm&) {
                      EXPECT_TRUE(D().Visible());
                      DigitaData(D().AdrockDBDateTimeEdit2, data);
                      SendKey('S', {ssCtrl});
                  }});
    ASSERT_EQ(Scripted().Boxes().size(), 1u);
    EXPECT_EQ(Scripted().Boxes()[0].Text, "A data de solicitação (" + DateToStr(data) +
                                              ")\rnão pode ser maior do que a\rdata prevista "
                                              "para entrega (" +
                                              DateToStr(data - 1) + ").");
    EXPECT_EQ(Scripted().Boxes()[0].Type, mtWarning);
    EXPECT_FALSE(D().Visible());
    EXPECT_EQ(Gravado("PREVISAO_ENTREGA", 2301).AsDateTime(), data);

    // An empty delivery date is refused too.
    Scripted().ExpectBox(mrOk);
    Scripted().ExpectBox(mrNo);
    Altera(2301, {[&](TCustomForm&) {
               D().AdrockDBDateTimeEdit2->SetFocus();
               D().AdrockDBDateTimeEdit2->ClearDate();
               SendKey('S', {ssCtrl});
               EXPECT_TRUE(D().Visible());
               SendKey(VK_ESCAPE);
           }});
    EXPECT_EQ(Scripted().Boxes()[1].Text,
              "Atenção! A Previsão de Entrega deve ser preenchida. Por favor, verifique!");
}

// With utiliza_replicacao_dados = 1 the company of an existing requisition is locked and that
// of a new one focused; otherwise it is always editable.
TEST_P(DetalheTest, TheCompanyEditFollowsDataReplication) {
    for (const int replicacao : {0, 1}) {
        Abre(TestDatabaseOptions::Demo(GetParam()));
        Configura("UTILIZA_REPLICACAO_DADOS", replicacao);
        Mostra();
        Scripted().ExpectBox(mrNo);
        Novo({[&](TCustomForm&) {
            EXPECT_TRUE(D().DBEdit1->Enabled());
            EXPECT_TRUE(D().b_Empresa->Enabled());
            EXPECT_EQ(FocusedControl() == D().DBEdit1, replicacao == 1);
            SendKey(VK_ESCAPE);
        }});
        Altera(2301, {[&](TCustomForm&) {
                   EXPECT_EQ(D().DBEdit1->Enabled(), replicacao == 0) << replicacao;
                   EXPECT_EQ(D().b_Empresa->Enabled(), replicacao == 0);
                   EXPECT_EQ(D().DBEdit1->Color(), replicacao == 0 ? clWindow : clMenu);
                   SendKey(VK_ESCAPE);
               }});
    }
}

// A company the user may not work with: the warning, the description emptied, the focus back;
// the code stays. A permitted one shows its name.
TEST_P(DetalheTest, ACompanyWithoutPermissionIsReportedAndKept) {
    Mostra();
    Scripted().ExpectBox(mrOk);
    Scripted().ExpectBox(mrNo);
    Novo({[&](TCustomForm&) {
              Digita(D().DBEdit1, "4");
              SendKey(VK_TAB);
          },
          [&](TCustomForm&) {
              ASSERT_EQ(Scripted().Boxes().size(), 1u);
              EXPECT_EQ(Scripted().Boxes()[0].Text,
                        "Usuário não tem Permissão para esta Empresa! - Verifique!");
              EXPECT_EQ(Scripted().Boxes()[0].Type, mtWarning);
              EXPECT_EQ(FocusedControl(), D().DBEdit1);
              EXPECT_EQ(Q().FieldByName("CODIGO_EMPRESA").AsInteger(), 4);
              EXPECT_EQ(D().Label8->Caption(), "");
              Digita(D().DBEdit1, "3");
              SendKey(VK_TAB);
              EXPECT_EQ(D().Label8->Caption(), "Frigorífico São João Ltda");
              SendKey(VK_ESCAPE);
          }});
}

TEST_P(DetalheTest, TheRequesterMustBeAnEmployee) {
    Mostra();
    Scripted().ExpectBox(mrOk);
    Scripted().ExpectBox(mrNo);
    Altera(2301, {[&](TCustomForm&) {
                      Digita(D().DBEdit11, "999");
                      SendKey(VK_TAB);
                  },
                  [&](TCustomForm&) {
                      EXPECT_EQ(Scripted().Boxes()[0].Text, "Funcionário Inexistente !");
                      EXPECT_EQ(Scripted().Boxes()[0].Type, mtError);
                      EXPECT_EQ(FocusedControl(), D().DBEdit11);
                      EXPECT_EQ(D().Label21->Caption(), "");
                      Digita(D().DBEdit11, "103");
                      SendKey(VK_TAB);
                      EXPECT_EQ(D().Label21->Caption(), "Luciana Costa");
                      SendKey(VK_ESCAPE);
                  }});
}

// The warehouse exit: an unknown or inactive warehouse is refused and emptied; one without a
// stock position of the material is refused by ValidaAlmoxarifado; a good one shows its name.
TEST_P(DetalheTest, TheWarehouseMustHoldTheMaterialForTheCompany) {
    Mostra();
    const struct {
        const char* almoxarifado;
        const char* mensagem;
        const char* nome;
        bool vazio;
    } cases[] = {
        {"9", "Almoxarifado não cadastrado ou inativo no Sistema!", "", true},
        {"2",
         "ATENÇÃO: O almoxarifado 2 não pertence a empresa 1, ou não pertence ao material 1001! "
         "Por favor, verifique! ",
         "Almoxarifado de Manutenção", false},
        {"1", nullptr, "Almoxarifado Central", false},
    };
    Scripted().ExpectBox(mrOk);
    Scripted().ExpectBox(mrOk);
    Scripted().ExpectBox(mrNo);
    Passos passos{[&](TCustomForm&) { Digita(D().DBEdit2, "1001"); }};
    for (const auto& c : cases) {
        passos.push_back([&](TCustomForm&) {
            const std::size_t antes = Scripted().Boxes().size();
            Digita(D().DBEdit13, c.almoxarifado);
            SendKey(VK_TAB);
            EXPECT_EQ(Scripted().Boxes().size(), antes + (c.mensagem != nullptr ? 1 : 0))
                << c.almoxarifado;
            if (c.mensagem != nullptr) {
                EXPECT_EQ(Scripted().Boxes().back().Text, c.mensagem);
            }
            EXPECT_EQ(D().lblAlmoxarifado->Caption(), c.nome) << c.almoxarifado;
            EXPECT_EQ(Q().FieldByName("CODIGO_ALMOXARIFADO").IsNull(), c.vazio);
        });
    }
    passos.push_back([](TCustomForm&) { SendKey(VK_ESCAPE); });
    Novo(std::move(passos));
}

TEST_P(DetalheTest, ValidaAlmoxarifadoChecksCompanyMaterialAndActivePosition) {
    Mostra();
    const struct {
        double almoxarifado, empresa, material;
        const char* mensagem;
    } cases[] = {
        {1, 1, 1001, nullptr},
        {1, 1, 0, nullptr}, // material 0: any stock position of the warehouse
        {2, 1, 0, nullptr},
        {3, 1, 0,
         "ATENÇÃO: O almoxarifado 3 não pertence a empresa 1, ou não pertence ao "
         "material 0! Por favor, verifique! "},
        {2, 1, 1001,
         "ATENÇÃO: O almoxarifado 2 não pertence a empresa 1, ou não pertence ao "
         "material 1001! Por favor, verifique! "},
        {3, 2, 1020,
         "Operação não permitida! Almoxarifado 3 desativado para o Material 1020! "
         "Verifique o cadastro de Materiais!"},
    };
    for (const auto& c : cases) {
        if (c.mensagem == nullptr) {
            EXPECT_NO_THROW(D().ValidaAlmoxarifado(c.almoxarifado, c.empresa, c.material));
            continue;
        }
        Scripted().ExpectBox(mrOk);
        EXPECT_THROW(D().ValidaAlmoxarifado(c.almoxarifado, c.empresa, c.material), EAbort);
        EXPECT_EQ(Scripted().Boxes().back().Text, c.mensagem);
        EXPECT_EQ(Scripted().Boxes().back().Type, mtError);
    }
}

// A material for direct application only cannot be requested for stock; with the unified chart
// the account box is shown for "Aplicação Direta" only, and the form's height follows it.
TEST_P(DetalheTest, TheTypeRuleAndTheAccountBox) {
    Mostra();
    Scripted().ExpectBox(mrOk);
    Scripted().ExpectBox(mrNo);
    Novo({[&](TCustomForm&) {
              Detalhe& d = D();
              EXPECT_EQ(d.plano_contas_unificado, 1);
              EXPECT_FALSE(d.GroupBox1->Visible()) << "unified chart, Estoque";
              EXPECT_EQ(d.Height(), Detalhe::kAlturaComClassificacao - d.GroupBox1->Height());
              EXPECT_EQ(d.Label15->Caption(), "Conta Contábil");
              d.AdrockDBRadioGroup1->SetFocus();
              SendKey(VK_RIGHT);         // "Aplicação Direta"
              Digita(d.DBEdit2, "1080"); // for direct application only
              d.AdrockDBRadioGroup1->SetFocus();
              EXPECT_EQ(Q().FieldByName("TIPO").AsInteger(), 2);
              EXPECT_TRUE(d.GroupBox1->Visible());
              EXPECT_EQ(d.Height(), Detalhe::kAlturaComClassificacao);
              EXPECT_TRUE(d.edtOrdemServico->Enabled());
              EXPECT_TRUE(Scripted().Boxes().empty());
              SendKey(VK_LEFT); // back to "Estoque": refused for this material
          },
          [&](TCustomForm&) {
              Detalhe& d = D();
              ASSERT_EQ(Scripted().Boxes().size(), 1u);
              EXPECT_EQ(Scripted().Boxes()[0].Text,
                        "Para o material informado, o tipo de Aplicação deve ser Direta.");
              EXPECT_EQ(Scripted().Boxes()[0].Type, mtWarning);
              EXPECT_EQ(Q().FieldByName("TIPO").AsInteger(), 2);
              EXPECT_EQ(d.AdrockDBRadioGroup1->Value(), "2");
              EXPECT_TRUE(d.GroupBox1->Visible());
              // A material for stock may go back to "Estoque"; the service order goes with it.
              Digita(d.DBEdit2, "1001");
              d.AdrockDBRadioGroup1->SetFocus();
              SendKey(VK_LEFT);
              EXPECT_EQ(Q().FieldByName("TIPO").AsInteger(), 1);
              EXPECT_FALSE(d.GroupBox1->Visible());
              EXPECT_FALSE(d.edtOrdemServico->Enabled());
              EXPECT_TRUE(Q().FieldByName("SEQUENCIAL_ORDEM_SERVICO").IsNull());
              SendKey(VK_ESCAPE);
          }});
}

// Save and New: the requisition on the screen is saved and another is prepared, numbered
// after it.
TEST_P(DetalheTest, NewSavesAndStartsAnother) {
    Mostra();
    const int numero = ProximoNumero();
    Scripted().ExpectBox(mrNo);
    Novo({[&](TCustomForm&) {
              DigitaSolicitacao(D());
              SendKey(VK_INSERT);
          },
          [&](TCustomForm&) {
              Detalhe& d = D();
              EXPECT_TRUE(d.Visible());
              EXPECT_EQ(Q().State(), db::dsInsert);
              EXPECT_EQ(d.DBEdit7->Text(), std::to_string(numero + 1));
              EXPECT_EQ(d.DBEdit2->Text(), "");
              EXPECT_EQ(d.Label21->Caption(), "Mariana Silva");
              EXPECT_EQ(lista->situacao, "N");
              SendKey(VK_ESCAPE);
          }});
    EXPECT_EQ(VarToStr(Gravado("CODIGO_MATERIAL", numero)), "1011");
    EXPECT_TRUE(Gravado("NUMERO_SOLICITACAO", numero + 1).IsNull());
}

// F3 in the company, requester and warehouse edits opens their searches; a choice is stored
// and checked as if typed, Cancel changes nothing. The warehouse search lists only warehouses
// of the row's company with an active stock position of its material.
TEST_P(DetalheTest, F3SearchesAndAChoiceIsStoredAndChecked) {
    Mostra();
    Detalhe& d = D();
    std::vector<TPesquisaGeracao1> pedidos1;
    std::vector<TPesquisaGeracao2> pedidos2;
    Variant resposta;
    std::vector<double> almoxarifados;
    Seam<Variant(const TPesquisaGeracao1&)>::Override g1(d.PesquisaGlobal,
                                                         [&](const TPesquisaGeracao1& p) {
                                                             pedidos1.push_back(p);
                                                             return resposta;
                                                         });
    Seam<Variant(const TPesquisaGeracao2&)>::Override g2(
        d.PesquisaGlobal2, [&](const TPesquisaGeracao2& p) {
            pedidos2.push_back(p);
            if (p.ResultField == 2) { // the warehouses the dialog would list
                db::TQuery q;
                q.SetDatabaseName("Data_Base");
                q.SQL().Add(p.SQL);
                for (q.Open(); !q.Eof(); q.Next())
                    almoxarifados.push_back(q.FieldByName("Almoxarifado").AsFloat());
            }
            return resposta;
        });
    Scripted().ExpectBox(mrNo);
    Altera(2301, {[&](TCustomForm&) {
               const struct {
                   TDBEdit* edit;
                   const char* campo;
                   Variant escolha;
                   const char* descricao;
                   TLabel* label;
               } cases[] = {
                   {d.DBEdit1, "CODIGO_EMPRESA", 3.0, "Frigorífico São João Ltda", d.Label8},
                   {d.DBEdit11, "CODIGO_FUNCIONARIO", 103.0, "Luciana Costa", d.Label21},
                   {d.DBEdit13, "CODIGO_ALMOXARIFADO", 2.0, "Almoxarifado de Manutenção",
                    d.lblAlmoxarifado},
               };
               for (const auto& c : cases) {
                   const Variant antes = Q().FieldByName(c.campo).Value();
                   resposta = Variant::Null(); // Cancel
                   c.edit->SetFocus();
                   SendKey(VK_F3);
                   EXPECT_EQ(Q().FieldByName(c.campo).Value(), antes) << c.campo;
                   resposta = c.escolha;
                   SendKey(VK_F3);
                   EXPECT_EQ(Q().FieldByName(c.campo).AsFloat(), c.escolha.AsFloat()) << c.campo;
                   EXPECT_EQ(c.label->Caption(), c.descricao) << c.campo;
                   EXPECT_EQ(FocusedControl(), c.edit) << c.campo;
                   if (c.edit == d.DBEdit1) { // back to company 1 for the warehouse
                       resposta = 1.0;
                       SendKey(VK_F3);
                   }
               }
               SendKey(VK_ESCAPE);
           }});
    EXPECT_EQ(Scripted().Boxes().size(), 1u) << "only the closing question";

    ASSERT_EQ(pedidos1.size(), 2u);
    EXPECT_EQ(pedidos1[0].Query, Detalhe::kSqlPesquisaFuncionario);
    EXPECT_EQ(pedidos1[0].ResultField, 2);
    EXPECT_TRUE(pedidos1[0].WordSearch);
    ASSERT_EQ(pedidos2.size(), 5u);
    EXPECT_EQ(pedidos2[0].SQL, Detalhe::kSqlPesquisaEmpresa);
    EXPECT_EQ(pedidos2[0].ResultField, 1);
    EXPECT_EQ(pedidos2[0].DefaultField, 2);
    EXPECT_EQ(pedidos2[0].DefaultOperator, 1);
    EXPECT_EQ(pedidos2[3].ResultField, 2);
    EXPECT_EQ(pedidos2[3].DefaultField, 1);
    EXPECT_EQ(pedidos2[3].DefaultOperator, 1);

    // Requisition 2301 is company 1's, for material 1020: every warehouse listed holds it.
    ASSERT_FALSE(almoxarifados.empty());
    EXPECT_NE(std::find(almoxarifados.begin(), almoxarifados.end(), 2.0), almoxarifados.end());
    for (const double almoxarifado : almoxarifados)
        EXPECT_NO_THROW(d.ValidaAlmoxarifado(almoxarifado, 1, 1020)) << almoxarifado;
}

// Unless a test replaces them, the screen's searches are the library's dialogs: the company
// search opens the second-generation dialog, where the user searches by name and accepts.
TEST_P(DetalheTest, TheSearchesAreTheLibrarysDialogs) {
    Mostra();
    ComponentPtr<TF_PesquisaGlobal2> dialogo(Create<TF_PesquisaGlobal2>(nullptr));
    struct Restaura {
        TF_PesquisaGlobal2* anterior;
        ~Restaura() { F_PesquisaGlobal2 = anterior; }
    } restaura{F_PesquisaGlobal2};
    F_PesquisaGlobal2 = dialogo.get();
    ModalHook hook(Passos{[&](TCustomForm&) {
        Digita(dialogo->Word_Search, "frigor");
        ui::testing::Click(*dialogo->B_Pesquisa);
        ui::testing::Click(*dialogo->B_OK);
    }});
    const Variant escolha =
        D().PesquisaGlobal2(TPesquisaGeracao2{Detalhe::kSqlPesquisaEmpresa, 1, 2, 1});
    EXPECT_TRUE(hook.Ran());
    EXPECT_EQ(escolha.AsInteger(), 3);

    F_PesquisaGlobal2 = nullptr;
    EXPECT_THROW(D().PesquisaGlobal2(TPesquisaGeracao2{Detalhe::kSqlPesquisaEmpresa, 1, 2, 1}),
                 ENotInstalled);
}

// F3 in the code fields whose searches join the screen later says so and changes nothing; the
// cost object's only while its button is enabled.
TEST_P(DetalheTest, F3InTheOtherCodeFieldsSaysTheSearchIsNotThereYet) {
    Configura("PLANO_CONTAS_UNIFICADO", 0);
    Mostra();
    Altera(2303, {[&](TCustomForm&) {
               Detalhe& d = D();
               const struct {
                   TDBEdit* edit;
                   bool aberta;
               } cases[] = {{d.DBEdit1, true},
                            {d.DBEdit2, true},
                            {d.DBEdit14, true},
                            {d.DBEdit12, true},
                            {d.DBEdit12, false}};
               for (const auto& c : cases) {
                   d.SpeedButton4->SetEnabled(c.aberta);
                   const std::size_t antes = Scripted().Boxes().size();
                   if (c.aberta)
                       Scripted().ExpectBox(mrOk);
                   c.edit->SetFocus();
                   SendKey(VK_F3);
                   ASSERT_EQ(Scripted().Boxes().size(), antes + (c.aberta ? 1 : 0))
                       << c.edit->Name();
                   if (c.aberta) {
                       EXPECT_NE(Scripted().Boxes().back().Text.find("não está disponível"),
                                 std::string::npos)
                           << c.edit->Name();
                   }
               }
               SendKey(VK_ESCAPE);
           }});
    EXPECT_FALSE(Q().UpdatesPending());
}

// Two modeless lists creating requisitions in turn: each screen edits its own list's row, and
// no two requisitions get the same number.
TEST_P(DetalheTest, TwoListsCreatingInTurnNeverShareANumber) {
    ComponentPtr<TF_Solicitacao_Compra2_Novo> a = NovaLista();
    ComponentPtr<TF_Solicitacao_Compra2_Novo> b = NovaLista();
    F_Solicitacao_Compra2_Novo = b.get(); // the list opened last
    std::set<int> numeros;
    std::vector<std::pair<TF_Solicitacao_Compra2_Novo*, int>> criadas;
    for (TF_Solicitacao_Compra2_Novo* l : {a.get(), b.get(), a.get(), b.get()}) {
        int numero = 0;
        NaLista(*l, VK_INSERT, {},
                {[&](TCustomForm&) {
                     numero =
                         l->Q_Solicitacao_Compra->FieldByName("NUMERO_SOLICITACAO").AsInteger();
                     EXPECT_EQ(l->Detalhe->DBEdit7->Text(), std::to_string(numero));
                     DigitaSolicitacao(*l->Detalhe);
                 },
                 [&](TCustomForm&) { Grava(*l->Detalhe); }});
        numeros.insert(numero);
        criadas.emplace_back(l, numero);
    }
    F_Solicitacao_Compra2_Novo = nullptr;
    EXPECT_EQ(numeros.size(), 4u);
    for (const auto& [l, numero] : criadas) {
        EXPECT_EQ(VarToStr(Gravado("CODIGO_MATERIAL", numero)), "1011") << numero;
        EXPECT_TRUE(l->Q_Solicitacao_Compra->Locate("NUMERO_SOLICITACAO", numero)) << numero;
        EXPECT_FALSE(l->Q_Solicitacao_Compra->UpdatesPending());
    }
    for (const auto& box : Scripted().Boxes())
        EXPECT_EQ(box.Type, mtConfirmation) << "only the question about pending ones: " << box.Text;
}

// The pictures of the README: a new requisition being typed, and an approved one.
TEST_P(DetalheTest, PicturesOfANewAndOfAnApprovedRequisition) {
    if (GetParam() != korvu::testing::Engine::Sqlite)
        GTEST_SKIP() << "the pictures are taken once, on the embedded demo";
    Configura("PLANO_CONTAS_UNIFICADO", 0); // the account box on both pictures
    Mostra();
    Scripted().ExpectBox(mrNo);
    Novo({[&](TCustomForm&) {
        DigitaSolicitacao(D());
        D().DBEdit3->SetFocus();
        ui::testing::SavePng(D(), "detail-new");
        SendKey(VK_ESCAPE);
    }});
    Altera(2305, {[&](TCustomForm&) {
               ui::testing::SavePng(D(), "detail-approved");
               SendKey(VK_ESCAPE);
           }});
}

/// The demo database file at `path` (created when missing) under `name`, as a workstation
/// opens it.
std::unique_ptr<db::TDatabase> AbreArquivo(const std::string& path, const std::string& name) {
    server::EnsureDemoDatabaseFile(path);
    auto arquivo = std::make_unique<db::TDatabase>();
    arquivo->SetDatabaseName(name);
    arquivo->SetDriverName("SQLITE");
    arquivo->Params().SetValue("SERVER NAME", path);
    arquivo->Params().SetValue("USER NAME", server::kDemoDefaultUser);
    arquivo->Open();
    return arquivo;
}

// One workstation of the test below: saves requisitions on the shared file it is given.
TEST_P(DetalheTest, AWorkstationSavingOnASharedFile) {
    if (GetParam() != korvu::testing::Engine::Sqlite)
        GTEST_SKIP() << "workstations sharing a file: the embedded engine";
    const char* file = std::getenv("KORVU_TEST_SHARED_FILE");
    const char* marca = std::getenv("KORVU_TEST_BRAND");
    if (!file || !marca)
        GTEST_SKIP() << "started by TwoWorkstationsSavingOnOneFileWaitForEachOther";
    database.reset();
    const auto arquivo = AbreArquivo(file, "Data_Base");
    db::TQuery set;
    set.SetDatabaseName("Data_Base");
    set.SQL().Add("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(1); END;");
    set.ExecSQL();
    Mostra();
    for (int i = 0; i < 5; ++i)
        Novo({[&](TCustomForm&) {
                  DigitaSolicitacao(D(), marca);
                  SendKey(VK_TAB);
              },
              [&](TCustomForm&) { Grava(D()); }});
    for (const auto& box : Scripted().Boxes())
        EXPECT_EQ(box.Type, mtConfirmation) << "only the question about pending ones: " << box.Text;
    lista.reset();
}

// Two workstations saving requisitions on one database file at the same time: each waits for
// the other's writes, every requisition is saved, and no number is given twice.
TEST_P(DetalheTest, TwoWorkstationsSavingOnOneFileWaitForEachOther) {
    if (GetParam() != korvu::testing::Engine::Sqlite)
        GTEST_SKIP() << "workstations sharing a file: the embedded engine (on PostgreSQL: "
                        "tests/server/PostgresConcurrencyTest)";
    std::string pattern = std::filesystem::temp_directory_path() / "korvu-shared-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    const std::string file = (folder / "compras.db").string();
    std::vector<korvu::testing::StartedProgram> workstations;
    for (const char* marca : {"Estacao 1", "Estacao 2"})
        workstations.push_back(korvu::testing::StartProgram(
            "/proc/self/exe", {"--gtest_filter=DetalheTest.AWorkstationSavingOnASharedFile/Sqlite"},
            {{"KORVU_TEST_SHARED_FILE", file}, {"KORVU_TEST_BRAND", marca}}));
    for (auto& workstation : workstations) {
        const korvu::testing::ProgramResult result = workstation.Wait(300);
        EXPECT_EQ(result.exitCode, 0) << "signal " << result.signal << "\n" << result.out;
        EXPECT_EQ(result.out.find("[  SKIPPED ]"), std::string::npos) << result.out;
    }

    const auto arquivo = AbreArquivo(file, "Compartilhado");
    const auto valor = [](const std::string& sql) {
        db::TQuery q;
        q.SetDatabaseName("Compartilhado");
        q.SQL().Add(sql);
        q.Open();
        return VarToStr(q.Fields(0).Value());
    };
    const std::string salvas =
        " FROM korvu_mat.solicitacao_compra WHERE MARCA IN ('Estacao 1', 'Estacao 2')";
    EXPECT_EQ(valor("SELECT count(*)" + salvas), "10");
    EXPECT_EQ(valor("SELECT count(DISTINCT NUMERO_SOLICITACAO)" + salvas), "10");
    EXPECT_EQ(valor("SELECT count(DISTINCT MARCA)" + salvas), "2");
    EXPECT_EQ(valor("SELECT max(NUMERO_SOLICITACAO)" + salvas),
              valor("SELECT LAST_NUMBER FROM KORVU_SEQUENCE "
                    "WHERE SEQUENCE_NAME = 'KORVU_MAT.SQ_SOLICITACAO_COMPRA'"));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// The material exit refuses, with its message and the focus back in the edit: a material of a
// group the user (MSILVA) may not request, for each write-off mode; a blocked one; one for
// direct application only in a stock requisition; one without a default stock position; one
// its identification keeps from purchase (its names stay).
TEST_P(DetalheTest, TheMaterialExitRefusesWithItsMessage) {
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
// is not recomputed when its material changes.
TEST_P(DetalheTest, TheMaterialNamesAndTheDeliveryForecast) {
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
               const Variant previsao = Q().FieldByName("PREVISAO_ENTREGA").Value();
               Digita(D().DBEdit2, "1010");
               SendKey(VK_TAB);
               EXPECT_EQ(D().DBEdit4->Text(), "Luva de vaqueta cano curto");
               EXPECT_EQ(Q().FieldByName("PREVISAO_ENTREGA").Value(), previsao);
               SendKey(VK_ESCAPE);
           }});
    EXPECT_TRUE(Scripted().Boxes().size() == 2u);
}

// The material search lists what the user may request for the type and warehouse: no blocked
// material, no direct-application one for stock; the warehouse typed goes into the statement as
// a text literal. A choice is stored and checked.
TEST_P(DetalheTest, TheMaterialSearch) {
    Mostra();
    std::vector<TPesquisaGeracao2> pedidos;
    std::set<double> listados;
    Seam<Variant(const TPesquisaGeracao2&)>::Override g2(
        D().PesquisaGlobal2, [&](const TPesquisaGeracao2& p) {
            pedidos.push_back(p);
            db::TQuery q;
            q.SetDatabaseName("Data_Base");
            q.SQL().Add(p.SQL);
            for (q.Open(); !q.Eof(); q.Next())
                listados.insert(q.FieldByName("Código").AsFloat());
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
TEST_P(DetalheTest, TheStockAndConsumptionPanel) {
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

// The accounts query keeps one account on its filter line; the account checks empty that line
// and set it again.
TEST_P(DetalheTest, TheAccountsQueryFiltersOnItsOwnLine) {
    Mostra();
    const auto& sql = D().Q_Verifica_conta_contabil->SQL();
    EXPECT_EQ(sql.Count(), 110);
    EXPECT_EQ(sql[Detalhe::kLinhaFiltroConta], "WHERE CÓDIGO = :CODIGO_EMPENHO");
}

/// Makes the new requisition on the screen one for direct application and types its material.
void DigitaDireta(Detalhe& d, const std::string& material) {
    d.AdrockDBRadioGroup1->SetFocus();
    SendKey(VK_RIGHT); // "Aplicação Direta"
    Digita(d.DBEdit2, material);
    SendKey(VK_TAB);
}

/// The codes a search's statement lists (its word matching anything), in the column `coluna`.
std::set<double> Listados(const std::vector<std::string>& linhas,
                          const std::vector<std::pair<std::string, Variant>>& params,
                          const std::string& coluna) {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    for (const std::string& linha : linhas)
        q.SQL().Add(linha);
    q.ParamByName("wordsearch").SetAsString("%");
    for (const auto& [nome, valor] : params)
        q.ParamByName(nome).SetValue(valor);
    std::set<double> codigos;
    for (q.Open(); !q.Eof(); q.Next())
        codigos.insert(q.FieldByName(coluna).AsFloat());
    return codigos;
}

// The account decides the cost object: one with cost centres and a single allowed cost object
// fixes it, one with cost centres leaves it free, one without takes it away.
TEST_P(DetalheTest, TheAccountFixesFreesOrTakesAwayTheCostObject) {
    Mostra();
    Scripted().ExpectBox(mrNo);
    Novo({[&](TCustomForm&) {
        Detalhe& d = D();
        DigitaDireta(d, "1001");
        ASSERT_TRUE(d.GroupBox1->Visible());
        const struct {
            const char* conta;
            const char* objeto; // "" for none
            const char* descricao;
            bool livre;
        } cases[] = {
            {"310103", "1001", "Manutenção Mecânica", true},   // EPI: several allowed, the user's
            {"310104", "1004", "Almoxarifado Central", false}, // tools: exactly one
            {"310101", "", "", false},                         // cleaning: no cost centre
        };
        for (const auto& c : cases) {
            Digita(d.DBEdit14, c.conta);
            SendKey(VK_TAB);
            EXPECT_EQ(Q().FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO").AsString(), c.objeto)
                << c.conta;
            EXPECT_EQ(d.Label17->Caption(), c.descricao) << c.conta;
            EXPECT_EQ(d.SpeedButton4->Enabled(), c.livre) << c.conta;
            EXPECT_EQ(d.DBEdit12->ReadOnly(), !c.livre) << c.conta;
            EXPECT_EQ(Q().FieldByName("CODIGO_EMPENHO").AsString(), c.conta);
        }
        EXPECT_EQ(d.Label18->Caption(), "Material de Limpeza e Higiene");
        // A branch charges the accounts of its head company.
        Digita(d.DBEdit1, "2");
        Digita(d.DBEdit14, "310104");
        SendKey(VK_TAB);
        EXPECT_EQ(Q().FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO").AsString(), "1004");
        EXPECT_FALSE(d.SpeedButton4->Enabled());
        EXPECT_TRUE(Scripted().Boxes().empty());
        SendKey(VK_ESCAPE);
    }});
}

// The account exit refuses, each time with its message, the description emptied and the focus
// back: an account that does not exist (titled by the chart setting), an inactive one, and for
// direct application one the material may not use: its group restricts its accounts, the
// account is not of the company, or the company has no account at all. Save runs the same check.
TEST_P(DetalheTest, TheAccountExitRefusesWithItsReason) {
    const struct {
        int unificado;
        const char* material;
        const char* conta;
        bool semContasDaEmpresa;
        bool gravando; // Ctrl+S instead of leaving the edit
        const char* mensagem;
        TMsgDlgType tipo;
        const char* descricao; // left in Label18
    } cases[] = {
        {1, "1001", "999999", false, false, "Conta contábil inexistente !", mtError, ""},
        {0, "1001", "999999", false, false, "Empenho Inexistente !", mtError, ""},
        {1, "1001", "310199", false, false, "Empenho Desativado!!", mtWarning,
         "Material de Consumo - Descontinuado"},
        {1, "1010", "310201", false, false,
         "Conta contábil inválida para o material informado (Material: Luva de vaqueta cano "
         "curto).\r\nSó serão permitidas o uso das contas contábeis configuradas na aba "
         "\"Consumo\" do cadastro do grupo deste material(Grupo: Luvas).",
         mtWarning, ""},
        {1, "1001", "320101", false, true, "Conta contábil inválida para esta empresa", mtWarning,
         ""},
        {1, "1001", "320101", true, false, "Código conta contábil informado não existe", mtWarning,
         ""},
    };
    for (const auto& c : cases) {
        Abre(TestDatabaseOptions::Demo(GetParam()));
        Configura("PLANO_CONTAS_UNIFICADO", c.unificado);
        if (c.semContasDaEmpresa)
            database->Run("UPDATE korvu_ger.empenho SET ATIVO = 0 WHERE CODIGO_EMPENHO IN "
                          "(SELECT CONTA FROM korvu_fis.conta_contabil WHERE CODIGO_EMPRESA = 1)");
        Mostra();
        Scripted().ExpectBox(mrOk);
        Scripted().ExpectBox(mrNo);
        const std::size_t antes = Scripted().Boxes().size();
        Novo({[&](TCustomForm&) {
            Detalhe& d = D();
            DigitaDireta(d, c.material);
            Digita(d.DBEdit14, c.conta);
            if (c.gravando)
                SendKey('S', {ssCtrl});
            else
                SendKey(VK_TAB);
            EXPECT_EQ(Scripted().Boxes().size(), antes + 1) << c.conta;
            if (Scripted().Boxes().size() == antes + 1) {
                EXPECT_EQ(Scripted().Boxes().back().Text, c.mensagem) << c.conta;
                EXPECT_EQ(Scripted().Boxes().back().Type, c.tipo) << c.conta;
            }
            EXPECT_EQ(FocusedControl(), d.DBEdit14) << c.conta;
            EXPECT_EQ(d.Label18->Caption(), c.descricao) << c.conta;
            EXPECT_EQ(Q().State(), db::dsInsert) << "nothing saved";
            SendKey(VK_ESCAPE);
        }});
    }
}

// The material exit chooses the account: a stock requisition takes the first account its
// material may use (with the unified chart the account box is hidden), a direct-application one
// the only one when there is exactly one; without the unified chart the cost object the group
// fixes for the account fills an empty one.
TEST_P(DetalheTest, TheMaterialExitChoosesTheAccount) {
    const struct {
        int unificado;
        bool direta;
        const char* material;
        const char* conta;  // "" when none is chosen
        const char* objeto; // after the cost object was emptied
        bool caixa;
    } cases[] = {
        {1, false, "1010", "310101", "", false},
        {1, true, "1080", "310202", "", true},
        {1, true, "1001", "", "", true},
        {0, false, "1032", "310201", "1001", true},
    };
    for (const auto& c : cases) {
        Abre(TestDatabaseOptions::Demo(GetParam()));
        Configura("PLANO_CONTAS_UNIFICADO", c.unificado);
        Mostra();
        Scripted().ExpectBox(mrNo);
        const std::size_t antes = Scripted().Boxes().size();
        Novo({[&](TCustomForm&) {
            Detalhe& d = D();
            Q().FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO").Clear();
            if (c.direta) {
                DigitaDireta(d, c.material);
            } else {
                Digita(d.DBEdit2, c.material);
                SendKey(VK_TAB);
            }
            EXPECT_EQ(d.GroupBox1->Visible(), c.caixa) << c.material;
            EXPECT_EQ(Q().FieldByName("CODIGO_EMPENHO").AsString(), c.conta) << c.material;
            EXPECT_EQ(Q().FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO").AsString(), c.objeto)
                << c.material;
            EXPECT_EQ(Scripted().Boxes().size(), antes) << c.material;
            SendKey(VK_ESCAPE);
        }});
    }
}

// A cost object that does not exist says so, then as an inactive one aborts; an inactive one
// aborts; an active one is described.
TEST_P(DetalheTest, TheCostObjectExit) {
    Configura("PLANO_CONTAS_UNIFICADO", 0);
    const struct {
        const char* objeto;
        std::vector<std::pair<std::string, TMsgDlgType>> caixas;
        const char* descricao;
    } cases[] = {
        {"9999",
         {{"Objeto de Custo Inexistente !", mtError},
          {"Objeto de Custo não esta Ativo!!", mtWarning}},
         ""},
        {"1090",
         {{"Objeto de Custo não esta Ativo!!", mtWarning}},
         "Projeto Expansão Galpão B (encerrado)"},
        {"1002", {}, "Manutenção Elétrica"},
    };
    for (const auto& c : cases) {
        Mostra();
        for (std::size_t i = 0; i < c.caixas.size(); ++i)
            Scripted().ExpectBox(mrOk);
        Scripted().ExpectBox(mrNo);
        const std::size_t antes = Scripted().Boxes().size();
        Novo({[&](TCustomForm&) {
            Detalhe& d = D();
            Digita(d.DBEdit12, c.objeto);
            SendKey(VK_TAB);
            ASSERT_EQ(Scripted().Boxes().size(), antes + c.caixas.size()) << c.objeto;
            for (std::size_t i = 0; i < c.caixas.size(); ++i) {
                EXPECT_EQ(Scripted().Boxes()[antes + i].Text, c.caixas[i].first) << c.objeto;
                EXPECT_EQ(Scripted().Boxes()[antes + i].Type, c.caixas[i].second) << c.objeto;
            }
            EXPECT_EQ(d.Label17->Caption(), c.descricao) << c.objeto;
            EXPECT_EQ(FocusedControl() == d.DBEdit12, !c.caixas.empty()) << c.objeto;
            SendKey(VK_ESCAPE);
        }});
    }
}

// The account search lists, without the unified chart, every active financial account; with it,
// those the material may use in the row's company. The cost-object search lists the user's
// active cost objects, with the unified chart only those the account allows, and F3 opens it
// only while its button is enabled. A choice is stored and checked.
TEST_P(DetalheTest, TheAccountAndCostObjectSearches) {
    std::vector<TPesquisaGeracao1> pedidos;
    Variant resposta;
    const auto abre = [&](Detalhe& d) {
        return Seam<Variant(const TPesquisaGeracao1&)>::Override(d.PesquisaGlobal,
                                                                 [&](const TPesquisaGeracao1& p) {
                                                                     pedidos.push_back(p);
                                                                     return resposta;
                                                                 });
    };
    const auto codigos = [](const TPesquisaGeracao1& p, const std::string& coluna) {
        return Listados(p.Query, p.Params, coluna);
    };
    for (const int unificado : {0, 1}) {
        Abre(TestDatabaseOptions::Demo(GetParam()));
        Configura("PLANO_CONTAS_UNIFICADO", unificado);
        Mostra();
        pedidos.clear();
        const auto pesquisa = abre(D());
        Scripted().ExpectBox(mrNo);
        Novo({[&](TCustomForm&) {
            Detalhe& d = D();
            DigitaDireta(d, "1010");
            resposta = 310103.0;
            d.DBEdit14->SetFocus();
            SendKey(VK_F3);
            EXPECT_EQ(Q().FieldByName("CODIGO_EMPENHO").AsFloat(), 310103);
            EXPECT_EQ(d.Label18->Caption(), "Equipamentos de Proteção Individual");
            resposta = 1003.0;
            d.DBEdit12->SetFocus();
            SendKey(VK_F3);
            EXPECT_EQ(Q().FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO").AsFloat(), 1003);
            EXPECT_EQ(d.Label17->Caption(), "Produção - Laminação");
            EXPECT_EQ(FocusedControl(), d.DBEdit12);
            SendKey(VK_ESCAPE);
        }});
        ASSERT_EQ(pedidos.size(), 2u) << unificado;
        EXPECT_EQ(pedidos[0].ResultField, 2);
        EXPECT_TRUE(pedidos[0].WordSearch);
        const std::set<double> contas = codigos(pedidos[0], "Código");
        if (unificado == 1) {
            EXPECT_EQ(contas, (std::set<double>{310101, 310103})) << "the group's accounts";
        } else {
            for (const double incluida : {310101.0, 310201.0, 320101.0})
                EXPECT_TRUE(contas.count(incluida)) << incluida;
            for (const double excluida : {310198.0 /*not financial*/, 310199.0 /*inactive*/})
                EXPECT_FALSE(contas.count(excluida)) << excluida;
        }
        EXPECT_EQ(pedidos[1].ResultField, 2);
        EXPECT_TRUE(pedidos[1].WordSearch);
        EXPECT_EQ(codigos(pedidos[1], "Objeto de Custo"),
                  (std::set<double>{1001, 1002, 1003, 1006}))
            << "the user's active cost objects; the account allows them all";
    }

    // Without a material the accounts cannot be searched. An account that allows some of the
    // user's cost objects narrows their list; one that fixes its cost object leaves F3 without a
    // search.
    pedidos.clear();
    const auto pesquisa = abre(D());
    resposta = Variant::Null();
    Scripted().ExpectBox(mrOk);
    Scripted().ExpectBox(mrNo);
    const std::size_t antes = Scripted().Boxes().size();
    Novo({[&](TCustomForm&) {
        Detalhe& d = D();
        d.AdrockDBRadioGroup1->SetFocus();
        SendKey(VK_RIGHT);
        d.DBEdit14->SetFocus();
        SendKey(VK_F3);
        ASSERT_EQ(Scripted().Boxes().size(), antes + 1);
        EXPECT_EQ(Scripted().Boxes().back().Text, "Informe o material antes de pesquisar a conta.");
        EXPECT_TRUE(pedidos.empty());
        Digita(d.DBEdit2, "1001");
        SendKey(VK_TAB);
        Digita(d.DBEdit14, "310201");
        d.DBEdit12->SetFocus();
        SendKey(VK_F3);
        Digita(d.DBEdit14, "310104");
        d.DBEdit12->SetFocus();
        SendKey(VK_F3);
        SendKey(VK_ESCAPE);
    }});
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(codigos(pedidos[0], "Objeto de Custo"), (std::set<double>{1001, 1002, 1003}));
}

// Only an employee marked for it may change the account of an existing requisition.
TEST_P(DetalheTest, ChangingTheAccountOfAnExistingRequisitionNeedsThePermission) {
    for (const char* usuario : {"MSILVA", "RALMEIDA"}) {
        TestDatabaseOptions options = TestDatabaseOptions::Demo(GetParam());
        options.userName = usuario;
        Abre(options);
        Mostra();
        const bool pode = std::string(usuario) == "MSILVA";
        Altera(2303, {[&](TCustomForm&) {
                   Detalhe& d = D();
                   for (TControl* c : std::initializer_list<TControl*>{d.Label15, d.Label18,
                                                                       d.DBEdit14, d.SpeedButton5})
                       EXPECT_EQ(c->Enabled(), pode) << usuario << " " << c->Name();
                   EXPECT_TRUE(d.DBEdit2->Enabled()) << "the rest stays editable";
                   SendKey(VK_ESCAPE);
               }});
    }
}

// The panel's nine figures for a demo material with movements, a pending requisition, an open
// order and a purchase history, against figures computed here from the stock, movement,
// requisition and order tables.
TEST_P(DetalheTest, ThePanelOfADemoMaterialAgreesWithItsTables) {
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
    const double esperado[] = {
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
        numero("SELECT SUM(S.QUANTIDADE) FROM korvu_mat.solicitacao_compra S WHERE "
               "S.CODIGO_MATERIAL = 1012 AND S.CODIGO_EMPRESA = 1 AND S.CODIGO_ALMOXARIFADO = 1 "
               "AND S.APROVADO IN ('S', 'P') AND S.ID_ITEM_COMPRA IS NULL AND S.DATA_BAIXA IS NULL "
               "AND NOT EXISTS (SELECT 1 FROM korvu_mat.ordem_compra O WHERE "
               "O.ANO_ORDEM_COMPRA = S.ANO_PROCESSO AND O.NUMERO_ORDEM_COMPRA = "
               "S.NUMERO_PROCESSO)"),
        numero("SELECT SUM(I.QUANTIDADE - I.QUANTIDADE_RECEBIDA) FROM "
               "korvu_mat.item_ordem_compra I, korvu_mat.ordem_compra O WHERE "
               "I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = "
               "O.NUMERO_ORDEM_COMPRA AND O.SITUACAO = 'A' AND O.CODIGO_EMPRESA = 1 AND "
               "I.CODIGO_MATERIAL = 1012"),
        numero("SELECT MAX(I.VALOR_UNITARIO) FROM korvu_mat.item_ordem_compra I, "
               "korvu_mat.ordem_compra O WHERE I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA AND "
               "I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA AND I.CODIGO_MATERIAL = 1012 AND "
               "O.SITUACAO <> 'C' AND O.CODIGO_EMPRESA = 1 AND O.DATA_EMISSAO = (SELECT "
               "MAX(O2.DATA_EMISSAO) FROM korvu_mat.item_ordem_compra I2, korvu_mat.ordem_compra "
               "O2 WHERE I2.ANO_ORDEM_COMPRA = O2.ANO_ORDEM_COMPRA AND I2.NUMERO_ORDEM_COMPRA = "
               "O2.NUMERO_ORDEM_COMPRA AND I2.CODIGO_MATERIAL = 1012 AND O2.SITUACAO <> 'C' AND "
               "O2.CODIGO_EMPRESA = 1)"),
    };
    // The demo gives each figure something to show.
    for (const double figura : esperado)
        EXPECT_GT(figura, 0);
    Mostra();
    Scripted().ExpectBox(mrNo);
    Novo({[&](TCustomForm&) {
        Detalhe& d = D();
        Digita(d.DBEdit13, "1");
        Digita(d.DBEdit2, "1012");
        d.DBEdit3->SetFocus();
        const TStaticText* figuras[] = {
            d.stEstoqueAtual,          d.stEstoqueMinimo,      d.stEstoqueMaximo,
            d.stConsumoMesAtual,       d.stConsumoMesAnterior, d.stConsumoMedio,
            d.stSolicitacoesPendentes, d.stOrdensPendentes,    d.stPrecoUltimaCompra};
        for (std::size_t i = 0; i < std::size(figuras); ++i)
            EXPECT_EQ(figuras[i]->Caption(), FormatFloat("###,##0.00", esperado[i]))
                << figuras[i]->Name();
        SendKey(VK_ESCAPE);
    }});
}

// The picture of the README: a direct-application requisition with its account and cost object.
TEST_P(DetalheTest, PictureOfTheAccountAndCostObject) {
    if (GetParam() != korvu::testing::Engine::Sqlite)
        GTEST_SKIP() << "the picture is taken once, on the embedded demo";
    Mostra();
    Scripted().ExpectBox(mrNo);
    Novo({[&](TCustomForm&) {
        Detalhe& d = D();
        Digita(d.DBEdit13, "1");
        DigitaDireta(d, "1012");
        Digita(d.DBEdit3, "4");
        DigitaData(d.AdrockDBDateTimeEdit2, Today() + 15);
        Digita(d.DBEdit5, "Marluvas");
        Digita(d.DBEdit14, "310103");
        Digita(d.DBEdit12, "1006");
        SendKey(VK_TAB);
        EXPECT_EQ(d.Label18->Caption(), "Equipamentos de Proteção Individual");
        EXPECT_EQ(d.Label17->Caption(), "Segurança do Trabalho");
        EXPECT_TRUE(Scripted().Boxes().empty());
        d.DBEdit3->SetFocus();
        ui::testing::SavePng(d, "detail-account");
        SendKey(VK_ESCAPE);
    }});
}

INSTANTIATE_TEST_SUITE_P(, DetalheTest, korvu::testing::AllEngines(),
                         korvu::testing::EngineTestName);

// --- Attachments, the service order and the pending requisitions -----------------------------

/// A folder of the test's own, removed with everything in it when it goes.
class PastaTemporaria {
public:
    PastaTemporaria() {
        std::string modelo = (std::filesystem::temp_directory_path() / "korvu-teste-XXXXXX");
        if (::mkdtemp(modelo.data()) == nullptr)
            throw std::runtime_error("mkdtemp");
        path_ = modelo;
    }
    ~PastaTemporaria() {
        std::error_code erro;
        std::filesystem::remove_all(path_, erro);
    }
    const std::filesystem::path& Path() const { return path_; }
    /// Writes a file of the folder (subfolders created) and returns its path.
    std::string Arquivo(const std::string& nome, const Bytes& conteudo) const {
        const std::filesystem::path caminho = path_ / nome;
        std::filesystem::create_directories(caminho.parent_path());
        WriteFileBytes(caminho.string(), conteudo);
        return caminho.string();
    }

private:
    std::filesystem::path path_;
};

Bytes Texto(const std::string& texto) {
    return Bytes(texto.begin(), texto.end());
}

/// Clicks the tab of the page.
void ClicaAba(TPageControl& paginas, TTabSheet* aba) {
    auto* barra = paginas.Widget()->findChild<QTabBar*>();
    ASSERT_NE(barra, nullptr);
    for (int i = 0; i < barra->count(); ++i)
        if (paginas.Pages(i) == aba)
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    ASSERT_EQ(paginas.ActivePage(), aba);
}

/// Clicks the middle of a cell of the grid.
void ClicaCelula(TGrid& grid, int coluna, int linha) {
    const TRect cell = grid.CellRect(coluna, linha);
    ASSERT_GT(cell.Width(), 0) << "cell " << coluna << "," << linha << " is not in view";
    QTest::mouseClick(grid.Widget(), Qt::LeftButton, {},
                      QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
}

class AnexosTest : public DetalheTest {
protected:
    void SetUp() override {
        DetalheTest::SetUp();
        if (IsSkipped())
            return;
        temporaria = std::make_unique<PastaTemporaria>();
        Scripted().SetTempFolder((temporaria->Path() / "tmp").string());
        std::filesystem::create_directory(temporaria->Path() / "tmp");
    }
    void TearDown() override {
        temporaria.reset();
        DetalheTest::TearDown();
    }

    /// The attachments of a requisition as stored: id -> column.
    std::map<int, std::string> Anexos(int numero, const std::string& coluna) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT ID_SOLICITACAO_COMPRA_ANEXOS, " + coluna +
                    " FROM korvu_mat.solicitacao_compra_anexos WHERE NUMERO_SOLICITACAO = " +
                    std::to_string(numero));
        std::map<int, std::string> anexos;
        for (q.Open(); !q.Eof(); q.Next())
            anexos[q.Fields(0).AsInteger()] = q.Fields(1).AsString();
        return anexos;
    }
    Bytes Conteudo(int id) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT ANEXO FROM korvu_mat.solicitacao_compra_anexos "
                    "WHERE ID_SOLICITACAO_COMPRA_ANEXOS = " +
                    std::to_string(id));
        q.Open();
        return q.Fields(0).AsBytes();
    }
    /// The private folder the attachments are viewed from.
    std::filesystem::path Privada() const {
        return temporaria->Path() / "tmp" /
               (std::string(Detalhe::kAnexosPasta) + std::to_string(::getuid()));
    }
    /// Adds the file (or cancels the dialog) with the button.
    void Adiciona(const std::optional<std::string>& arquivo) {
        Scripted().ExpectOpenFile(arquivo);
        ui::testing::Click(*D().B_AdicionaAnexo);
    }
    int AnexoAtual() {
        return D().Q_Anexos->FieldByName("ID_SOLICITACAO_COMPRA_ANEXOS").AsInteger();
    }

    std::unique_ptr<PastaTemporaria> temporaria;
};

// Requisition 2303 holds two files. Adding one stores it and leaves it current for its
// description;
// cancelling the dialog only reads the grid again; the description and the unticked flag are
// in the table at once; deleting asks first and removes only that row.
TEST_P(AnexosTest, AddDescribeUntickAndDeleteAttachments) {
    Bytes binario = Texto("PK\x03\x04");
    for (int i = 0; i < 300; ++i)
        binario.push_back(static_cast<unsigned char>(i % 256)); // NUL bytes included
    const std::string arquivo = temporaria->Arquivo("origem/desenho.bin", binario);
    Mostra();
    const std::map<int, std::string> antes = Anexos(2303, "NOME_ARQUIVO");
    ASSERT_EQ(antes.size(), 2u);
    int novo = 0;
    Altera(2303, {[&](TCustomForm&) {
               Detalhe& d = D();
               ClicaAba(*d.PageControl1, d.TabSheet2);
               EXPECT_EQ(d.cxGrid5DBTableView1->RecordCount(), 2);

               Adiciona(std::nullopt);
               EXPECT_EQ(d.cxGrid5DBTableView1->RecordCount(), 2);
               EXPECT_EQ(Anexos(2303, "NOME_ARQUIVO"), antes);

               Adiciona(arquivo);
               EXPECT_EQ(d.cxGrid5DBTableView1->RecordCount(), 3);
               novo = AnexoAtual();
               EXPECT_EQ(d.Q_Anexos->State(), db::dsEdit) << "ready for the description";
               EXPECT_EQ(d.Q_Anexos->FieldByName("NOME_ARQUIVO").AsString(), "desenho.bin");

               // The description typed in the grid, then the flag unticked: both stored.
               d.cxGrid5->SetFocus();
               const int linha = d.Q_Anexos->RecNo() - 1;
               ClicaCelula(*d.cxGrid5, 0, linha);
               ui::testing::TypeText("Desenho da peça");
               SendKey(VK_RETURN);
               ClicaCelula(*d.cxGrid5, 2, linha);
               EXPECT_EQ(Anexos(2303, "OBSERVACAO")[novo], "Desenho da peça");
               EXPECT_EQ(Anexos(2303, "ENVIAR_FORNECEDOR")[novo], "0");
               EXPECT_FALSE(d.Q_Anexos->UpdatesPending());

               // Ctrl+Del on it: No keeps it, Yes removes it alone.
               d.cxGrid5->SetFocus();
               Scripted().ExpectBox(mrNo);
               SendKey(VK_DELETE, {ssCtrl});
               EXPECT_EQ(Anexos(2303, "NOME_ARQUIVO").size(), 3u);
               Scripted().ExpectBox(mrYes);
               SendKey(VK_DELETE, {ssCtrl});
               SendKey(VK_ESCAPE);
           }});
    ASSERT_EQ(Scripted().Boxes().size(), 2u);
    EXPECT_EQ(Scripted().Boxes()[0].Text, "Deseja excluir o arquivo?");
    EXPECT_EQ(Scripted().Boxes()[0].Type, mtConfirmation);
    EXPECT_EQ(Anexos(2303, "NOME_ARQUIVO"), antes);
    EXPECT_TRUE(Anexos(2303, "ANEXO").count(novo) == 0);

    // Two files of one name, the second of 5 MB, are both kept byte for byte, with the user,
    // the server's day and "send to supplier"; viewing each writes it over the other's copy.
    Bytes grande(5 * 1024 * 1024);
    for (std::size_t i = 0; i < grande.size(); ++i)
        grande[i] = static_cast<unsigned char>((i * 7919) >> 5);
    const std::string outro = temporaria->Arquivo("outra/desenho.bin", grande);
    int primeiro = 0, segundo = 0;
    std::vector<Bytes> vistos;
    Altera(2303, {[&](TCustomForm&) {
               Detalhe& d = D();
               ClicaAba(*d.PageControl1, d.TabSheet2);
               Adiciona(arquivo);
               primeiro = AnexoAtual();
               Adiciona(outro);
               segundo = AnexoAtual();
               const int campo = d.Q_Anexos->FieldByName("ID_SOLICITACAO_COMPRA_ANEXOS").Index();
               for (const int id : {segundo, primeiro, segundo}) {
                   for (int linha = 0; linha < d.Q_Anexos->FetchedRowCount(); ++linha)
                       if (d.Q_Anexos->RowValue(linha, campo).AsInteger() == id)
                           ClicaCelula(*d.cxGrid5, 1, linha);
                   ASSERT_EQ(AnexoAtual(), id);
                   ui::testing::Click(*d.B_VisualizaAnexo);
                   vistos.push_back(ReadFileBytes(Scripted().OpenedFiles().back()));
               }
               SendKey(VK_ESCAPE);
           }});
    EXPECT_EQ(vistos, (std::vector<Bytes>{grande, binario, grande}));
    ASSERT_EQ(Scripted().OpenedFiles().size(), 3u);
    EXPECT_EQ(Scripted().OpenedFiles()[0], Scripted().OpenedFiles()[1]) << "one copy per name";
    EXPECT_EQ(Conteudo(primeiro), binario);
    EXPECT_EQ(Conteudo(segundo), grande);
    for (const int id : {primeiro, segundo}) {
        EXPECT_EQ(Anexos(2303, "NOME_ARQUIVO")[id], "desenho.bin");
        EXPECT_EQ(Anexos(2303, "ENVIAR_FORNECEDOR")[id], "1");
        EXPECT_EQ(Anexos(2303, "USUARIO")[id], database->Value("SELECT USER FROM DUAL"));
        EXPECT_EQ(Anexos(2303, "DATA")[id], database->Value("SELECT TRUNC(SYSDATE) FROM DUAL"));
        EXPECT_EQ(Anexos(2303, "OBSERVACAO")[id], "");
    }
}

// Viewing writes the stored bytes into the user's private folder (0700) under the name part of
// the stored name, whatever folders that name tries to reach, replacing an earlier copy (and a
// link planted in its place, never followed), and hands it to the desktop.
TEST_P(AnexosTest, ViewingWritesInsideThePrivateFolderOnly) {
    const Bytes fora = Texto("do not touch");
    const std::string alvo = temporaria->Arquivo("fora/alvo.txt", fora);
    Mostra();
    const auto visualiza = [&](const std::string& nomeGuardado, const Bytes& conteudo,
                               bool abre = true) {
        database->Run("UPDATE korvu_mat.solicitacao_compra_anexos SET NOME_ARQUIVO = '" +
                      nomeGuardado + "' WHERE ID_SOLICITACAO_COMPRA_ANEXOS = 1");
        std::string aberto;
        Altera(2301, {[&](TCustomForm&) {
                   Detalhe& d = D();
                   ClicaAba(*d.PageControl1, d.TabSheet2);
                   d.Q_Anexos->Edit(); // the grid's editing does not stop the viewer
                   d.Q_Anexos->FieldByName("ANEXO").SetAsBytes(conteudo);
                   const std::size_t antes = Scripted().OpenedFiles().size();
                   ui::testing::Click(*d.B_VisualizaAnexo);
                   EXPECT_EQ(Scripted().OpenedFiles().size(), antes + (abre ? 1 : 0));
                   if (Scripted().OpenedFiles().size() > antes)
                       aberto = Scripted().OpenedFiles().back();
                   d.Q_Anexos->Cancel();
                   SendKey(VK_ESCAPE);
               }});
        return std::filesystem::path(aberto);
    };
    const struct {
        const char* guardado;
        const char* escrito;
    } casos[] = {
        {"especificacao.txt", "especificacao.txt"}, {"../../x", "x"}, {"/etc/passwd", "passwd"},
        {"..\\..\\windows\\y.doc", "y.doc"},        {"..", "anexo"},  {"pasta/", "anexo"},
    };
    for (const auto& caso : casos) {
        const Bytes conteudo = Texto(std::string("conteúdo de ") + caso.guardado);
        const std::filesystem::path aberto = visualiza(caso.guardado, conteudo);
        EXPECT_EQ(aberto, Privada() / caso.escrito) << caso.guardado;
        EXPECT_EQ(ReadFileBytes(aberto.string()), conteudo) << caso.guardado;
    }
    EXPECT_EQ(std::filesystem::status(Privada()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    // Two files of one name: viewing one replaces the other's copy; a link planted in the
    // copy's place is replaced, its target untouched.
    std::filesystem::remove(Privada() / "x");
    std::filesystem::create_symlink(alvo, Privada() / "x");
    const std::filesystem::path aberto = visualiza("x", Texto("o segundo"));
    EXPECT_FALSE(std::filesystem::is_symlink(aberto));
    EXPECT_EQ(ReadFileBytes(aberto.string()), Texto("o segundo"));
    EXPECT_EQ(ReadFileBytes(alvo), fora);

    // A private folder someone replaced with a link is refused with a message.
    std::filesystem::remove_all(Privada());
    std::filesystem::create_directory_symlink(temporaria->Path() / "fora", Privada());
    Scripted().ExpectBox(mrOk);
    visualiza("y", Texto("nunca escrito"), false);
    ASSERT_FALSE(Scripted().Boxes().empty());
    EXPECT_NE(Scripted().Boxes().back().Text.find("não é uma pasta particular"), std::string::npos)
        << Scripted().Boxes().back().Text;
    EXPECT_FALSE(std::filesystem::exists(temporaria->Path() / "fora" / "y"));
}

// A file over the limit is refused with a message and nothing is stored; the limit itself is
// accepted. (Sparse files: nothing is written to disk.)
TEST_P(AnexosTest, AFileOverTheLimitIsRefused) {
    const auto esparso = [&](const std::string& nome, std::uintmax_t tamanho) {
        const std::string caminho = temporaria->Arquivo(nome, {});
        std::filesystem::resize_file(caminho, tamanho);
        return caminho;
    };
    const std::string grande = esparso("grande.iso", Detalhe::kLimiteAnexo + 1);
    Mostra();
    Altera(2301, {[&](TCustomForm&) {
               ClicaAba(*D().PageControl1, D().TabSheet2);
               Scripted().ExpectOpenFile(grande);
               Scripted().ExpectBox(mrOk);
               ui::testing::Click(*D().B_AdicionaAnexo);
               EXPECT_EQ(D().cxGrid5DBTableView1->RecordCount(), 1);
               SendKey(VK_ESCAPE);
           }});
    ASSERT_EQ(Scripted().Boxes().size(), 1u);
    EXPECT_EQ(Scripted().Boxes()[0].Text,
              "O arquivo grande.iso tem 100,0 MB; um anexo pode ter no máximo 100 MB.");
    EXPECT_EQ(Scripted().Boxes()[0].Type, mtError);
    EXPECT_EQ(Anexos(2301, "NOME_ARQUIVO").size(), 1u);
}

// A new requisition is saved before its first attachment, which carries its year and number;
// the screen keeps the requisition in edit state, and a description still being typed when
// the screen closes is stored.
TEST_P(AnexosTest, ANewRequisitionIsSavedFirstAndAPendingDescriptionIsKeptOnClose) {
    const std::string arquivo = temporaria->Arquivo("orcamento.pdf", Texto("%PDF-1.4"));
    Mostra();
    const int numero = ProximoNumero();
    Novo({[&](TCustomForm&) {
        Detalhe& d = D();
        DigitaSolicitacao(d);
        ClicaAba(*d.PageControl1, d.TabSheet2);
        Adiciona(arquivo);
        EXPECT_EQ(VarToStr(Gravado("MARCA", numero)), "Gerdau") << "saved first";
        EXPECT_EQ(Q().State(), db::dsEdit);
        EXPECT_EQ(d.cxGrid5DBTableView1->RecordCount(), 1);
        d.cxGrid5->SetFocus();
        ClicaCelula(*d.cxGrid5, 0, 0);
        ui::testing::TypeText("Orçamento do fornecedor");
        SendKey(VK_ESCAPE);
    }});
    EXPECT_FALSE(D().Visible());
    EXPECT_TRUE(Scripted().Boxes().empty());
    const std::map<int, std::string> anexos = Anexos(numero, "OBSERVACAO");
    ASSERT_EQ(anexos.size(), 1u);
    EXPECT_EQ(anexos.begin()->second, "Orçamento do fornecedor");
    EXPECT_EQ(Anexos(numero, "ANO_SOLICITACAO").begin()->second,
              VarToStr(Gravado("ANO_SOLICITACAO", numero)));
}

// The service order: only a direct-application requisition names one; it must be open, and
// one closed after it was linked is refused when the edit is left again. F3 searches the open
// orders; a choice is stored and checked.
TEST_P(AnexosTest, TheServiceOrderMustBeOpenAndBelongsToDirectApplication) {
    Mostra();
    std::vector<TPesquisaGeracao2> pedidos;
    std::vector<double> listadas;
    Variant resposta = 5005.0;
    Seam<Variant(const TPesquisaGeracao2&)>::Override g2(
        D().PesquisaGlobal2, [&](const TPesquisaGeracao2& p) {
            pedidos.push_back(p);
            db::TQuery q;
            q.SetDatabaseName("Data_Base");
            q.SQL().Add(p.SQL);
            for (q.Open(); !q.Eof(); q.Next())
                listadas.push_back(q.Fields(0).AsFloat());
            return resposta;
        });
    // Stock requisitions: the order cannot be typed.
    Scripted().ExpectBox(mrNo);
    Novo({[&](TCustomForm&) {
        EXPECT_FALSE(D().edtOrdemServico->Enabled());
        EXPECT_FALSE(D().btnOrdemServico->Enabled());
        SendKey(VK_ESCAPE);
    }});
    Altera(2301, {[&](TCustomForm&) {
               EXPECT_FALSE(D().edtOrdemServico->Enabled());
               EXPECT_EQ(D().edtOrdemServico->Color(), clBtnFace);
               SendKey(VK_ESCAPE);
           }});

    database->Run("UPDATE korvu_man.ordem_servico SET DATA_ENCERRAMENTO = SYSDATE "
                  "WHERE SEQUENCIAL_ORDEM_SERVICO = 5003");
    Scripted().ExpectBox(mrOk); // 5003 closed since
    Scripted().ExpectBox(mrOk); // 5001 closed
    Scripted().ExpectBox(mrNo); // leaving without saving
    Altera(2303, {[&](TCustomForm&) {
                      Detalhe& d = D();
                      EXPECT_TRUE(d.edtOrdemServico->Enabled());
                      EXPECT_EQ(d.txtOrdemServico->Caption(),
                                "Manutenção corretiva do compressor de ar nº 2");
                      d.edtOrdemServico->SetFocus();
                      SendKey(VK_TAB);
                  },
                  [&](TCustomForm&) {
                      Detalhe& d = D();
                      EXPECT_EQ(FocusedControl(), d.edtOrdemServico);
                      EXPECT_EQ(d.txtOrdemServico->Caption(), "");
                      EXPECT_EQ(d.edtOrdemServico->Text(), "5003") << "the number stays";
                      Digita(d.edtOrdemServico, "5001");
                      SendKey(VK_TAB);
                  },
                  [&](TCustomForm&) {
                      Detalhe& d = D();
                      Digita(d.edtOrdemServico, "5002");
                      SendKey(VK_TAB);
                      EXPECT_EQ(d.txtOrdemServico->Caption(),
                                "Troca de rolamentos da ponte rolante nº 1");
                      d.edtOrdemServico->SetFocus();
                      SendKey(VK_F3);
                      EXPECT_EQ(Q().FieldByName("SEQUENCIAL_ORDEM_SERVICO").AsInteger(), 5005);
                      EXPECT_EQ(d.txtOrdemServico->Caption(),
                                "Reforma do isolamento da câmara fria 2");
                      SendKey(VK_ESCAPE);
                  }});
    ASSERT_EQ(Scripted().Boxes().size(), 4u);
    for (int i : {1, 2}) {
        EXPECT_EQ(Scripted().Boxes()[i].Text, "Ordem de Serviço Inexistente ou Encerrada!");
        EXPECT_EQ(Scripted().Boxes()[i].Type, mtError);
    }
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].SQL, Detalhe::kSqlPesquisaOrdemServico);
    EXPECT_EQ(pedidos[0].ResultField, 1);
    EXPECT_EQ(pedidos[0].DefaultField, 1);
    EXPECT_EQ(pedidos[0].DefaultOperator, 1);
    EXPECT_EQ(listadas, (std::vector<double>{5005, 5002})) << "open ones, newest first";
}

// The pending-requisitions button lists the material's other open requisitions, never the
// edited one.
TEST_P(AnexosTest, ThePendingButtonListsTheMaterialsOtherRequisitions) {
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

// A change of an attachment the database refuses is reported, and the row shows what is stored
// again, with nothing left pending.
TEST_P(AnexosTest, ARefusedChangeOfAnAttachmentPutsTheRowBack) {
    database->RunNative(
        "CREATE TRIGGER TR_TESTE_ANEXO BEFORE UPDATE ON korvu_mat__solicitacao_compra_anexos "
        "WHEN NEW.OBSERVACAO = 'Recusada' BEGIN "
        "SELECT RAISE(ABORT, 'ORA-20998: descrição recusada'); END;",
        "CREATE FUNCTION korvu_mat.tr_teste_anexo() RETURNS trigger LANGUAGE plpgsql AS $$ "
        "BEGIN RAISE EXCEPTION 'ORA-20998: descrição recusada'; END $$; "
        "CREATE TRIGGER TR_TESTE_ANEXO BEFORE UPDATE ON korvu_mat.solicitacao_compra_anexos "
        "FOR EACH ROW WHEN (NEW.OBSERVACAO = 'Recusada') "
        "EXECUTE FUNCTION korvu_mat.tr_teste_anexo()");
    Mostra();
    const std::map<int, std::string> antes = Anexos(2301, "OBSERVACAO");
    Altera(2301, {[&](TCustomForm&) {
                      Detalhe& d = D();
                      ClicaAba(*d.PageControl1, d.TabSheet2);
                      d.cxGrid5->SetFocus();
                      ClicaCelula(*d.cxGrid5, 0, 0);
                      ui::testing::TypeText("Recusada");
                      SendKey(VK_RETURN);
                      Scripted().ExpectBox(mrOk); // the database's refusal
                      ClicaCelula(*d.cxGrid5, 2, 0);
                  },
                  [&](TCustomForm&) {
                      Detalhe& d = D();
                      EXPECT_FALSE(d.Q_Anexos->UpdatesPending());
                      EXPECT_EQ(d.Q_Anexos->FieldByName("OBSERVACAO").AsString(),
                                antes.begin()->second);
                      EXPECT_EQ(d.Q_Anexos->FieldByName("ENVIAR_FORNECEDOR").AsString(), "1");
                      SendKey(VK_ESCAPE);
                  }});
    ASSERT_EQ(Scripted().Boxes().size(), 1u);
    EXPECT_NE(Scripted().Boxes()[0].Text.find("descrição recusada"), std::string::npos)
        << Scripted().Boxes()[0].Text;
    EXPECT_EQ(Anexos(2301, "OBSERVACAO"), antes);
    EXPECT_EQ(Anexos(2301, "ENVIAR_FORNECEDOR").begin()->second, "1");
}

// The picture of the README: the attachments of a requisition.
TEST_P(AnexosTest, PicturesOfTheAttachmentsTab) {
    if (GetParam() != korvu::testing::Engine::Sqlite)
        GTEST_SKIP() << "the pictures are taken once, on the embedded demo";
    Mostra();
    Altera(2303, {[&](TCustomForm&) {
               ClicaAba(*D().PageControl1, D().TabSheet2);
               ui::testing::SavePng(D(), "detail-attachments");
               SendKey(VK_ESCAPE);
           }});
}

INSTANTIATE_TEST_SUITE_P(, AnexosTest, korvu::testing::AllEngines(),
                         korvu::testing::EngineTestName);

} // namespace
} // namespace korvu
