// What reading the rows of a read-only query (TQuery::SetReadOnlyStatement, the list after a
// filter) costs over the same query read plainly: every row is read with the connection
// refusing writes. Goal: within 1.05x of the plain query over 100,000 rows and over a screenful.

#include "bench/support/FastestRun.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/drivers/sqlite/SqliteDriver.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace korvu;
using namespace korvu::db;

constexpr int kRows = 100000;

// A list as the filter dialog leaves it: the base query as a derived table with a criterion.
constexpr const char* kQuery = "SELECT * FROM ( SELECT ID, NOME FROM KORVU_MAT.BENCH_ITEM) X "
                               "where ( \"NOME\" like '%Parafuso%')";

// "Bench_Base": 100,000 items, written one by one through a prepared insert.
TDatabase& BenchDatabase() {
    static std::unique_ptr<TDatabase> database = [] {
        auto created = std::make_unique<TDatabase>();
        created->SetDatabaseName("Bench_Base");
        created->Params().SetValue("SERVER NAME", ":memory:");
        created->Open();
        sqlite3* native = sqlite::NativeHandle(created->Connection());
        sqlite3_exec(native,
                     "CREATE TABLE korvu_mat__bench_item (ID NUMBER, NOME VARCHAR2(60)); BEGIN",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(native, "INSERT INTO korvu_mat__bench_item VALUES (?1, ?2)", -1, &insert,
                           nullptr);
        for (int id = 1; id <= kRows; ++id) {
            const std::string name = "Parafuso número " + std::to_string(id);
            sqlite3_bind_int(insert, 1, id);
            sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(native, "COMMIT", nullptr, nullptr, nullptr);
        return created;
    }();
    return *database;
}

int ReadQuery(TQuery& query, int limit) {
    query.Open();
    TField& name = query.FieldByName("NOME");
    int read = 0;
    while (read < limit && !query.Eof()) {
        benchmark::DoNotOptimize(name.AsString());
        ++read;
        query.Next();
    }
    query.Close();
    return read;
}

void Read(benchmark::State& state, bool readOnly) {
    const int limit = static_cast<int>(state.range(0));
    BenchDatabase();
    TQuery query;
    query.SetDatabaseName("Bench_Base");
    query.SetReadOnlyStatement(readOnly);
    query.SQL().SetText(kQuery);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadQuery(query, limit));
}

void Plain(benchmark::State& state) {
    Read(state, false);
}

void ReadOnly(benchmark::State& state) {
    Read(state, true);
}

} // namespace

int main(int argc, char** argv) {
    using korvu::bench::RegisterFastest;
    RegisterFastest("plain TQuery: open + first 30 rows", Plain)
        ->Arg(30)
        ->Unit(benchmark::kMicrosecond);
    RegisterFastest("read-only TQuery: open + first 30 rows", ReadOnly)
        ->Arg(30)
        ->Unit(benchmark::kMicrosecond);
    RegisterFastest("plain TQuery: all rows", Plain)->Arg(kRows)->Unit(benchmark::kMillisecond);
    RegisterFastest("read-only TQuery: all rows", ReadOnly)
        ->Arg(kRows)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    korvu::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double screen =
        reporter.Time("read-only TQuery: open") / reporter.Time("plain TQuery: open");
    const double all = reporter.Time("read-only TQuery: all") / reporter.Time("plain TQuery: all");
    std::printf("\nSummary (goal: read-only within 1.05x of plain)\n");
    std::printf("  open + first 30 rows: %.3fx  %s\n", screen, screen <= 1.05 ? "met" : "NOT met");
    std::printf("  all %d rows:      %.3fx  %s\n", kRows, all, all <= 1.05 ? "met" : "NOT met");
    benchmark::Shutdown();
    return 0;
}
