// What New and Save of one requisition cost, with the requisition list open, as the table grows:
// at 1,000, 100,000 and 1,000,000 requisitions, on the embedded engine (a database file) and on
// PostgreSQL (when a server is given: `bash scripts/postgres-cluster run build/bin/bench_scale`).
//
// New is what the detail screen's New runs against the database (the requisition number taken
// from the sequence); Save is the detail screen's save (post with the save rules, apply,
// commit) of a stock requisition typed beforehand (typing is not measured). Before the saves
// the list is opened as the host opens it, its first screenful read, and it stays open. Each
// case runs in a process of its own, so that its resident memory is its own: the program
// starts itself once per engine and size and prints a table. Goals: at 1,000,000 requisitions
// New + Save within 1.5x of the time at 1,000, and resident memory within +50 MB of it.
//
//   bench_scale                       every case, then the summary
//   bench_scale ENGINE REQUISITIONS   one case (sqlite or postgres): prints one line

#include "bench/support/DemoDatabaseFile.h"
#include "bench/support/RawSqlite.h"
#include "bench/support/RequisitionCopies.h"
#include "bench/support/TypedRequisition.h"
#include "platform/core/DateTime.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/param/TParams.h"
#include "platform/ui/application/TApplication.h"
#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"
#include "tests/support/PostgresTestServer.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace korvu;

constexpr const char* kUser = "MSILVA";
constexpr int kCompany = 1;
constexpr int kSizes[] = {1000, 100000, 1000000};
constexpr int kWarmUp = 3;
constexpr int kSaves = 15;

void SetCompany(const std::string& database) {
    db::TQuery empresa;
    empresa.SetDatabaseName(database);
    empresa.SQL().Add("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:EMPRESA); END;");
    empresa.ParamByName("EMPRESA").SetAsInteger(kCompany);
    empresa.ExecSQL();
}

// The demo database with `requisitions` requisitions, open as "Data_Base" for kUser with
// kCompany as the session's company.
class Database {
public:
    virtual ~Database() = default;
};

class SqliteDatabase : public Database {
public:
    explicit SqliteDatabase(int requisitions)
        : file_("korvu-bench-scale", "requisitions.db", kUser) {
        const std::string fill = bench::SqliteRequisitionCopies(requisitions);
        char* error = nullptr;
        if (sqlite3_exec(file_.Native(), fill.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
            throw std::runtime_error(error ? error : "fill");
        file_.SetCompany(kCompany);
    }

private:
    bench::DemoDatabaseFile file_;
};

class PostgresDatabase : public Database {
public:
    explicit PostgresDatabase(int requisitions) : server_(true) {
        server_.RunAsAdministrator(bench::PostgresRequisitionCopies(requisitions));
        database_.SetDatabaseName("Data_Base");
        database_.SetDriverName("POSTGRES");
        database_.Params().SetValue("SERVER NAME", server_.ConnInfo());
        database_.Params().SetValue("USER NAME", kUser);
        database_.Open();
        SetCompany("Data_Base");
    }

private:
    testing::PostgresTestDatabase server_;
    db::TDatabase database_;
};

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One case: prints "ENGINE REQUISITIONS MEDIAN_MS FASTEST_MS RESIDENT_MB".
int RunCase(const std::string& engine, int requisitions) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::Application().Initialize();
    std::unique_ptr<Database> database;
    if (engine == "postgres")
        database = std::make_unique<PostgresDatabase>(requisitions);
    else
        database = std::make_unique<SqliteDatabase>(requisitions);
    korvu::bench::SavingScreens screens;
    std::vector<double> times;
    for (int i = 0; i < kWarmUp + kSaves; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double number = screens.New();
        const auto typed = std::chrono::steady_clock::now();
        screens.Type(number, 1001);
        const auto saving = std::chrono::steady_clock::now();
        screens.Save();
        const auto end = std::chrono::steady_clock::now();
        if (i >= kWarmUp)
            times.push_back(Milliseconds((typed - start) + (end - saving)));
    }
    std::sort(times.begin(), times.end());
    std::printf("%s %d %.3f %.3f %.1f\n", engine.c_str(), requisitions, times[times.size() / 2],
                times.front(), bench::ResidentKilobytes() / 1024.0);
    return 0;
}

struct Result {
    double median = 0;
    double fastest = 0;
    double residentMb = 0;
    bool ran = false;
};

Result RunChild(const char* self, const std::string& engine, int requisitions) {
    const std::string command =
        std::string("'") + self + "' " + engine + " " + std::to_string(requisitions);
    Result result;
    FILE* child = ::popen(command.c_str(), "r");
    if (!child)
        return result;
    char name[32] = {};
    int size = 0;
    result.ran = std::fscanf(child, "%31s %d %lf %lf %lf", name, &size, &result.median,
                             &result.fastest, &result.residentMb) == 5;
    ::pclose(child);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3)
        return RunCase(argv[1], std::atoi(argv[2]));
    std::vector<std::string> engines = {"sqlite"};
    if (!testing::PostgresServer().conninfo.empty())
        engines.push_back("postgres");
    else
        std::printf("PostgreSQL left out (%s); run bash scripts/postgres-cluster run %s\n",
                    testing::PostgresServer().unavailable.c_str(), argv[0]);
    std::printf("New + Save of one requisition with the list open (median of %d, fastest), and "
                "the process's resident memory\n",
                kSaves);
    std::printf("%-9s %13s %12s %12s %14s\n", "engine", "requisitions", "median ms", "fastest ms",
                "resident MB");
    bool met = true;
    for (const std::string& engine : engines) {
        std::array<Result, std::size(kSizes)> results;
        for (std::size_t i = 0; i < std::size(kSizes); ++i) {
            results[i] = RunChild(argv[0], engine, kSizes[i]);
            if (!results[i].ran) {
                std::printf("%-9s %13d  failed\n", engine.c_str(), kSizes[i]);
                met = false;
                continue;
            }
            std::printf("%-9s %13d %12.2f %12.2f %14.1f\n", engine.c_str(), kSizes[i],
                        results[i].median, results[i].fastest, results[i].residentMb);
        }
        const Result& small = results.front();
        const Result& large = results.back();
        if (!small.ran || !large.ran)
            continue;
        const double ratio = large.median / small.median;
        const double growth = large.residentMb - small.residentMb;
        std::printf("  %s: 1,000,000 / 1,000 requisitions = %.2fx (goal 1.50x) %s; resident "
                    "memory %+.1f MB (goal +50 MB) %s\n",
                    engine.c_str(), ratio, ratio <= 1.5 ? "met" : "NOT met", growth,
                    growth <= 50 ? "met" : "NOT met");
        met = met && ratio <= 1.5 && growth <= 50;
    }
    return met ? 0 : 1;
}
