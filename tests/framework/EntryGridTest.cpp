// The entry grid form: its definition, the user's restrictions, the title sorts, the filter
// state with the filter dialog, the row refresh and the keys, on the demo database.

#include "framework/C_EntryGrid2.h"

#include "platform/core/Strings.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/dataset/TUpdateSQL.h"
#include "platform/db/trace/SqlTrace.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/FilterAnswer.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>

namespace korvu {
namespace {

using namespace ui;
using korvu::testing::TestDatabase;
using korvu::testing::TestDatabaseOptions;
using ui::testing::FocusedControl;
using ui::testing::RunModal;
using ui::testing::SendKey;

// The SQL() list holds this as four lines and its Text() ends with a line break, which is why
// tests that compare against it append one. The sort tests look for the first marker to prove that
// a wrapped statement still starts with this text.
constexpr const char* kBaseSql = "SELECT /*TESTE*/ S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO, "
                                 "S.APROVADO, S.QUANTIDADE, S.CODIGO_EMPRESA\n"
                                 "  FROM korvu_mat.solicitacao_compra S\n"
                                 " WHERE S.CODIGO_EMPRESA = :EMPRESA\n"
                                 "/*FILTRO*/";

/// A list screen on the requisitions of one company: two edits and a grid; the filter
/// dialog answers from a script and every request to it and to the listing is recorded.
class TF_Lista : public TF_EntryGrid2 {
public:
    // The edits and the grid are created in the order in which the Enter test expects the focus to
    // travel: Edit1, Edit2, DBGrid1.
    explicit TF_Lista(TComponent* Owner) : TF_EntryGrid2(Owner) {
        SetCaption("Lista de Teste");
        Query = NewOwnedObject<db::TQuery>(this, "Query");
        Query->SetName("Query");
        Query->SetDatabaseName("Data_Base");
        // With cached updates a posted edit stays in the query until ApplyUpdates. The row refresh
        // tests need this to hold a list value that differs from the stored one.
        Query->SetCachedUpdates(true);
        Query->SQL().SetText(kBaseSql);
        // The statement filters on this parameter, so it needs a value before the form opens the
        // query. Company 1 is also the value that sorts and failed filters must leave in place.
        Query->ParamByName("EMPRESA").SetAsFloat(1);
        Update = NewOwnedObject<db::TUpdateSQL>(this, "Update");
        // Only QUANTIDADE is written back. The OLD_ prefix makes the row be found by the key it
        // had when it was read, not by an edited one.
        Update->ModifySQL().SetText(
            "UPDATE korvu_mat.solicitacao_compra SET QUANTIDADE = "
            ":QUANTIDADE WHERE NUMERO_SOLICITACAO = :OLD_NUMERO_SOLICITACAO");
        Query->SetUpdateObject(Update);
        Source = NewOwnedObject<db::TDataSource>(this, "Source", Query);
        Edit1 = NewControl<TEdit>(this, "Edit1", this);
        Edit1->SetBounds(8, 48, 120, 21);
        Edit2 = NewControl<TEdit>(this, "Edit2", this);
        Edit2->SetBounds(136, 48, 120, 21);
        DBGrid1 = NewControl<TDBGrid>(this, "DBGrid1", this);
        DBGrid1->SetBounds(8, 76, 580, 260);
        DBGrid1->SetDataSource(Source);
        DBGrid1->SetPopupMenu(PopupMenu1);
        // CODIGO_EMPRESA is selected but gets no column, so Coluna throws for it, while Valores
        // can still read it from the query.
        for (const char* field :
             {"ANO_SOLICITACAO", "NUMERO_SOLICITACAO", "APROVADO", "QUANTIDADE"})
            DBGrid1->Columns().Add().SetFieldName(field);
        // Novo is counted through the button's event, while Altera and Exclui are counted in
        // overrides of the base handlers.
        B_Novo->OnClick = [this](TObject*) { ++novos; };
        // This assignment ties the query to the inherited behaviour: the form opens it when shown,
        // takes it as the target of the filter and closes it when destroyed.
        MainTable = Query;
    }

    // The inherited handler runs first, so a click that ends in an exception there is not counted.
    void B_AlteraClick(TObject* Sender) override {
        TF_EntryGrid2::B_AlteraClick(Sender);
        ++alteracoes;
    }
    void B_ExcluiClick(TObject* Sender) override {
        TF_EntryGrid2::B_ExcluiClick(Sender);
        ++exclusoes;
    }

    // The name must match exactly, letter case included. An unknown field throws, because there is
    // no column a reference could point to.
    TColumn& Coluna(const std::string& field) {
        for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
            if (DBGrid1->Columns()[i].FieldName() == field)
                return DBGrid1->Columns()[i];
        throw Exception("no column " + field);
    }
    /// The values of a field in every row, in order.
    std::vector<std::string> Valores(const std::string& field) {
        // This moves the cursor: it walks from the first row to the end and then returns to the
        // first row. A caller that needs another row afterwards has to locate it again.
        std::vector<std::string> values;
        for (Query->First(); !Query->Eof(); Query->Next())
            values.push_back(Query->FieldByName(field).AsString());
        Query->First();
        return values;
    }

    // The form owns these objects, as they are created with it as owner. The pointers are only for
    // access and must not be deleted.
    db::TQuery* Query = nullptr;
    db::TUpdateSQL* Update = nullptr;
    db::TDataSource* Source = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TDBGrid* DBGrid1 = nullptr;

    int novos = 0;
    int alteracoes = 0;
    int exclusoes = 0;
    std::vector<TPedidoFiltro> pedidos;
    /// Answers of the filter dialog, oldest first; none left: the dialog is cancelled.
    std::deque<std::function<TRespostaFiltro(db::TQuery&)>> respostas;
    std::vector<std::string> listagens;

private:
    // The filter dialog and the listing stand in for the screens above the framework.
    TRespostaFiltro Filtra(db::TQuery& query, const TPedidoFiltro& pedido) {
        // The request is recorded before an answer is chosen, so cancelled dialogs count too: two
        // clicks with one scripted answer leave two entries.
        pedidos.push_back(pedido);
        if (respostas.empty())
            return korvu::testing::CancelledFilterAnswer(query, pedido);
        // The answer is copied out before it is popped, because removing it destroys the function
        // object held in the queue.
        auto resposta = respostas.front();
        respostas.pop_front();
        return resposta(query);
    }
    void Lista(TDBGrid& grid, const std::string& titulo) {
        EXPECT_EQ(&grid, DBGrid1);
        listagens.push_back(titulo);
    }
    // The two overrides are the last members and are therefore destroyed first, before the
    // containers that their lambdas reach through the captured form.
    decltype(FrameworkSeams().FiltroGlobal)::Override filtro_{
        FrameworkSeams().FiltroGlobal,
        [this](db::TQuery& query, const TPedidoFiltro& pedido) { return Filtra(query, pedido); }};
    decltype(FrameworkSeams().ImprimeListagem)::Override listagem_{
        FrameworkSeams().ImprimeListagem,
        [this](TDBGrid& grid, const std::string& titulo) { Lista(grid, titulo); }};
};

/// What the filter dialog builds from the base SQL: the derived table, a criterion and an
/// order, each after its marker; the parameters as they stood.
std::function<TRespostaFiltro(db::TQuery&)> Filtro(const std::string& criterio,
                                                   const std::string& ordem = "") {
    // The strings are captured by value, so the answer can wait in the queue after the arguments
    // are gone. It builds on the base text and not on the query's current SQL, so an earlier sort
    // is not carried into the result.
    return [criterio, ordem](db::TQuery& query) {
        return korvu::testing::FilterAnswer(kBaseSql + std::string("\n"), query, criterio, ordem);
    };
}

// Each test starts with a fresh demo database and a newly built form that has not been shown.
// Tests that need open data call Mostra or run the form modally.
class EntryGridTest : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Abre(TestDatabaseOptions::Demo());
    }
    void TearDown() override {
        // The form goes first because its destruction closes the query, which still needs the
        // database.
        form.reset();
        database.reset();
        UiTest::TearDown();
    }
    // Can be called again within a test to switch to another user. Both old objects are released
    // before the new database is constructed; assigning the new one directly would build it while
    // the old one was still alive.
    void Abre(const TestDatabaseOptions& options) {
        form.reset();
        database.reset();
        database = std::make_unique<TestDatabase>(options);
        form = MakeComponent<TF_Lista>();
    }
    /// Shows the screen, as its FormShow does, without a modal loop.
    void Mostra() { form->FormShow(form.get()); }

    // Declared before the form, so that even without TearDown the form would be destroyed first.
    std::unique_ptr<TestDatabase> database;
    ComponentPtr<TF_Lista> form;
};

// The form is checked as its constructor leaves it, without being shown, so no user restriction
// has been applied yet.
TEST_F(EntryGridTest, DefinitionGivesTheToolbarTheMenuAndTheKeys) {
    TF_Lista& f = *form;
    EXPECT_EQ(f.Position(), poScreenCenter);
    EXPECT_TRUE(f.KeyPreview());
    EXPECT_EQ(f.PopupMenu(), f.PopupMenu1);
    EXPECT_EQ(f.Panel_ToolBar->Height(), 37);
    EXPECT_EQ(f.Panel_ToolBar->Color(), clWhite);
    EXPECT_EQ(f.Panel_TopToolBar->Height(), 5);
    EXPECT_EQ(f.Bevel_Panel->Height(), 3);

    // The rows follow the order of the controls on the toolbar. An empty caption marks a
    // separator, for which only the class and the position are checked.
    const struct {
        TControl* control;
        const char* caption;
        const char* hint;
    } buttons[] = {{f.B_Novo, "&Novo", "Cria um novo registro"},
                   {f.B_Altera, "&Altera", "Altera o registro corrente"},
                   {f.B_Exclui, "&Exclui", "Exclui o registro corrente"},
                   {f.ToolButton1, "", ""},
                   {f.B_Filtro, "&Filtro", "Filtra os dados"},
                   {f.B_Print, "&Imprime", "Imprime relatório de conferência"},
                   {f.ToolButton2, "", ""},
                   {f.B_Sair, "&Sair", "Fechar a tela"}};
    ASSERT_EQ(f.ToolBar1->ControlCount(), 8);
    for (int i = 0; i < 8; ++i) {
        const auto& b = buttons[i];
        EXPECT_EQ(f.ToolBar1->Controls(i), b.control) << i;
        if (*b.caption == 0) {
            EXPECT_EQ(b.control->ClassName(), "TToolButton");
            continue;
        }
        EXPECT_EQ(b.control->ClassName(), "TSpeedButton");
        EXPECT_EQ(b.control->Caption(), b.caption);
        EXPECT_EQ(b.control->Hint(), b.hint);
        EXPECT_TRUE(b.control->HintShown()) << b.caption;
        EXPECT_EQ(b.control->Width(), 67);
        EXPECT_EQ(b.control->Height(), 26);
        EXPECT_EQ(b.control->Font().Color(), clNavy);
        EXPECT_EQ(b.control->Font().Style(), TFontStyles{fsBold});
    }
    // Because of this default, the tests that print have to enable the button first.
    EXPECT_FALSE(f.B_Print->Enabled()) << "printing is the descendant's to enable";

    // The rows follow the menu order, and a shortcut of 0 means the item has none. The button
    // captions are repeated here together with the keys that click them.
    const struct {
        TMenuItem* item;
        const char* caption;
        TShortCut shortCut;
    } items[] = {{f.Novo1, "&Novo", ShortCut(VK_INSERT, {})},
                 {f.Altera1, "&Altera", ShortCut(VK_RETURN, {ssAlt})},
                 {f.Exclui1, "&Exclui", ShortCut(VK_DELETE, {ssCtrl})},
                 {f.N1, "-", 0},
                 {f.Filtro1, "&Filtro", ShortCut('F', {ssCtrl})},
                 {f.Imprime1, "&Imprime", ShortCut('P', {ssCtrl})},
                 {f.N2, "-", 0},
                 {f.Sair1, "&Sair", ShortCut(VK_F4, {ssAlt})},
                 {f.N3, "-", 0},
                 {f.Permisses1, "Permissões", 0}};
    ASSERT_EQ(f.PopupMenu1->Items()->Count(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(f.PopupMenu1->Items()->Items(i), items[i].item) << i;
        EXPECT_EQ(items[i].item->Caption(), items[i].caption);
        EXPECT_EQ(items[i].item->ShortCut(), items[i].shortCut) << items[i].caption;
    }
    EXPECT_FALSE(f.Permisses1->OnClick);
}

TEST_F(EntryGridTest, ShowingReadsTheRestrictionsAndOpensTheMainTable) {
    // The three users cover full rights, no rights and inserting without deleting. A user who may
    // not alter keeps an enabled button, and only its caption changes to viewing.
    const struct {
        const char* user;
        const char* alterCaption;
        bool insert;
        bool remove;
    } cases[] = {{"MSILVA", "&Altera", true, true},
                 {"JOLIVEIRA", "&Visualiza", false, false},
                 {"LCOSTA", "&Altera", true, false}};
    for (const auto& c : cases) {
        TestDatabaseOptions options = TestDatabaseOptions::Demo();
        options.userName = c.user;
        // The database is rebuilt for each user, since the restrictions depend on who is connected
        // when the form is shown.
        Abre(options);
        TF_Lista& f = *form;
        // Kept outside the lambda so that the total can be compared after the modal loop has
        // ended.
        int pressed = 0;
        RunModal(f, [&] {
            EXPECT_EQ(f.B_Altera->Caption(), c.alterCaption) << c.user;
            EXPECT_TRUE(f.B_Altera->Enabled()) << c.user;
            EXPECT_TRUE(f.Altera1->Enabled()) << c.user;
            EXPECT_EQ(f.B_Novo->Enabled(), c.insert) << c.user;
            EXPECT_EQ(f.Novo1->Enabled(), c.insert) << c.user;
            EXPECT_EQ(f.B_Exclui->Enabled(), c.remove) << c.user;
            EXPECT_EQ(f.Exclui1->Enabled(), c.remove) << c.user;
            EXPECT_TRUE(f.Query->Active());
            EXPECT_EQ(f.MainTableFiltro, f.Query) << "filtering applies to the main table";
            // The initial SQL is a copy of the text at opening time. Later filters start from it,
            // however often the list has been sorted.
            EXPECT_EQ(f.SQL_INICIAL_Filtro, f.Query->SQL().Text());
            // The shortcuts of disabled items do nothing.
            f.DBGrid1->SetFocus();
            SendKey(VK_INSERT);
            SendKey(VK_DELETE, {ssCtrl});
            pressed = f.novos + f.exclusoes;
            f.Close();
        });
        // Each permitted key adds one click: full rights give 1 + 1 = 2, no rights give 0, and
        // inserting alone gives 1.
        EXPECT_EQ(pressed, (c.insert ? 1 : 0) + (c.remove ? 1 : 0)) << c.user;
    }
}

TEST_F(EntryGridTest, MenuShortcutsClickTheirButtons) {
    TF_Lista& f = *form;
    // Printing needs this member as well as the enabled button; without it the print click does
    // nothing.
    f.Grid = f.DBGrid1;
    f.B_Print->SetEnabled(true);
    const TModalResult result = RunModal(f, [&] {
        // The keys are sent while the grid has the focus, so they must reach the menu from a child
        // control.
        f.DBGrid1->SetFocus();
        SendKey(VK_INSERT);
        SendKey(VK_RETURN, {ssAlt});
        SendKey(VK_DELETE, {ssCtrl});
        // No answer is queued, so the dialog is cancelled, yet its request is still recorded and
        // counted below.
        SendKey('F', {ssCtrl});
        SendKey('P', {ssCtrl});
        EXPECT_EQ(f.novos, 1);
        EXPECT_EQ(f.alteracoes, 1);
        EXPECT_EQ(f.exclusoes, 1);
        EXPECT_EQ(f.pedidos.size(), 1u);
        // The title passed to the listing is the word Listagem followed by the form's caption.
        EXPECT_EQ(f.listagens, std::vector<std::string>{"Listagem Lista de Teste"});
        // Nothing else in this lambda closes the form, so the modal loop ends only if this
        // shortcut works. The result is that of a cancelled form.
        SendKey(VK_F4, {ssAlt});
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(f.Visible());
}

// The form does contain DBGrid1, but its Grid member has not been set, and that is the one
// printing uses.
TEST_F(EntryGridTest, PrintingWithoutAGridDoesNothing) {
    form->B_Print->SetEnabled(true);
    form->B_Print->Click();
    EXPECT_TRUE(form->listagens.empty());
}

TEST_F(EntryGridTest, EnterMovesToTheNextControlOnEveryControl) {
    TF_Lista& f = *form;
    RunModal(f, [&] {
        // The first control is repeated at the end, so order[i + 1] is valid for the last step and
        // proves that the focus wraps around from the grid to Edit1.
        const TWinControl* order[] = {f.Edit1, f.Edit2, f.DBGrid1, f.Edit1};
        for (int i = 0; i < 3; ++i) {
            const_cast<TWinControl*>(order[i])->SetFocus();
            SendKey(VK_RETURN);
            EXPECT_EQ(FocusedControl(), order[i + 1]) << order[i]->Name();
        }
        EXPECT_EQ(f.Edit1->Text(), "");
        EXPECT_EQ(f.Query->RecNo(), 1) << "the grid does not receive the Enter";
        f.Close();
    });
}

TEST_F(EntryGridTest, DestroyingTheScreenClosesTheMainTable) {
    Mostra();
    // Taken while the form is alive and not used after the reset, as the query is destroyed with
    // its owner.
    db::TQuery* query = form->Query;
    ASSERT_TRUE(query->Active());
    bool closed = false;
    query->AfterClose = [&](db::TDataSet&) { closed = true; };
    form.reset();
    EXPECT_TRUE(closed);
}

// --- Title sorts ------------------------------------------------------------------------------

TEST_F(EntryGridTest, TitleClicksToggleTheDirectionAndTheSqlNeverGrows) {
    Mostra();
    TF_Lista& f = *form;
    // Measured before the first click, while the statement is still unwrapped.
    const int baseLines = f.Query->SQL().Count();
    // The three clicks on one column give ascending, descending and ascending again. The click on
    // another column starts over with ascending.
    const struct {
        const char* field;
        const char* order;
        bool ascending;
    } clicks[] = {
        {"NUMERO_SOLICITACAO", "ORDER BY \"NUMERO_SOLICITACAO\" ASC /* ORDER ASC */", true},
        {"NUMERO_SOLICITACAO", "ORDER BY \"NUMERO_SOLICITACAO\" DESC /* ORDER DESC */", false},
        {"NUMERO_SOLICITACAO", "ORDER BY \"NUMERO_SOLICITACAO\" ASC /* ORDER ASC */", true},
        {"QUANTIDADE", "ORDER BY \"QUANTIDADE\" ASC /* ORDER ASC */", true}};
    for (const auto& click : clicks) {
        f.OnCliqueTitulo(&f.Coluna(click.field));
        const TStringList& sql = f.Query->SQL();
        // Wrapped once (the closing ") X" takes a line), then only the order lines change.
        ASSERT_EQ(sql.Count(), baseLines + 3) << click.order;
        EXPECT_EQ(sql[sql.Count() - 3], ") X");
        // Searching backwards from position 0 can only match at the very start, so this checks the
        // beginning of the line.
        EXPECT_EQ(sql[0].rfind("SELECT * FROM (SELECT /*TESTE*/", 0), 0u);
        EXPECT_EQ(sql[sql.Count() - 2], "/* Clausula ORDER BY */");
        EXPECT_EQ(sql[sql.Count() - 1], click.order);
        // The filter state keeps the quoted column without a direction.
        EXPECT_EQ(f.ULTIMO_ORDER_BY_Filtro, "\"" + std::string(click.field) + "\"");
        ASSERT_TRUE(f.Query->Active());
        // The values are compared as numbers, because as text "10" would sort before "9".
        std::vector<double> values;
        for (const std::string& text : f.Valores(click.field))
            values.push_back(std::stod(text));
        // Requiring at least four rows keeps the order check from passing on an empty or nearly
        // empty list.
        ASSERT_GT(values.size(), 3u);
        // A descending list is ascending when read from the back: 5, 5, 2 becomes 2, 5, 5. Equal
        // neighbours are accepted in both directions.
        EXPECT_TRUE(click.ascending ? std::is_sorted(values.begin(), values.end())
                                    : std::is_sorted(values.rbegin(), values.rend()))
            << click.order;
        for (const std::string& empresa : f.Valores("CODIGO_EMPRESA"))
            EXPECT_EQ(empresa, "1") << "the parameter keeps its value";
    }
}

TEST_F(EntryGridTest, OrdenaPorColunaSortsAscendingEveryTime) {
    Mostra();
    TF_Lista& f = *form;
    // The second pass must give the same line as the first. Unlike a title click, this routine
    // does not toggle and writes neither a direction nor the trailing comment.
    for (int i = 0; i < 2; ++i) {
        OrdenaPorColuna(f.DBGrid1, &f.Coluna("QUANTIDADE"));
        EXPECT_EQ(f.Query->SQL()[f.Query->SQL().Count() - 1], "ORDER BY \"QUANTIDADE\"");
    }
    EXPECT_EQ(f.ULTIMO_ORDER_BY_Filtro, "\"QUANTIDADE\"");
    // A grid whose query is not the one filtering applies to leaves the filter state alone.
    f.MainTableFiltro = nullptr;
    OrdenaPorColuna(f.DBGrid1, &f.Coluna("NUMERO_SOLICITACAO"));
    EXPECT_EQ(f.ULTIMO_ORDER_BY_Filtro, "\"QUANTIDADE\"");
    // The name is enclosed in quotation marks and each one inside it is doubled, so Nº "X" becomes
    // "Nº ""X""".
    EXPECT_EQ(NomeCampoEntreAspas("Nº \"X\""), "\"Nº \"\"X\"\"\"");
}

TEST_F(EntryGridTest, AFailingSortKeepsTheFormerSqlAndOpensItAgain) {
    Mostra();
    TF_Lista& f = *form;
    const std::string before = f.Query->SQL().Text();
    // The missing column makes the new statement fail when it is opened. The exception must reach
    // the caller, but only after the former text is back and the query is open again.
    EXPECT_THROW(OrdenaQuery(*f.Query, "NAO_EXISTE", ""), EDatabaseError);
    EXPECT_EQ(f.Query->SQL().Text(), before);
    EXPECT_TRUE(f.Query->Active());
    // The last cursor recorded must be the default one, so the cursor is restored on the path of
    // the exception too.
    EXPECT_EQ(Scripted().CursorHistory().back(), crDefault);
}

// --- Filters ----------------------------------------------------------------------------------

TEST_F(EntryGridTest, ACancelledFilterOrOneDifferingOnlyInLetterCaseChangesNothing) {
    Mostra();
    TF_Lista& f = *form;
    // The state is set by hand to values that differ from the answer below. Storing any part of
    // that answer would therefore show.
    f.ULTIMO_CRITERIO_Filtro = "\"APROVADO\" = 'S'";
    f.ULTIMO_ORDER_BY_Filtro = "\"DATA\"";
    const std::string sql = f.Query->SQL().Text();
    // Reopening would put the cursor back on the first row, so a position further down reveals it.
    f.Query->Next();
    const int recNo = f.Query->RecNo();
    // The answer is the current statement in capitals with a different criterion. As the text
    // counts as unchanged, the new criterion must be ignored as well.
    f.respostas.push_back([](db::TQuery& query) {
        TRespostaFiltro resposta;
        resposta.SQL = AnsiUpperCase(query.SQL().Text());
        resposta.MemoWhere = "\"APROVADO\" = 'N'";
        return resposta;
    });
    // The first pass uses up the only scripted answer, so the second finds the queue empty and is
    // cancelled.
    for (int i = 0; i < 2; ++i) { // letter case, then cancel
        f.B_Filtro->Click();
        EXPECT_EQ(f.Query->SQL().Text(), sql);
        EXPECT_EQ(f.Query->RecNo(), recNo) << "the query is not reopened";
        EXPECT_EQ(f.ULTIMO_CRITERIO_Filtro, "\"APROVADO\" = 'S'");
        EXPECT_EQ(f.ULTIMO_ORDER_BY_Filtro, "\"DATA\"");
    }
    ASSERT_EQ(f.pedidos.size(), 2u);
    // The dialog is given the initial SQL and the stored criterion and order, and it is visible
    // when opened from the button.
    EXPECT_EQ(f.pedidos[0].SQL_MAINTABLE, f.SQL_INICIAL_Filtro);
    EXPECT_EQ(f.pedidos[0].MemoWhere, "\"APROVADO\" = 'S'");
    EXPECT_EQ(f.pedidos[0].ListFieldOrderSelect, "\"DATA\"");
    EXPECT_FALSE(f.pedidos[0].Oculto);
}

TEST_F(EntryGridTest, AFilterRebindsTheParametersAndASortAfterItKeepsTheWhere) {
    Mostra();
    TF_Lista& f = *form;
    // Sorting first leaves a wrapped statement, which the following filter must not take as its
    // base.
    f.OnCliqueTitulo(&f.Coluna("QUANTIDADE"));
    f.respostas.push_back([](db::TQuery& query) {
        TRespostaFiltro resposta =
            Filtro("\"APROVADO\" = 'S'", "\"NUMERO_SOLICITACAO desc\"")(query);
        // The answer moves from company 1 to company 2, so the rows show whether the returned
        // value was bound or the old one kept.
        resposta.ParametersValues = {{Variant(2), "EMPRESA", db::ftFloat}};
        return resposta;
    });
    f.B_Filtro->Click();
    ASSERT_EQ(f.pedidos.size(), 1u);
    EXPECT_EQ(f.pedidos[0].ListFieldOrderSelect, "\"QUANTIDADE\"")
        << "the dialog starts with the order of the title sort";
    // The request carries the unwrapped base text although the list was sorted, so wrappers do not
    // pile up.
    EXPECT_EQ(f.pedidos[0].SQL_MAINTABLE, kBaseSql + std::string("\n"));
    EXPECT_EQ(f.ULTIMO_CRITERIO_Filtro, "\"APROVADO\" = 'S'");
    EXPECT_EQ(f.ULTIMO_ORDER_BY_Filtro, "\"NUMERO_SOLICITACAO desc\"");
    EXPECT_EQ(f.Query->ParamByName("EMPRESA").DataType(), db::ftFloat);
    EXPECT_TRUE(f.Query->ReadOnlyStatement()) << "the statement carries the user's criterion";
    ASSERT_TRUE(f.Query->Active());
    const auto empresas = f.Valores("CODIGO_EMPRESA");
    // The loop below would check nothing on an empty list.
    ASSERT_FALSE(empresas.empty());
    for (const std::string& empresa : empresas)
        EXPECT_EQ(empresa, "2");
    for (const std::string& aprovado : f.Valores("APROVADO"))
        EXPECT_EQ(aprovado, "S");

    // The same column was sorted ascending before the filter, yet this click gives ASC again: the
    // filter replaced that statement, so there is no direction left to toggle.
    f.OnCliqueTitulo(&f.Coluna("QUANTIDADE"));
    const std::string sql = f.Query->SQL().Text();
    EXPECT_NE(sql.find("where (\"APROVADO\" = 'S')"), std::string::npos);
    EXPECT_EQ(sql.find("NUMERO_SOLICITACAO\" desc"), std::string::npos) << "the order is replaced";
    EXPECT_NE(sql.find("ORDER BY \"QUANTIDADE\" ASC"), std::string::npos);
    for (const std::string& aprovado : f.Valores("APROVADO"))
        EXPECT_EQ(aprovado, "S");
}

TEST_F(EntryGridTest, AFilterThatCannotOpenLeavesTheListAsItWas) {
    Mostra();
    TF_Lista& f = *form;
    const std::string sql = f.Query->SQL().Text();
    // The criterion names a column that does not exist, so the failure comes when the filtered
    // statement is opened, after the dialog has been accepted.
    f.respostas.push_back(Filtro("\"NAO_EXISTE\" = 1"));
    EXPECT_THROW(f.B_FiltroClick(f.B_Filtro), EDatabaseError);
    // The SQL, the open state, the stored criterion and the parameter must all be the former ones;
    // keeping only some of them would leave the list and its filter state out of step.
    EXPECT_EQ(f.Query->SQL().Text(), sql);
    EXPECT_TRUE(f.Query->Active());
    EXPECT_EQ(f.ULTIMO_CRITERIO_Filtro, "");
    EXPECT_EQ(f.Query->ParamByName("EMPRESA").AsFloat(), 1);
    EXPECT_EQ(Scripted().CursorHistory().back(), crDefault);
}

TEST_F(EntryGridTest, AplicaFiltroRunsTheDialogHiddenWithTheExtraCondition) {
    Mostra();
    TF_Lista& f = *form;
    // The queue is empty here, so this call is cancelled. It still leaves a request at index 0,
    // and the next one is therefore read at index 1.
    f.AplicaFiltro("");
    EXPECT_EQ(f.ULTIMA_CONDICAO_EXTRA, "") << "a cancelled dialog stores nothing";
    f.respostas.push_back([](db::TQuery& query) {
        TRespostaFiltro resposta = Filtro("\"NUMERO_SOLICITACAO\" = 2305")(query);
        // The condition that gets stored is the one in the answer, so the script has to hand it
        // back.
        resposta.CONDICAO_EXTRA = "\"NUMERO_SOLICITACAO\" = 2305";
        return resposta;
    });
    f.AplicaFiltro("\"NUMERO_SOLICITACAO\" = 2305");
    ASSERT_EQ(f.pedidos.size(), 2u);
    EXPECT_TRUE(f.pedidos[1].Oculto);
    EXPECT_EQ(f.pedidos[1].CONDICAO_EXTRA, "\"NUMERO_SOLICITACAO\" = 2305");
    EXPECT_EQ(f.ULTIMA_CONDICAO_EXTRA, "\"NUMERO_SOLICITACAO\" = 2305");
    EXPECT_EQ(f.Valores("NUMERO_SOLICITACAO"), std::vector<std::string>{"2305"});
    EXPECT_EQ(f.GetSQLPrincipal(), f.SQL_INICIAL_Filtro);
    EXPECT_EQ(f.GetCriterioFiltro(), "\"NUMERO_SOLICITACAO\" = 2305");
}

// --- Row refresh ------------------------------------------------------------------------------

TEST_F(EntryGridTest, RowRefreshTakesTheDatabaseValuesAndWritesNothing) {
    Mostra();
    TF_Lista& f = *form;
    ASSERT_TRUE(f.Query->Locate("NUMERO_SOLICITACAO", 2305));
    // The row is changed behind the query's back, so the list still shows the old values. Direct
    // statements name the table with a double underscore where the query's SQL has a dot.
    database->Exec("UPDATE korvu_mat__solicitacao_compra SET QUANTIDADE = 777, APROVADO = 'N' "
                   "WHERE NUMERO_SOLICITACAO = 2305");
    const std::string modify = f.Update->ModifySQL().Text();
    // Tracing starts after the opening and the update, so only statements of the refresh are
    // collected.
    db::ScopedMemoryTrace trace;
    f.AtualizaValueFields("NUMERO_SOLICITACAO");
    EXPECT_EQ(f.Query->FieldByName("QUANTIDADE").AsFloat(), 777);
    // APROVADO is not part of the update statement, so the refresh is not limited to the columns
    // that can be written.
    EXPECT_EQ(f.Query->FieldByName("APROVADO").AsString(), "N");
    EXPECT_EQ(f.Query->State(), db::dsBrowse);
    // The fetched values must not count as edits, or the next ApplyUpdates would write them back.
    EXPECT_FALSE(f.Query->UpdatesPending());
    EXPECT_EQ(f.Update->ModifySQL().Text(), modify);
    std::vector<std::string> statements;
    for (const db::TraceEntry& entry : db::MemoryTrace())
        if (entry.kind == db::TraceKind::Statement)
            statements.push_back(entry.statement);
    // Exactly one statement is expected: the initial SQL as a derived table, narrowed to the row
    // by the key. No update may appear beside it.
    EXPECT_EQ(statements, std::vector<std::string>{"SELECT * FROM ( " + f.SQL_INICIAL_Filtro +
                                                   " )\n WHERE NUMERO_SOLICITACAO = :pChaveUnica"});

    // A row that is gone leaves the list's row as it is.
    database->Exec("DELETE FROM korvu_mat__solicitacao_compra WHERE NUMERO_SOLICITACAO = 2305");
    f.AtualizaValueFields("NUMERO_SOLICITACAO");
    EXPECT_EQ(f.Query->FieldByName("QUANTIDADE").AsFloat(), 777);
    EXPECT_FALSE(f.Query->UpdatesPending());
}

// The refresh of one row neither writes nor drops what other rows hold in the cache.
TEST_F(EntryGridTest, RowRefreshLeavesThePendingChangesOfOtherRowsUnwritten) {
    Mostra();
    TF_Lista& f = *form;
    // Reads the stored value straight from the table, past the query's cache, so it tells whether
    // an edit has really been written.
    const auto gravada = [this](int numero) {
        return std::stod(database->Scalar("SELECT QUANTIDADE FROM korvu_mat__solicitacao_compra "
                                          "WHERE NUMERO_SOLICITACAO = " +
                                          std::to_string(numero)));
    };
    const double antes = gravada(2301);
    ASSERT_TRUE(f.Query->Locate("NUMERO_SOLICITACAO", 2301));
    f.Query->Edit();
    f.Query->FieldByName("QUANTIDADE").SetAsFloat(55);
    // Posting moves 55 into the cache only; the table keeps its value until ApplyUpdates.
    f.Query->Post();

    ASSERT_TRUE(f.Query->Locate("NUMERO_SOLICITACAO", 2305));
    f.Query->Edit();
    f.Query->FieldByName("QUANTIDADE").SetAsFloat(66); // dropped: the database's value wins
    // The row is still being edited, without a Post, when the refresh starts. The refresh ends
    // that edit and leaves the query browsing.
    f.AtualizaValueFields("NUMERO_SOLICITACAO");

    EXPECT_EQ(gravada(2301), antes);
    EXPECT_EQ(f.Query->FieldByName("QUANTIDADE").AsFloat(), gravada(2305));
    EXPECT_EQ(f.Query->State(), db::dsBrowse);
    // The pending change is the 55 of the other row, since the refreshed row holds what the table
    // holds.
    EXPECT_TRUE(f.Query->UpdatesPending());
    ASSERT_TRUE(f.Query->Locate("NUMERO_SOLICITACAO", 2301));
    EXPECT_EQ(f.Query->FieldByName("QUANTIDADE").AsFloat(), 55);
    EXPECT_EQ(f.Query->UpdateStatus(), db::usModified);

    // Saving later writes the pending change.
    f.Query->ApplyUpdates();
    f.Query->CommitUpdates();
    EXPECT_EQ(gravada(2301), 55);
}

} // namespace
} // namespace korvu
