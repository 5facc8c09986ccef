// The report frames and the listings generated from grids: where each column lands, the turn to
// landscape, columns left out, which columns each builder prints and how it aligns them, and
// the logo read once per report.

#include "reports/U_Listagem.h"
#include "reports/U_Listagem5.h"

#include "platform/db/dataset/TDataSource.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/trace/SqlTrace.h"
#include "platform/report/Printer.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/PdfFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvu {
namespace {

using namespace report;
using korvu::testing::TestDatabase;
using korvu::testing::TestDatabaseOptions;

/// The columns of a listing: the header label and the data field of each.
struct Impresso {
    std::string titulo;
    std::string campo;
    // Position and width are read from the header label; Impressas checks that the data field
    // below has the same ones.
    int left;
    int width;
    // The title and the data are aligned separately: TF_Listagem can print a right-aligned title
    // over centred values.
    ui::TAlignment alinhamentoTitulo;
    ui::TAlignment alinhamentoCampo;
    // Lets a test compare a whole listing in one EXPECT_EQ, the order of the columns included.
    bool operator==(const Impresso&) const = default;
};

// Pairs the header label at each index with the data field at the same index, so both bands must
// hold their columns in the same order. What holds for every column is checked here; what differs
// from test to test is returned. It is a template because the older and the newer listing are
// different types.
template <class Listing> std::vector<Impresso> Impressas(const Listing& listing) {
    std::vector<Impresso> colunas;
    const TReportBand& cabecalho = *listing.ColumnHeaderBand1;
    const TReportBand& detalhe = *listing.DetailBand1;
    EXPECT_EQ(cabecalho.PrintableCount(), detalhe.PrintableCount());
    // Stopping at the shorter band keeps the indexes valid when the counts, already reported
    // above, differ.
    for (int i = 0; i < cabecalho.PrintableCount() && i < detalhe.PrintableCount(); ++i) {
        const auto* label = dynamic_cast<TReportLabel*>(cabecalho.Printables(i));
        const auto* campo = dynamic_cast<TReportDBText*>(detalhe.Printables(i));
        EXPECT_TRUE(label != nullptr && campo != nullptr);
        EXPECT_EQ(campo->Left(), label->Left());
        EXPECT_EQ(campo->Width(), label->Width());
        EXPECT_TRUE(label->EffectiveFont().Style().Contains(ui::fsBold));
        EXPECT_TRUE(label->Transparent());
        // With automatic sizing the text would decide the width, and the width taken from the grid
        // would be lost.
        EXPECT_FALSE(label->AutoSize());
        EXPECT_FALSE(campo->AutoSize());
        EXPECT_EQ(campo->DataSet(), listing.DataSet());
        colunas.push_back({label->Caption(), campo->DataField(), label->Left(), label->Width(),
                           label->Alignment(), campo->Alignment()});
    }
    return colunas;
}

// One open query on a small table feeds a data-aware grid, a table view and a banded view through
// a single data source. The fields cover numbers, text, a date and a CLOB, since alignment can
// depend on the type. The grids start without columns, and each test adds the ones it needs.
class ListingTest : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        database = std::make_unique<TestDatabase>(TestDatabaseOptions::Demo());
        database->Exec("CREATE TABLE ITEM (CODIGO NUMBER, NOME VARCHAR2(40), DATA DATE, "
                       "OBS CLOB, VALOR NUMBER(12,2));"
                       "INSERT INTO ITEM VALUES (1, 'Parafuso', 45000, 'nota', 10.5),"
                       " (2, 'Porca', 45001, NULL, 3)");
        database->Exec("SELECT korvu__pkg_korvu__set_empresa(1)");
        query.SetDatabaseName("Data_Base");
        query.SQL().Add("SELECT CODIGO, NOME, DATA, OBS, VALOR FROM ITEM ORDER BY CODIGO");
        // The rows are those present at this moment; a test that changes ITEM later must close and
        // open the query again.
        query.Open();
        source.SetDataSet(&query);
        // The grid and the two views are created without an owner, so TearDown has to free them.
        grid = ui::Create<ui::TDBGrid>(nullptr);
        grid->SetDataSource(&source);
        view = ui::Create<ui::TGridTableView>(nullptr);
        view->SetDataSource(&source);
        banded = ui::Create<ui::TGridBandedTableView>(nullptr);
        banded->SetDataSource(&source);
    }
    void TearDown() override {
        // The controls go before the query they read from, and the query is closed while its
        // database still exists.
        banded->Free();
        view->Free();
        grid->Free();
        query.Close();
        database.reset();
        UiTest::TearDown();
    }
    /// Grid columns of these fields and widths, titled as the field in lower case.
    void ColunasDaGrade(std::initializer_list<std::pair<const char*, int>> colunas) {
        for (const auto& [campo, largura] : colunas) {
            ui::TColumn& coluna = grid->Columns().Add();
            coluna.SetFieldName(campo);
            // The prefix makes the title differ from the field name (CODIGO becomes t_CODIGO), so
            // a listing that printed one in place of the other would be caught.
            coluna.SetTitleCaption(std::string("t_") + campo);
            coluna.SetWidth(largura);
        }
    }
    template <class T> ui::ComponentPtr<T> Nova() { return ui::MakeComponent<T>(); }

    std::unique_ptr<TestDatabase> database;
    db::TQuery query;
    db::TDataSource source;
    ui::TDBGrid* grid = nullptr;
    ui::TGridTableView* view = nullptr;
    ui::TGridBandedTableView* banded = nullptr;
};

constexpr ui::TAlignment L = ui::taLeftJustify;
constexpr ui::TAlignment R = ui::taRightJustify;
constexpr ui::TAlignment C = ui::taCenter;

TEST_F(ListingTest, ColumnsFollowEachOtherTenPixelsApartOnAPortraitPage) {
    ColunasDaGrade({{"CODIGO", 100}, {"NOME", 200}, {"VALOR", 150}});
    auto listagem = Nova<TF_Listagem>();
    listagem->CriaRelatorio(*grid);
    EXPECT_EQ(listagem->DataSet(), &query);
    // Each column starts ten pixels after the end of the one before: 0 + 100 + 10 = 110, then 110
    // + 200 + 10 = 320. The numeric values are right-aligned although no alignment was set, while
    // their titles stay on the left.
    EXPECT_EQ(Impressas(*listagem), (std::vector<Impresso>{{"t_CODIGO", "CODIGO", 0, 100, L, R},
                                                           {"t_NOME", "NOME", 110, 200, L, L},
                                                           {"t_VALOR", "VALOR", 320, 150, L, R}}));
    EXPECT_EQ(listagem->Page().Orientation(), poPortrait);
    // This is the label's place on a portrait page, unmoved because the last column ends at 470.
    EXPECT_EQ(listagem->QRLabel5->Left(), 435);
}

TEST_F(ListingTest, TheFirstColumnCrossingThePortraitEdgeTurnsThePageAndMovesTheFooter) {
    ColunasDaGrade({{"CODIGO", 300}, {"NOME", 300}, {"VALOR", 200}, {"DATA", 200}});
    struct Rodape {
        int emissao, data, pagina, numero;
    };
    // The positions are copied as numbers, so those taken before the listing is built stay
    // comparable after the labels have moved.
    const auto rodape = [](const auto& l) {
        return Rodape{l.QRLabel5->Left(), l.QRSysData1->Left(), l.QRLabel6->Left(),
                      l.QRSysData2->Left()};
    };
    auto listagem = Nova<TF_Listagem>();
    const Rodape antes = rodape(*listagem);
    listagem->CriaRelatorio(*grid);
    EXPECT_EQ(listagem->Page().Orientation(), poLandscape);
    EXPECT_EQ(listagem->DetailBand1->Width(), 1047);
    const Rodape depois = rodape(*listagem);
    // VALOR ends at 820 and DATA at 1030, both past the portrait edge. A shift made for each of
    // them would add 656 instead of 328.
    EXPECT_EQ(depois.emissao, antes.emissao + 328);
    EXPECT_EQ(depois.data, antes.data + 328);
    EXPECT_EQ(depois.pagina, antes.pagina + 328);
    EXPECT_EQ(depois.numero, antes.numero + 328) << "moved once, at the first crossing";
    const std::vector<Impresso> colunas = Impressas(*listagem);
    ASSERT_EQ(colunas.size(), 4u);
    EXPECT_EQ(colunas[2].left, 620);
    EXPECT_EQ(colunas[3].left, 830);
}

TEST_F(ListingTest, AColumnTooWideForLandscapeIsLeftOutAndTheNextTakesItsPlace) {
    // NOME would run from 310 to 1110, beyond the 1047 of the landscape band, so it is dropped and
    // VALOR starts at 310 instead.
    ColunasDaGrade({{"CODIGO", 300}, {"NOME", 800}, {"VALOR", 100}});
    auto listagem = Nova<TF_Listagem5>();
    listagem->CriaRelatorio(*grid);
    const std::vector<Impresso> colunas = Impressas(*listagem);
    ASSERT_EQ(colunas.size(), 2u);
    EXPECT_EQ(colunas[1].campo, "VALOR");
    EXPECT_EQ(colunas[1].left, 310);
    // The page stays turned although the columns that remain end at 410.
    EXPECT_EQ(listagem->Page().Orientation(), poLandscape);
    // The newer frame has its own portrait position for this label, 393 against 435 in the older
    // one, but the same shift.
    EXPECT_EQ(listagem->QRLabel5->Left(), 393 + 328);
}

TEST_F(ListingTest, EachBuilderPrintsTheColumnsItShouldWithItsAlignments) {
    // A data-aware grid: the older listing takes the visible columns with their own
    // alignments, the newer one every column aligned by the field's type.
    ColunasDaGrade({{"CODIGO", 50}, {"NOME", 80}, {"DATA", 70}, {"OBS", 60}, {"VALOR", 60}});
    // The title and the values of NOME get different alignments, neither of them the default, so
    // it shows whether a builder copies them or ignores them.
    grid->Columns()[1].SetAlignment(C);
    grid->Columns()[1].SetTitleAlignment(R);
    grid->Columns()[3].SetVisible(false);
    auto antiga = Nova<TF_Listagem>();
    antiga->CriaRelatorio(*grid);
    // OBS is hidden and leaves no gap: VALOR starts at 150 + 70 + 10 = 230.
    EXPECT_EQ(Impressas(*antiga), (std::vector<Impresso>{{"t_CODIGO", "CODIGO", 0, 50, L, R},
                                                         {"t_NOME", "NOME", 60, 80, R, C},
                                                         {"t_DATA", "DATA", 150, 70, L, L},
                                                         {"t_VALOR", "VALOR", 230, 60, L, R}}));
    auto nova = Nova<TF_Listagem5>();
    nova->CriaRelatorio(*grid);
    // The settings made on NOME have no effect here, and the hidden OBS takes 230, which moves
    // VALOR to 300. Titles follow the alignment of their values.
    EXPECT_EQ(Impressas(*nova), (std::vector<Impresso>{{"t_CODIGO", "CODIGO", 0, 50, R, R},
                                                       {"t_NOME", "NOME", 60, 80, L, L},
                                                       {"t_DATA", "DATA", 150, 70, L, L},
                                                       {"t_OBS", "OBS", 230, 60, L, L},
                                                       {"t_VALOR", "VALOR", 300, 60, R, R}}));

    // Views: texts and dates right-aligned too; a table view prints its hidden columns, a
    // banded view only the columns it shows.
    const int visivel = banded->AddBand("Visível");
    const int oculta = banded->AddBand("Oculta");
    banded->SetBandVisible(oculta, false);
    // The cast gives both list elements the same pointer type, without which the braced list would
    // not compile.
    for (ui::TGridTableView* v : {view, static_cast<ui::TGridTableView*>(banded)}) {
        for (const char* campo : {"CODIGO", "NOME", "DATA", "OBS"}) {
            ui::TGridColumn& coluna = v->CreateColumn();
            coluna.SetFieldName(campo);
            coluna.SetCaption(std::string("v_") + campo);
            coluna.SetWidth(50);
            coluna.SetBandIndex(visivel);
        }
        v->Columns(1).SetVisible(false);
    }
    // The OBS column itself remains visible; only its band is hidden, which tests that rule apart
    // from the hidden NOME column. The plain table view keeps OBS as it was.
    banded->Columns(3).SetBandIndex(oculta);
    auto daVisao = Nova<TF_Listagem5>();
    daVisao->CriaRelatorio(*view);
    // NOME is printed although hidden, and the CLOB is the one field aligned to the left.
    EXPECT_EQ(Impressas(*daVisao), (std::vector<Impresso>{{"v_CODIGO", "CODIGO", 0, 50, R, R},
                                                          {"v_NOME", "NOME", 60, 50, R, R},
                                                          {"v_DATA", "DATA", 120, 50, R, R},
                                                          {"v_OBS", "OBS", 180, 50, L, L}}));
    auto daBandada = Nova<TF_Listagem5>();
    daBandada->CriaRelatorio(*banded);
    // NOME is missing because of its own setting and OBS because of its band, so DATA moves up to
    // 50 + 10 = 60.
    EXPECT_EQ(Impressas(*daBandada), (std::vector<Impresso>{{"v_CODIGO", "CODIGO", 0, 50, R, R},
                                                            {"v_DATA", "DATA", 60, 50, R, R}}));
}

TEST_F(ListingTest, AGridWithoutADataSetGivesAListingWithoutColumns) {
    ColunasDaGrade({{"CODIGO", 50}});
    // The source is taken away after the column was added, so the grid still has a column to offer
    // but no data behind it.
    grid->SetDataSource(nullptr);
    auto listagem = Nova<TF_Listagem>();
    listagem->CriaRelatorio(*grid);
    EXPECT_EQ(listagem->DataSet(), nullptr);
    EXPECT_EQ(listagem->DetailBand1->PrintableCount(), 0);
}

// Adds a trace of the SQL statements, so that readings of the logo can be counted. The trace
// exists before SetUp runs and therefore holds the fixture's statements too; the counting tests
// clear it just before printing.
class LogoTest : public ListingTest {
protected:
    int ConsultasDoLogo() const {
        int count = 0;
        // A statement counts when its text mentions LOGOTIPO; the comparison adds 1 or 0.
        for (const db::TraceEntry& entry : trace.Entries())
            count += entry.statement.find("LOGOTIPO") != std::string::npos;
        return count;
    }
    /// Prints the report to a PDF file as many times as asked; returns the pages of the last.
    int Imprime(TReport& relatorio, int vezes) {
        // One file per test: the tests of a run print at the same time, each in its process.
        const std::string path = ui::testing::TestOutputPath(
            std::string("listing_logo_") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf");
        int paginas = 0;
        // The same report object is printed again without being rebuilt, each time over the same
        // file, so a logo it has already read can be reused.
        for (int i = 0; i < vezes; ++i)
            paginas = relatorio.ExportToPdf(path);
        return paginas;
    }
    db::ScopedMemoryTrace trace;
};

TEST_F(LogoTest, TheLogoIsReadOncePerReportHoweverManyPagesAndPrintings) {
    ColunasDaGrade({{"CODIGO", 50}});
    // Enough rows for several pages, each with its header.
    database->Exec("WITH RECURSIVE N(I) AS (SELECT 3 UNION ALL SELECT I + 1 FROM N WHERE I < 200)"
                   " INSERT INTO ITEM (CODIGO) SELECT I FROM N");
    // Reopening brings in the rows 3 to 200 just inserted, 200 in all with the two from the
    // fixture.
    query.Close();
    query.Open();
    auto nova = Nova<TF_Listagem5>();
    nova->CriaRelatorio(*grid);
    trace.Clear();
    // Several pages printed twice: reading the logo per page or per printing would give a count
    // above 1.
    EXPECT_GT(Imprime(*nova, 2), 1);
    EXPECT_EQ(ConsultasDoLogo(), 1);
    EXPECT_EQ(nova->QRImage1->Tag(), 1);
    EXPECT_FALSE(nova->QRImage1->Picture().Empty());

    // A second report on the same database shows that the picture is kept by each report and not
    // shared between them.
    auto antiga = Nova<TF_Listagem>();
    antiga->CriaRelatorio(*grid);
    trace.Clear();
    Imprime(*antiga, 2);
    EXPECT_EQ(ConsultasDoLogo(), 1) << "a new report reads it again, once";
    EXPECT_FALSE(antiga->QRImage1->Picture().Empty());
}

TEST_F(LogoTest, ADisabledLogoIsNeverQueried) {
    ColunasDaGrade({{"CODIGO", 50}});
    auto listagem = Nova<TF_Listagem5>();
    listagem->CriaRelatorio(*grid);
    // The logo is looked up while printing, so disabling the image after the listing is built is
    // still in time.
    listagem->QRImage1->SetEnabled(false);
    trace.Clear();
    Imprime(*listagem, 1);
    EXPECT_EQ(ConsultasDoLogo(), 0);
    EXPECT_TRUE(listagem->QRImage1->Picture().Empty());
}

TEST_F(LogoTest, WithoutALogoTheReportPrintsAllTheSame) {
    // Company 4 has no logo in the demo data. The lookup then leaves the picture empty, and the
    // page must come out regardless.
    database->Exec("SELECT korvu__pkg_korvu__set_empresa(4)");
    ColunasDaGrade({{"CODIGO", 50}});
    auto listagem = Nova<TF_Listagem>();
    listagem->CriaRelatorio(*grid);
    EXPECT_EQ(Imprime(*listagem, 1), 1);
    EXPECT_TRUE(listagem->QRImage1->Picture().Empty());
}

TEST_F(ListingTest, OnlyTheNewerFramePrintsWithoutRows) {
    database->Exec("DELETE FROM ITEM");
    // The query still holds the rows fetched before the delete; only reopening makes it empty.
    query.Close();
    query.Open();
    ColunasDaGrade({{"CODIGO", 50}});
    const std::string path = ui::testing::TestOutputPath("listing_empty.pdf");
    std::filesystem::remove(path);
    auto antiga = Nova<TF_Listagem>();
    antiga->CriaRelatorio(*grid);
    // Zero pages: without rows the older frame prints nothing at all.
    EXPECT_EQ(antiga->ExportToPdf(path), 0);
    auto nova = Nova<TF_Listagem5>();
    nova->CriaRelatorio(*grid);
    EXPECT_EQ(nova->ReportTitle(), "Visualização");
    EXPECT_EQ(nova->ExportToPdf(path), 1);
    // Finding the frame's own text shows that the single page is not blank, though it has no rows.
    EXPECT_NE(korvu::testing::PdfText(path).find("KORVU - Sistemas Corporativos"),
              std::string::npos);
}

} // namespace
} // namespace korvu
