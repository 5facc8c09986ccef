// Saving a new requisition as the detail screen saves it (the row posted with the fourteen save
// rules, the insert applied, the transaction committed) on a large database, against the raw
// sqlite3 API running the very statements one save sends, as the engine translated them
// (read from the trace of one save), prepared once, in one transaction per save.
//
// The database is the demo database in a temporary file with materials added up to 20,000
// (copies of a demo material with its stock position and units) and requisitions up to 100,000
// (copies of the demo's requisitions under new numbers). The requisition saved is a stock
// requisition of an added material, by MSILVA in company 1, with the demo's configuration
// (write-off mode, unified chart of accounts). Goal: the save within 2x of the raw run.

#include "bench/support/DemoDatabaseFile.h"
#include "bench/support/FastestRun.h"
#include "bench/support/TypedRequisition.h"
#include "platform/core/DateTime.h"
#include "platform/core/Strings.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/drivers/sqlite/SqliteConnection.h"
#include "platform/db/drivers/sqlite/SqliteDriver.h"
#include "platform/db/drivers/sqlite/StatementCache.h"
#include "platform/db/trace/SqlTrace.h"
#include "platform/ui/application/TApplication.h"
#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"
#include "server/EmbeddedServer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace korvu;

constexpr int kRequisitions = 100000;
constexpr int kMaterials = 20000;
constexpr const char* kUser = "MSILVA";
constexpr int kCompany = 1;
// The demo material the added ones copy, and the first added code.
constexpr int kModelMaterial = 1001;
constexpr int kFirstMaterial = 200000;

// The added material the requisition numbered `number` asks for: saves cycle through a thousand
// of them, so the rules' lookups do not all meet the same first stock row.
int MaterialOf(int number) {
    return kFirstMaterial + number % 1000;
}

void Check(sqlite3* db, int rc, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

void Exec(sqlite3* db, const std::string& sql) {
    Check(db, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), sql.c_str());
}

// The columns of a table, in order.
std::vector<std::string> Columns(sqlite3* db, const std::string& table) {
    std::vector<std::string> columns;
    sqlite3_stmt* info = nullptr;
    Check(db,
          sqlite3_prepare_v2(db, ("PRAGMA table_info(" + table + ")").c_str(), -1, &info, nullptr),
          "table_info");
    while (sqlite3_step(info) == SQLITE_ROW)
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
    sqlite3_finalize(info);
    return columns;
}

// Copies the rows of `table` whose `key` is ?2 with `key` set to ?1; the columns given are
// replaced by their expressions (left out, for the database to fill, when empty).
std::string CopyStatement(sqlite3* db, const std::string& table, const std::string& key,
                          const std::vector<std::pair<std::string, std::string>>& replaced = {}) {
    std::string names;
    std::string values;
    for (const std::string& column : Columns(db, table)) {
        std::string value = column == key ? "?1" : column;
        for (const auto& [name, expression] : replaced)
            if (name == column)
                value = expression;
        if (value.empty())
            continue;
        names += (names.empty() ? "" : ", ") + column;
        values += (values.empty() ? "" : ", ") + value;
    }
    return "INSERT INTO " + table + " (" + names + ") SELECT " + values + " FROM " + table +
           " WHERE " + key + " = ?2";
}

// Runs a copy statement once per new key.
void CopyRows(sqlite3* db, const std::string& statementText, int first, int count, int source) {
    sqlite3_stmt* statement = nullptr;
    Check(db, sqlite3_prepare_v2(db, statementText.c_str(), -1, &statement, nullptr),
          statementText.c_str());
    for (int i = 0; i < count; ++i) {
        sqlite3_bind_int(statement, 1, first + i);
        sqlite3_bind_int(statement, 2, source);
        Check(db, sqlite3_step(statement), statementText.c_str());
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
}

int Count(sqlite3* db, const std::string& table) {
    sqlite3_stmt* count = nullptr;
    Check(db,
          sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table).c_str(), -1, &count, nullptr),
          "count");
    sqlite3_step(count);
    const int rows = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    return rows;
}

// The demo database in a temporary file with kMaterials materials and kRequisitions
// requisitions, open as "Data_Base" for kUser with kCompany as the session's company.
class BenchDatabase {
public:
    BenchDatabase() : file_("korvu-bench-save", "requisitions.db", kUser) {
        Fill();
        file_.SetCompany(kCompany);
    }

    sqlite3* Native() { return file_.Native(); }
    db::sqlite::SqliteConnection& Connection() { return file_.Connection(); }

private:
    void Fill() {
        sqlite3* db = Native();
        Exec(db, "BEGIN");
        const int materials = kMaterials - Count(db, "korvu_mat__material");
        CopyRows(db,
                 CopyStatement(db, "korvu_mat__material", "CODIGO_MATERIAL",
                               {{"NOME", "NOME || ' ' || ?1"}}),
                 kFirstMaterial, materials, kModelMaterial);
        CopyRows(db, CopyStatement(db, "korvu_mat__estoque", "CODIGO_MATERIAL"), kFirstMaterial,
                 materials, kModelMaterial);
        CopyRows(db, CopyStatement(db, "korvu_mat__conversao_unidade", "CODIGO_MATERIAL"),
                 kFirstMaterial, materials, kModelMaterial);

        std::vector<int> models;
        sqlite3_stmt* select = nullptr;
        Check(db,
              sqlite3_prepare_v2(db,
                                 "SELECT NUMERO_SOLICITACAO FROM korvu_mat__solicitacao_compra "
                                 "ORDER BY 1",
                                 -1, &select, nullptr),
              "models");
        while (sqlite3_step(select) == SQLITE_ROW)
            models.push_back(sqlite3_column_int(select, 0));
        sqlite3_finalize(select);
        const std::string copy =
            CopyStatement(db, "korvu_mat__solicitacao_compra", "NUMERO_SOLICITACAO",
                          {{"ID_SOLICITACAO_COMPRA", ""},
                           {"ANO_SOLICITACAO", "1990 + ?1 / 5000"},
                           {"CODIGO_MATERIAL", "CASE WHEN ?1 % 2 = 0 THEN CODIGO_MATERIAL "
                                               "ELSE " +
                                                   std::to_string(kFirstMaterial) + " + ?1 % " +
                                                   std::to_string(kMaterials / 2) + " END"}});
        sqlite3_stmt* statement = nullptr;
        Check(db, sqlite3_prepare_v2(db, copy.c_str(), -1, &statement, nullptr), copy.c_str());
        const int existing = static_cast<int>(models.size());
        for (int i = 0; i < kRequisitions - existing; ++i) {
            sqlite3_bind_int(statement, 1, 100000 + i);
            sqlite3_bind_int(statement, 2, models[static_cast<std::size_t>(i) % models.size()]);
            Check(db, sqlite3_step(statement), "requisitions");
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
        Exec(db, "COMMIT");
    }

    korvu::bench::DemoDatabaseFile file_;
};

BenchDatabase* database = nullptr;

korvu::bench::SavingScreens* screens = nullptr;
int nextNumber = 500000;

// Types the next new requisition, of the material its number picks.
void TypeNext() {
    const int number = nextNumber++;
    screens->Type(number, MaterialOf(number));
}

// One statement of the save as the raw API runs it: translated, prepared once, bound with the
// values the trace recorded (the requisition number and its material changed for each save, as
// the screen's saves change them), reading as many rows as the save read (a rule that asks
// whether a row exists reads one).
struct RawStatement {
    sqlite3_stmt* handle = nullptr;
    std::vector<std::string> parameters;
    std::vector<db::TraceParameter> values;
    bool returnsRows = false;
    int rowsRead = 0;
};

std::vector<RawStatement> rawStatements;

// A traced value bound as the engine binds it: NULL, a number, a date (days since 30/12/1899)
// or a text.
void BindTraced(sqlite3_stmt* statement, int index, const std::string& value) {
    if (value == "NULL") {
        sqlite3_bind_null(statement, index);
        return;
    }
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') {
        const std::string text = value.substr(1, value.size() - 2);
        if (text.size() == 19 && text[2] == '/' && text[5] == '/' && text[13] == ':') {
            sqlite3_bind_double(statement, index, StrToDateTime(text));
            return;
        }
        sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return;
    }
    sqlite3_bind_double(statement, index, std::stod(value));
}

// Counts the rows each statement's text gave while one save ran.
int CountRow(unsigned, void* rows, void* statement, void*) {
    ++(*static_cast<std::map<std::string, int>*>(
        rows))[sqlite3_sql(static_cast<sqlite3_stmt*>(statement))];
    return 0;
}

// Records one save under the trace (the typing before it is not part of it), with the rows each
// statement gave, and prepares its statements for the raw runs.
void PrepareRaw() {
    TypeNext();
    std::map<std::string, int> rowsRead;
    sqlite3_trace_v2(database->Native(), SQLITE_TRACE_ROW, CountRow, &rowsRead);
    db::StartMemoryTrace();
    screens->Save();
    db::StopMemoryTrace();
    sqlite3_trace_v2(database->Native(), 0, nullptr, nullptr);
    for (const db::TraceEntry& entry : db::MemoryTrace()) {
        if (entry.kind != db::TraceKind::Statement)
            continue;
        const auto translation = database->Connection().Translation(entry.statement);
        for (const auto& cached : translation->statements) {
            RawStatement raw;
            const auto& translated = cached.translated;
            Check(database->Native(),
                  sqlite3_prepare_v3(database->Native(), translated.sql.c_str(), -1,
                                     SQLITE_PREPARE_PERSISTENT, &raw.handle, nullptr),
                  translated.sql.c_str());
            raw.parameters = translated.parameters;
            raw.values = entry.parameters;
            raw.returnsRows = translated.returnsRows;
            raw.rowsRead = rowsRead[translated.sql];
            rawStatements.push_back(std::move(raw));
        }
    }
}

// The names the save's statements give the requisition's material.
bool NamesMaterial(const std::string& name) {
    for (const char* material : {"CODIGO_MATERIAL", "COD_MATERIAL", "MATERIAL"})
        if (SameText(name, material))
            return true;
    return false;
}

std::string ValueOf(const RawStatement& raw, const std::string& name, int number) {
    if (SameText(name, "NUMERO_SOLICITACAO"))
        return std::to_string(number);
    if (NamesMaterial(name))
        return std::to_string(MaterialOf(number));
    for (const db::TraceParameter& value : raw.values)
        if (SameText(value.name, name))
            return value.value;
    return "NULL";
}

// The statements of one save on the raw API, in one transaction, the rows the save read read.
void RawSqlite(benchmark::State& state) {
    sqlite3* db = database->Native();
    for (auto _ : state) {
        const int number = nextNumber++;
        Exec(db, "BEGIN IMMEDIATE");
        for (RawStatement& raw : rawStatements) {
            for (std::size_t k = 0; k < raw.parameters.size(); ++k)
                BindTraced(raw.handle, static_cast<int>(k) + 1,
                           ValueOf(raw, raw.parameters[k], number));
            int rc = sqlite3_step(raw.handle);
            for (int row = 0; rc == SQLITE_ROW; rc = sqlite3_step(raw.handle)) {
                for (int c = 0; c < sqlite3_column_count(raw.handle); ++c)
                    benchmark::DoNotOptimize(sqlite3_column_value(raw.handle, c));
                if (++row == raw.rowsRead)
                    break;
            }
            Check(db, rc, "raw statement");
            sqlite3_reset(raw.handle);
        }
        Exec(db, "COMMIT");
    }
    state.counters["statements"] = static_cast<double>(rawStatements.size());
}

// The detail screen's save of a new requisition typed beforehand (typing is not measured).
void DetailSave(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TypeNext();
        state.ResumeTiming();
        screens->Save();
    }
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::Application().Initialize();
    BenchDatabase bench;
    database = &bench;
    korvu::bench::SavingScreens shown;
    screens = &shown;
    PrepareRaw();

    korvu::bench::RegisterFastest("raw sqlite3, prepared once: the statements of one save",
                                  RawSqlite)
        ->Unit(benchmark::kMicrosecond);
    korvu::bench::RegisterFastest("detail screen save: rules, apply, commit", DetailSave)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    korvu::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double raw = reporter.Time("raw sqlite3");
    const double save = reporter.Time("detail screen save");
    std::printf("\nSummary (%d requisitions, %d materials, %zu statements per save)\n",
                kRequisitions, kMaterials, rawStatements.size());
    std::printf("  detail screen save / raw sqlite3 prepared once = %6.2fx (goal 2.00x)  %s\n",
                save / raw, save / raw <= 2.0 ? "met" : "NOT met");
    benchmark::Shutdown();
    for (RawStatement& raw : rawStatements)
        sqlite3_finalize(raw.handle);
    screens = nullptr;
    database = nullptr;
    return 0;
}
