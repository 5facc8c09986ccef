// What a list screen costs to draw over 100,000 rows: the data grid reads only the rows it
// shows, and drawing a screenful (16 columns, a handler that reads four fields of each row to
// choose its colour, as the requisition list does) must stay cheap whatever the row count.
// Runs under Qt's offscreen platform.

#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/drivers/sqlite/SqliteDriver.h"
#include "platform/ui/Components.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace korvu;
using namespace korvu::ui;

// One in-memory table, filled on first use and kept for the whole process, serves three benchmarks
// that each build their own form, query and grid over it. Rendering the grid into an image makes
// it call the colour handler, which reads fields of the row being drawn from the query. Counters
// then report rows fetched, rows shown or scroll events beside some of the timings. The
// application must be initialized before a benchmark runs, because every screen creates widgets.
constexpr int kRows = 100000;
constexpr int kColumns = 16;

// The connection stays open between benchmarks because a ":memory:" database vanishes when its
// connection closes. Queries reach it by the name "Grid_Bench", not through the returned
// reference.
db::TDatabase& Database() {
    static std::unique_ptr<db::TDatabase> database = [] {
        auto created = std::make_unique<db::TDatabase>();
        created->SetDatabaseName("Grid_Bench");
        created->Params().SetValue("SERVER NAME", ":memory:");
        created->Open();
        std::string columns;
        std::string values;
        for (int i = 0; i < kColumns; ++i) {
            columns += ", C" + std::to_string(i) + " VARCHAR2(30)";
            // Each column repeats with its own period: for X = 100, C0 holds "texto 3" (100 % 97)
            // and C1 "texto 2" (100 % 98).
            values += ", 'texto ' || (X % " + std::to_string(97 + i) + ")";
        }
        // R counts X from 1 to kRows. X = 3, 4 and 5 give APROVADO 'S', 'P' and 'N'; the date is
        // NULL in every row.
        const std::string script = "CREATE TABLE LISTA (N NUMBER PRIMARY KEY, APROVADO "
                                   "VARCHAR2(1), DATA_APROVACAO DATE, NUMERO_PROCESSO NUMBER" +
                                   columns +
                                   ");"
                                   "WITH RECURSIVE R(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM "
                                   "R WHERE X < " +
                                   std::to_string(kRows) +
                                   ") INSERT INTO LISTA SELECT X, CASE X % 3 WHEN 0 THEN 'S' "
                                   "WHEN 1 THEN 'P' ELSE 'N' END, NULL, X % 5" +
                                   values + " FROM R;";
        sqlite3_exec(db::sqlite::NativeHandle(created->Connection()), script.c_str(), nullptr,
                     nullptr, nullptr);
        return created;
    }();
    return *database;
}

/// A form with a grid over the list, coloured row by row like the requisition list.
struct ListScreen {
    ListScreen() {
        Database();
        query.SetDatabaseName("Grid_Bench");
        query.SQL().SetText("SELECT * FROM LISTA ORDER BY N");
        // Counted so that a benchmark can tell whether drawing fires scroll events on the query.
        query.AfterScroll = [this](db::TDataSet&) { ++scrolls; };
        source.SetDataSet(&query);
        form = MakeComponent<TForm>();
        form->SetClientWidth(849);
        form->SetClientHeight(600);
        grid = NewControl<TDBGrid>(form.get(), "DBGrid1", form.get());
        grid->SetAlign(alClient);
        grid->SetOptions(grid->Options() + TDBGridOptions{dgRowSelect, dgMultiSelect});
        for (int i = 0; i < kColumns; ++i)
            grid->Columns().Add().SetFieldName("C" + std::to_string(i));
        grid->SetDataSource(&source);
        grid->OnDrawColumnCell = [this](TObject*, const TRect& rect, int column, TColumn& col,
                                        TGridDrawState state) {
            // Row 5 ('N') is red and row 4 ('P') purple, the latter only after its NULL date has
            // been read too. Of the 'S' rows, 15 is green (15 % 5 is 0) and 3 is blue.
            const std::string approved = query.FieldByName("APROVADO").AsString();
            TColor color = clBlack;
            if (approved == "N")
                color = clRed;
            else if (approved == "S" || !query.FieldByName("DATA_APROVACAO").IsNull())
                color = query.FieldByName("NUMERO_PROCESSO").AsFloat() == 0 ? clGreen : clBlue;
            else if (approved == "P")
                color = clPurple;
            // Set before the default drawing, which paints the text with the canvas font.
            grid->Canvas().Font().SetColor(color);
            grid->DefaultDrawColumnCell(rect, column, col, state);
        };
        form->Show();
    }
    // The form goes first, so no grid is left on the query when it closes.
    ~ListScreen() {
        form.reset();
        query.Close();
    }
    void Draw() { grid->Widget()->render(&picture); }

    db::TQuery query;
    db::TDataSource source;
    ComponentPtr<TForm> form;
    TDBGrid* grid = nullptr;
    QImage picture{849, 600, QImage::Format_RGB32};
    int scrolls = 0;
};

// Closing inside the loop makes every iteration run the statement again; rows_read is the count
// left by the last one.
void BM_OpenAndDrawTheFirstScreenful(benchmark::State& state) {
    ListScreen screen;
    for (auto _ : state) {
        screen.query.Close();
        screen.query.Open();
        screen.Draw();
    }
    state.counters["rows_read"] = screen.query.FetchedRowCount();
}
BENCHMARK(BM_OpenAndDrawTheFirstScreenful)->Unit(benchmark::kMillisecond);

void BM_DrawAScreenful(benchmark::State& state) {
    ListScreen screen;
    screen.query.Open();
    // An untimed first drawing keeps one-time costs out of the loop, and the scroll count is taken
    // after it, so events from opening are excluded.
    screen.Draw();
    const int scrollsBefore = screen.scrolls;
    for (auto _ : state)
        screen.Draw();
    state.counters["rows_shown"] = screen.grid->VisibleRowCount();
    state.counters["scroll_events"] = screen.scrolls - scrollsBefore;
}
BENCHMARK(BM_DrawAScreenful)->Unit(benchmark::kMillisecond);

void BM_PageDownAndDraw(benchmark::State& state) {
    ListScreen screen;
    screen.query.Open();
    for (auto _ : state) {
        // Going back to the first row within 100 rows of the end, as at record 99,901, leaves room
        // for a full page on each move while the grid shows at most 100 rows.
        if (screen.query.RecNo() > kRows - 100)
            screen.query.First();
        screen.query.MoveBy(screen.grid->VisibleRowCount());
        screen.Draw();
    }
}
BENCHMARK(BM_PageDownAndDraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform already set in the environment; Qt reads the variable during
    // initialization, so this comes first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application().Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
