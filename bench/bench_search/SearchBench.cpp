// A look-up in the fifth-generation search dialog on a large database, against the raw sqlite3
// API running the very statement the dialog ends with (as translated by the engine) and
// reading the same rows.
//
// The database is the demo database in a temporary file with 200,000 materials (one
// transaction, one prepared insert); a few hundred of them, spread evenly, hold the searched
// words, so a "Contendo" search finds more rows than one screen shows. One run prints every
// measurement and then a summary:
//   - the ratio of the look-up (the dialog opened on the material statement, the search run and
//     its first screenful drawn, the dialog closed) to the raw execution of the final statement
//     reading a screenful of rows; the goal is 1.5x;
//   - the search alone in a dialog already open, against the same raw execution;
//   - the memory check: the rows the look-up read and the growth of the resident memory during
//     a look-up, on a table of 20,000 and of 200,000 materials. Neither may grow with the table.

#include "bench/support/DemoDatabaseFile.h"
#include "bench/support/FastestRun.h"
#include "bench/support/RawSqlite.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/drivers/sqlite/SqliteConnection.h"
#include "platform/db/drivers/sqlite/SqliteDriver.h"
#include "platform/ui/application/TApplication.h"
#include "platform/ui/grids/TDBGrid.h"
#include "server/EmbeddedServer.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

using namespace korvu;
using bench::Check;
using bench::ReadRawRows;
using bench::ResidentKilobytes;

constexpr int kMaterials = 200000;
constexpr int kSmallerTable = 20000;
// Materials holding the searched words, whatever the size of the table.
constexpr int kFound = 400;
// The look-up: the material statement, the code returned, the name searched with "Contendo".
constexpr const char* kMaterialStatement =
    "select codigo_material \"Código\", nome \"Descrição\" from korvu_mat.material";
constexpr int kResultField = 1;
constexpr int kDefaultField = 2;
constexpr int kContendo = 3;
constexpr const char* kWord = "rolamento cônico";

// A demo database file with `materials` materials in all, registered as "Data_Base".
class BenchDatabase {
public:
    explicit BenchDatabase(int materials)
        : file_("korvu-bench-search-" + std::to_string(materials), "materials.db",
                server::kDemoDefaultUser) {
        Fill(materials);
    }

    sqlite3* Native() { return file_.Native(); }
    db::sqlite::SqliteConnection& Connection() { return file_.Connection(); }
    int Count() {
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(Native(), "SELECT count(*) FROM korvu_mat__material", -1, &count,
                           nullptr);
        sqlite3_step(count);
        const int rows = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
        return rows;
    }

private:
    void Fill(int materials) {
        sqlite3* db = Native();
        const int added = materials - Count();
        const int every = added / kFound;
        Check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), "begin");
        sqlite3_stmt* insert = nullptr;
        Check(db,
              sqlite3_prepare_v2(db,
                                 "INSERT INTO korvu_mat__material (CODIGO_MATERIAL, NOME, "
                                 "CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_UNIDADE_MEDIDA, "
                                 "CODIGO_IDENTIFICACAO, CODIGO_ALMOXARIFADO) "
                                 "VALUES (?1, ?2, 1, 1, 'PC', 1, 1)",
                                 -1, &insert, nullptr),
              "insert");
        for (int i = 0; i < added; ++i) {
            const std::string name =
                i % every == every / 2
                    ? "Rolamento cônico de rolos 3" + std::to_string(i % 1000) + " - lote " +
                          std::to_string(i)
                    : "Parafuso de teste nº " + std::to_string(i) + " aço carbono zincado";
            sqlite3_bind_int(insert, 1, 100000 + i);
            sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            Check(db, sqlite3_step(insert), "insert");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        Check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), "commit");
    }

    korvu::bench::DemoDatabaseFile file_;
};

// Runs `inside` in the modal loop of `dialog` once it runs (the dialog is about to be opened).
void InsideModal(TF_PesquisaGlobal5& dialog, std::function<void()> inside) {
    QTimer::singleShot(0, [&dialog, inside = std::move(inside)]() mutable {
        if (!dialog.Modal()) {
            InsideModal(dialog, std::move(inside));
            return;
        }
        inside();
    });
}

// The search as the user runs it in an open dialog, and the grid's first screenful drawn.
void SearchAndDraw(TF_PesquisaGlobal5& dialog) {
    dialog.Word_Search->SetText(kWord);
    dialog.B_Localiza->Click();
    benchmark::DoNotOptimize(dialog.DBGrid1->Widget()->grab());
}

// A whole look-up: opened, searched, first screenful drawn, closed.
void LookUp(TF_PesquisaGlobal5& dialog, const std::function<void()>& whileOpen = {}) {
    InsideModal(dialog, [&dialog, whileOpen] {
        SearchAndDraw(dialog);
        if (whileOpen)
            whileOpen();
        dialog.B_Cancela->Click();
    });
    dialog.Open(kMaterialStatement, kResultField, kDefaultField, kContendo, pgWordSearch);
}

BenchDatabase* database = nullptr;
TF_PesquisaGlobal5* lookUps = nullptr; // opened and closed by each measured look-up
TF_PesquisaGlobal5* open = nullptr;    // open while the measurements run
int screenRows = 0;

// The dialog's final statement, as the engine translated it, reading a screenful of rows:
// prepared and finalized for each run (range 1), or prepared once and reset (range 0).
void RawSqlite(benchmark::State& state) {
    const bool preparePerRun = state.range(0) == 1;
    const auto translation = database->Connection().Translation(open->Query->Text());
    const std::string& sql = translation->statements[0].translated.sql;
    sqlite3* db = database->Native();
    const auto prepare = [&] {
        sqlite3_stmt* statement = nullptr;
        Check(db,
              sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()),
                                 preparePerRun ? 0 : SQLITE_PREPARE_PERSISTENT, &statement,
                                 nullptr),
              "prepare");
        return statement;
    };
    sqlite3_stmt* kept = preparePerRun ? nullptr : prepare();
    int read = 0;
    for (auto _ : state) {
        sqlite3_stmt* statement = preparePerRun ? prepare() : kept;
        read = ReadRawRows(statement, screenRows);
        if (preparePerRun)
            sqlite3_finalize(statement);
        else
            sqlite3_reset(statement);
    }
    sqlite3_finalize(kept);
    state.counters["rows"] = read;
}

// The whole look-up.
void WholeLookUp(benchmark::State& state) {
    for (auto _ : state)
        LookUp(*lookUps);
    state.counters["rows"] = screenRows;
}

// The search alone, in a dialog already open.
void SearchAlone(benchmark::State& state) {
    for (auto _ : state)
        SearchAndDraw(*open);
    state.counters["rows"] = screenRows;
}

struct MemoryUse {
    int tableRows = 0;
    int fetchedRows = 0;
    long residentGrowthKb = 0;
};

// A look-up on the database: what it read and how much the resident memory grew meanwhile.
MemoryUse MeasureMemory(BenchDatabase& bench) {
    auto* dialog = ui::Create<TF_PesquisaGlobal5>(nullptr);
    // Look-ups before, so what the first ones allocate once (fonts, glyphs, the statement
    // cache, the allocator's pools) is not counted.
    for (int i = 0; i < 2; ++i)
        LookUp(*dialog);
    MemoryUse use;
    const long before = ResidentKilobytes();
    LookUp(*dialog, [&] {
        use.residentGrowthKb = ResidentKilobytes() - before;
        use.fetchedRows = dialog->Query->FetchedRowCount();
    });
    use.tableRows = bench.Count();
    dialog->Free();
    return use;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::Application().Initialize();

    MemoryUse smaller;
    {
        BenchDatabase small(kSmallerTable);
        smaller = MeasureMemory(small);
    }
    BenchDatabase bench(kMaterials);
    const MemoryUse larger = MeasureMemory(bench);
    database = &bench;
    ui::ComponentPtr<TF_PesquisaGlobal5> measured(ui::Create<TF_PesquisaGlobal5>(nullptr));
    ui::ComponentPtr<TF_PesquisaGlobal5> kept(ui::Create<TF_PesquisaGlobal5>(nullptr));
    lookUps = measured.get();
    open = kept.get();

    korvu::bench::RegisterFastestInMicroseconds({
        {"raw sqlite3, prepared per run: final statement, first screenful", RawSqlite, 1},
        {"raw sqlite3, prepared once: final statement, first screenful", RawSqlite, 0},
        {"look-up: opened, searched, first screenful drawn, closed", WholeLookUp},
        {"search alone in the open dialog: first screenful drawn", SearchAlone},
    });
    benchmark::Initialize(&argc, argv);
    korvu::bench::SummaryReporter reporter;
    InsideModal(*open, [&] {
        SearchAndDraw(*open);
        screenRows = open->DBGrid1->VisibleRowCount();
        benchmark::RunSpecifiedBenchmarks(&reporter);
        open->B_Cancela->Click();
    });
    open->Open(kMaterialStatement, kResultField, kDefaultField, kContendo, pgWordSearch);

    const double rawPreparing = reporter.Time("raw sqlite3, prepared per run");
    const double raw = reporter.Time("raw sqlite3, prepared once");
    const double lookUp = reporter.Time("look-up");
    const double search = reporter.Time("search alone");
    std::printf("\nSummary (%d materials, %d rows on the screen, %d of them found)\n", kMaterials,
                screenRows, kFound);
    std::printf("  look-up / raw sqlite3 prepared per run         = %6.2fx (goal 1.50x)  %s\n",
                lookUp / rawPreparing, lookUp / rawPreparing <= 1.5 ? "met" : "NOT met");
    std::printf("  search alone / raw sqlite3 prepared per run    = %6.2fx\n",
                search / rawPreparing);
    std::printf("  search alone / raw sqlite3 prepared once       = %6.2fx\n", search / raw);
    std::printf("\nMemory during a look-up\n");
    std::printf("  %10s  %12s  %22s\n", "table rows", "rows read", "resident growth (KB)");
    for (const MemoryUse& use : {smaller, larger})
        std::printf("  %10d  %12d  %22ld\n", use.tableRows, use.fetchedRows, use.residentGrowthKb);
    std::printf("  rows read do not grow with the table: %s\n",
                smaller.fetchedRows == larger.fetchedRows ? "yes" : "NO");
    benchmark::Shutdown();
    lookUps = nullptr;
    open = nullptr;
    database = nullptr;
    return 0;
}
