// The global filter dialog on the demo database, driven through its widgets: the operator
// buttons with the input box answered by the scripted Dialogs, the value formats, the ordering
// tab, OK with the check statement and Cancel, a refused criterion shown and hidden; and the
// filter end to end through the requisition list.

#include "dialogs/C_FiltroGlobal.h"

#include "platform/core/Strings.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/trace/SqlTrace.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

#include <QTest>

#include <set>

namespace korvu {
namespace {

using namespace ui;
using korvu::testing::TestDatabase;
using korvu::testing::TestDatabaseOptions;
using ui::testing::Click;
using ui::testing::ClickItem;
using ui::testing::ClickTab;
using ui::testing::DoubleClickItem;
using ui::testing::ModalHook;
using ui::testing::SendKey;
using ui::testing::TypeText;

// The test's own list: requisitions of one company with a text, a date and a number column.
constexpr const char* kBaseSql =
    "SELECT S.NUMERO_SOLICITACAO, M.NOME, S.DATA, S.QUANTIDADE\n"
    "  FROM korvu_mat.solicitacao_compra S, korvu_mat.material M\n"
    " WHERE M.CODIGO_MATERIAL = S.CODIGO_MATERIAL AND S.CODIGO_EMPRESA = :EMPRESA\n"
    "/*FILTRO*/";

TF_FiltroGlobal& Dialogo(TCustomForm& form) {
    return dynamic_cast<TF_FiltroGlobal&>(form);
}

/// Clicks the item `text` of a list box, as the user picks a field.
void Escolhe(TListBox& list, const std::string& text) {
    const int index = list.Items().IndexOf(text);
    ASSERT_GE(index, 0) << text << " is not offered in " << list.Name();
    ClickItem(list, index);
    ASSERT_EQ(list.ItemIndex(), index);
}

/// The statements the trace recorded.
std::vector<std::string> Statements() {
    std::vector<std::string> statements;
    for (const db::TraceEntry& entry : db::MemoryTrace())
        if (entry.kind == db::TraceKind::Statement)
            statements.push_back(entry.statement);
    return statements;
}

class FiltroGlobalTest : public ui::testing::UiTest,
                         public ::testing::WithParamInterface<korvu::testing::Engine> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        KORVU_SKIP_WITHOUT_ENGINE(GetParam());
        database = std::make_unique<TestDatabase>(TestDatabaseOptions::Demo(GetParam()));
        query = std::make_unique<db::TQuery>();
        query->SetDatabaseName("Data_Base");
        query->SQL().SetText(kBaseSql);
        query->ParamByName("EMPRESA").SetAsFloat(1);
        query->Open();
    }
    void TearDown() override {
        query.reset();
        database.reset();
        UiTest::TearDown();
    }

    /// What the list hands the dialog: its SQL as the base, with the given criterion.
    TPedidoFiltro Pedido(const std::string& criterio = "") const {
        TPedidoFiltro pedido;
        pedido.SQL_MAINTABLE = query->SQL().Text();
        pedido.MemoWhere = criterio;
        return pedido;
    }
    /// Opens the dialog for the query and acts inside it; the last step ends it.
    TRespostaFiltro Filtra(const TPedidoFiltro& pedido, std::vector<ModalHook::Step> steps) {
        ModalHook hook(std::move(steps));
        return ExecutaFiltroGlobal(*query, pedido);
    }
    /// The base SQL wrapped as the derived table of the built statement.
    std::string Tabela() const { return "SELECT * FROM ( " + query->SQL().Text() + ") X"; }
    std::string Requisicoes() {
        return database->Value("SELECT count(*) FROM korvu_mat.solicitacao_compra");
    }

    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<db::TQuery> query;
};

// --- OK, Cancel and the statements ------------------------------------------------------------

TEST_P(FiltroGlobalTest, AnEmptyCriterionWrapsTheInitialSqlAndChecksItWithANeverTrueCondition) {
    db::ScopedMemoryTrace trace;
    const TRespostaFiltro resposta = Filtra(Pedido(), {[](TCustomForm& form) {
                                                EXPECT_EQ(form.Caption(), "Filtro");
                                                Click(*Dialogo(form).B_OK);
                                            }});
    EXPECT_EQ(resposta.SQL, Tabela());
    EXPECT_EQ(Statements(), std::vector<std::string>{Tabela() + " where 1 = 0"});
    ASSERT_EQ(resposta.ParametersValues.size(), 1u);
    EXPECT_EQ(resposta.ParametersValues[0].Nome, "EMPRESA");
    EXPECT_EQ(resposta.ParametersValues[0].Valor, Variant(1.0));
    EXPECT_EQ(resposta.ParametersValues[0].Tipo, db::ftFloat);
    EXPECT_EQ(F_FiltroGlobal, nullptr) << "the dialog is gone";
}

TEST_P(FiltroGlobalTest, HiddenModeCombinesTheCriterionWithTheExtraCondition) {
    struct Case {
        const char* criterio;
        const char* extra;
        const char* where;
    };
    const Case cases[] = {
        {"", "NUMERO_SOLICITACAO = 2305", " where (NUMERO_SOLICITACAO = 2305)"},
        {"\"QUANTIDADE\" > 1", "NUMERO_SOLICITACAO = 2305",
         " where (\"QUANTIDADE\" > 1) AND (NUMERO_SOLICITACAO = 2305)"},
        {"\"QUANTIDADE\" > 1", "  ", " where (\"QUANTIDADE\" > 1)"},
    };
    for (const Case& c : cases) {
        TPedidoFiltro pedido = Pedido(c.criterio);
        pedido.CONDICAO_EXTRA = c.extra;
        pedido.Oculto = true;
        db::ScopedMemoryTrace trace;
        const TRespostaFiltro resposta = ExecutaFiltroGlobal(*query, pedido);
        EXPECT_EQ(resposta.SQL, Tabela() + c.where);
        EXPECT_EQ(Statements(), std::vector<std::string>{Tabela() + c.where + " and 1 = 0"});
        EXPECT_EQ(resposta.MemoWhere, c.criterio);
        EXPECT_EQ(resposta.CONDICAO_EXTRA, c.extra);
    }
}

TEST_P(FiltroGlobalTest, CancelOrClosingReturnsTheQuerysSqlUnchangedAndChecksNothing) {
    for (bool fecha : {false, true}) {
        db::ScopedMemoryTrace trace;
        const TRespostaFiltro resposta =
            Filtra(Pedido("\"QUANTIDADE\" > 1"), {[fecha](TCustomForm& form) {
                       if (fecha)
                           form.Close();
                       else
                           Click(*Dialogo(form).B_Cancela);
                   }});
        EXPECT_EQ(resposta.SQL, query->SQL().Text());
        EXPECT_EQ(resposta.MemoWhere, "\"QUANTIDADE\" > 1");
        EXPECT_TRUE(Statements().empty());
    }
}

TEST_P(FiltroGlobalTest, ARefusedCriterionKeepsTheDialogOpenAndRunsNothing) {
    const std::string requisicoes = Requisicoes();
    const std::string prefixo =
        "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r";
    const TRespostaFiltro resposta = Filtra(
        Pedido(),
        {[&](TCustomForm& form) {
             TF_FiltroGlobal& d = Dialogo(form);
             // A column that does not exist, then a criterion that closes the derived table
             // and appends a statement of its own.
             for (const char* criterio :
                  {"\"NAO_EXISTE\" = 1", "1=1) X; DELETE FROM korvu_mat.solicitacao_compra --",
                   "1=1); DELETE FROM korvu_mat.solicitacao_compra --"}) {
                 Click(*d.SpeedButton1);
                 d.MemoWhere->SetFocus();
                 TypeText(criterio);
                 Scripted().ExpectBox(mrOk);
                 Click(*d.B_OK);
                 ASSERT_FALSE(Scripted().Boxes().empty());
                 const ui::testing::ShownBox& box = Scripted().Boxes().back();
                 EXPECT_EQ(box.Type, mtError);
                 EXPECT_EQ(box.Text.substr(0, prefixo.size()), prefixo) << box.Text;
                 EXPECT_GT(box.Text.size(), prefixo.size()) << "the database's message follows";
                 EXPECT_EQ(form.ModalResult(), mrNone);
                 EXPECT_TRUE(form.Visible());
             }
         },
         [](TCustomForm& form) {
             TF_FiltroGlobal& d = Dialogo(form);
             Click(*d.SpeedButton1);
             d.MemoWhere->SetFocus();
             TypeText("\"NUMERO_SOLICITACAO\" = 2305");
             Click(*d.B_OK);
         }});
    EXPECT_EQ(resposta.SQL, Tabela() + " where (\"NUMERO_SOLICITACAO\" = 2305)");
    EXPECT_EQ(Requisicoes(), requisicoes);
}

// The engine's own words for an unknown column (English on both) reach the user as the
// database words them in Portuguese.
TEST_P(FiltroGlobalTest, AnUnknownColumnIsNamedInPortuguese) {
    Filtra(Pedido(), {[&](TCustomForm& form) {
               TF_FiltroGlobal& d = Dialogo(form);
               d.MemoWhere->SetFocus();
               TypeText("nao_existe = 1");
               Scripted().ExpectBox(mrOk);
               Click(*d.B_OK);
               ASSERT_EQ(Scripted().Boxes().size(), 1u);
               EXPECT_EQ(Scripted().Boxes()[0].Text,
                         "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não "
                         "possui erros.\rColuna inexistente: NAO_EXISTE.");
               Click(*d.B_Cancela);
           }});
}

TEST_P(FiltroGlobalTest, HiddenModeWithARefusedCriterionAbandonsTheCallersOperation) {
    TPedidoFiltro pedido = Pedido("\"NAO_EXISTE\" = 1");
    pedido.Oculto = true;
    Scripted().ExpectBox(mrOk);
    EXPECT_THROW(ExecutaFiltroGlobal(*query, pedido), EAbort);
    ASSERT_EQ(Scripted().Boxes().size(), 1u);
    EXPECT_EQ(Scripted().Boxes()[0].Text.substr(0, 16), "Erro no filtro!\r");
    EXPECT_EQ(F_FiltroGlobal, nullptr);
}

// --- The criterion ----------------------------------------------------------------------------

TEST_P(FiltroGlobalTest, ComparisonButtonsAppendTheFieldTheOperatorAndTheValueInItsFormat) {
    struct Case {
        TSpeedButton* TF_FiltroGlobal::*button;
        const char* caption;
        const char* hint;
        const char* titulo;
        const char* campo;
        const char* valor;
        const char* fragmento;
    };
    const Case cases[] = {
        {&TF_FiltroGlobal::SpeedButton3, "=", "Igual", "Valor igual a", "NOME", "ABC",
         " \"NOME\" = 'ABC'"},
        {&TF_FiltroGlobal::SpeedButton6, "<>", "Diferente", "Diferente de", "NOME", "D'Água",
         " \"NOME\" <> 'D''Água'"},
        {&TF_FiltroGlobal::SpeedButton14, "<", "Menor", "Menor que", "DATA", "1/2/2024",
         " \"DATA\" < TO_DATE('01/02/2024', 'DD-MM-YYYY')"},
        {&TF_FiltroGlobal::SpeedButton16, ">", "Maior", "Maior que", "QUANTIDADE", "12.5",
         " \"QUANTIDADE\" > 12.5"},
        {&TF_FiltroGlobal::SpeedButton13, "<=", "Menor ou Igual", "Menor ou igual a",
         "NUMERO_SOLICITACAO", "2305", " \"NUMERO_SOLICITACAO\" <= 2305"},
        {&TF_FiltroGlobal::SpeedButton15, ">=", "Maior ou Igual", "Maior ou igual a", "QUANTIDADE",
         " 7 ", " \"QUANTIDADE\" >=  7 "},
    };
    Filtra(Pedido(), {[&](TCustomForm& form) {
               TF_FiltroGlobal& d = Dialogo(form);
               for (const Case& c : cases) {
                   TSpeedButton& button = *(d.*c.button);
                   EXPECT_EQ(button.Caption(), c.caption);
                   EXPECT_EQ(button.Hint(), c.hint);
                   Escolhe(*d.ListFieldWhere, c.campo);
                   const std::string antes = d.MemoWhere->Text();
                   Scripted().ExpectInput(c.valor);
                   Click(button);
                   EXPECT_EQ(d.MemoWhere->Text(), antes + c.fragmento) << c.caption;
                   const ui::testing::ShownInput& input = Scripted().Inputs().back();
                   EXPECT_EQ(input.Caption, c.titulo);
                   EXPECT_EQ(input.Prompt, "");
                   EXPECT_EQ(input.Default, "");
               }
               Click(*d.B_Cancela);
           }});
}

TEST_P(FiltroGlobalTest, WithoutAFieldTheInputBoxComesFirstThenTheErrorAndEmptyAnswersAddNothing) {
    Filtra(Pedido(), {[&](TCustomForm& form) {
               TF_FiltroGlobal& d = Dialogo(form);
               Scripted().ExpectInput("ABC");
               Scripted().ExpectBox(mrOk);
               Click(*d.SpeedButton3);
               ASSERT_EQ(Scripted().Inputs().size(), 1u);
               ASSERT_EQ(Scripted().Boxes().size(), 1u);
               EXPECT_EQ(Scripted().Boxes()[0].Text, "Selecione um campo disponível!");
               EXPECT_EQ(Scripted().Boxes()[0].Type, mtError);

               // The range and the patterns ask nothing without a field.
               Scripted().ExpectBox(mrOk);
               Click(*d.SpeedButton12);
               EXPECT_EQ(Scripted().Boxes().back().Text, "Selecione um campo disponível!");
               Scripted().ExpectBox(mrOk);
               Click(*d.SpeedButton11);
               EXPECT_EQ(Scripted().Boxes().back().Text, "Nenhum campo foi selecionado !");
               EXPECT_EQ(Scripted().Inputs().size(), 1u);

               Escolhe(*d.ListFieldWhere, "NOME");
               Scripted().ExpectInput(std::nullopt); // Cancel
               Click(*d.SpeedButton3);
               Scripted().ExpectInput("");
               Click(*d.SpeedButton11);
               EXPECT_EQ(d.MemoWhere->Text(), "");
               EXPECT_EQ(Scripted().Boxes().size(), 3u);

               // A text that is no date: its message, nothing appended.
               Escolhe(*d.ListFieldWhere, "DATA");
               Scripted().ExpectInput("31/02/2024");
               Scripted().ExpectBox(mrOk);
               Click(*d.SpeedButton3);
               EXPECT_EQ(Scripted().Boxes().back().Text,
                         "Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
               EXPECT_EQ(d.MemoWhere->Text(), "");
               Click(*d.B_Cancela);
           }});
}

TEST_P(FiltroGlobalTest, PatternRangeAndConnectiveButtonsAndTheMemoButtons) {
    struct Case {
        TSpeedButton* TF_FiltroGlobal::*button;
        std::vector<std::string> respostas;
        const char* fragmento;
    };
    const Case cases[] = {
        {&TF_FiltroGlobal::SpeedButton7, {" Para "}, " \"NOME\" like 'Para%'"},
        {&TF_FiltroGlobal::SpeedButton11, {"fuso"}, " \"NOME\" like '%fuso%'"},
        {&TF_FiltroGlobal::SpeedButton10, {"D'Água"}, " \"NOME\" like '%D''Água'"},
        {&TF_FiltroGlobal::SpeedButton12, {"A", "M"}, " \"NOME\" BETWEEN 'A' AND 'M'"},
        {&TF_FiltroGlobal::SpeedButton9, {}, " AND "},
        {&TF_FiltroGlobal::SpeedButton8, {}, " OR "},
        {&TF_FiltroGlobal::SpeedButton4, {}, " ( "},
        {&TF_FiltroGlobal::SpeedButton5, {}, " ) "},
    };
    Filtra(Pedido("\"QUANTIDADE\" > 1"), {[&](TCustomForm& form) {
               TF_FiltroGlobal& d = Dialogo(form);
               Escolhe(*d.ListFieldWhere, "NOME");
               for (const Case& c : cases) {
                   const std::string antes = d.MemoWhere->Text();
                   for (const std::string& resposta : c.respostas)
                       Scripted().ExpectInput(resposta);
                   Click(*(d.*c.button));
                   EXPECT_EQ(d.MemoWhere->Text(), antes + c.fragmento);
               }
               EXPECT_EQ(Scripted().Inputs()[0].Caption, "Iniciado por");
               EXPECT_EQ(Scripted().Inputs()[3].Caption, "Valor Inicial");
               EXPECT_EQ(Scripted().Inputs()[4].Caption, "Valor Final");

               // A range on a date field with an empty last value fails as an invalid date.
               Escolhe(*d.ListFieldWhere, "DATA");
               const std::string antes = d.MemoWhere->Text();
               Scripted().ExpectInput("1/2/2024");
               Scripted().ExpectInput("");
               Scripted().ExpectBox(mrOk);
               Click(*d.SpeedButton12);
               EXPECT_EQ(d.MemoWhere->Text(), antes);

               Click(*d.SpeedButton1); // &Limpar
               EXPECT_EQ(d.MemoWhere->Text(), "");
               Click(*d.SpeedButton2); // &Restaurar
               EXPECT_EQ(d.MemoWhere->Text(), "\"QUANTIDADE\" > 1");
               Click(*d.B_Cancela);
           }});
}

// --- The ordering -----------------------------------------------------------------------------

TEST_P(FiltroGlobalTest, TheOrderingTabBuildsTheOrderByBehindItsMarker) {
    TPedidoFiltro pedido = Pedido();
    pedido.ListFieldOrderSelect = "QUANTIDADE,\"NUMERO_SOLICITACAO desc\"";
    db::ScopedMemoryTrace trace;
    const TRespostaFiltro resposta =
        Filtra(pedido, {[](TCustomForm& form) {
                   TF_FiltroGlobal& d = Dialogo(form);
                   ClickTab(*d.PageControl1, 1);
                   ASSERT_EQ(d.PageControl1->ActivePage(), d.TabSheet2);
                   // The caller's earlier entries are not offered again, plain or descending.
                   EXPECT_EQ(d.ListFieldOrder->Items().ToVector(),
                             (std::vector<std::string>{"DATA", "NOME"}));
                   EXPECT_EQ(d.ListFieldOrderSelect->Items().ToVector(),
                             (std::vector<std::string>{"QUANTIDADE", "NUMERO_SOLICITACAO desc"}));

                   Escolhe(*d.ListFieldOrderSelect, "NUMERO_SOLICITACAO desc");
                   Click(*d.B_Remove);
                   DoubleClickItem(*d.ListFieldOrderSelect, 0);
                   EXPECT_EQ(d.ListFieldOrder->Items().ToVector(),
                             (std::vector<std::string>{"DATA", "NOME", "NUMERO_SOLICITACAO",
                                                       "QUANTIDADE"}));
                   EXPECT_EQ(d.ListFieldOrderSelect->Items().Count(), 0);

                   DoubleClickItem(*d.ListFieldOrder, d.ListFieldOrder->Items().IndexOf("NOME"));
                   Click(*d.ckDesc);
                   EXPECT_TRUE(d.ckDesc->Checked());
                   Escolhe(*d.ListFieldOrder, "DATA");
                   Click(*d.B_adiciona);
                   EXPECT_EQ(d.ListFieldOrderSelect->Items().ToVector(),
                             (std::vector<std::string>{"NOME", "DATA desc"}));
                   EXPECT_EQ(d.ListFieldOrder->Items().ToVector(),
                             (std::vector<std::string>{"NUMERO_SOLICITACAO", "QUANTIDADE"}));
                   Click(*d.B_OK);
               }});
    const std::string orderBy = "/* Clausula ORDER BY */ order by NOME,\"DATA\" desc";
    EXPECT_EQ(resposta.SQL, Tabela() + orderBy);
    EXPECT_EQ(Statements(), std::vector<std::string>{Tabela() + " where 1 = 0" + orderBy});
    EXPECT_EQ(resposta.ListFieldOrderSelect, "NOME,\"DATA desc\"");
}

INSTANTIATE_TEST_SUITE_P(, FiltroGlobalTest, korvu::testing::AllEngines(),
                         korvu::testing::EngineTestName);

// --- Through the requisition list -------------------------------------------------------------

/// The requisition list with the filter dialog in its seam, as the library fills it.
class ListaFiltroTest : public ui::testing::UiTest,
                        public ::testing::WithParamInterface<korvu::testing::Engine> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        KORVU_SKIP_WITHOUT_ENGINE(GetParam());
        database = std::make_unique<TestDatabase>(TestDatabaseOptions::Demo(GetParam()));
        db::TQuery set;
        set.SetDatabaseName("Data_Base");
        set.SQL().Add("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:EMPRESA); END;");
        set.ParamByName("EMPRESA").SetAsInteger(1);
        set.ExecSQL();
        form = MakeComponent<TF_Solicitacao_Compra2_Novo>();
        ui::testing::ShowAndActivate(*form);
    }
    void TearDown() override {
        form.reset();
        database.reset();
        UiTest::TearDown();
    }

    db::TQuery& Q() { return *form->Q_Solicitacao_Compra; }
    /// The listed requisitions whose material's name holds `parte` (every one for "").
    std::set<int> Listadas(const std::string& parte = "") {
        std::set<int> numeros;
        for (Q().First(); !Q().Eof(); Q().Next())
            if (Q().FieldByName("MATERIAL").AsString().find(parte) != std::string::npos)
                numeros.insert(static_cast<int>(Q().FieldByName("NUMERO_SOLICITACAO").AsInteger()));
        Q().First();
        return numeros;
    }
    /// Ctrl+F on the grid, acting inside the dialog it opens; back on the list once the
    /// dialog is gone.
    void Filtra(std::vector<ModalHook::Step> steps) {
        {
            ModalHook hook(std::move(steps));
            form->DBGrid1->SetFocus();
            SendKey('F', {ssCtrl});
        }
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
        form->DBGrid1->SetFocus();
    }
    /// Clicks the title of the grid's column of `field`.
    void ClicaTitulo(const std::string& field) {
        TDBGrid& grid = *form->DBGrid1;
        for (int i = 0; i < grid.Columns().Count(); ++i) {
            if (grid.Columns()[i].FieldName() != field)
                continue;
            const TRect cell = grid.CellRect(i, 0);
            ASSERT_LT(cell.Left, cell.Right) << field << " is not in view";
            QTest::mouseClick(grid.Widget(), Qt::LeftButton, {},
                              QPoint(cell.Left + 5, cell.Top - 5));
            return;
        }
        ADD_FAILURE() << "no column " << field;
    }
    std::string Parametro(const char* name) { return Q().ParamByName(name).AsString(); }
    /// The session's company.
    std::string Empresa() {
        return database->Value("SELECT KORVU.PKG_KORVU.GET_EMPRESA FROM DUAL");
    }
    std::string Sequencia() {
        return database->NativeValue("SELECT LAST_NUMBER FROM KORVU_SEQUENCE WHERE SEQUENCE_NAME = "
                                     "'KORVU_MAT.SQ_SOLICITACAO_COMPRA'",
                                     "SELECT last_value || ':' || is_called "
                                     "FROM korvu_mat.sq_solicitacao_compra");
    }

    decltype(FrameworkSeams().FiltroGlobal)::Override filtro_{FrameworkSeams().FiltroGlobal,
                                                              ExecutaFiltroGlobal};
    std::unique_ptr<TestDatabase> database;
    ComponentPtr<TF_Solicitacao_Compra2_Novo> form;
};

TEST_P(ListaFiltroTest, AFilterNarrowsTheListAndSurvivesARunASortAndStartsTheNextFromTheBase) {
    // Five classes, so the parameters differ from the screen's defaults.
    form->CheckBox3->SetChecked(true);
    form->CheckBox5->SetChecked(true);
    form->DBGrid1->SetFocus();
    SendKey(VK_F9);
    const std::set<int> parafusos = Listadas("Parafuso");
    ASSERT_FALSE(parafusos.empty());
    ASSERT_LT(parafusos.size(), Listadas().size());

    Filtra({[this](TCustomForm& dialog) {
        TF_FiltroGlobal& d = Dialogo(dialog);
        Escolhe(*d.ListFieldWhere, "MATERIAL");
        Scripted().ExpectInput("Parafuso");
        Click(*d.SpeedButton11);
        Click(*d.B_OK);
    }});
    EXPECT_EQ(Listadas(), parafusos);
    EXPECT_EQ(form->ULTIMO_CRITERIO_Filtro, " \"MATERIAL\" like '%Parafuso%'");
    EXPECT_EQ(Parametro("CODIGO_EMPRESA"), "1");
    for (const char* status : {"AGUARDANDO", "APROVADA", "NAO_APROVADA", "EM_COMPRA", "COMPRADA"})
        EXPECT_EQ(Parametro(status), "S") << status;

    SendKey(VK_F9);
    EXPECT_EQ(Listadas(), parafusos) << "a run keeps the filter";
    ClicaTitulo("DATA");
    EXPECT_NE(Q().SQL().Text().find("where ( \"MATERIAL\" like '%Parafuso%')"), std::string::npos);
    EXPECT_EQ(Listadas(), parafusos) << "a sort keeps the filter";
    EXPECT_EQ(form->ULTIMO_ORDER_BY_Filtro, "\"DATA\"");

    Filtra({[&](TCustomForm& dialog) {
        TF_FiltroGlobal& d = Dialogo(dialog);
        EXPECT_EQ(d.SQL_MAINTABLE, form->SQL_INICIAL_Filtro);
        EXPECT_EQ(d.MemoWhere->Text(), " \"MATERIAL\" like '%Parafuso%'");
        EXPECT_EQ(d.ListFieldOrderSelect->Items().ToVector(), std::vector<std::string>{"DATA"});
        Click(*d.SpeedButton1);
        Escolhe(*d.ListFieldWhere, "NUMERO_SOLICITACAO");
        Scripted().ExpectInput("2305");
        Click(*d.SpeedButton3);
        Click(*d.B_OK);
    }});
    EXPECT_EQ(Listadas(), std::set<int>{2305});
    const std::string sql = Q().SQL().Text();
    EXPECT_EQ(sql.find("SELECT * FROM ("), sql.rfind("SELECT * FROM (")) << "wrapped once: " << sql;
    EXPECT_EQ(sql.find("Parafuso"), std::string::npos);
    EXPECT_EQ(Parametro("NAO_APROVADA"), "S");
    EXPECT_EQ(form->DBLookupComboBox1->KeyValue(), Variant(1)) << "the company of the row";
}

TEST_P(ListaFiltroTest, PictureOfTheDialogWithACriterionBuilt) {
    if (GetParam() != korvu::testing::Engine::Sqlite)
        GTEST_SKIP() << "the pictures are taken once, on the embedded demo";
    Filtra({[this](TCustomForm& dialog) {
        TF_FiltroGlobal& d = Dialogo(dialog);
        Escolhe(*d.ListFieldWhere, "MATERIAL");
        Scripted().ExpectInput("Parafuso");
        Click(*d.SpeedButton11);
        Click(*d.SpeedButton9);
        Escolhe(*d.ListFieldWhere, "QUANTIDADE");
        Scripted().ExpectInput("10");
        Click(*d.SpeedButton15);
        EXPECT_EQ(d.MemoWhere->Text(), " \"MATERIAL\" like '%Parafuso%' AND  \"QUANTIDADE\" >= 10");
        ui::testing::SavePng(dialog, "filtro");
        ClickTab(*d.PageControl1, 1);
        Escolhe(*d.ListFieldOrder, "DATA");
        Click(*d.ckDesc);
        Click(*d.B_adiciona);
        ui::testing::SavePng(dialog, "filtro-classificacao");
        Click(*d.B_Cancela);
    }});
}

TEST_P(ListaFiltroTest, AplicaFiltroRunsTheDialogHiddenAndARefusalAbandonsIt) {
    form->AplicaFiltro("\"NUMERO_SOLICITACAO\" = 2305");
    EXPECT_EQ(Listadas(), std::set<int>{2305});
    EXPECT_EQ(form->ULTIMA_CONDICAO_EXTRA, "\"NUMERO_SOLICITACAO\" = 2305");

    const std::string sql = Q().SQL().Text();
    Scripted().ExpectBox(mrOk);
    EXPECT_THROW(form->AplicaFiltro("\"NAO_EXISTE\" = 1"), EAbort);
    EXPECT_EQ(Scripted().Boxes().back().Text.substr(0, 16), "Erro no filtro!\r");
    EXPECT_EQ(Q().SQL().Text(), sql);
    EXPECT_EQ(form->ULTIMA_CONDICAO_EXTRA, "\"NUMERO_SOLICITACAO\" = 2305");
    EXPECT_EQ(Listadas(), std::set<int>{2305});
}

// A criterion that would write, change the session through a function it calls, or join more
// tables than a statement may.
TEST_P(ListaFiltroTest, ACriterionThatWouldWriteIsRefusedByTheCheckAndRunsNothing) {
    const std::string sql = Q().SQL().Text();
    const std::set<int> antes = Listadas();
    const std::string sequencia = Sequencia();
    const std::string empresa = Empresa();
    std::string cemTabelas;
    for (int i = 1; i <= 100; ++i)
        cemTabelas += (i == 1 ? "" : ", ") + std::string("korvu_fis.empresa E") + std::to_string(i);
    const struct {
        std::string criterio;
        const char* erro;
    } casos[] = {
        {"korvu_mat.sq_solicitacao_compra.NEXTVAL > 0", "ORA-14551"},
        {"korvu.pkg_korvu.set_empresa(2) is null", "ORA-14551"},
        {"EXISTS (SELECT 1 FROM " + cemTabelas + ")", "PLS-00123"},
    };
    for (const auto& caso : casos) {
        const std::string& criterio = caso.criterio;
        const char* erro = caso.erro;
        Filtra({[this, &criterio, erro](TCustomForm& dialog) {
                    TF_FiltroGlobal& d = Dialogo(dialog);
                    d.MemoWhere->SetFocus();
                    TypeText(criterio);
                    const std::size_t caixas = Scripted().Boxes().size();
                    Scripted().ExpectBox(mrOk);
                    Click(*d.B_OK);
                    ASSERT_EQ(Scripted().Boxes().size(), caixas + 1);
                    const std::string& texto = Scripted().Boxes().back().Text;
                    EXPECT_EQ(texto.substr(0, 16), "Erro no filtro!\r");
                    EXPECT_NE(texto.find(erro), std::string::npos) << texto;
                },
                [](TCustomForm& dialog) { Click(*Dialogo(dialog).B_Cancela); }});
        EXPECT_EQ(Sequencia(), sequencia) << criterio;
        EXPECT_EQ(Empresa(), empresa) << criterio;
        EXPECT_EQ(Q().SQL().Text(), sql) << criterio;
        EXPECT_EQ(form->ULTIMO_CRITERIO_Filtro, "") << criterio;
        EXPECT_EQ(Listadas(), antes) << criterio;
    }
}

INSTANTIATE_TEST_SUITE_P(, ListaFiltroTest, korvu::testing::AllEngines(),
                         korvu::testing::EngineTestName);

} // namespace
} // namespace korvu
