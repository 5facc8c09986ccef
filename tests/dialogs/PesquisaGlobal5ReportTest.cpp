// The multi-select look-up on the demo's employees and warehouses: ticks and the values they
// return, ticks that stay in memory and go with the next search, the single hit, the
// active/inactive filter with its red rows, the parameter record back at its defaults after
// every use, and the layout it takes from the statement.

#include "dialogs/C_PesquisaGlobal5Report.h"

#include "platform/core/Strings.h"
#include "platform/db/dataset/TQuery.h"
#include "tests/dialogs/DialogTest.h"

#include <QImage>
#include <QWidget>
#include <optional>

namespace korvu {
namespace {

using namespace ui;
using korvu::testing::Passos;
using ui::testing::Click;
using ui::testing::FocusedControl;
using ui::testing::ModalHook;
using ui::testing::SendKey;
using ui::testing::TypeText;

constexpr const char* kFuncionarios =
    "select 0 SEL, codigo_funcionario CODIGO, nome NOME from korvu_rh.funcionario";
constexpr const char* kAlmoxarifados =
    "select codigo_almoxarifado CODIGO, nome NOME, ativo from korvu_mat.almoxarifado";

using Lista = std::vector<std::string>;

class PesquisaGlobal5ReportTest : public korvu::testing::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        f = MakeComponent<TF_PesquisaGlobal5Report>();
    }
    void TearDown() override {
        f.reset();
        DialogTest::TearDown();
    }
    /// The values the look-up returned; "null" for nothing.
    static std::optional<Lista> Valores(const std::unique_ptr<TStringList>& lista) {
        if (!lista)
            return std::nullopt;
        return lista->Lines();
    }
    Lista Coluna(const std::string& field) {
        Lista values;
        db::TQuery& q = *f->Query;
        const int current = q.RecNo();
        for (q.First(); !q.Eof(); q.Next())
            values.push_back(q.FieldByName(field).AsString());
        q.SetRecNo(current);
        return values;
    }
    void ExpectDefaults() {
        const TParametrosPesquisa& p = f->parametrosPesquisa;
        EXPECT_EQ(p.Sql, "");
        EXPECT_EQ(p.ResultField, Variant(1));
        EXPECT_EQ(p.DefaultField, Variant(2));
        EXPECT_EQ(p.DefaultOperator, Variant(3));
        EXPECT_EQ(p.nomeCampoAtivo, "");
        EXPECT_EQ(p.Style, pgWordSearch);
        EXPECT_FALSE(p.utilizaMultiplasSelecao);
    }
    /// Pixels drawn in red in a row's cell of the grid's column `column`.
    int PixelsVermelhos(int column, int row) {
        const QImage image = f->cxGrid1->Widget()->grab().toImage();
        const TRect cell = f->cxGrid1->CellRect(column, row);
        int red = 0;
        for (int y = cell.Top; y < cell.Bottom; ++y)
            for (int x = cell.Left; x < cell.Right; ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            }
        return red;
    }
    void StatementsChangeNothing() {
        for (const std::string& statement : Statements())
            EXPECT_EQ(UpperCase(statement.substr(0, 6)), "SELECT") << statement;
    }

    ComponentPtr<TF_PesquisaGlobal5Report> f;
};

TEST_F(PesquisaGlobal5ReportTest, TheTickedRowsAreReturnedInDataSetOrderAndNeverWritten) {
    f->parametrosPesquisa.Sql = kFuncionarios;
    f->parametrosPesquisa.utilizaMultiplasSelecao = true;
    ModalHook hook([&](TCustomForm&) {
        EXPECT_EQ(f->Caption(), "Pesquisa ");
        EXPECT_TRUE(f->pnlMultiplasSelecao->Visible());
        EXPECT_TRUE(f->grdColunSelecionado->Visible());
        EXPECT_EQ(f->grdColunSelecionado->Caption(), "");
        EXPECT_EQ(f->grdColunSelecionado->FieldName(), "SEL");
        EXPECT_FALSE(f->pnlAtivo->Visible());
        EXPECT_EQ(f->ComboBox1->Items().ToVector(), (Lista{"CODIGO", "NOME"}));
        EXPECT_EQ(f->ComboBox1->Text(), "NOME");
        EXPECT_EQ(f->ComboBox2->Text(), "Contendo");
        EXPECT_TRUE(f->cxGrid1DBTableView1->ColumnAutoWidth()) << "three entries share the width";
        EXPECT_EQ(FocusedControl(), f->Word_Search);
        EXPECT_EQ(f->Query->SQL()[3], "/* Clausula WHERE */");
        EXPECT_EQ(f->Query->SQL()[4], "WHERE Upper(\"NOME\") LIKE '%%' ") << "searched on show";
        EXPECT_EQ(Coluna("CODIGO").size(), 10u);
        ClicaCelula(*f->cxGrid1, 0, 4);
        ClicaCelula(*f->cxGrid1, 0, 1);
        EXPECT_EQ(Coluna("SEL"), (Lista{"0", "1", "0", "0", "1", "0", "0", "0", "0", "0"}));
        SendKey(VK_RETURN);
    });
    EXPECT_EQ(Valores(f->Open()), (Lista{"102", "105"}));
    EXPECT_FALSE(f->Query->Active());
    ExpectDefaults();
    StatementsChangeNothing();
}

TEST_F(PesquisaGlobal5ReportTest, SelectionButtonsAndTicksGoneWithTheNextSearch) {
    f->parametrosPesquisa.Sql = kFuncionarios;
    f->parametrosPesquisa.utilizaMultiplasSelecao = true;
    f->parametrosPesquisa.ResultField = 2;
    ModalHook hook(Passos{
        [&](TCustomForm&) {
            ClicaCelula(*f->cxGrid1, 1, 2);
            Click(*f->btnSelecionarTodos);
            EXPECT_EQ(Coluna("SEL"), Lista(10, "1"));
            EXPECT_EQ(f->Query->RecNo(), 3) << "the current row stays";
            Click(*f->btnDesmarcarTodos);
            EXPECT_EQ(Coluna("SEL"), Lista(10, "0"));
            ClicaCelula(*f->cxGrid1, 0, 0);
            Click(*f->btnInverterSelecao);
            EXPECT_EQ(Coluna("SEL"), (Lista{"0", "1", "1", "1", "1", "1", "1", "1", "1", "1"}));
            Digita(*f->Word_Search, "an");
            SendKey(VK_RETURN);
            EXPECT_EQ(FocusedControl(), f->cxGrid1);
            const Lista sel = Coluna("SEL");
            EXPECT_GT(sel.size(), 1u);
            EXPECT_EQ(sel, Lista(sel.size(), "0")) << "a search clears every tick";
        },
        [&](TCustomForm&) { DuploClique(*f->cxGrid1, 2, 1); }});
    const std::optional<Lista> valores = Valores(f->Open());
    ASSERT_TRUE(valores);
    ASSERT_EQ(valores->size(), 1u) << "the double-clicked row, ticked";
    EXPECT_NE(UpperCase((*valores)[0]).find("AN"), std::string::npos) << (*valores)[0];
    StatementsChangeNothing();
}

TEST_F(PesquisaGlobal5ReportTest, ASearchLeavingOneRowReturnsItUnticked) {
    f->parametrosPesquisa.Sql = kFuncionarios;
    f->parametrosPesquisa.utilizaMultiplasSelecao = true;
    ModalHook hook([&](TCustomForm&) {
        TypeText("d'ávila");
        Click(*f->RadioMinuscula);
        Click(*f->B_Localiza);
    });
    EXPECT_EQ(Valores(f->Open()), (Lista{"110"}));
    ExpectDefaults();
}

TEST_F(PesquisaGlobal5ReportTest, TheActiveFilterRestrictsTheRowsAndDrawsInactiveOnesRed) {
    database.Exec("UPDATE korvu_mat__almoxarifado SET ATIVO = 0 WHERE CODIGO_ALMOXARIFADO = 5");
    f->parametrosPesquisa.Sql = kAlmoxarifados;
    f->parametrosPesquisa.DefaultField = 1;
    Scripted().ExpectBox(mrOk);
    ModalHook hook([&](TCustomForm&) {
        EXPECT_TRUE(f->pnlAtivo->Visible());
        EXPECT_GT(f->pnlAtivo->Top(), f->Panel1->Top()) << "under the search panel";
        EXPECT_EQ(f->parametrosPesquisa.nomeCampoAtivo, "ATIVO") << "found in the statement";
        EXPECT_EQ(f->ComboBox1->Items().ToVector(), (Lista{"CODIGO", "NOME"}));
        EXPECT_FALSE(f->pnlMultiplasSelecao->Visible());
        EXPECT_FALSE(f->grdColunSelecionado->Visible());
        EXPECT_TRUE(f->chkAtivos->Checked());
        EXPECT_EQ(f->Query->SQL().Lines().back(), " AND ATIVO = 1 ");
        EXPECT_EQ(Coluna("CODIGO"), (Lista{"1", "2", "3", "4"}));
        EXPECT_EQ(PixelsVermelhos(1, 1), 0);

        Click(*f->chkInativos);
        EXPECT_EQ(f->Query->SQL().Lines().back(), "");
        EXPECT_EQ(Coluna("CODIGO"), (Lista{"1", "2", "3", "4", "5", "9"}));
        EXPECT_EQ(PixelsVermelhos(2, 1), 0) << "an active row is black";
        EXPECT_GT(PixelsVermelhos(2, 4), 0) << "each row by its own flag";
        Click(*f->chkAtivos);
        EXPECT_EQ(f->Query->SQL().Lines().back(), " AND ATIVO = 0 ");
        EXPECT_EQ(Coluna("CODIGO"), (Lista{"5", "9"}));
        EXPECT_GT(PixelsVermelhos(1, 1), 0) << "an inactive row is red";
        EXPECT_GT(PixelsVermelhos(2, 1), 0);

        ClearTrace();
        Click(*f->chkInativos);
        EXPECT_TRUE(Statements().empty()) << "neither box: no query";
        EXPECT_EQ(Coluna("CODIGO"), (Lista{"5", "9"})) << "the grid keeps its rows";
        f->cxGrid1->SetFocus();
        SendKey(VK_DOWN);
        SendKey(VK_RETURN);
    });
    EXPECT_EQ(Valores(f->Open()), (Lista{"9"}));
    ASSERT_EQ(Scripted().Boxes().size(), 1u);
    EXPECT_EQ(Scripted().Boxes()[0].Text, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
    EXPECT_EQ(Scripted().Boxes()[0].Type, mtInformation);
}

TEST_F(PesquisaGlobal5ReportTest, CancelAndFailuresReturnNothingAndResetTheParameters) {
    f->parametrosPesquisa.Sql = kAlmoxarifados;
    f->parametrosPesquisa.nomeCampoAtivo = "ATIVO";
    {
        ModalHook hook([&](TCustomForm&) { SendKey(VK_ESCAPE); });
        EXPECT_FALSE(f->Open());
    }
    ExpectDefaults();
    EXPECT_FALSE(f->Open()) << "the empty statement fails";
    f->parametrosPesquisa.Sql = "select 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I, 10 J, 11 K "
                                "from dual";
    EXPECT_FALSE(f->Open()) << "more columns than the grid has";
    ExpectDefaults();
    EXPECT_FALSE(f->Query->Active());
    EXPECT_TRUE(Scripted().Boxes().empty()) << "no message of the dialog's own";
}

TEST_F(PesquisaGlobal5ReportTest, ColumnsFitTheirContentFromFourEntriesOn) {
    f->parametrosPesquisa.Sql = "select codigo_material, nome, codigo_familia, codigo_grupo "
                                "from korvu_mat.material";
    ModalHook hook([&](TCustomForm&) {
        EXPECT_FALSE(f->cxGrid1DBTableView1->ColumnAutoWidth());
        EXPECT_FALSE(f->pnlAtivo->Visible());
        for (int column = 1; column <= 4; ++column)
            EXPECT_TRUE(f->cxGrid1DBTableView1->Columns(column).Visible()) << column;
        for (int column = 5; column <= 10; ++column)
            EXPECT_FALSE(f->cxGrid1DBTableView1->Columns(column).Visible()) << column;
        SendKey(VK_F3);
        f->cxGrid1->SetFocus();
        SendKey(VK_DOWN);
        SendKey(VK_RETURN);
    });
    EXPECT_EQ(Valores(f->Open()), (Lista{"1002"}));
}

// The picture in the README: warehouses chosen for a report, active and inactive ones listed.
TEST_F(PesquisaGlobal5ReportTest, PictureOfTheMultiSelectDialog) {
    f->parametrosPesquisa.Sql = "select 0 SEL, codigo_almoxarifado \"Código\", nome \"Nome\", "
                                "codigo_empresa \"Empresa\", ativo from korvu_mat.almoxarifado";
    f->parametrosPesquisa.utilizaMultiplasSelecao = true;
    ModalHook hook([&](TCustomForm&) {
        Click(*f->chkInativos);
        ClicaCelula(*f->cxGrid1, 0, 0);
        ClicaCelula(*f->cxGrid1, 0, 2);
        ClicaCelula(*f->cxGrid1, 1, 3);
        ui::testing::SavePng(*f, "search5report");
        SendKey(VK_ESCAPE);
    });
    EXPECT_FALSE(f->Open());
}

} // namespace
} // namespace korvu
