// The requisition detail screen on the demo database, opened from the list as the user does
// (Ins, Alt+Enter, Ctrl+Del) by MSILVA (companies 1 to 3, employee 101) with company 1
// current: a new requisition typed and saved, abandoned numbers, the unsaved-changes question,
// a save and a delete the database refuses, the read-only opening, the preparing of the screen
// for the configuration and the row, the type rule, the searches, and two lists or two
// workstations side by side.

#include "tests/requisitions/DetalheFixture.h"

#include "dialogs/C_PesquisaGlobal2.h"
#include "platform/core/Strings.h"
#include "platform/db/connection/TDatabase.h"
#include "reports/U_Listagem.h"
#include "server/EmbeddedServer.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/ProgramRun.h"

#include <QAccessible>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include <unistd.h>

namespace korvu::testing {
namespace {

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
              EXPECT_EQ(d.Label21->Caption(), "MARIANA SILVA");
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

// After each save the list's row reads as the list's query reads it from the table: the
// day without its time, the key the database gave, the names of what the row refers to;
// the row counts as unchanged. A save followed by New refreshes the row it saved.
TEST_P(DetalheTest, AfterASaveTheListsRowShowsWhatWasStored) {
    Mostra();
    const int numero = ProximoNumero();
    const auto linha = [&](int n) {
        EXPECT_EQ(Q().State(), db::dsBrowse);
        EXPECT_EQ(Q().FieldByName("NUMERO_SOLICITACAO").AsInteger(), n);
        return std::vector<std::string>{Q().FieldByName("DATA").DisplayText(),
                                        Q().FieldByName("ID_SOLICITACAO_COMPRA").DisplayText(),
                                        Q().FieldByName("MATERIAL").DisplayText(),
                                        Q().FieldByName("CODIGO_UNIDADE_MEDIDA").DisplayText()};
    };
    // The same columns read from the tables.
    const auto gravada = [&](int n) {
        const std::string onde = " FROM korvu_mat.solicitacao_compra S JOIN korvu_mat.material M"
                                 " ON M.CODIGO_MATERIAL = S.CODIGO_MATERIAL"
                                 " WHERE S.NUMERO_SOLICITACAO = " +
                                 std::to_string(n);
        std::vector<std::string> valores;
        for (const char* coluna : {"TO_CHAR(S.DATA, 'dd/mm/yyyy')", "S.ID_SOLICITACAO_COMPRA",
                                   "M.NOME", "S.CODIGO_UNIDADE_MEDIDA"})
            valores.push_back(database->Value(std::string("SELECT ") + coluna + onde));
        return valores;
    };
    Scripted().ExpectBox(mrNo);
    Novo({[&](TCustomForm&) {
              DigitaSolicitacao(D());
              SendKey(VK_INSERT);
          },
          [&](TCustomForm&) { SendKey(VK_ESCAPE); }});
    Localiza(numero);
    EXPECT_EQ(linha(numero), gravada(numero));
    EXPECT_EQ(linha(numero)[0], DateToStr(Today()));
    EXPECT_FALSE(Gravado("ID_SOLICITACAO_COMPRA", numero).IsNull());

    int segunda = 0;
    Novo({[&](TCustomForm&) {
        segunda = std::stoi(D().DBEdit7->Text());
        DigitaSolicitacao(D());
        Grava(D());
    }});
    EXPECT_FALSE(Q().UpdatesPending());
    EXPECT_EQ(linha(segunda), gravada(segunda));

    // Its printed listing (Imprime) shows the row as the list does: the day alone, the key.
    // One file per engine: the two runs of the test may run at once.
    const std::string pdf = ui::testing::TestOutputPath(
        std::string("listing_after_save-") +
        (GetParam() == korvu::testing::Engine::Sqlite ? "sqlite" : "postgres") + ".pdf");
    std::filesystem::remove(pdf);
    const decltype(FrameworkSeams().ImprimeListagem)::Override imprime(
        FrameworkSeams().ImprimeListagem, [&](TDBGrid& grade, const std::string&) {
            ComponentPtr<TF_Listagem> listagem(Create<TF_Listagem>(nullptr));
            listagem->CriaRelatorio(grade);
            listagem->ExportToPdf(pdf);
        });
    ui::testing::Click(*lista->B_Print);
    std::string impressa;
    for (const std::string& l : Split(korvu::testing::PdfText(pdf), '\n'))
        if (l.find(" " + std::to_string(segunda) + " ") != std::string::npos)
            impressa = l;
    const std::vector<std::string> guardada = gravada(segunda);
    EXPECT_NE(impressa.find(guardada[0] + " "), std::string::npos) << impressa;
    EXPECT_NE(impressa.find(" " + guardada[1] + " "), std::string::npos) << impressa;
    EXPECT_EQ(impressa.find(':'), std::string::npos) << "no time of day: " << impressa;

    // A change of material: the list shows the new material's name and unit.
    Localiza(2301);
    const std::vector<std::string> antes = linha(2301);
    Altera(2301, {[&](TCustomForm&) {
               Digita(D().DBEdit2, "1032");
               SendKey(VK_TAB);
               SendKey('S', {ssCtrl});
           }});
    EXPECT_EQ(VarToStr(Gravado("CODIGO_MATERIAL", 2301)), "1032");
    EXPECT_NE(linha(2301), antes);
    EXPECT_EQ(linha(2301), gravada(2301));
}

// A screen reader reads a requisition's fields by their captions, and the names the screen
// shows beside the codes.
TEST_P(DetalheTest, AScreenReaderReadsTheFieldsOfARequisition) {
    Mostra();
    std::map<std::string, std::string> lido;
    Altera(2301, {[&](TCustomForm&) {
               Detalhe& d = D();
               for (TWinControl* campo : std::initializer_list<TWinControl*>{
                        d.DBEdit13, d.DBEdit2, d.DBEdit3, d.DBEdit11, d.DBEdit7}) {
                   QAccessibleInterface* read =
                       QAccessible::queryAccessibleInterface(campo->FocusWidget());
                   ASSERT_NE(read, nullptr) << campo->Name();
                   lido[read->text(QAccessible::Name).toStdString()] =
                       read->text(QAccessible::Value).toStdString();
               }
               QAccessibleInterface* solicitante =
                   QAccessible::queryAccessibleInterface(d.Label21->Widget());
               EXPECT_EQ(solicitante->role(), QAccessible::StaticText);
               lido["(nome do solicitante)"] = solicitante->text(QAccessible::Name).toStdString();
               SendKey(VK_ESCAPE);
           }});
    EXPECT_EQ(lido,
              (std::map<std::string, std::string>{{"Almoxarifado", "2"},
                                                  {"Material", "1020"},
                                                  {"Qtde", "4"},
                                                  {"Solicitante", "101"},
                                                  {"Solicitação", "2301"},
                                                  {"(nome do solicitante)", "MARIANA SILVA"}}));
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

// Letters do not go into a number field, and Esc reaches the question whatever a number field
// holds, also a text its field cannot take yet (a lone sign): No leaves the table as it was.
TEST_P(DetalheTest, ANumberFieldTakesNoLettersAndEscAlwaysAsks) {
    Mostra();
    const Variant quantidade = Gravado("QUANTIDADE", 2301);
    const struct {
        const char* digitado;
        const char* mostrado; // nullptr: the quantity as it was
        bool pergunta;
    } cases[] = {{"5x", "5", true}, {"-", "-", true}, {"x", nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digitado);
        const std::size_t antes = Scripted().Boxes().size();
        if (c.pergunta)
            Scripted().ExpectBox(mrNo);
        Altera(2301, {[&](TCustomForm&) {
                   const std::string anterior = D().DBEdit3->Text();
                   Digita(D().DBEdit3, c.digitado);
                   EXPECT_EQ(D().DBEdit3->Text(), c.mostrado ? c.mostrado : anterior);
                   SendKey(VK_ESCAPE);
               }});
        ASSERT_EQ(Scripted().Boxes().size(), antes + (c.pergunta ? 1 : 0));
        if (c.pergunta) {
            EXPECT_EQ(Scripted().Boxes().back().Text, "Dados alterados. Deseja gravar o registro?");
        }
        EXPECT_FALSE(D().Visible());
    }
    EXPECT_EQ(Gravado("QUANTIDADE", 2301), quantidade);

    // The requester's code keeps its digits: an unknown one is refused as no employee.
    Scripted().ExpectBox(mrOk);
    Scripted().ExpectBox(mrNo);
    Altera(2301, {[&](TCustomForm&) {
               Digita(D().DBEdit11, "abc9");
               EXPECT_EQ(D().DBEdit11->Text(), "9");
               SendKey(VK_TAB);
               EXPECT_EQ(FocusedControl(), D().DBEdit11);
               SendKey(VK_ESCAPE);
           }});
    const auto& boxes = Scripted().Boxes();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[boxes.size() - 2].Text, "Funcionário Inexistente !");
    EXPECT_EQ(boxes.back().Text, "Dados alterados. Deseja gravar o registro?");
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
               EXPECT_EQ(d.Label21->Caption(), "MARIANA SILVA") << "prepared as usual";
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
               // Disabled, they are drawn on the button face, not white as fields to type in.
               for (TWinControl* c :
                    std::initializer_list<TWinControl*>{d.DBEdit5, d.DBMemo1, d.DBMemo2}) {
                   const QImage shown = c->Widget()->grab().toImage();
                   EXPECT_EQ(QColor(shown.pixel(shown.width() - 5, shown.height() - 5)),
                             ToQColor(clBtnFace))
                       << c->Name();
               }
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
              EXPECT_EQ(d.Label21->Caption(), "MARIANA SILVA");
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
                   {d.DBEdit11, "CODIGO_FUNCIONARIO", 103.0, "LUCIANA COSTA", d.Label21},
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

INSTANTIATE_TEST_SUITE_P(, DetalheTest, korvu::testing::AllEngines(),
                         korvu::testing::EngineTestName);

} // namespace
} // namespace korvu::testing
