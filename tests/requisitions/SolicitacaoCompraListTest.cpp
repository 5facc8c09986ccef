// The requisition list on the demo database, seen by MSILVA (companies 1, 2 and 3) with
// company 1 current: layout in both write-off settings, status classes, companies, colours,
// defaults of a new row, the filter's company, picking, deleting with attachments, the
// statements of the update object and the blocked-material test.

#include "requisitions/U_Solicitacao_Compra2_Novo.h"

#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/dataset/TUpdateSQL.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/FilterAnswer.h"

#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <QAccessible>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace korvu {
namespace {

using namespace ui;
using korvu::testing::TestDatabase;
using korvu::testing::TestDatabaseOptions;
using ui::testing::FocusedControl;
using ui::testing::SendKey;
using ui::testing::ShowAndActivate;

using Numeros = std::set<int>;

/// The list with the filter dialog answering from a script.
class TF_ListaTeste : public TF_Solicitacao_Compra2_Novo {
public:
    explicit TF_ListaTeste(TComponent* Owner) : TF_Solicitacao_Compra2_Novo(Owner) {}

    /// The criterion the next filter puts on the base SQL; none: the dialog is cancelled.
    std::optional<std::string> criterio;

private:
    using FiltroSeam = decltype(FrameworkSeams().FiltroGlobal);
    // The override captures this, so the filter reads the criterion at the moment it is asked, and
    // a test may change it between two filters. Being declared after criterio, the override is
    // destroyed first and never answers from a dead member.
    FiltroSeam::Override filtro_{
        FrameworkSeams().FiltroGlobal, [this](db::TQuery& query, const TPedidoFiltro& pedido) {
            // No value and an empty string differ: no value cancels the dialog, while "" still
            // answers the filter, with no criterion in it.
            if (!criterio)
                return korvu::testing::CancelledFilterAnswer(query, pedido);
            // The criterion is SQL text put on the base statement that came with the request, e.g.
            // "CODIGO_EMPRESA" = 2 with the column name in double quotes.
            return korvu::testing::FilterAnswer(pedido.SQL_MAINTABLE, query, *criterio);
        }};
};

// Fixture that runs its tests once per database engine. A test works in the order Abre, Configura
// if needed, Mostra, then keys and clicks. SetUp already calls Abre with the demo as MSILVA, so a
// test calls it again just for another user or session company, or for a clean database per case.
class ListaTest : public ui::testing::UiTest,
                  public ::testing::WithParamInterface<korvu::testing::Engine> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The engine check stands before Abre because Abre creates a database on that engine.
        KORVU_SKIP_WITHOUT_ENGINE(GetParam());
        Abre(TestDatabaseOptions::Demo(GetParam()));
    }
    void TearDown() override {
        // The list goes before the database its queries work on, and both go before the base class
        // tears down what the controls live in.
        form.reset();
        database.reset();
        UiTest::TearDown();
    }
    /// A fresh demo database with `empresa` as the session's company; the list not yet made.
    void Abre(const TestDatabaseOptions& options, int empresa = 1) {
        // Both are reset by hand, the list first. Without the second reset the assignment below
        // would build the new database while the old one was still alive.
        form.reset();
        database.reset();
        database = std::make_unique<TestDatabase>(options);
        db::TQuery set;
        set.SetDatabaseName("Data_Base");
        // The session company is set before a list exists, because the list starts on it and a new
        // row falls back on it when no company is chosen.
        set.SQL().Add("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:EMPRESA); END;");
        set.ParamByName("EMPRESA").SetAsInteger(empresa);
        set.ExecSQL();
    }
    // Call it between Abre and Mostra: the layout and the statement follow these settings, and the
    // tests make the list after setting them. The update has no WHERE, so it does not depend on
    // how many rows the table has.
    void Configura(int baixa, int planoUnificado) {
        database->Run("UPDATE korvu.config_korvu SET UTILIZA_BAIXA_SOLICIT_COMPRA = " +
                      std::to_string(baixa) +
                      ", PLANO_CONTAS_UNIFICADO = " + std::to_string(planoUnificado));
    }
    /// Makes the list and shows it, as the host does.
    TF_ListaTeste& Mostra() {
        // Replaces a list made earlier. The reference returned is good until the next Mostra, Abre
        // or TearDown.
        form = MakeComponent<TF_ListaTeste>();
        ShowAndActivate(*form);
        return *form;
    }
    // Needs Mostra first, as form is null until then.
    db::TQuery& Q() { return *form->Q_Solicitacao_Compra; }
    /// The numbers of the requisitions listed; the current row stays where it was.
    static Numeros Listadas(db::TQuery& q) {
        // Takes the query as an argument so that a list other than the fixture's can be read too.
        // The result is a set: comparisons with it ignore the order of the rows, and a number
        // listed twice counts once.
        Numeros numeros;
        if (q.IsEmpty())
            return numeros;
        // The walk ends past the last row, so the position is saved first. An empty list has
        // returned above, as it has no row to come back to.
        const db::TBookmark atual = q.GetBookmark();
        for (q.First(); !q.Eof(); q.Next())
            numeros.insert(static_cast<int>(q.FieldByName("NUMERO_SOLICITACAO").AsInteger()));
        q.GotoBookmark(atual);
        return numeros;
    }
    Numeros Listadas() { return Listadas(Q()); }
    /// Ticks exactly the boxes given (1 to 6), chooses the company and runs the query (F9).
    void Executa(std::initializer_list<int> caixas, int empresa) {
        TCheckBox* boxes[] = {form->CheckBox1, form->CheckBox2, form->CheckBox3,
                              form->CheckBox4, form->CheckBox5, form->CheckBox6};
        // Boxes are numbered from 1 and the array from 0: {2, 6} ticks boxes[1] and boxes[5] and
        // unticks the other four, whatever they were before.
        for (int i = 0; i < 6; ++i)
            boxes[i]->SetChecked(std::find(caixas.begin(), caixas.end(), i + 1) != caixas.end());
        form->DBLookupComboBox1->SetKeyValue(empresa);
        form->DBGrid1->SetFocus();
        SendKey(VK_F9);
    }
    // Makes the requisition current, or fails if it is not listed. A failing ASSERT leaves this
    // helper and not the test that called it, which goes on and reports its own failures as well.
    void Localiza(int numero) { ASSERT_TRUE(Q().Locate("NUMERO_SOLICITACAO", numero)) << numero; }
    /// Chooses the company (0: "<Todos>") as a user does with the mouse: a click opens the
    /// selector's list, a click on the company chooses it.
    void EscolheComMouse(int empresa) {
        const TStrings& itens = form->DBLookupComboBox1->Items();
        // Builds the start of the entry as the selector shows it: 2 gives "( 02)", 12 would give
        // "( 12)". The company's name follows in the entry, hence the comparison of the beginning
        // alone.
        const std::string texto = empresa == 0 ? "<Todos>"
                                               : "( " + std::string(empresa < 10 ? "0" : "") +
                                                     std::to_string(empresa) + ")";
        int posicao = -1;
        for (int i = 0; i < itens.Count(); ++i)
            if (itens[i].rfind(texto, 0) == 0)
                posicao = i;
        // Still -1 when no entry begins with the text, for instance a company the user may not
        // see.
        ASSERT_GE(posicao, 0) << texto;
        ui::testing::Click(*form->DBLookupComboBox1);
        // Checked before the second click, which needs the open list to land on an entry.
        ASSERT_TRUE(form->DBLookupComboBox1->DroppedDown());
        ui::testing::ClickDropDownItem(posicao);
    }

    // Declared before form, so that even without TearDown the list would be destroyed before its
    // database.
    std::unique_ptr<TestDatabase> database;
    ComponentPtr<TF_ListaTeste> form;
};

TEST_P(ListaTest, OpensWithTheCurrentCompanyThreeClassesAndTheWriteOffControls) {
    TF_ListaTeste& f = Mostra();
    EXPECT_EQ(f.Caption(), "Solicitação de Compra");
    EXPECT_EQ(f.ClientWidth(), 849);
    EXPECT_EQ(f.DBLookupComboBox1->KeyValue(), Variant(1));
    EXPECT_EQ(f.DBLookupComboBox1->Text(), "( 01) Metalúrgica Vale do Aço Ltda");
    EXPECT_EQ(f.DBLookupComboBox1->RowCount(), 4) << "companies 1 to 3 and <Todos>";
    EXPECT_TRUE(f.CheckBox1->Checked());
    EXPECT_TRUE(f.CheckBox2->Checked());
    EXPECT_FALSE(f.CheckBox3->Checked());
    EXPECT_TRUE(f.CheckBox4->Checked());
    EXPECT_FALSE(f.CheckBox5->Checked());
    EXPECT_FALSE(f.CheckBox6->Checked());
    EXPECT_EQ(f.Combo_Tipo->Text(), "Baixar");
    EXPECT_EQ(FocusedControl(), f.DBGrid1);
    // The demo works in write-off mode with the unified chart of accounts.
    EXPECT_EQ(f.Panel1->Height(), 100);
    for (TControl* control : std::initializer_list<TControl*>{
             f.b_baixar, f.b_LimparSolicitacoes, f.Label3, f.Combo_Tipo, f.Label4,
             f.Edit_Solicitacao, f.CheckBox6, f.ToolButton3})
        EXPECT_TRUE(control->Visible()) << control->Name();
    EXPECT_TRUE(f.B_Print->Enabled());
    // This column's title depends on the configuration: the same column 11 reads "Empenho" when
    // both settings are off.
    EXPECT_EQ(f.DBGrid1->Columns()[11].TitleCaption(), "Conta Contábil");
    // These are company 1's rows of the three ticked classes: five waiting, eight approved and
    // three in purchase, 16 in all. Rows of the same classes in other companies, such as 2331,
    // 2330 and 2332, must be absent.
    EXPECT_EQ(Listadas(), (Numeros{2301, 2302, 2303, 2322, 2304, 2305, 2306, 2307, 2308, 2323, 2324,
                                   2362, 2309, 2312, 2313, 2314}));
    EXPECT_EQ(f.DBGrid1->Columns().Count(), 16);
    EXPECT_EQ(f.DBGrid1->Columns()[7].Width(), 280);
}

TEST_P(ListaTest, WithoutTheWriteOffModeItsControlsAreHiddenAndTheAccountIsEmpenho) {
    // Both settings off, before the list is made; the hidden controls and the other column title
    // below are the result.
    Configura(0, 0);
    TF_ListaTeste& f = Mostra();
    EXPECT_EQ(f.Panel1->Height(), 60);
    for (TControl* control : std::initializer_list<TControl*>{
             f.b_baixar, f.b_LimparSolicitacoes, f.Label3, f.Combo_Tipo, f.Label4,
             f.Edit_Solicitacao, f.CheckBox6, f.ToolButton3})
        EXPECT_FALSE(control->Visible()) << control->Name();
    EXPECT_TRUE(f.b_legenda->Visible());
    EXPECT_EQ(f.DBGrid1->Columns()[11].TitleCaption(), "Empenho");
    // In standard mode the statement has no such parameter at all. FindParam reports that with a
    // null pointer, so the absence can be tested directly.
    EXPECT_EQ(Q().Params().FindParam("BAIXADA"), nullptr);
}

// Each class alone, in both modes, over every company the user may see.
TEST_P(ListaTest, StatusClassesInBothModes) {
    // The five sets hold what both modes have in common; the cases below add the numbers that
    // change class with the mode.
    const Numeros aguardando{2301, 2302, 2303, 2322, 2331, 2341};
    const Numeros aprovadas{2305, 2306, 2307, 2308, 2323, 2324, 2330, 2340, 2345, 2362};
    const Numeros naoAprovadas{2310, 2311, 2333};
    const Numeros emCompra{2312, 2313, 2314, 2332};
    const Numeros compradas{2315, 2316, 2317, 2318, 2342, 2343, 2360, 2361};
    // Takes its arguments by value, so the merged set is a copy and the constants stay as they are
    // for the next case.
    const auto mais = [](Numeros numeros, Numeros outros) {
        numeros.insert(outros.begin(), outros.end());
        return numeros;
    };
    // Box 6 has no standard-mode case because it is hidden there. Its four numbers show the
    // difference: 2321 moves under box 1, 2319 and 2344 move under box 2, and 2320 appears under
    // no box. In the other direction, 2304 and 2309 are listed in write-off mode and missing in
    // standard mode.
    const struct {
        int baixa;
        int caixa;
        Numeros esperadas;
    } cases[] = {
        // Write-off mode: written-off requisitions only under "Baixadas"; the approval date
        // does not matter for "Aguardando Aprovação" and "Aprovadas".
        {1, 1, mais(aguardando, {2304})},
        {1, 2, mais(aprovadas, {2309})},
        {1, 3, naoAprovadas},
        {1, 4, emCompra},
        {1, 5, compradas},
        {1, 6, {2319, 2320, 2321, 2344}},
        // Standard mode: written-off requisitions under their class, but for the refused one.
        {0, 1, mais(aguardando, {2321})},
        {0, 2, mais(aprovadas, {2319, 2344})},
        {0, 3, naoAprovadas},
        {0, 4, emCompra},
        {0, 5, compradas},
    };
    for (const auto& c : cases) {
        // A new database per case, so that the configuration is in place before its list is made
        // and nothing is left from the case before.
        Abre(TestDatabaseOptions::Demo(GetParam()));
        Configura(c.baixa, 1);
        Mostra();
        // One box and every company, so a number in the result can come from that class alone.
        Executa({c.caixa}, 0);
        EXPECT_EQ(Listadas(), c.esperadas) << "mode " << c.baixa << ", box " << c.caixa;
    }
}

TEST_P(ListaTest, UntickingEveryBoxGivesAnEmptyList) {
    Mostra();
    // Every company is asked for, so it is the missing classes and not the company that leave the
    // list empty.
    Executa({}, 0);
    EXPECT_TRUE(Q().IsEmpty());
}

// Choosing a company in the selector's list runs the list for the company just chosen, by
// mouse and by keyboard, with the status classes of the last run (a box ticked since waits).
TEST_P(ListaTest, ChoosingACompanyRunsTheListForTheCompanyJustChosen) {
    TF_ListaTeste& f = Mostra();
    // The refused class is not ticked when the list opens, so finding it kept later proves that
    // the last run's classes are used and not the defaults.
    Executa({3}, 0);
    ASSERT_EQ(Listadas(), (Numeros{2310, 2311, 2333})) << "<Todos>";
    f.CheckBox1->SetChecked(true); // not run yet

    EscolheComMouse(2);
    EXPECT_EQ(Q().ParamByName("CODIGO_EMPRESA").AsInteger(), 2);
    EXPECT_EQ(Listadas(), Numeros{2333});
    // "N" although CheckBox1 is ticked by now: the class parameters are still those of the run
    // with box 3.
    EXPECT_EQ(Q().ParamByName("AGUARDANDO").AsString(), "N");

    // From "( 02)": down to "( 03)", then to "<Todos>", then back up to "( 01)".
    const struct {
        int setas;
        TKey seta;
        int empresa;
        Numeros esperadas;
    } passos[] = {
        {1, VK_DOWN, 3, {}}, {1, VK_DOWN, 0, {2310, 2311, 2333}}, {3, VK_UP, 1, {2310, 2311}}};
    for (const auto& passo : passos) {
        f.DBLookupComboBox1->SetFocus();
        SendKey(VK_DOWN, {ssAlt}); // drops the list down
        ASSERT_TRUE(f.DBLookupComboBox1->DroppedDown());
        // The arrows move inside the open list; the company is taken with Return, after which the
        // list must have run without F9.
        for (int i = 0; i < passo.setas; ++i)
            SendKey(passo.seta);
        SendKey(VK_RETURN);
        EXPECT_EQ(Q().ParamByName("CODIGO_EMPRESA").AsInteger(), passo.empresa);
        EXPECT_EQ(Listadas(), passo.esperadas) << "company " << passo.empresa;
    }

    EscolheComMouse(0);
    EXPECT_EQ(Q().ParamByName("CODIGO_EMPRESA").AsInteger(), 0);
    EXPECT_EQ(Listadas(), (Numeros{2310, 2311, 2333}));
}

TEST_P(ListaTest, RowColoursFollowTheStatusInOrder) {
    // In write-off mode grey comes before the colour of the class: 2319 is grey there and green in
    // standard mode, 2321 grey and then purple. 2320 has no standard-mode case, as no box lists it
    // in that mode.
    const struct {
        int baixa;
        int numero;
        TColor cor;
    } cases[] = {{1, 2301, clPurple}, {1, 2304, clGreen}, {1, 2305, clGreen}, {1, 2310, clRed},
                 {1, 2312, clBlue},   {1, 2315, clBlack}, {1, 2319, clGray},  {1, 2320, clGray},
                 {1, 2321, clGray},   {0, 2319, clGreen}, {0, 2321, clPurple}};
    for (const auto& c : cases) {
        Abre(TestDatabaseOptions::Demo(GetParam()));
        Configura(c.baixa, 1);
        Mostra();
        // Every box and every company, so that the requisition of any case can be found.
        Executa({1, 2, 3, 4, 5, 6}, 0);
        Localiza(c.numero);
        // CorDaLinha judges the current row, which is why Localiza comes first. Its argument tells
        // whether the row is drawn as selected, and then white replaces the status colour.
        EXPECT_EQ(form->CorDaLinha(false), c.cor) << c.numero << " mode " << c.baixa;
        EXPECT_EQ(form->CorDaLinha(true), clWhite) << "a selected row of the focused grid";
    }
}

TEST_P(ListaTest, ANewRowTakesTheRequesterAndTheChosenOrCurrentCompany) {
    // Columns: user, company chosen in the selector, company expected, employee and cost object
    // expected. With 0 chosen the session's company is taken, 2 for MSILVA; with 3 chosen the
    // choice wins over it. CONSULTOR gets employee 0 and no cost object, which is kept apart from
    // 0 by a null.
    const struct {
        const char* user;
        int escolhida;
        int empresa;
        Variant funcionario;
        Variant objeto;
    } cases[] = {{"MSILVA", 0, 2, 101, 1001},
                 {"MSILVA", 3, 3, 101, 1001},
                 {"CONSULTOR", 0, 1, 0, Variant::Null()}};
    for (const auto& c : cases) {
        TestDatabaseOptions options = TestDatabaseOptions::Demo(GetParam());
        options.userName = c.user;
        // The comparison goes through std::string because c.user is a plain pointer: == on two
        // pointers would compare addresses and not the names.
        Abre(options, c.user == std::string("CONSULTOR") ? 1 : 2);
        Mostra();
        EscolheComMouse(c.escolhida);
        Q().Insert();
        EXPECT_EQ(Q().FieldByName("CODIGO_EMPRESA").AsInteger(), c.empresa) << c.user;
        // Compared as numbers, so the type in which the field holds its value does not matter.
        EXPECT_EQ(Q().FieldByName("CODIGO_FUNCIONARIO").Value().AsFloat(), c.funcionario.AsFloat())
            << c.user;
        // Null or not is compared first; the value is read only in the cases where one is
        // expected.
        EXPECT_EQ(Q().FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO").IsNull(), c.objeto.IsNull());
        if (!c.objeto.IsNull()) {
            EXPECT_EQ(Q().FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO").AsInteger(), 1001);
        }
        EXPECT_EQ(Q().FieldByName("PRIORIDADE").AsInteger(), 0);
        // Drops the unsaved row, so the case leaves nothing behind in the list.
        Q().Cancel();
    }
}

// After a filter the company selector names the company of the rows listed, "<Todos>" when
// they are of several companies or none.
TEST_P(ListaTest, AfterAFilterTheCompanySelectorFollowsTheCurrentRow) {
    TF_ListaTeste& f = Mostra();
    f.criterio = "\"CODIGO_EMPRESA\" = 2";
    Executa({1, 2, 3, 4, 5}, 0);
    f.B_Filtro->Click();
    EXPECT_EQ(f.DBLookupComboBox1->KeyValue(), Variant(2));
    // A condition that is never true: the filter is accepted and gives no row, so there is no
    // company to name.
    f.criterio = "1 = 0";
    f.B_Filtro->Click();
    EXPECT_TRUE(Q().IsEmpty());
    EXPECT_EQ(f.DBLookupComboBox1->KeyValue(), Variant(0));
    EXPECT_EQ(f.DBLookupComboBox1->Text(), "<Todos>");
    // Cleared, the filter lists the rows of every company again: the selector names none.
    f.criterio = "";
    f.B_Filtro->Click();
    ASSERT_FALSE(Q().IsEmpty());
    std::set<int> empresas;
    for (Q().First(); !Q().Eof(); Q().Next())
        empresas.insert(static_cast<int>(Q().FieldByName("CODIGO_EMPRESA").AsInteger()));
    EXPECT_GT(empresas.size(), 1u);
    EXPECT_EQ(f.DBLookupComboBox1->Text(), "<Todos>");
    // A run on one company, filtered, shows that company.
    Executa({1, 2, 3, 4, 5}, 1);
    // The criterion does not mention the company, so the 1 shown afterwards comes from the rows of
    // the run above.
    f.criterio = "\"QUANTIDADE\" > 1";
    f.B_Filtro->Click();
    ASSERT_FALSE(Q().IsEmpty());
    EXPECT_EQ(f.DBLookupComboBox1->KeyValue(), Variant(1));
}

TEST_P(ListaTest, TitleClickSortsAndARunKeepsTheSort) {
    TF_ListaTeste& f = Mostra();
    // The handler is called directly with the column. Column 7 is the one titled for the material.
    f.DBGrid1->OnTitleClick(f.DBGrid1->Columns()[7]);
    // The sort is the last line of the statement, and the list keeps the same text in
    // ULTIMO_ORDER_BY_Filtro. The run below must come out sorted again although no title is
    // clicked.
    EXPECT_EQ(Q().SQL()[Q().SQL().Count() - 1], "ORDER BY \"MATERIAL\"");
    EXPECT_EQ(f.ULTIMO_ORDER_BY_Filtro, "\"MATERIAL\"");
    Executa({1, 2, 3, 4, 5, 6}, 0);
    // A vector, because here the order of the rows is what is tested.
    std::vector<std::string> materiais;
    for (Q().First(); !Q().Eof(); Q().Next())
        materiais.push_back(Q().FieldByName("MATERIAL").AsString());
    EXPECT_EQ(std::to_string(materiais.size()),
              database->Value("SELECT count(*) FROM korvu_mat.solicitacao_compra "
                              "WHERE CODIGO_EMPRESA <> 4"))
        << "every requisition of the user's companies";
    // In the order a Brazilian reader expects: an accented letter with its base letter, small
    // and capital letters together.
    const auto letras = [](const std::string& texto) {
        // NormalizationForm_D splits an accented letter into base letter and mark; the next line
        // removes the marks and case folding does the rest. "Óleo" becomes "oleo".
        QString base = QString::fromStdString(texto).normalized(QString::NormalizationForm_D);
        base.remove(QRegularExpression("\\p{Mn}"));
        return base.toCaseFolded();
    };
    // Neighbours that are equal once folded may stand in either order, as is_sorted fails only
    // where a later element is less than the one before it.
    EXPECT_TRUE(std::is_sorted(
        materiais.begin(), materiais.end(),
        [&](const std::string& a, const std::string& b) { return letras(a) < letras(b); }));
    const auto primeiro = [&](const std::string& inicio) {
        // Gives the position of the first material with this beginning, or the length of the list
        // when there is none.
        return std::find_if(materiais.begin(), materiais.end(),
                            [&](const std::string& m) { return m.rfind(inicio, 0) == 0; }) -
               materiais.begin();
    };
    // A sort by bytes would fail here: in UTF-8 "Ó" begins with byte C3, which comes after "P"
    // (50) and "T" (54).
    EXPECT_LT(primeiro("Óleo"), primeiro("Parafuso"));
    EXPECT_LT(primeiro("Óleo"), primeiro("Tinta"));
}

TEST_P(ListaTest, WriteOffButtonCaptionFollowsTheRow) {
    TF_ListaTeste& f = Mostra();
    // Approved and written-off rows together, so the current row can pass from one state to the
    // other without a new run; the caption has to follow the move alone.
    Executa({2, 6}, 1);
    Localiza(2319);
    EXPECT_EQ(f.b_baixar->Caption(), "&Cancelar baixa");
    Localiza(2305);
    EXPECT_EQ(f.b_baixar->Caption(), "&Baixar");
}

TEST_P(ListaTest, CtrlAPicksTheCurrentRequisitionAndHidesTheSelectedRowsOnly) {
    TF_ListaTeste& f = Mostra();
    const std::string anexos =
        "SELECT count(*) FROM korvu_mat.solicitacao_compra_anexos WHERE NUMERO_SOLICITACAO = 2301";
    // Kept for comparison, since hiding a row must not run the deletion of attachments that a real
    // delete brings with it.
    const std::string anexosAntes = database->Value(anexos);
    f.DBGrid1->SetFocus();
    Localiza(2301);
    // Marks the row as selected. That mark makes Ctrl+A take the row out of the list; the later
    // picks have none and leave the list alone.
    f.DBGrid1->SelectedRows().SetCurrentRowSelected(true);
    SendKey('A', {ssCtrl});
    EXPECT_EQ(f.Edit_Solicitacao->Text(), "2301");
    EXPECT_EQ(f.aux, "2301");
    EXPECT_FALSE(Q().Locate("NUMERO_SOLICITACAO", 2301)) << "taken out of the list";
    // The row is gone from the view, yet no deletion is waiting to be sent. The two counts that
    // follow confirm that the tables are untouched.
    EXPECT_FALSE(Q().UpdatesPending());
    EXPECT_EQ(database->Value(anexos), anexosAntes);
    EXPECT_EQ(database->Value("SELECT count(*) FROM korvu_mat.solicitacao_compra "
                              "WHERE NUMERO_SOLICITACAO = 2301"),
              "1");

    Localiza(2305);
    SendKey('A', {ssCtrl}); // nothing selected: picked, nothing hidden
    Localiza(2305);
    SendKey('A', {ssCtrl});
    // Picks are joined with commas in the order made, and a number picked twice stays twice.
    EXPECT_EQ(f.soma, "2301,2305,2305");
    EXPECT_EQ(f.Edit_Solicitacao->Text(), "2301,2305,2305");

    f.Edit_Solicitacao->SetText("9999"); // typed by hand: lost at the next pick
    // The box is rebuilt from soma and not from its own text: "2301,2305,2305" plus the current
    // row gives the four numbers, and 9999 is gone.
    SendKey('A', {ssCtrl});
    EXPECT_EQ(f.Edit_Solicitacao->Text(), "2301,2305,2305,2305");

    f.b_LimparSolicitacoes->Click();
    EXPECT_EQ(f.Edit_Solicitacao->Text(), "");
    // The button has to empty soma as well as the box; otherwise the next pick would bring back
    // the old numbers instead of "2305" alone.
    EXPECT_EQ(f.soma, "");
    SendKey('A', {ssCtrl});
    EXPECT_EQ(f.Edit_Solicitacao->Text(), "2305");
}

TEST_P(ListaTest, DeletingARequisitionDeletesItsAttachmentsInTheSameTransaction) {
    Mostra();
    const std::string anexos =
        "SELECT count(*) FROM korvu_mat.solicitacao_compra_anexos WHERE NUMERO_SOLICITACAO = 2301";
    // Without attachments to begin with, the zero expected after the delete would prove nothing.
    ASSERT_NE(database->Value(anexos), "0");
    const std::string before = database->Value(anexos);
    Localiza(2301);
    // The transaction must be open before Delete, which throws without one.
    database->Database().StartTransaction();
    Q().Delete();
    // Sends the deletion held in the list to the database; the counts below are read inside the
    // still open transaction.
    Q().ApplyUpdates();
    EXPECT_EQ(database->Value(anexos), "0");
    EXPECT_EQ(database->Value("SELECT count(*) FROM korvu_mat.solicitacao_compra "
                              "WHERE NUMERO_SOLICITACAO = 2301"),
              "0");
    // The attachments come back with the rollback, which shows that their deletion belonged to
    // this transaction. CancelUpdates then drops the deletion from the list's own pending changes.
    database->Database().Rollback();
    Q().CancelUpdates();
    EXPECT_EQ(database->Value(anexos), before);
}

// Outside a transaction a delete could lose the attachments of a requisition the database then
// refuses to delete: it is refused before anything is deleted.
TEST_P(ListaTest, ARequisitionIsNeverDeletedOutsideATransaction) {
    Mostra();
    const std::string anexos =
        "SELECT count(*) FROM korvu_mat.solicitacao_compra_anexos WHERE NUMERO_SOLICITACAO = 2301";
    const std::string before = database->Value(anexos);
    Localiza(2301);
    EXPECT_THROW(Q().Delete(), EInvalidOperation);
    EXPECT_EQ(database->Value(anexos), before);
    EXPECT_FALSE(Q().UpdatesPending());
    // The refused row is still there and still the current one.
    EXPECT_EQ(Q().FieldByName("NUMERO_SOLICITACAO").AsInteger(), 2301);
}

TEST_P(ListaTest, TheUpdateObjectStoresARowAndNeverChangesProcessOrApproval) {
    Mostra();
    Q().BeforePost = nullptr; // the statements alone, without the save rules
    // 2315 is a bought requisition, which the boxes ticked at opening do not list.
    Executa({1, 2, 3, 4, 5, 6}, 0);
    Localiza(2315); // bought: approved by LCOSTA, with a process
    // The four columns are joined into one string, so a single comparison later covers them all.
    const std::string antes = database->Value(
        "SELECT AUTORIZANTE || '|' || DATA_APROVACAO || '|' || ANO_PROCESSO || '|' || "
        "NUMERO_PROCESSO FROM korvu_mat.solicitacao_compra WHERE NUMERO_SOLICITACAO = 2315");
    Q().Edit();
    Q().FieldByName("QUANTIDADE").SetAsFloat(125);
    // The list has one field for the cost object and the table has two columns; the statement is
    // expected to write this value into both.
    Q().FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO").SetAsInteger(1003);
    // This value and the process number below are changed in the row on purpose: the update must
    // leave both columns as the table had them.
    Q().FieldByName("AUTORIZANTE").SetAsString("OUTRO");
    Q().FieldByName("NUMERO_PROCESSO").SetAsInteger(1);
    Q().Post();
    Q().ApplyUpdates();
    // ApplyUpdates sends the change and CommitUpdates then clears it from the list's pending
    // changes, so the next ApplyUpdates does not send it again.
    Q().CommitUpdates();
    EXPECT_EQ(database->Value("SELECT QUANTIDADE || '|' || CODIGO_OBJETO_CUSTO || '|' || "
                              "CODIGO_OBJETO_CUSTO_ORCAMENTO FROM korvu_mat.solicitacao_compra "
                              "WHERE NUMERO_SOLICITACAO = 2315"),
              "125|1003|1003");
    EXPECT_EQ(
        database->Value(
            "SELECT AUTORIZANTE || '|' || DATA_APROVACAO || '|' || ANO_PROCESSO || '|' || "
            "NUMERO_PROCESSO FROM korvu_mat.solicitacao_compra WHERE NUMERO_SOLICITACAO = 2315"),
        antes);

    // A new row: the cost object is stored in both columns.
    Localiza(2305);
    // The values of 2305 are read before Insert, which moves to an empty row. Copying every field
    // fills the new row with values the table has already accepted.
    std::vector<Variant> valores;
    for (int i = 0; i < Q().FieldCount(); ++i)
        valores.push_back(Q().Fields(i).Value());
    Q().Insert();
    for (int i = 0; i < Q().FieldCount(); ++i)
        Q().Fields(i).SetValue(valores[static_cast<std::size_t>(i)]);
    // Replaces the copied number, which would otherwise repeat the key of 2305.
    Q().FieldByName("NUMERO_SOLICITACAO").SetAsInteger(9901);
    Q().FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO").SetAsInteger(1003);
    Q().Post();
    Q().ApplyUpdates();
    Q().CommitUpdates();
    EXPECT_EQ(database->Value("SELECT CODIGO_OBJETO_CUSTO || '|' || CODIGO_OBJETO_CUSTO_ORCAMENTO "
                              "FROM korvu_mat.solicitacao_compra WHERE NUMERO_SOLICITACAO = 9901"),
              "1003|1003");

    // Deleting addresses the row by its key.
    database->Database().StartTransaction();
    // The current row is still the one just inserted, so this deletes 9901. The requisition it was
    // copied from must not be touched.
    Q().Delete();
    Q().ApplyUpdates();
    // The database commits first; after that the list forgets the pending deletion.
    database->Database().Commit();
    Q().CommitUpdates();
    EXPECT_EQ(database->Value("SELECT count(*) FROM korvu_mat.solicitacao_compra "
                              "WHERE NUMERO_SOLICITACAO = 9901"),
              "0");
}

TEST_P(ListaTest, MaterialBloqueadoLooksAtTheLatestEntryOnly) {
    TF_ListaTeste& f = Mostra();
    // 1030 and 1031 both have a block in their history; what differs is whether it is the latest
    // entry. A test for the mere existence of a block would wrongly report 1031.
    const struct {
        double material;
        bool bloqueado;
        const char* why;
    } cases[] = {{1001, false, "no blocking history"},
                 {1030, true, "latest entry a block"},
                 {1031, false, "an old block followed by a release"}};
    for (const auto& c : cases)
        EXPECT_EQ(f.Material_Bloqueado(c.material), c.bloqueado) << c.why;
}

// Every button whose screen is not part of the library yet says so, and the list stays as it
// was: its statement, parameters, company, rows and current row.
TEST_P(ListaTest, ButtonsOfScreensStillToComeSaySoAndChangeNothing) {
    const auto lista = MakeComponent<TF_Solicitacao_Compra2_Novo>(); // nothing fills the seams
    ShowAndActivate(*lista);
    db::TQuery& q = *lista->Q_Solicitacao_Compra;
    // A row other than the first of the set, so that a button which reopened the query and lost
    // the position would be noticed.
    ASSERT_TRUE(q.Locate("NUMERO_SOLICITACAO", 2305));
    const std::string sql = q.SQL().Text();
    const Numeros listadas = Listadas(q);
    const std::initializer_list<TControl*> buttons{lista->B_Filtro, lista->B_Print};
    // One answer per button is queued before the clicks, because a box has to be answered while
    // the click is still running.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        Scripted().ExpectBox(mrOk);
    for (TControl* button : buttons)
        ui::testing::Click(*button);
    // One box per button: none stayed silent and none asked twice.
    ASSERT_EQ(Scripted().Boxes().size(), buttons.size());
    for (const auto& box : Scripted().Boxes())
        EXPECT_NE(box.Text.find("não está disponível nesta versão"), std::string::npos) << box.Text;
    EXPECT_EQ(q.State(), db::dsBrowse);
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.SQL().Text(), sql);
    EXPECT_EQ(q.ParamByName("CODIGO_EMPRESA").AsInteger(), 1);
    EXPECT_EQ(lista->DBLookupComboBox1->KeyValue(), Variant(1));
    EXPECT_EQ(q.FieldByName("NUMERO_SOLICITACAO").AsInteger(), 2305);
    EXPECT_EQ(Listadas(q), listadas);
}

TEST_P(ListaTest, RestrictionsOfTheUserOnTheList) {
    TestDatabaseOptions options = TestDatabaseOptions::Demo(GetParam());
    // The user belongs to the options, so it is set before Abre makes the database.
    options.userName = "JOLIVEIRA";
    Abre(options);
    TF_ListaTeste& f = Mostra();
    EXPECT_EQ(f.B_Altera->Caption(), "&Visualiza");
    EXPECT_FALSE(f.B_Novo->Enabled());
    EXPECT_FALSE(f.Novo1->Enabled());
    EXPECT_FALSE(f.B_Exclui->Enabled());
    EXPECT_FALSE(f.Exclui1->Enabled());
}

// A screen reader reads a requisition from the list: the grid is a table whose column headers
// are the list's titles and whose cells say what the row shows; the current row is the one
// selected, and the keys move it.
TEST_P(ListaTest, AScreenReaderReadsARequisitionFromTheList) {
    TF_ListaTeste& f = Mostra();
    f.DBGrid1->SetFocus();
    Localiza(2301);
    // Qt owns the interface returned here and keeps it with the widget, so the test does not
    // delete it.
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(f.DBGrid1->Widget());
    ASSERT_NE(grid, nullptr);
    // Null for anything that does not present itself as a table.
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    // Columns are found by their title, so the test does not depend on their position in the grid.
    std::map<std::string, int> colunas;
    for (int c = 0; c < table->columnCount(); ++c)
        colunas[table->columnDescription(c).toStdString()] = c;
    // Every title used later is checked here, because the [] of the map would add a missing one
    // with the value 0 and the test would read the first column instead.
    for (const char* titulo : {"Nº Solicitação", "Data", "Material", "Quantidade"})
        ASSERT_TRUE(colunas.count(titulo)) << titulo;

    ASSERT_EQ(table->selectedRows().size(), 1);
    const int linha = table->selectedRows()[0];
    const auto celula = [&](const char* titulo) {
        // Reads the Name text, the one a screen reader speaks for the cell.
        return table->cellAt(linha, colunas[titulo])->text(QAccessible::Name).toStdString();
    };
    EXPECT_EQ(celula("Nº Solicitação"), "2301");
    // 1020 is the material of requisition 2301 in the demo; the cell must say its name.
    EXPECT_EQ(celula("Material"),
              database->Value("SELECT NOME FROM korvu_mat.material WHERE CODIGO_MATERIAL = 1020"));
    EXPECT_EQ(celula("Data"), database->Value("SELECT TO_CHAR(DATA, 'dd/mm/yyyy') FROM "
                                              "korvu_mat.solicitacao_compra WHERE "
                                              "NUMERO_SOLICITACAO = 2301"));
    EXPECT_EQ(celula("Quantidade"), "4");
    // The focus is reported on a child of the grid, the cell, so that a reader can announce it.
    EXPECT_TRUE(grid->focusChild()->state().focused);

    SendKey(VK_DOWN);
    ASSERT_EQ(table->selectedRows().size(), 1);
    EXPECT_EQ(table->selectedRows()[0], linha + 1);
    // The table's selected row and the query's current row must have moved together, so the cell
    // is compared with the query and not with a fixed number.
    EXPECT_EQ(
        table->cellAt(linha + 1, colunas["Nº Solicitação"])->text(QAccessible::Name).toStdString(),
        Q().FieldByName("NUMERO_SOLICITACAO").AsString());
}

TEST_P(ListaTest, EnterMovesToTheNextControlOnEveryControl) {
    TF_ListaTeste& f = Mostra();
    std::vector<TWinControl*> order;
    f.GetTabOrderList(order);
    std::vector<TWinControl*> stops;
    // The list of controls also holds some the user cannot reach. Those that are no tab stop, or
    // that cannot take the focus at the moment, are left out, as Enter has to pass over them.
    for (TWinControl* control : order)
        if (control->TabStop() && control->CanFocus())
            stops.push_back(control);
    // Guards against a list so short that the loop below would test next to nothing.
    ASSERT_GE(stops.size(), 5u);
    for (std::size_t i = 0; i < stops.size(); ++i) {
        stops[i]->SetFocus();
        SendKey(VK_RETURN);
        // The last control leads back to the first: with 5 stops, index 4 gives (4 + 1) % 5 = 0.
        EXPECT_EQ(FocusedControl(), stops[(i + 1) % stops.size()]) << stops[i]->Name();
    }
}

TEST_P(ListaTest, AListThatCannotOpenShowsTheErrorAndStaysOpen) {
    // The view is dropped before Mostra because the list opens its query while it is being shown.
    // The two texts are the same command with the view's name written in two ways.
    database->RunNative("DROP VIEW korvu_mat__v_solicitacao_compra_aberto",
                        "DROP VIEW korvu_mat.v_solicitacao_compra_aberto");
    // The answer is queued before Mostra, since the error box appears during the showing.
    Scripted().ExpectBox(mrOk);
    TF_ListaTeste& f = Mostra();
    ASSERT_EQ(Scripted().Boxes().size(), 1u);
    EXPECT_NE(Scripted().Boxes()[0].Text.find("V_SOLICITACAO_COMPRA_ABERTO"), std::string::npos)
        << Scripted().Boxes()[0].Text;
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(Q().Active());
    EXPECT_EQ(f.DBLookupComboBox1->KeyValue(), Variant(1)) << "the rest of the showing ran";
    // The focus goes to the grid so that Esc reaches the list itself.
    f.DBGrid1->SetFocus();
    SendKey(VK_ESCAPE);
    EXPECT_TRUE(f.Visible()) << "Esc does not close the list";
}

TEST_P(ListaTest, F9AnywhereRunsTheQueryWithTheTickedBoxes) {
    TF_ListaTeste& f = Mostra();
    f.CheckBox3->SetChecked(true);
    // 2310 is a refused requisition of company 1, so it can appear only after a run with box 3
    // ticked.
    EXPECT_FALSE(Q().Locate("NUMERO_SOLICITACAO", 2310)) << "not run yet";
    f.Edit_Solicitacao->SetFocus();
    SendKey(VK_F9);
    EXPECT_TRUE(Q().Locate("NUMERO_SOLICITACAO", 2310));
    // F9 works through this button. With it disabled and box 3 now unticked, a run would remove
    // 2310; finding it afterwards shows that there was none.
    f.b_executa->SetEnabled(false);
    f.CheckBox3->SetChecked(false);
    f.Edit_Solicitacao->SetFocus();
    SendKey(VK_F9);
    EXPECT_TRUE(Q().Locate("NUMERO_SOLICITACAO", 2310)) << "the disabled button is not clicked";
}

// --- Write-off ----------------------------------------------------------------------------------

class BaixaTest : public ListaTest {
protected:
    /// The list in write-off mode with the approved and the written-off requisitions of
    /// every company.
    TF_ListaTeste& MostraBaixa() {
        TF_ListaTeste& f = Mostra();
        // Leaves both kinds of row in reach: those "Baixar" accepts and those "Cancelar" accepts.
        Executa({2, 6}, 0);
        return f;
    }
    /// Chooses "Baixar" (0) or "Cancelar" (1) in Combo_Tipo with the keyboard.
    void Escolhe(int tipo) {
        form->Combo_Tipo->SetFocus();
        // The combo has two entries, so one arrow is enough whichever is chosen. The check below
        // catches a key that did not arrive.
        SendKey(tipo == 0 ? VK_UP : VK_DOWN);
        ASSERT_EQ(form->Combo_Tipo->ItemIndex(), tipo);
    }
    /// Types the pick list into Edit_Solicitacao (emptied first with its button).
    void Digita(const std::string& lista) {
        // The button is used because it also empties soma; clearing the text alone would leave the
        // earlier picks to come back with the next Ctrl+A.
        ui::testing::Click(*form->b_LimparSolicitacoes);
        form->Edit_Solicitacao->SetFocus();
        ui::testing::TypeText(lista);
        ASSERT_EQ(form->Edit_Solicitacao->Text(), lista);
    }
    /// Picks the requisition with Ctrl+A in the grid.
    void Pega(int numero) {
        // Ctrl+A goes to the focused control, and the focus may still be in the combo or the pick
        // list. The row is not marked as selected, so it stays in the list and can be picked
        // again.
        form->DBGrid1->SetFocus();
        Localiza(numero);
        SendKey('A', {ssCtrl});
    }
    /// Write-off date (day) and user of a requisition in the table, "|" when none.
    std::string Baixa(int numero) {
        return database->Value("SELECT TO_CHAR(DATA_BAIXA, 'dd/mm/yyyy') || '|' || USUARIO_BAIXA "
                               "FROM korvu_mat.solicitacao_compra WHERE NUMERO_SOLICITACAO = " +
                               std::to_string(numero));
    }
    std::string Hoje() {
        // Today by the database's clock, in the same format as Baixa, so that the two can be
        // compared as text.
        return database->Value("SELECT TO_CHAR(SYSDATE, 'dd/mm/yyyy') FROM DUAL");
    }
    /// The write-off statements the trace recorded.
    static std::vector<db::TraceEntry> Updates(const db::ScopedMemoryTrace& trace) {
        std::vector<db::TraceEntry> updates;
        for (const db::TraceEntry& entry : trace.Entries())
            if (entry.statement.rfind("UPDATE /*PRG# 2073*/ korvu_mat.solicitacao_compra", 0) == 0)
                updates.push_back(entry);
        return updates;
    }
};

// Each way the operation stops before changing anything: the message, its kind, and the pick
// list and the table left as they were.
TEST_P(BaixaTest, RefusalsAndAnswersNoChangeNothing) {
    constexpr auto plain = mtCustom;
    // tipo is the operation, linha the current row and lista the picks. The operation is judged
    // against the current row, so 2319 refuses "Baixar" although the pick is valid. The single
    // blank counts as nothing picked. Without resposta no question is expected, just the closing
    // message.
    const struct {
        const char* why;
        int tipo;
        int linha;
        const char* lista;
        std::optional<TModalResult> resposta;
        std::vector<std::pair<TMsgDlgType, std::string>> caixas;
    } cases[] = {
        {"Baixar with nothing picked",
         0,
         2305,
         "",
         {},
         {{plain, "Selecione a(s) solicitação(ões) primeiro!"}}},
        {"Baixar on a written-off row",
         0,
         2319,
         "2305",
         {},
         {{plain, "Tipo selecionado incorreto!! Selecione outro."}}},
        {"Cancelar on a row not written off",
         1,
         2305,
         "2319",
         {},
         {{plain, "Tipo selecionado incorreto!! Selecione outro."}}},
        {"Cancelar with nothing picked",
         1,
         2319,
         " ",
         {},
         {{plain, "Selecione a(s) solicitação(ões) primeiro!"}}},
        {"Baixar answered No",
         0,
         2305,
         "2305",
         mrNo,
         {{mtConfirmation, "Deseja baixar o(s) registro(s) selecionado(s) ?"},
          {plain, "Registro(s) não baixado(s)!"}}},
        {"Cancelar answered No",
         1,
         2319,
         "2319",
         mrNo,
         {{mtConfirmation, "Deseja cancelar a(s) baixa(s) deste(s) registro(s) ?"},
          {plain, "Baixa(s) cancelada(s)!"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Abre(TestDatabaseOptions::Demo(GetParam()));
        TF_ListaTeste& f = MostraBaixa();
        // The state of both requisitions in one string, compared again at the end.
        const std::string baixas = Baixa(2305) + Baixa(2319);
        Escolhe(c.tipo);
        Digita(c.lista);
        // The row is placed last, as typing and choosing do not need it but the click on b_baixar
        // judges it.
        Localiza(c.linha);
        // The record of boxes keeps growing from case to case, so those of this case are counted
        // from here.
        const std::size_t antes = Scripted().Boxes().size();
        // Answers are used in the order queued: first the question, if there is one, then the
        // message that follows it.
        if (c.resposta)
            Scripted().ExpectBox(*c.resposta);
        Scripted().ExpectBox(mrOk);
        ui::testing::Click(*f.b_baixar);
        ASSERT_EQ(Scripted().Boxes().size(), antes + c.caixas.size());
        for (std::size_t i = 0; i < c.caixas.size(); ++i) {
            const auto& box = Scripted().Boxes()[antes + i];
            EXPECT_EQ(box.Type, c.caixas[i].first);
            EXPECT_EQ(box.Text, c.caixas[i].second);
            EXPECT_EQ(box.Buttons, box.Type == mtConfirmation ? mbYesNo : mbOKOnly);
        }
        EXPECT_EQ(f.Edit_Solicitacao->Text(), c.lista);
        EXPECT_EQ(Baixa(2305) + Baixa(2319), baixas);
    }
}

TEST_P(BaixaTest, WritesOffAndCancelsThePickedRequisitionsOnce) {
    TF_ListaTeste& f = MostraBaixa();
    // Started after the list has run, so the trace does not hold its opening.
    db::ScopedMemoryTrace trace;
    Pega(2305);
    Pega(2306);
    // 2305 is picked a second time on purpose: the box shows it twice, but the statement below
    // must bind it once, giving 2 parameters for 3 entries.
    Pega(2305);
    ASSERT_EQ(f.Edit_Solicitacao->Text(), "2305,2306,2305");
    Scripted().ExpectBox(mrYes);
    Scripted().ExpectBox(mrOk);
    ui::testing::Click(*f.b_baixar);
    ASSERT_EQ(Scripted().Boxes().size(), 2u);
    EXPECT_EQ(Scripted().Boxes()[1].Text, "Registro(s) baixado(s)!!");
    const std::string baixada = Hoje() + "|MSILVA";
    EXPECT_EQ(Baixa(2305), baixada);
    EXPECT_EQ(Baixa(2306), baixada);
    EXPECT_EQ(Baixa(2307), "|") << "not picked";
    EXPECT_EQ(f.Edit_Solicitacao->Text(), "");

    // One statement, each number bound once, committed before the message.
    const auto updates = Updates(trace);
    ASSERT_EQ(updates.size(), 1u);
    ASSERT_EQ(updates[0].parameters.size(), 2u);
    EXPECT_EQ(updates[0].parameters[0].value, "2305");
    EXPECT_EQ(updates[0].parameters[1].value, "2306");
    const auto entries = trace.Entries();
    // The commit is the last thing recorded, so the list's query was not run again after it. That
    // is why the rows below still show the old state.
    EXPECT_EQ(entries.back().statement, "COMMIT");
    EXPECT_FALSE(database->Database().InTransaction());

    // The list shows the old state until it runs again.
    Localiza(2306);
    EXPECT_TRUE(Q().FieldByName("DATA_BAIXA").IsNull());
    EXPECT_EQ(f.b_baixar->Caption(), "&Baixar");
    f.DBGrid1->SetFocus();
    SendKey(VK_F9);
    Localiza(2306);
    EXPECT_FALSE(Q().FieldByName("DATA_BAIXA").IsNull());
    EXPECT_EQ(f.b_baixar->Caption(), "&Cancelar baixa");

    // The next pick starts a new list; cancelling clears date and user.
    Escolhe(1);
    Pega(2306);
    // Leaves 2319 current, a written-off row, as "Cancelar" requires.
    Pega(2319);
    EXPECT_EQ(f.Edit_Solicitacao->Text(), "2306,2319");
    Scripted().ExpectBox(mrYes);
    Scripted().ExpectBox(mrOk);
    ui::testing::Click(*f.b_baixar);
    // The count runs from the start of the test: two boxes for the write-off and two for the
    // cancelling, the last one at index 3.
    ASSERT_EQ(Scripted().Boxes().size(), 4u);
    EXPECT_EQ(Scripted().Boxes()[3].Text, "Registro(s) cancelado(s)!!");
    EXPECT_EQ(Baixa(2306), "|");
    EXPECT_EQ(Baixa(2319), "|");
    // 2305 was not among the picks this time and keeps its date and user.
    EXPECT_EQ(Baixa(2305), baixada);
    EXPECT_EQ(f.Edit_Solicitacao->Text(), "");
}

TEST_P(BaixaTest, AnEntryThatIsNotAWholeNumberChangesNothing) {
    TF_ListaTeste& f = MostraBaixa();
    // A letter, an empty entry, a wrong separator and a fraction. In each the first number is good
    // or looks good, so 2305 would show it if the valid part of the list were carried out.
    for (const char* lista : {"2305, 12a", "2305,,2306", "2305;2306", "2305.5"}) {
        SCOPED_TRACE(lista);
        db::ScopedMemoryTrace trace;
        Digita(lista);
        Localiza(2305);
        const std::size_t antes = Scripted().Boxes().size();
        Scripted().ExpectBox(mrOk);
        ui::testing::Click(*f.b_baixar);
        // One box and no more: the list is read before the question is put.
        ASSERT_EQ(Scripted().Boxes().size(), antes + 1) << "no question is asked";
        EXPECT_EQ(Scripted().Boxes().back().Type, mtError);
        EXPECT_TRUE(Updates(trace).empty());
        EXPECT_EQ(Baixa(2305), "|");
        EXPECT_EQ(f.Edit_Solicitacao->Text(), lista) << "the pick list is kept";
    }
}

TEST_P(BaixaTest, FiveHundredNumbersAreBoundNeverWrittenIntoTheStatement) {
    TF_ListaTeste& f = MostraBaixa();
    std::vector<std::string> numeros{"2305", "2306"};
    // Two real requisitions and 498 further numbers, 870001 to 870498, to reach 500.
    for (int i = 0; numeros.size() < 500; ++i)
        numeros.push_back(std::to_string(870001 + i));
    std::string lista;
    for (const std::string& numero : numeros)
        lista += (lista.empty() ? "" : ",") + numero;
    db::ScopedMemoryTrace trace;
    Digita(lista);
    // The current row is an approved one that is not in the list: it lets "Baixar" proceed and
    // must not be written off itself.
    Localiza(2307);
    Scripted().ExpectBox(mrYes);
    Scripted().ExpectBox(mrOk);
    ui::testing::Click(*f.b_baixar);
    const auto updates = Updates(trace);
    ASSERT_EQ(updates.size(), 1u);
    // All 500 numbers go in a single statement, so they are not split into groups.
    ASSERT_EQ(updates[0].parameters.size(), 500u);
    for (std::size_t i = 0; i < numeros.size(); ++i) {
        EXPECT_EQ(updates[0].parameters[i].value, numeros[i]);
        // No number may occur in the text of the statement, where it would have been written
        // instead of bound.
        EXPECT_EQ(updates[0].statement.find(numeros[i]), std::string::npos) << numeros[i];
    }
    EXPECT_NE(Baixa(2305), "|");
    EXPECT_NE(Baixa(2306), "|");
    EXPECT_EQ(Baixa(2307), "|");
}

// The grey "Baixadas" box reads as a box the user may tick: its box and mark are drawn as those
// of the default-coloured "Compradas", not as a disabled box's; only its caption is grey.
TEST_P(BaixaTest, TheGreyBoxIsDrawnAsAnEnabledBox) {
    TF_ListaTeste& f = Mostra();
    const auto caixa = [](TCheckBox* box) {
        const QImage image = box->Widget()->grab().toImage();
        // The leftmost 16 pixels at full height; the caption is left out because its colour does
        // differ between the two boxes.
        return image.copy(0, 0, 16, image.height()); // the box, left of the caption
    };
    for (bool marcada : {false, true}) {
        SCOPED_TRACE(marcada);
        f.CheckBox5->SetChecked(marcada);
        f.CheckBox6->SetChecked(marcada);
        EXPECT_EQ(caixa(f.CheckBox6), caixa(f.CheckBox5));
        // The counter-test: a disabled box must give another picture, otherwise the equality above
        // could not tell the two looks apart.
        f.CheckBox5->SetEnabled(false);
        EXPECT_NE(caixa(f.CheckBox6), caixa(f.CheckBox5)) << "a disabled box looks otherwise";
        // Enabled again for the second pass, which compares the ticked boxes.
        f.CheckBox5->SetEnabled(true);
    }
    EXPECT_EQ(f.CheckBox6->Font().Color(), clGray);
}

// F9 narrows the write-off list to 800 pixels where it stands: a window the user moved keeps
// its place, and the pick list narrows with it (tests/screens measures the rest at that width).
TEST_P(BaixaTest, F9NarrowsTheListWhereTheUserPutIt) {
    TF_ListaTeste& f = Mostra();
    // The list must not be 800 wide already, or the narrowing could not be seen.
    ASSERT_NE(f.Width(), 800);
    f.Widget()->move(37, 41); // the user drags the window
    // The move is made on the Qt widget, so the events have to be handled before the form knows
    // its new place.
    ui::testing::ProcessEvents();
    f.DBGrid1->SetFocus();
    SendKey(VK_F9);
    ui::testing::ProcessEvents();
    EXPECT_EQ(f.Width(), 800);
    EXPECT_EQ(f.Widget()->pos(), QPoint(37, 41));
    // The form's own Left and Top must agree with the widget, since both describe the same place.
    EXPECT_EQ(std::pair(f.Left(), f.Top()), std::pair(37, 41));
    // The right edge of the pick list stays inside the narrowed panel.
    EXPECT_LE(f.Edit_Solicitacao->Left() + f.Edit_Solicitacao->Width(), f.Panel1->ClientWidth());
}

// The picture of the README: the list in write-off mode with two requisitions picked.
TEST_P(BaixaTest, PictureOfPickedRequisitions) {
    if (GetParam() != korvu::testing::Engine::Sqlite)
        GTEST_SKIP() << "the picture is taken once, on the embedded demo";
    TF_ListaTeste& f = MostraBaixa();
    Pega(2305);
    Pega(2306);
    // Moves to a row that is not picked, so the picture shows the current row apart from the
    // picks.
    Localiza(2307);
    f.DBGrid1->SetFocus();
    ui::testing::SavePng(f, "write-off");
    EXPECT_EQ(f.Edit_Solicitacao->Text(), "2305,2306");
}

TEST_P(BaixaTest, WithoutTheWriteOffModeNothingHappens) {
    // Only the write-off setting is off here; the chart of accounts stays unified.
    Configura(0, 1);
    TF_ListaTeste& f = Mostra();
    EXPECT_FALSE(f.b_baixar->Visible());
    f.DBGrid1->SetFocus();
    Localiza(2305);
    SendKey('A', {ssCtrl}); // still picks, into the hidden list
    EXPECT_EQ(f.Edit_Solicitacao->Text(), "2305");
    f.b_baixarClick(&f); // the hidden button cannot be clicked: its handler is called
    // The handler leaves at once in this mode: a box without a queued answer would have shown up
    // here.
    EXPECT_TRUE(Scripted().Boxes().empty());
    EXPECT_EQ(Baixa(2305), "|");
    EXPECT_EQ(f.Edit_Solicitacao->Text(), "2305");
}

// JOLIVEIRA may only look at requisitions: neither operation asks, changes the table or
// empties the pick list; each says why.
TEST_P(BaixaTest, AUserWhoMayNotChangeRequisitionsWritesNothingOff) {
    TestDatabaseOptions options = TestDatabaseOptions::Demo(GetParam());
    options.userName = "JOLIVEIRA";
    Abre(options);
    // Operation and current row match in both cases, so the missing permission is the only reason
    // left for a refusal.
    const struct {
        int tipo;
        int linha;
        const char* mensagem;
    } cases[] = {
        {0, 2305, "Usuário sem permissão para alterar solicitações: a baixa não é permitida."},
        {1, 2319,
         "Usuário sem permissão para alterar solicitações: o cancelamento da baixa não é "
         "permitido."},
    };
    TF_ListaTeste& f = MostraBaixa();
    // Makes sure the restriction is in force, as the test would otherwise check an ordinary user.
    ASSERT_EQ(f.B_Altera->Caption(), "&Visualiza");
    const std::string baixas = Baixa(2305) + Baixa(2319);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mensagem);
        db::ScopedMemoryTrace trace;
        Escolhe(c.tipo);
        const std::string lista = std::to_string(c.linha);
        Digita(lista);
        Localiza(c.linha);
        const std::size_t antes = Scripted().Boxes().size();
        Scripted().ExpectBox(mrOk);
        ui::testing::Click(*f.b_baixar);
        ASSERT_EQ(Scripted().Boxes().size(), antes + 1) << "no question is asked";
        EXPECT_EQ(Scripted().Boxes().back().Type, mtError);
        EXPECT_EQ(Scripted().Boxes().back().Text, c.mensagem);
        EXPECT_TRUE(Updates(trace).empty());
        EXPECT_EQ(f.Edit_Solicitacao->Text(), lista);
    }
    EXPECT_EQ(Baixa(2305) + Baixa(2319), baixas);
}

// The approval refresh the save rules run: only a row being changed takes the stored state.
TEST_P(ListaTest, ApprovalRefreshReloadsAChangedRowOnly) {
    // The expected values tell three sources apart: "S" is what the table says now, "P" is what
    // the row held when it was loaded, and the empty text is a new row's own value.
    const struct {
        const char* why;
        int numero;
        bool inserindo;
        bool apagada;
        const char* esperado;
    } cases[] = {
        {"changed: approved meanwhile", 2301, false, false, "S"},
        {"changed, but no longer in the table", 2302, false, true, "P"},
        {"a new row", 2301, true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Abre(TestDatabaseOptions::Demo(GetParam()));
        TF_ListaTeste& f = Mostra();
        Localiza(c.numero);
        const std::string numero = std::to_string(c.numero);
        const std::string onde = " WHERE NUMERO_SOLICITACAO = " + numero;
        // Changed directly in the table after the list has loaded, as another user would do it;
        // the row in the list still holds the old state.
        database->Run("UPDATE korvu_mat.solicitacao_compra SET APROVADO = 'S'" + onde);
        if (c.apagada) {
            // The attachments go first, as they refer to the requisition.
            database->Run("DELETE FROM korvu_mat.solicitacao_compra_anexos" + onde);
            database->Run("DELETE FROM korvu_mat.solicitacao_compra" + onde);
        }
        if (c.inserindo)
            Q().Insert();
        else
            Q().Edit();
        // Called while the row is being edited or inserted, as the refresh writes into the row and
        // treats the two states differently.
        f.atualizaAprovacaoSolicitacaoCompra();
        EXPECT_EQ(Q().FieldByName("APROVADO").AsString(), c.esperado);
        Q().Cancel();
    }
}

// The empty first argument leaves the test names without a prefix; EngineTestName names the engine
// in them.
INSTANTIATE_TEST_SUITE_P(, ListaTest, korvu::testing::AllEngines(), korvu::testing::EngineTestName);
// BaixaTest derives from ListaTest but is a suite of its own: it needs its own instantiation and
// does not run the tests of its base again.
INSTANTIATE_TEST_SUITE_P(, BaixaTest, korvu::testing::AllEngines(), korvu::testing::EngineTestName);

} // namespace
} // namespace korvu
