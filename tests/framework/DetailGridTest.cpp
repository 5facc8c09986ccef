// The detail grid form on the demo database: its definition and translations, the save and
// delete transactions, the focused edit's exit check, the unsaved-changes question, the
// read-only mode over every kind of control, Enter, and the consultation.

#include "framework/C_DetailGrid2.h"

#include "host/U_Datamodule_Library.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/dataset/TUpdateSQL.h"
#include "platform/db/trace/SqlTrace.h"
#include "platform/lang/TLanguageDispatcher.h"
#include "platform/lang/TTranslation.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace korvu {
namespace {

using namespace ui;
using korvu::testing::TestDatabase;
using korvu::testing::TestDatabaseOptions;
using ui::testing::FocusedControl;
using ui::testing::ModalHook;
using ui::testing::SendKey;
using ui::testing::TypeText;
using Passos = std::vector<ModalHook::Step>;

/// A speed button of a class of its own: the read-only mode leaves it alone.
class TBotaoProprio : public TSpeedButton {
public:
    explicit TBotaoProprio(TComponent* owner) : TSpeedButton(owner) {}
    std::string ClassName() const override { return "TBotaoProprio"; }
};

/// A detail screen over a requisition: quantity, brand, remarks and a grid, and controls of
/// every kind the read-only mode looks at. The quantity's exit check refuses more than 1,000.
class TF_Detalhe : public TF_DetailGrid2 {
public:
    TF_Detalhe(TComponent* Owner, db::TDataSource* source) : TF_DetailGrid2(Owner) {
        SetClientWidth(420);
        SetClientHeight(300);
        Quantidade = NewControl<TDBEdit>(this, "Quantidade", this);
        Quantidade->SetBounds(8, 48, 100, 21);
        Quantidade->SetDataSource(source);
        Quantidade->SetDataField("QUANTIDADE");
        Quantidade->OnExit = [this](TObject* sender) {
            ++saidas;
            if (Quantidade->Field()->AsFloat() > 1000) {
                MessageDlg("Quantidade demais", mtError, {mbOK});
                Quantidade->SetFocus();
                Abort();
            }
            EXPECT_EQ(sender, Quantidade);
        };
        Marca = NewControl<TDBEdit>(this, "Marca", this);
        Marca->SetBounds(116, 48, 100, 21);
        Marca->SetDataSource(source);
        Marca->SetDataField("MARCA");
        Observacao = NewControl<TDBMemo>(this, "Observacao", this);
        Observacao->SetBounds(8, 76, 208, 40);
        Observacao->SetDataSource(source);
        Observacao->SetDataField("OBSERVACAO");
        Grade = NewControl<TDBGrid>(this, "Grade", this);
        Grade->SetBounds(8, 124, 404, 100);
        Grade->SetDataSource(source);
        for (const char* field : {"NUMERO_SOLICITACAO", "QUANTIDADE", "MARCA"})
            Grade->Columns().Add().SetFieldName(field);
        GradeSomenteLeitura = NewControl<TDBGrid>(this, "GradeSomenteLeitura", this);
        GradeSomenteLeitura->SetBounds(8, 232, 404, 60);
        GradeSomenteLeitura->SetReadOnly(true);
        Botao = NewControl<TSpeedButton>(this, "Botao", ToolBar1);
        BotaoDesabilitado = NewControl<TSpeedButton>(this, "BotaoDesabilitado", ToolBar1);
        BotaoDesabilitado->SetEnabled(false);
        Proprio = NewControl<TBotaoProprio>(this, "Proprio", ToolBar1);
        Modifica1->SetEnabled(false);
        FirstTabField = Marca;
    }
    /// Counts the commits once FormCreate gave the screen its do-nothing OnCommit.
    void AfterConstruction() override {
        TF_DetailGrid2::AfterConstruction();
        OnCommit = [this](bool exclusao) { commits.push_back(exclusao); };
    }

    TDBEdit* Quantidade = nullptr;
    TDBEdit* Marca = nullptr;
    TDBMemo* Observacao = nullptr;
    TDBGrid* Grade = nullptr;
    TDBGrid* GradeSomenteLeitura = nullptr;
    TSpeedButton* Botao = nullptr;
    TSpeedButton* BotaoDesabilitado = nullptr;
    TBotaoProprio* Proprio = nullptr;
    int saidas = 0;
    std::vector<bool> commits;
};

class DetailGridTest : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Abre(TestDatabaseOptions::Demo());
    }
    void TearDown() override {
        form.reset();
        source.reset();
        query.reset();
        database.reset();
        lista.reset();
        UiTest::TearDown();
    }
    /// A fresh demo database, the list's query over company 1's requisitions and the screen,
    /// opened from a list window as users open it.
    void Abre(const TestDatabaseOptions& options) {
        if (!lista) {
            lista = MakeComponent<TForm>();
            ui::testing::ShowAndActivate(*lista);
        }
        form.reset();
        source.reset();
        query.reset();
        database.reset();
        database = std::make_unique<TestDatabase>(options);
        query = std::make_unique<db::TQuery>();
        query->SetName("Q_Lista");
        query->SetDatabaseName("Data_Base");
        query->SetCachedUpdates(true);
        query->SQL().SetText("SELECT ANO_SOLICITACAO, NUMERO_SOLICITACAO, QUANTIDADE, MARCA, "
                             "OBSERVACAO FROM korvu_mat.solicitacao_compra "
                             "WHERE CODIGO_EMPRESA = 1 ORDER BY NUMERO_SOLICITACAO");
        update.ModifySQL().SetText(
            "UPDATE korvu_mat.solicitacao_compra SET QUANTIDADE = :QUANTIDADE, MARCA = :MARCA, "
            "OBSERVACAO = :OBSERVACAO WHERE ANO_SOLICITACAO = :OLD_ANO_SOLICITACAO "
            "AND NUMERO_SOLICITACAO = :OLD_NUMERO_SOLICITACAO");
        update.DeleteSQL().SetText("DELETE FROM korvu_mat.solicitacao_compra "
                                   "WHERE ANO_SOLICITACAO = :OLD_ANO_SOLICITACAO "
                                   "AND NUMERO_SOLICITACAO = :OLD_NUMERO_SOLICITACAO");
        query->SetUpdateObject(&update);
        query->Open();
        source = std::make_unique<db::TDataSource>(query.get());
        form = MakeComponent<TF_Detalhe>(source.get());
    }
    void Localiza(int numero) {
        ASSERT_TRUE(query->Locate("NUMERO_SOLICITACAO", numero)) << numero;
    }
    std::string Gravado(const std::string& coluna, int numero) {
        return database->Scalar("SELECT " + coluna +
                                " FROM korvu_mat__solicitacao_compra WHERE NUMERO_SOLICITACAO = " +
                                std::to_string(numero));
    }
    /// Focuses the edit and types over its text.
    static void Digita(TWinControl* edit, const std::string& text) {
        edit->SetFocus();
        SendKey('A', {ssCtrl});
        TypeText(text);
    }

    ComponentPtr<TForm> lista;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<db::TQuery> query;
    db::TUpdateSQL update;
    std::unique_ptr<db::TDataSource> source;
    ComponentPtr<TF_Detalhe> form;
};

TEST_F(DetailGridTest, DefinitionGivesTheToolbarTheMenusAndTheKeys) {
    TF_Detalhe& f = *form;
    EXPECT_EQ(f.Position(), poScreenCenter);
    EXPECT_TRUE(f.KeyPreview());
    EXPECT_EQ(f.BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
    EXPECT_EQ(f.PopupMenu(), f.PopupMenu1);
    EXPECT_EQ(f.Panel_ToolBar->Height(), 37);
    EXPECT_EQ(f.Panel_ToolBar->Color(), clWhite);
    const struct {
        TSpeedButton* button;
        const char* caption;
        const char* hint;
    } buttons[] = {{f.B_Novo, "&Novo", "Grava e insere um novo registro"},
                   {f.B_Grava, "&Grava", "Grava e fecha a tela"},
                   {f.B_Sair, "&Sair", "Fechar a tela"}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->Caption(), b.caption);
        EXPECT_EQ(b.button->Hint(), b.hint);
        EXPECT_TRUE(b.button->Flat());
        EXPECT_EQ(b.button->Font().Color(), clNavy);
        EXPECT_EQ(b.button->Font().Style(), TFontStyles{fsBold});
    }
    const struct {
        TMenuItem* item;
        const char* caption;
        TShortCut shortCut;
    } items[] = {{f.Novo1, "&Novo", ShortCut(VK_INSERT, {})},
                 {f.Grava1, "&Grava", ShortCut('S', {ssCtrl})},
                 {f.N1, "-", 0},
                 {f.Sair1, "&Sair", VK_ESCAPE},
                 {f.Adiciona1, "&Adiciona", ShortCut(VK_INSERT, {})},
                 {f.Modifica1, "&Modifica", ShortCut(VK_RETURN, {ssAlt})},
                 {f.Exclui1, "&Exclui", ShortCut(VK_DELETE, {ssCtrl})}};
    for (const auto& i : items) {
        EXPECT_EQ(i.item->Caption(), i.caption);
        EXPECT_EQ(i.item->ShortCut(), i.shortCut) << i.caption;
    }
    EXPECT_EQ(f.PopupMenu1->Items()->Count(), 4);
    EXPECT_EQ(f.PopupMenu2->Items()->Count(), 3);
    EXPECT_FALSE(f.Adiciona1->OnClick) << "the descendant binds the grid's menu";
    EXPECT_EQ(f.SavedObjectsCount, 0);
    EXPECT_EQ(f.SavedObjects.size(), 513u);
}

// The four menu items in three languages, switched by the library's dispatcher; every other
// caption keeps its text.
TEST_F(DetailGridTest, TheDispatcherSwitchesTheMenuCaptions) {
    form.reset();
    source.reset();
    query.reset();
    database.reset(); // the data module has a "Data_Base" of its own
    ComponentPtr<TDataModule_Library> module = MakeComponent<TDataModule_Library>();
    DataModule_Library = module.get();
    ComponentPtr<TF_Detalhe> f = MakeComponent<TF_Detalhe>(nullptr);
    lang::TLanguageDispatcher& dispatcher = *module->siLangDispatcher_Main;
    EXPECT_EQ(f->siLang_F_DetailGrid2->Dispatcher(), &dispatcher);
    const struct {
        int language;
        const char* adiciona;
        const char* exclui;
        const char* novo;
        const char* sair;
        const char* excluir;
    } cases[] = {{2, "&Añade", "&Borra", "&Nuevo", "&Salir", "Desea borrar el registro?"},
                 {3, "&Adds", "&Delete", "&New", "E&xit", "Do you delete record?"},
                 {1, "&Adiciona", "&Exclui", "&Novo", "&Sair", "Deseja excluir registro?"}};
    for (const auto& c : cases) {
        dispatcher.SetActiveLanguage(c.language);
        EXPECT_EQ(f->Adiciona1->Caption(), c.adiciona);
        EXPECT_EQ(f->Exclui1->Caption(), c.exclui);
        EXPECT_EQ(f->Novo1->Caption(), c.novo);
        EXPECT_EQ(f->Sair1->Caption(), c.sair);
        EXPECT_EQ(f->Grava1->Caption(), "&Grava");
        EXPECT_EQ(f->Modifica1->Caption(), "&Modifica");
        EXPECT_EQ(f->B_Novo->Caption(), "&Novo");
        EXPECT_EQ(f->siLang_F_DetailGrid2->GetText("Excluir"), c.excluir);
    }
    f.reset();
    DataModule_Library = nullptr;
}

TEST_F(DetailGridTest, SavingWritesTheRowInOneTransactionAndCloses) {
    TF_Detalhe& f = *form;
    Localiza(2305);
    db::ScopedMemoryTrace trace;
    ModalHook hook(Passos{[&](TCustomForm&) {
                              EXPECT_EQ(FocusedControl(), f.Marca) << "FirstTabField";
                              Digita(f.Marca, "Marca nova");
                              Digita(f.Quantidade, "12");
                          },
                          [&](TCustomForm&) { SendKey('S', {ssCtrl}); }},
                   &f);
    f.AlteraRegistro(*query);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(Gravado("MARCA", 2305), "Marca nova");
    EXPECT_EQ(std::stod(Gravado("QUANTIDADE", 2305)), 12);
    EXPECT_EQ(query->State(), db::dsBrowse);
    EXPECT_FALSE(query->UpdatesPending());
    EXPECT_EQ(f.commits, std::vector<bool>{false});
    EXPECT_EQ(f.saidas, 1) << "the focused edit's check ran once, by the save";
    std::vector<std::string> passos; // the transaction's steps and the writes
    for (const db::TraceEntry& entry : db::MemoryTrace()) {
        if (entry.kind == db::TraceKind::Transaction)
            passos.push_back(entry.statement);
        else if (entry.statement.rfind("UPDATE", 0) == 0)
            passos.push_back("UPDATE");
    }
    EXPECT_EQ(passos, (std::vector<std::string>{"START TRANSACTION", "UPDATE", "COMMIT"}));
}

// A save while a transaction is already open is part of it: the screen closes with the row
// written in that transaction, which stays open for whoever started it; their rollback takes
// the save back with the rest.
TEST_F(DetailGridTest, ASaveInsideAnOpenTransactionIsLeftToWhoeverStartedIt) {
    TF_Detalhe& f = *form;
    Localiza(2305);
    const std::string antes = Gravado("MARCA", 2305);
    database->Database().StartTransaction();
    ModalHook hook(Passos{[&](TCustomForm&) { Digita(f.Marca, "Na transação"); },
                          [&](TCustomForm&) { SendKey('S', {ssCtrl}); }},
                   &f);
    f.AlteraRegistro(*query);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(Gravado("MARCA", 2305), "Na transação");
    ASSERT_TRUE(database->Database().InTransaction()) << "the save ended a transaction it did "
                                                         "not start";
    database->Database().Rollback();
    EXPECT_EQ(Gravado("MARCA", 2305), antes);
}

// A save the database refuses is rolled back, and the user stays on the record with what was
// typed; one refused by the focused edit's check starts no transaction at all.
TEST_F(DetailGridTest, ARefusedSaveWritesNothingAndKeepsTheRecordInEditState) {
    TF_Detalhe& f = *form;
    Localiza(2305);
    const std::string antes = Gravado("QUANTIDADE", 2305);
    const std::string marca = Gravado("MARCA", 2305);
    Scripted().ExpectBox(mrOk); // the database's refusal, through the exception handler
    Scripted().ExpectBox(mrOk); // "Quantidade demais"
    Scripted().ExpectBox(mrNo); // leaving without saving
    db::ScopedMemoryTrace trace;
    std::size_t passos = 0;
    ModalHook hook({[&](TCustomForm&) {
                        Digita(f.Marca, "Recusada");
                        Digita(f.Quantidade, "0"); // the table's check refuses it
                        SendKey('S', {ssCtrl});
                    },
                    [&](TCustomForm&) {
                        EXPECT_TRUE(f.Visible());
                        EXPECT_EQ(query->State(), db::dsEdit);
                        EXPECT_EQ(query->FieldByName("MARCA").AsString(), "Recusada");
                        EXPECT_EQ(query->FieldByName("QUANTIDADE").AsFloat(), 0);
                        EXPECT_FALSE(database->Database().InTransaction());
                        passos = db::MemoryTrace().size();
                        Digita(f.Quantidade, "5000");
                        SendKey('S', {ssCtrl});
                    },
                    [&](TCustomForm&) {
                        EXPECT_EQ(FocusedControl(), f.Quantidade);
                        for (std::size_t i = passos; i < db::MemoryTrace().size(); ++i)
                            EXPECT_NE(db::MemoryTrace()[i].kind, db::TraceKind::Transaction);
                        SendKey(VK_ESCAPE);
                    }},
                   &f);
    f.AlteraRegistro(*query);
    EXPECT_EQ(Gravado("QUANTIDADE", 2305), antes);
    EXPECT_EQ(Gravado("MARCA", 2305), marca);
    EXPECT_FALSE(query->UpdatesPending());
    EXPECT_EQ(query->State(), db::dsBrowse);
    EXPECT_TRUE(f.commits.empty());
    ASSERT_EQ(Scripted().Boxes().size(), 3u);
    EXPECT_EQ(Scripted().Boxes()[1].Text, "Quantidade demais");
    EXPECT_EQ(Scripted().Boxes()[2].Text, "Dados alterados. Deseja gravar o registro?");
}

TEST_F(DetailGridTest, ExecutaOnExitRunsTheCheckOnceAndGivesHandlerAndFocusBack) {
    TF_Detalhe& f = *form;
    Localiza(2305);
    Scripted().ExpectBox(mrOk);
    ModalHook hook(Passos{[&](TCustomForm&) {
                              Digita(f.Quantidade, "7");
                              f.ExecutaOnExit();
                              EXPECT_EQ(f.saidas, 1);
                              EXPECT_EQ(query->FieldByName("QUANTIDADE").AsFloat(), 7);
                              EXPECT_EQ(FocusedControl(), f.Quantidade);
                              EXPECT_TRUE(f.Quantidade->OnExit);

                              Digita(f.Quantidade, "2000");
                              EXPECT_THROW(f.ExecutaOnExit(), EAbort);
                              EXPECT_EQ(f.saidas, 2);
                              EXPECT_EQ(FocusedControl(), f.Quantidade);
                              EXPECT_TRUE(f.Quantidade->OnExit);

                              // Another kind of control: nothing runs.
                              Digita(f.Quantidade, "8");
                              f.Observacao->SetFocus();
                              EXPECT_EQ(f.saidas, 3) << "leaving the edit";
                              f.ExecutaOnExit();
                              EXPECT_EQ(f.saidas, 3);
                              query->Cancel();
                          },
                          [&](TCustomForm&) { SendKey(VK_ESCAPE); }},
                   &f);
    f.AlteraRegistro(*query);
}

TEST_F(DetailGridTest, EscAsksAboutUnsavedChanges) {
    const struct {
        TModalResult resposta;
        bool fechou;
        const char* marca;
    } cases[] = {
        {mrNo, true, "Classe 8.8"}, {mrCancel, false, "Classe 8.8"}, {mrYes, true, "Alterada"}};
    for (const auto& c : cases) {
        Abre(TestDatabaseOptions::Demo());
        TF_Detalhe& f = *form;
        Localiza(2305);
        Scripted().ExpectBox(c.resposta);
        bool aberta = false;
        std::vector<ModalHook::Step> steps{[&](TCustomForm&) {
                                               Digita(f.Marca, "Alterada");
                                               SendKey(VK_ESCAPE);
                                           },
                                           [&](TCustomForm&) {
                                               aberta = f.Visible();
                                               if (aberta)
                                                   f.Close();
                                           }};
        if (c.fechou)
            steps.pop_back();
        else
            Scripted().ExpectBox(mrNo);
        ModalHook hook(steps, &f);
        f.AlteraRegistro(*query);
        EXPECT_EQ(aberta, !c.fechou) << c.resposta;
        EXPECT_EQ(Scripted().Boxes()[0].Text, "Dados alterados. Deseja gravar o registro?");
        EXPECT_EQ(Scripted().Boxes()[0].Type, mtConfirmation);
        EXPECT_EQ(Scripted().Boxes()[0].Buttons, (TMsgDlgButtons{mbYes, mbNo, mbCancel}));
        EXPECT_EQ(Gravado("MARCA", 2305), c.marca) << c.resposta;
        EXPECT_FALSE(query->UpdatesPending());
        EXPECT_EQ(query->State(), db::dsBrowse);
        Scripted().VerifyAllAnswered();
    }
}

TEST_F(DetailGridTest, NewSavesTheRecordAndPreparesTheScreenAgain) {
    TF_Detalhe& f = *form;
    Localiza(2305);
    int preparos = 0;
    f.OnShow = [&](TObject* sender) {
        ++preparos;
        f.FormShow(sender);
    };
    Scripted().ExpectBox(mrOk);
    ModalHook hook(Passos{[&](TCustomForm&) {
                              Digita(f.Quantidade, "3000");
                              SendKey(VK_INSERT); // refused by the check: nothing new
                              EXPECT_EQ(query->State(), db::dsEdit);
                              EXPECT_EQ(preparos, 1);
                              Digita(f.Quantidade, "30");
                              SendKey(VK_INSERT);
                              EXPECT_EQ(query->State(), db::dsInsert);
                              EXPECT_EQ(preparos, 2);
                              EXPECT_TRUE(f.Visible());
                          },
                          [&](TCustomForm&) { SendKey(VK_ESCAPE); }},
                   &f);
    f.AlteraRegistro(*query);
    EXPECT_EQ(std::stod(Gravado("QUANTIDADE", 2305)), 30);
    EXPECT_EQ(query->State(), db::dsBrowse);
    EXPECT_FALSE(query->UpdatesPending());
}

TEST_F(DetailGridTest, DeletingAsksAndRunsInOneTransaction) {
    TF_Detalhe& f = *form;
    Localiza(2305);
    Scripted().ExpectBox(mrNo);
    f.ExcluiRegistro(*query);
    EXPECT_EQ(Scripted().Boxes()[0].Text, "Deseja excluir registro?");
    EXPECT_EQ(Scripted().Boxes()[0].Buttons, (TMsgDlgButtons{mbYes, mbNo}));
    EXPECT_EQ(Gravado("NUMERO_SOLICITACAO", 2305), "2305");
    EXPECT_TRUE(f.commits.empty());

    // 2301 has attachments: the database refuses to delete it.
    Localiza(2301);
    Scripted().ExpectBox(mrYes);
    EXPECT_THROW(f.ExcluiRegistro(*query), EDatabaseError);
    EXPECT_EQ(Gravado("NUMERO_SOLICITACAO", 2301), "2301");
    EXPECT_FALSE(query->UpdatesPending());
    EXPECT_FALSE(database->Database().InTransaction());
    EXPECT_TRUE(query->Locate("NUMERO_SOLICITACAO", 2301)) << "still listed";

    Localiza(2305);
    Scripted().ExpectBox(mrYes);
    f.ExcluiRegistro(*query);
    EXPECT_EQ(Gravado("NUMERO_SOLICITACAO", 2305), "");
    EXPECT_FALSE(query->UpdatesPending());
    EXPECT_FALSE(query->Locate("NUMERO_SOLICITACAO", 2305));
    EXPECT_EQ(f.commits, std::vector<bool>{true});
    EXPECT_FALSE(f.Visible());
}

// A user who may not change records opens one read-only: every speed button but B_Sair and
// every menu item but Sair1 disabled, the data grids read-only, other controls (a button of
// another class, the edits) untouched; closing asks nothing and keeps nothing. The next new
// record brings back the states the controls had before, whatever they were.
TEST_F(DetailGridTest, ReadOnlyOpeningAndTheStatesPutBack) {
    TestDatabaseOptions options = TestDatabaseOptions::Demo();
    options.userName = "JOLIVEIRA";
    Abre(options);
    TF_Detalhe& f = *form;
    struct Estado {
        TComponent* component;
        bool antes;
        bool somenteLeitura;
    };
    const auto habilitado = [](TComponent* c) {
        if (auto* item = dynamic_cast<TMenuItem*>(c))
            return item->Enabled();
        if (auto* grid = dynamic_cast<TDBGrid*>(c))
            return !grid->ReadOnly();
        return static_cast<TControl*>(c)->Enabled();
    };
    const std::vector<Estado> tabela{
        {f.B_Novo, true, false},
        {f.B_Grava, true, false},
        {f.B_Sair, true, true},
        {f.Botao, true, false},
        {f.BotaoDesabilitado, false, false},
        {f.Proprio, true, true},
        {f.Novo1, true, false},
        {f.Grava1, true, false},
        {f.Sair1, true, true},
        {f.Adiciona1, true, false},
        {f.Modifica1, false, false},
        {f.Exclui1, true, false},
        {f.Grade, true, false},
        {f.GradeSomenteLeitura, false, false},
        {f.Quantidade, true, true},
        {f.Marca, true, true},
    };
    for (int abertura = 0; abertura < 2; ++abertura) {
        ui::testing::ProcessEvents(); // the list is active again, as between two clicks
        Localiza(2305);
        ModalHook hook(
            Passos{[&](TCustomForm&) {
                       EXPECT_TRUE(f.NO_Update);
                       EXPECT_FALSE(f.OnShow) << "kept in slot 0";
                       for (const Estado& e : tabela)
                           EXPECT_EQ(habilitado(e.component), e.antes && e.somenteLeitura)
                               << e.component->Name() << " opening " << abertura;
                       Digita(f.Marca, "Nada a gravar");
                   },
                   [&](TCustomForm&) { SendKey(VK_ESCAPE); }},
            &f);
        f.AlteraRegistro(*query);
        // States recorded once: 12 controls, slot 0 for OnShow.
        EXPECT_EQ(f.SavedObjectsCount, 13) << abertura;
        EXPECT_EQ(f.SavedObjects[0].OnShow != nullptr, true);
        EXPECT_TRUE(Scripted().Boxes().empty()) << "nothing is asked";
        EXPECT_EQ(Gravado("MARCA", 2305), "Classe 8.8");
        EXPECT_EQ(query->State(), db::dsBrowse);
        EXPECT_FALSE(query->UpdatesPending());
    }

    ModalHook hook(Passos{[&](TCustomForm&) {
                       for (const Estado& e : tabela)
                           EXPECT_EQ(habilitado(e.component), e.antes) << e.component->Name();
                       EXPECT_TRUE(f.OnShow);
                       EXPECT_EQ(FocusedControl(), f.Marca) << "OnShow ran";
                       f.Close(); // the user may not change records: nothing is asked
                   }},
                   &f);
    ui::testing::ProcessEvents();
    f.NovoRegistro(*query);
    EXPECT_EQ(f.SavedObjectsCount, 0);
    EXPECT_EQ(query->State(), db::dsBrowse);
}

TEST_F(DetailGridTest, EnterMovesOnSkipsMemosAndWrapsGridColumns) {
    TF_Detalhe& f = *form;
    Localiza(2305);
    ModalHook hook(Passos{[&](TCustomForm&) {
                              f.Quantidade->SetFocus();
                              SendKey(VK_RETURN);
                              EXPECT_EQ(FocusedControl(), f.Marca);
                              f.Observacao->SetFocus();
                              TypeText("a");
                              SendKey(VK_RETURN);
                              TypeText("b");
                              EXPECT_EQ(FocusedControl(), f.Observacao);
                              EXPECT_EQ(f.Observacao->Lines().Count(), 2);
                              f.Grade->SetFocus();
                              f.Grade->SetSelectedIndex(2);
                              SendKey(VK_RETURN);
                              EXPECT_EQ(f.Grade->SelectedIndex(), 0);
                              query->Cancel();
                          },
                          [&](TCustomForm&) { SendKey(VK_ESCAPE); }},
                   &f);
    f.AlteraRegistro(*query);
}

TEST_F(DetailGridTest, ConsultationDisablesNewAndSaveWhileOpen) {
    TF_Detalhe& f = *form;
    Localiza(2305);
    ModalHook hook(Passos{[&](TCustomForm&) {
                       for (TControl* b :
                            {static_cast<TControl*>(f.B_Novo), static_cast<TControl*>(f.B_Grava)})
                           EXPECT_FALSE(b->Enabled());
                       EXPECT_FALSE(f.Novo1->Enabled());
                       EXPECT_FALSE(f.Grava1->Enabled());
                       EXPECT_EQ(query->State(), db::dsBrowse);
                       SendKey('S', {ssCtrl});
                       EXPECT_TRUE(f.Visible());
                       SendKey(VK_ESCAPE);
                   }},
                   &f);
    f.ConsultaRegistro(*query);
    EXPECT_TRUE(f.B_Novo->Enabled());
    EXPECT_TRUE(f.B_Grava->Enabled());
    EXPECT_TRUE(f.Novo1->Enabled());
    EXPECT_TRUE(f.Grava1->Enabled());
}

} // namespace
} // namespace korvu
