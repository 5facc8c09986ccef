// Writing a listing to PDF, against drawing the same texts at the same places straight onto a
// QPdfWriter with QPainter.
//
// The listing is the one the list screens print (TF_Listagem built from a data-aware grid of 8
// columns) over a table of 10,000 rows in an in-memory database. The direct drawing takes the
// page layout, fonts and places from that listing and the texts, read beforehand, from the same
// rows: the page header, the column titles, the rows and the footer of every page. One run
// prints every measurement and then a summary:
//   - the ratio of the listing to the direct drawing; the goal is 1.3x;
//   - the memory check: the growth of the resident memory while the listing of 1,000 and of
//     10,000 rows is written, every row already read by the query. It may not grow with the
//     rows.

#include "bench/support/FastestRun.h"
#include "bench/support/RawSqlite.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/drivers/sqlite/SqliteDriver.h"
#include "platform/db/field/TField.h"
#include "platform/report/PrintContext.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/application/TApplication.h"
#include "reports/U_Listagem.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace korvu;

constexpr int kRows = 10000;
constexpr int kFewerRows = 1000;

struct Column {
    const char* field;
    const char* title;
    int width;
};
const Column kColumns[] = {
    {"ID", "Código", 50},    {"EMPRESA", "Empresa", 55},   {"NOME", "Nome", 150},
    {"GRUPO", "Grupo", 110}, {"QUANTIDADE", "Qtde.", 60},  {"VALOR", "Valor", 70},
    {"UNIDADE", "Und.", 40}, {"SITUACAO", "Situação", 95},
};

// "Data_Base" in memory with the table LISTAGEM of kRows rows.
class BenchDatabase {
public:
    BenchDatabase() {
        database_.SetDatabaseName("Data_Base");
        database_.SetDriverName("SQLITE");
        database_.Params().SetValue("SERVER NAME", ":memory:");
        database_.Params().SetValue("USER NAME", "BENCH");
        database_.Open();
        sqlite3* db = db::sqlite::NativeHandle(database_.Connection());
        const std::string fill =
            "CREATE TABLE LISTAGEM (ID INTEGER, EMPRESA INTEGER, NOME TEXT, GRUPO TEXT, "
            "QUANTIDADE REAL, VALOR REAL, UNIDADE TEXT, SITUACAO TEXT);"
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " +
            std::to_string(kRows) +
            ") INSERT INTO LISTAGEM SELECT I, 1 + I % 4, 'Material de consumo número ' || I, "
            "'Grupo ' || (I % 37), (I % 113) * 1.5, (I % 997) * 10.25, 'UN', "
            "CASE I % 3 WHEN 0 THEN 'Aprovada' WHEN 1 THEN 'Em compra' ELSE 'Aguardando' END "
            "FROM N";
        if (sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~BenchDatabase() { database_.Close(); }
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

private:
    db::TDatabase database_;
};

// A grid of the 8 columns over the first `rows` rows, every row read.
class ListedGrid {
public:
    explicit ListedGrid(int rows) : grid_(ui::Create<ui::TDBGrid>(nullptr)) {
        query_.SetDatabaseName("Data_Base");
        query_.SQL().Add("SELECT * FROM LISTAGEM WHERE ID <= " + std::to_string(rows) +
                         " ORDER BY ID");
        query_.Open();
        query_.RecordCount();
        source_.SetDataSet(&query_);
        for (const Column& c : kColumns) {
            ui::TColumn& column = grid_->Columns().Add();
            column.SetFieldName(c.field);
            column.SetTitleCaption(c.title);
            column.SetWidth(c.width);
        }
        grid_->SetDataSource(&source_);
    }
    ~ListedGrid() { grid_->Free(); }
    ListedGrid(const ListedGrid&) = delete;
    ListedGrid& operator=(const ListedGrid&) = delete;

    ui::TDBGrid& Grid() { return *grid_; }
    db::TQuery& Query() { return query_; }

private:
    db::TQuery query_;
    db::TDataSource source_;
    ui::TDBGrid* grid_;
};

std::string OutputPath(const char* name) {
    return (std::filesystem::temp_directory_path() /
            ("korvu-bench-listing-" + std::to_string(::getpid()) + "-" + name + ".pdf"))
        .string();
}

ListedGrid* listed = nullptr;

// Writes the listing of the grid as the list screen builds it.
int WriteListing(ListedGrid& grid, const std::string& path) {
    auto* listing = ui::Create<TF_Listagem>(nullptr);
    listing->CriaRelatorio(grid.Grid());
    listing->QRLabel1->SetCaption("Listagem de materiais");
    const int pages = listing->ExportToPdf(path);
    listing->Free();
    return pages;
}

void Listing(benchmark::State& state) {
    const std::string path = OutputPath("listing");
    int pages = 0;
    for (auto _ : state)
        pages = WriteListing(*listed, path);
    state.counters["pages"] = pages;
    std::filesystem::remove(path);
}

// One text as the listing places it: band-relative rectangle, alignment and font.
struct PlacedText {
    QRectF rect;
    int flags;
    const QFont* font;
    QString text;
};

// What the direct drawing needs, taken from a listing built once: the same page, fonts,
// places and texts.
struct DirectPlan {
    QPageLayout layout;
    double bandLeft = 0;
    double headerTop = 0;
    double columnsTop = 0;
    double rowsTop = 0;
    double footerTop = 0;
    double rowHeight = 0;
    QFont titleFont, columnFont, rowFont, footerFont;
    std::vector<PlacedText> header; // title and column titles, page-relative
    std::vector<PlacedText> footer; // system name, emission, page label, page-relative
    std::vector<QRectF> cells;      // band-relative, one per column
    std::vector<int> cellFlags;
    std::vector<QString> texts; // row by row, column by column
    QString emitted;
    int columns = 0;
};

DirectPlan* plan = nullptr;

int Flags(ui::TAlignment alignment) {
    const int horizontal = alignment == ui::taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
    return horizontal | Qt::AlignTop | Qt::TextSingleLine;
}

DirectPlan MakePlan(ListedGrid& grid) {
    DirectPlan p;
    auto* listing = ui::Create<TF_Listagem>(nullptr);
    listing->CriaRelatorio(grid.Grid());
    const report::TReportPage& page = listing->Page();
    p.layout = report::PageLayoutOf(page);
    p.bandLeft = page.BandLeft();
    p.headerTop = page.BandTop();
    p.columnsTop = p.headerTop + listing->QRBand2->Height();
    p.rowsTop = p.columnsTop + listing->ColumnHeaderBand1->Height();
    p.footerTop = page.BandBottom() - listing->QRBand4->Height();
    p.rowHeight = listing->DetailBand1->Height();
    p.titleFont = report::ReportQFont(listing->QRLabel1->EffectiveFont());
    p.columnFont = report::ReportQFont(listing->ColumnHeaderBand1->Printables(0)->EffectiveFont());
    p.rowFont = report::ReportQFont(listing->DetailBand1->EffectiveFont());
    p.footerFont = report::ReportQFont(listing->QRLabel4->EffectiveFont());
    const double line = QFontMetricsF(p.rowFont).height();
    const double titleWidth = QFontMetricsF(p.titleFont).horizontalAdvance("Listagem de materiais");
    p.header.push_back({QRectF(page.BandWidth() - titleWidth,
                               p.headerTop + listing->QRLabel1->Top(), titleWidth, 30),
                        Qt::AlignRight | Qt::AlignTop, &p.titleFont, "Listagem de materiais"});
    for (int i = 0; i < listing->ColumnHeaderBand1->PrintableCount(); ++i) {
        const auto* label =
            static_cast<report::TReportLabel*>(listing->ColumnHeaderBand1->Printables(i));
        p.header.push_back({QRectF(label->Left(), p.columnsTop, label->Width(), 17),
                            Flags(label->Alignment()), &p.columnFont,
                            QString::fromStdString(label->Caption())});
        const report::TReportPrintable* cell = listing->DetailBand1->Printables(i);
        p.cells.push_back(QRectF(cell->Left(), 0, cell->Width(), std::max(17.0, line)));
        p.cellFlags.push_back(Flags(cell->Alignment()));
    }
    for (const report::TReportPrintable* text :
         {static_cast<report::TReportPrintable*>(listing->QRLabel4),
          static_cast<report::TReportPrintable*>(listing->QRLabel5),
          static_cast<report::TReportPrintable*>(listing->QRLabel6)}) {
        p.footer.push_back(
            {QRectF(text->Left(), p.footerTop + text->Top(), 200, 17), Qt::AlignLeft | Qt::AlignTop,
             &p.footerFont,
             QString::fromStdString(static_cast<const report::TReportLabel*>(text)->Caption())});
    }
    listing->Free();

    p.columns = static_cast<int>(p.cells.size());
    p.emitted = QString::fromStdString(DateTimeToStr(Now()));
    db::TQuery& query = grid.Query();
    for (int row = 0; row < query.FetchedRowCount(); ++row) {
        query.BeginRowView(row);
        for (const Column& c : kColumns)
            p.texts.push_back(QString::fromStdString(query.FieldByName(c.field).DisplayText()));
        query.EndRowView();
    }
    return p;
}

void DrawTexts(QPainter& painter, const std::vector<PlacedText>& texts, double left) {
    for (const PlacedText& t : texts) {
        painter.setFont(*t.font);
        painter.drawText(t.rect.translated(left, 0), t.flags, t.text);
    }
}

// The same texts at the same places, drawn straight onto a PDF writer.
int WriteDirectly(const DirectPlan& p, const std::string& path) {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setPageLayout(p.layout);
    QPainter painter(&writer);
    report::ReportRun::ScaleToReportPixels(painter, writer);
    const int rows = static_cast<int>(p.texts.size()) / p.columns;
    const int perPage = static_cast<int>((p.footerTop - p.rowsTop) / p.rowHeight);
    int pages = 0;
    for (int first = 0; first < rows; first += perPage) {
        if (pages++ > 0)
            writer.newPage();
        DrawTexts(painter, p.header, p.bandLeft);
        painter.setFont(p.rowFont);
        double top = p.rowsTop;
        for (int row = first; row < std::min(rows, first + perPage); ++row, top += p.rowHeight)
            for (int c = 0; c < p.columns; ++c)
                painter.drawText(p.cells[c].translated(p.bandLeft, top), p.cellFlags[c],
                                 p.texts[static_cast<std::size_t>(row * p.columns + c)]);
        DrawTexts(painter, p.footer, p.bandLeft);
        painter.setFont(p.footerFont);
        painter.drawLine(QPointF(p.bandLeft, p.footerTop), QPointF(p.bandLeft + 718, p.footerTop));
        painter.drawText(QRectF(p.bandLeft + 496, p.footerTop + 10, 120, 17),
                         Qt::AlignLeft | Qt::AlignTop, p.emitted);
        painter.drawText(QRectF(p.bandLeft + 676, p.footerTop + 10, 42, 17),
                         Qt::AlignRight | Qt::AlignTop, QString::number(pages));
    }
    return pages;
}

void Direct(benchmark::State& state) {
    const std::string path = OutputPath("direct");
    int pages = 0;
    for (auto _ : state)
        pages = WriteDirectly(*plan, path);
    state.counters["pages"] = pages;
    std::filesystem::remove(path);
}

// Resident memory growth while the listing of `rows` rows is written (rows already read).
long MemoryGrowth(int rows) {
    ListedGrid grid(rows);
    const std::string path = OutputPath("memory");
    WriteListing(grid, path); // what the first writing allocates once is not counted
    const long before = bench::ResidentKilobytes();
    WriteListing(grid, path);
    const long growth = bench::ResidentKilobytes() - before;
    std::filesystem::remove(path);
    return growth;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::Application().Initialize();
    BenchDatabase database;

    const long fewerGrowth = MemoryGrowth(kFewerRows);
    const long growth = MemoryGrowth(kRows);

    ListedGrid grid(kRows);
    listed = &grid;
    DirectPlan directPlan = MakePlan(grid);
    plan = &directPlan;

    korvu::bench::RegisterFastest("listing to PDF: 10000 rows x 8 columns", Listing)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    korvu::bench::RegisterFastest("direct QPainter on QPdfWriter: same texts", Direct)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    korvu::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double listing = reporter.Time("listing to PDF");
    const double direct = reporter.Time("direct QPainter");
    std::printf("\nSummary (%d rows x %d columns)\n", kRows, static_cast<int>(std::size(kColumns)));
    if (direct > 0)
        std::printf("  listing / direct drawing = %5.2fx (goal 1.30x)  %s\n", listing / direct,
                    listing / direct <= 1.3 ? "met" : "NOT met");
    std::printf("\nResident memory growth while the listing is written (rows already read)\n");
    std::printf("  %6d rows: %6ld KB\n  %6d rows: %6ld KB\n", kFewerRows, fewerGrowth, kRows,
                growth);
    benchmark::Shutdown();
    listed = nullptr;
    plan = nullptr;
    return 0;
}
