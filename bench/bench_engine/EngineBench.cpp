// How much the engine costs over the raw sqlite3 API when reading rows, against the peer a Qt
// program would use (QSqlQuery, forward-only, on Qt's SQLite driver, reading the same
// statement from the same data), and what a cached translation costs. One run prints every
// measurement and, at the end, the ratios against the goals: opening a query and reading its
// first 100 rows within 1.3x of raw sqlite3, reading all 100,000 rows within 2x, both within
// 1.0x of QSqlQuery, a cached translation under 2 microseconds; and what sorting by a text
// column in Brazilian order costs against sorting it byte by byte.

#include "bench/support/FastestRun.h"
#include "platform/core/Variant.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/drivers/sqlite/SqliteConnection.h"
#include "platform/db/drivers/sqlite/SqliteDriver.h"
#include "platform/db/drivers/sqlite/dialect/SqliteTranslator.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace korvu;
using namespace korvu::db;

constexpr int kRows = 100000;

constexpr const char* kQuery =
    "SELECT /*PRG# 2073*/ CODIGO_MATERIAL, NOME, QUANTIDADE, DATA FROM KORVU_MAT.BENCH_MATERIAL";

constexpr const char* kSortedQuery = "SELECT /*PRG# 2073*/ CODIGO_MATERIAL, NOME, QUANTIDADE, "
                                     "DATA FROM KORVU_MAT.BENCH_MATERIAL ORDER BY NOME";

// A list query of the requisition screen's size (about 40 columns) for the translation cache.
std::string ListQuery() {
    std::string sql = "SELECT /*PRG# 2073*/ ";
    for (int i = 0; i < 40; ++i)
        sql += (i ? ", S.COLUNA_" : "S.COLUNA_") + std::to_string(i);
    sql += "\nFROM KORVU_MAT.SOLICITACAO_COMPRA S, KORVU_MAT.MATERIAL M\n"
           "WHERE M.CODIGO_MATERIAL(+) = S.CODIGO_MATERIAL\n"
           "AND S.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,S.CODIGO_EMPRESA,:CODIGO_EMPRESA)\n"
           "AND ((:AGUARDANDO = 'S' AND S.APROVADO = 'P' AND S.DATA_APROVACAO IS NULL)\n"
           "  OR (:APROVADA = 'S' AND S.APROVADO = 'S' AND NVL(S.NUMERO_PROCESSO,0) = 0)\n"
           "  OR (:EM_COMPRA = 'S' AND NVL(S.NUMERO_PROCESSO,0) <> 0))\n/*FILTRO*/";
    return sql;
}

// The 100,000 materials every measurement reads, created on an in-memory database.
void CreateBenchData(sqlite3* native) {
    const std::string script =
        "CREATE TABLE korvu_mat__bench_material (CODIGO_MATERIAL NUMBER PRIMARY KEY, "
        "NOME VARCHAR2(60), QUANTIDADE NUMBER, DATA DATE);"
        "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C WHERE X < " +
        std::to_string(kRows) +
        ") INSERT INTO korvu_mat__bench_material SELECT X, 'Material de consumo número ' "
        "|| X, X * 1.5, 45000 + X / 24.0 FROM C;"
        "CREATE TABLE korvu_mat__solicitacao_compra (CODIGO_MATERIAL NUMBER);"
        "CREATE TABLE korvu_mat__material (CODIGO_MATERIAL NUMBER);";
    sqlite3_exec(native, script.c_str(), nullptr, nullptr, nullptr);
}

// The database the engine and the raw API read: "Bench_Base".
TDatabase& BenchDatabase() {
    static std::unique_ptr<TDatabase> database = [] {
        auto created = std::make_unique<TDatabase>();
        created->SetDatabaseName("Bench_Base");
        created->Params().SetValue("SERVER NAME", ":memory:");
        created->Open();
        CreateBenchData(sqlite::NativeHandle(created->Connection()));
        return created;
    }();
    return *database;
}

// The same data on a connection of Qt's SQLite driver, for the Qt peer.
QSqlDatabase QtDatabase() {
    static const QSqlDatabase database = [] {
        QSqlDatabase created = QSqlDatabase::addDatabase("QSQLITE", "bench_engine_qt");
        created.setDatabaseName(":memory:");
        if (!created.open())
            throw std::runtime_error("Qt's SQLite driver cannot open a database");
        CreateBenchData(*static_cast<sqlite3* const*>(created.driver()->handle().data()));
        return created;
    }();
    return database;
}

sqlite::SqliteConnection& Connection() {
    return dynamic_cast<sqlite::SqliteConnection&>(BenchDatabase().Connection());
}

// What a caller of the raw API does with a row: every value into a C++ value of its kind.
struct RawRow {
    std::int64_t code;
    std::string name;
    double quantity;
    double date;
};

int ReadRaw(sqlite3_stmt* statement, int limit) {
    int read = 0;
    while (read < limit && sqlite3_step(statement) == SQLITE_ROW) {
        RawRow row;
        row.code = sqlite3_column_int64(statement, 0);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        row.name.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
        row.quantity = sqlite3_column_double(statement, 2);
        row.date = sqlite3_column_double(statement, 3);
        benchmark::DoNotOptimize(row);
        ++read;
    }
    sqlite3_reset(statement);
    return read;
}

void RawSqlite(benchmark::State& state) {
    const int limit = static_cast<int>(state.range(0));
    // The very statement the engine runs: the translation of kQuery.
    const std::string sql = Connection().Translation(kQuery)->statements[0].translated.sql;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(sqlite::NativeHandle(BenchDatabase().Connection()), sql.c_str(), -1,
                       SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadRaw(statement, limit));
    sqlite3_finalize(statement);
}

// Opening the query the way a program on the raw API opens one: prepare, read, finalize.
void RawSqlitePreparing(benchmark::State& state) {
    const int limit = static_cast<int>(state.range(0));
    const std::string sql = Connection().Translation(kQuery)->statements[0].translated.sql;
    sqlite3* native = sqlite::NativeHandle(BenchDatabase().Connection());
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(native, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
        benchmark::DoNotOptimize(ReadRaw(statement, limit));
        sqlite3_finalize(statement);
    }
}

// The rows sorted by name byte by byte: the engine's statement without its text collation.
void RawSqliteSortedByBytes(benchmark::State& state) {
    const int limit = static_cast<int>(state.range(0));
    std::string sql = Connection().Translation(kSortedQuery)->statements[0].translated.sql;
    const std::string collation = std::string(" COLLATE ") + sqlite::kTextOrder;
    if (const auto at = sql.find(collation); at != std::string::npos)
        sql.erase(at, collation.size());
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(sqlite::NativeHandle(BenchDatabase().Connection()), sql.c_str(), -1,
                       SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadRaw(statement, limit));
    sqlite3_finalize(statement);
}

int ReadQuery(TQuery& query, int limit) {
    query.Open();
    TField& code = query.FieldByName("CODIGO_MATERIAL");
    TField& name = query.FieldByName("NOME");
    TField& quantity = query.FieldByName("QUANTIDADE");
    TField& date = query.FieldByName("DATA");
    int read = 0;
    while (read < limit && !query.Eof()) {
        benchmark::DoNotOptimize(code.AsInteger());
        benchmark::DoNotOptimize(name.AsString());
        benchmark::DoNotOptimize(quantity.AsFloat());
        benchmark::DoNotOptimize(date.AsDateTime());
        ++read;
        query.Next();
    }
    query.Close();
    return read;
}

// Opens `sql` through TQuery and reads its first range(0) rows, once per iteration.
void ReadThroughTQuery(benchmark::State& state, const char* sql) {
    const int limit = static_cast<int>(state.range(0));
    BenchDatabase();
    TQuery query;
    query.SetDatabaseName("Bench_Base");
    query.SQL().SetText(sql);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadQuery(query, limit));
}

void EngineQuery(benchmark::State& state) {
    ReadThroughTQuery(state, kQuery);
}

// The same rows sorted by name in Brazilian order, as a title click sorts the list.
void EngineSortedQuery(benchmark::State& state) {
    ReadThroughTQuery(state, kSortedQuery);
}

// What a Qt program does with a row: every value into a Qt value of its kind.
int ReadQt(QSqlQuery& query, int limit) {
    int read = 0;
    while (read < limit && query.next()) {
        benchmark::DoNotOptimize(query.value(0).toLongLong());
        benchmark::DoNotOptimize(query.value(1).toString());
        benchmark::DoNotOptimize(query.value(2).toDouble());
        benchmark::DoNotOptimize(query.value(3).toDouble());
        ++read;
    }
    query.finish();
    return read;
}

// QSqlQuery, forward-only, running the same translated statement: prepared once and executed
// per open (range 1: 100 rows or all), or executed from its text per open as most Qt code
// does (the argument's sign: negative).
void QtQuery(benchmark::State& state) {
    const bool preparePerOpen = state.range(0) < 0;
    const int limit = static_cast<int>(preparePerOpen ? -state.range(0) : state.range(0));
    const QString sql =
        QString::fromStdString(Connection().Translation(kQuery)->statements[0].translated.sql);
    QSqlQuery query(QtDatabase());
    query.setForwardOnly(true);
    if (!preparePerOpen)
        query.prepare(sql);
    for (auto _ : state) {
        if (preparePerOpen)
            query.exec(sql);
        else
            query.exec();
        benchmark::DoNotOptimize(ReadQt(query, limit));
    }
}

void CachedTranslation(benchmark::State& state) {
    const std::string text = ListQuery();
    sqlite::SqliteConnection& connection = Connection();
    connection.Translation(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(connection.Translation(text));
    state.counters["statement bytes"] = static_cast<double>(text.size());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication qt(argc, argv); // Qt's SQL drivers are plug-ins of the application
    const struct {
        const char* name;
        void (*function)(benchmark::State&);
        int sign; // -1: the Qt peer preparing per open
    } measurements[] = {
        {"raw sqlite3, prepared once: open + first 100 rows", RawSqlite, 1},
        {"raw sqlite3, prepared per open: open + first 100 rows", RawSqlitePreparing, 1},
        {"QSqlQuery, prepared once: open + first 100 rows", QtQuery, 1},
        {"QSqlQuery, exec per open: open + first 100 rows", QtQuery, -1},
        {"TQuery: open + first 100 rows", EngineQuery, 1},
        {"raw sqlite3: all 100000 rows", RawSqlite, 1},
        {"QSqlQuery: all 100000 rows", QtQuery, 1},
        {"TQuery: all 100000 rows", EngineQuery, 1},
        {"raw sqlite3, bytes: sorted by name, first 100 rows", RawSqliteSortedByBytes, 1},
        {"TQuery, Brazilian order: sorted by name, first 100 rows", EngineSortedQuery, 1},
    };
    for (const auto& m : measurements) {
        const bool all = std::string(m.name).find("all") != std::string::npos;
        korvu::bench::RegisterFastest(m.name, m.function)
            ->Arg(m.sign * (all ? kRows : 100))
            ->Unit(all ? benchmark::kMillisecond : benchmark::kMicrosecond);
    }
    korvu::bench::RegisterFastest("cached translation of a 40-column list query", CachedTranslation)
        ->Unit(benchmark::kNanosecond);
    benchmark::Initialize(&argc, argv);
    korvu::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double first = reporter.Time("TQuery: open + first 100 rows") /
                         reporter.Time("raw sqlite3, prepared per open: open + first 100 rows");
    const double firstReused = reporter.Time("TQuery: open + first 100 rows") /
                               reporter.Time("raw sqlite3, prepared once: open + first 100 rows");
    const double all = reporter.Time("TQuery: all") / reporter.Time("raw sqlite3: all");
    const double firstQt = reporter.Time("TQuery: open + first 100 rows") /
                           reporter.Time("QSqlQuery, prepared once: open + first 100 rows");
    const double firstQtExec = reporter.Time("TQuery: open + first 100 rows") /
                               reporter.Time("QSqlQuery, exec per open: open + first 100 rows");
    const double allQt = reporter.Time("TQuery: all") / reporter.Time("QSqlQuery: all");
    const double cached = reporter.Time("cached translation") / 1000.0;
    std::printf("\nSummary\n");
    std::printf("  open + first 100 rows: TQuery / raw sqlite3 preparing on open = %.2fx "
                "(goal 1.30x)  %s\n",
                first, first <= 1.3 ? "met" : "NOT met");
    std::printf("  open + first 100 rows: TQuery / raw sqlite3 with the statement prepared once = "
                "%.2fx\n",
                firstReused);
    std::printf("  all %d rows:        TQuery / raw sqlite3 = %.2fx (goal 2.00x)  %s\n", kRows, all,
                all <= 2.0 ? "met" : "NOT met");
    std::printf("  open + first 100 rows: TQuery / QSqlQuery prepared once = %.2fx (goal 1.00x)  "
                "%s\n",
                firstQt, firstQt <= 1.0 ? "met" : "NOT met");
    std::printf("  open + first 100 rows: TQuery / QSqlQuery exec per open = %.2fx\n", firstQtExec);
    std::printf("  all %d rows:        TQuery / QSqlQuery = %.2fx (goal 1.00x)  %s\n", kRows, allQt,
                allQt <= 1.0 ? "met" : "NOT met");
    std::printf("  cached translation: %.3f us (goal 2 us)  %s\n", cached,
                cached <= 2.0 ? "met" : "NOT met");
    std::printf("  sorted by name, first 100 of %d rows: Brazilian order / bytes = %.2fx\n", kRows,
                reporter.Time("TQuery, Brazilian order: sorted by name") /
                    reporter.Time("raw sqlite3, bytes: sorted by name"));
    benchmark::Shutdown();
    return 0;
}
