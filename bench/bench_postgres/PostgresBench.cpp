// Opening the requisition list on a PostgreSQL server, against raw libpq running the very
// statement the list sends (as the engine translated it) and reading the same rows; and the
// round trips one requisition save costs.
//
// The database is a copy of the demo database on the server given by KORVU_PG_CONNINFO (the
// administrator's connection string: `scripts/postgres-cluster run build/bin/bench_postgres`
// starts a private server for the run), with 100,000 requisitions in all. The list is opened
// as MSILVA with company 1. One run prints every measurement and then a summary:
//   - the ratio of the list's query (run again as F9 does, its first screenful read through the
//     fields) to raw libpq reading the same screenful (one pipeline: BEGIN, DECLARE, FETCH,
//     CLOSE, COMMIT); the goal is 1.3x. Times are wall-clock times: the client waits for the
//     server;
//   - the opening with the grid drawn, for comparison with bench_list;
//   - the round trips of saving one requisition (number from the sequence, insert through the
//     list's update object, commit) and of the list's query.

#include "bench/support/FastestRun.h"
#include "bench/support/RequisitionCopies.h"
#include "bench/support/ShownList.h"
#include "host/DatabaseRoutines.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/drivers/postgres/PgConnection.h"
#include "platform/db/drivers/postgres/PgDriver.h"
#include "platform/db/drivers/postgres/PgValues.h"
#include "platform/db/param/TParams.h"
#include "platform/ui/application/TApplication.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"
#include "tests/support/PostgresTestServer.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace korvu;
using korvu::bench::ShownList;

constexpr int kRequisitions = 100000;
constexpr const char* kUser = "msilva"; // PostgreSQL role names are case-sensitive
constexpr int kCompany = 1;

// The server's copy of the demo database with kRequisitions requisitions, registered as
// "Data_Base" and seen by kUser with kCompany as the session's company.
class BenchDatabase {
public:
    BenchDatabase() : server_(true) {
        server_.RunAsAdministrator(korvu::bench::PostgresRequisitionCopies(kRequisitions));
        database_.SetDatabaseName("Data_Base");
        database_.SetDriverName("POSTGRES");
        database_.Params().SetValue("SERVER NAME", server_.ConnInfo());
        database_.Params().SetValue("USER NAME", kUser);
        database_.Open();
        SetCompany(database_.Connection());
    }

    db::postgres::PgConnection& Connection() {
        return dynamic_cast<db::postgres::PgConnection&>(database_.Connection());
    }
    db::TDatabase& Database() { return database_; }
    const std::string& ConnInfo() const { return server_.ConnInfo(); }

    static void SetCompany(db::driver::Connection& connection) {
        db::TParams params;
        params.CreateParam("EMPRESA").SetAsInteger(kCompany);
        connection.Execute("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:EMPRESA); END;", params);
    }

private:
    testing::PostgresTestDatabase server_;
    db::TDatabase database_;
};

BenchDatabase* database = nullptr;
ShownList* shown = nullptr;

// A raw libpq connection of its own, as kUser with the session's company set.
class RawConnection {
public:
    RawConnection() {
        const std::string conninfo = database->ConnInfo() + " user=" + std::string(kUser);
        connection_ = PQconnectdb(conninfo.c_str());
        if (PQstatus(connection_) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(connection_));
        const auto& block = database->Connection().TranslationOf(
            "BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:EMPRESA); END;", Company());
        for (const auto& statement : block.statements) {
            const std::string company = std::to_string(kCompany);
            const char* value = company.c_str();
            PGresult* result = PQexecParams(connection_, statement.sql.c_str(), 1, nullptr, &value,
                                            nullptr, nullptr, 0);
            const bool ok = PQresultStatus(result) == PGRES_TUPLES_OK ||
                            PQresultStatus(result) == PGRES_COMMAND_OK;
            PQclear(result);
            if (!ok)
                throw std::runtime_error(PQerrorMessage(connection_));
        }
    }
    ~RawConnection() { PQfinish(connection_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    PGconn* Get() const { return connection_; }

private:
    static db::TParams Company() {
        db::TParams params;
        params.CreateParam("EMPRESA").SetAsInteger(kCompany);
        return params;
    }
    PGconn* connection_ = nullptr;
};

// What a caller of raw libpq does with a row: every column into a C++ value of its kind.
int ReadRawRows(const PGresult* result) {
    const int rows = PQntuples(result);
    const int columns = PQnfields(result);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(result, r, c))
                continue;
            switch (PQftype(result, c)) {
            case 1700: // numeric
            case 20:
            case 21:
            case 23:
            case 701:
                benchmark::DoNotOptimize(std::strtod(PQgetvalue(result, r, c), nullptr));
                break;
            default: {
                std::string value(PQgetvalue(result, r, c),
                                  static_cast<std::size_t>(PQgetlength(result, r, c)));
                benchmark::DoNotOptimize(value);
                break;
            }
            }
        }
    return rows;
}

// The statement the list runs, as the engine translated it, with the list's parameters, its
// first screenful read: one pipeline of BEGIN, DECLARE, FETCH, CLOSE and COMMIT, one wait.
void RawLibpq(benchmark::State& state) {
    RawConnection raw;
    const db::TQuery& query = *shown->List().Q_Solicitacao_Compra;
    const db::postgres::PgStatement& statement =
        database->Connection().TranslationOf(query.Text(), query.Params()).statements.at(0);
    std::vector<std::string> values;
    std::vector<const char*> pointers;
    for (const std::string& name : statement.parameters) {
        const auto bound = db::postgres::BindParameter(query.Params().ParamByName(name));
        values.push_back(bound.wire.data);
    }
    for (std::size_t k = 0; k < values.size(); ++k)
        pointers.push_back(values[k].c_str());
    const std::string declare = "DECLARE bench NO SCROLL CURSOR FOR " + statement.sql;
    const std::string fetch =
        "FETCH FORWARD " + std::to_string(shown->ScreenRows()) + " FROM bench";
    PGconn* connection = raw.Get();
    PQenterPipelineMode(connection);
    for (auto _ : state) {
        PQsendQueryParams(connection, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQsendQueryParams(connection, declare.c_str(), static_cast<int>(pointers.size()), nullptr,
                          pointers.data(), nullptr, nullptr, 0);
        PQsendQueryParams(connection, fetch.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQsendQueryParams(connection, "CLOSE bench", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQsendQueryParams(connection, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQpipelineSync(connection);
        int answers = 0;
        while (answers < 6) { // five commands and the sync
            PGresult* result = PQgetResult(connection);
            if (!result)
                continue; // the end of one command's results
            const ExecStatusType status = PQresultStatus(result);
            if (status == PGRES_FATAL_ERROR || status == PGRES_PIPELINE_ABORTED) {
                state.SkipWithError(PQresultErrorMessage(result));
                PQclear(result);
                return;
            }
            if (status == PGRES_TUPLES_OK)
                benchmark::DoNotOptimize(ReadRawRows(result));
            PQclear(result);
            ++answers;
        }
    }
    PQexitPipelineMode(connection);
    state.counters["rows"] = shown->ScreenRows();
}

// The list's query run again (F9) and its first screenful read through the fields, without
// drawing: the engine's part of the opening.
void ListQuery(benchmark::State& state) {
    for (auto _ : state)
        shown->RunAndReadScreenful();
    state.counters["rows"] = shown->ScreenRows();
}

// Opening the list: the query run again (F9) and the grid's first screenful drawn.
void ListOpening(benchmark::State& state) {
    for (auto _ : state) {
        shown->Run();
        shown->Draw();
    }
    state.counters["rows"] = shown->ScreenRows();
}

std::uint64_t RoundTripsOf(const std::function<void()>& work) {
    const std::uint64_t before = db::postgres::RoundTrips(database->Connection());
    work();
    return db::postgres::RoundTrips(database->Connection()) - before;
}

// Saving one requisition as the screens do: inside a transaction, a number from the sequence
// and the row inserted through the list's update object, then the commit.
std::uint64_t RoundTripsOfOneSave() {
    db::TQuery& query = *shown->List().Q_Solicitacao_Compra;
    query.First();
    std::vector<Variant> values;
    for (int i = 0; i < query.FieldCount(); ++i)
        values.push_back(query.Fields(i).Value());
    const auto save = [&] {
        db::TDatabase& base = database->Database();
        base.StartTransaction();
        const double numero = ProximoSequencial("KORVU_MAT.SQ_SOLICITACAO_COMPRA");
        query.Insert();
        for (int i = 0; i < query.FieldCount(); ++i)
            query.Fields(i).SetValue(values[static_cast<std::size_t>(i)]);
        query.FieldByName("ANO_SOLICITACAO").SetAsInteger(2099);
        query.FieldByName("NUMERO_SOLICITACAO").SetAsFloat(numero);
        query.Post();
        query.ApplyUpdates();
        base.Commit();
        query.CommitUpdates();
    };
    save(); // the first save translates and prepares its statements
    return RoundTripsOf(save);
}

} // namespace

int main(int argc, char** argv) {
    if (korvu::testing::PostgresServer().conninfo.empty()) {
        std::printf("bench_postgres: no PostgreSQL server (%s). Run it as\n"
                    "  bash scripts/postgres-cluster run build/bin/bench_postgres\n",
                    korvu::testing::PostgresServer().unavailable.c_str());
        return 0;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::Application().Initialize();

    BenchDatabase bench;
    database = &bench;
    ShownList list;
    shown = &list;
    const std::uint64_t queryTrips = RoundTripsOf([] { shown->Run(); });
    const std::uint64_t saveTrips = RoundTripsOfOneSave();
    shown->Run();

    const struct {
        const char* name;
        void (*function)(benchmark::State&);
    } measurements[] = {
        {"raw libpq, one pipeline: list statement, first screenful", RawLibpq},
        {"list query (F9): open + first screenful read", ListQuery},
        {"list opening (F9): open + first screenful drawn", ListOpening},
    };
    for (const auto& m : measurements)
        korvu::bench::RegisterFastest(m.name, m.function)
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    korvu::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double raw = reporter.RealTime("raw libpq");
    const double query = reporter.RealTime("list query");
    const double opening = reporter.RealTime("list opening");
    std::printf("\nSummary (%d requisitions, %d rows on the screen, wall-clock times)\n",
                kRequisitions, list.ScreenRows());
    std::printf("  list query (first screenful read) / raw libpq = %6.2fx (goal 1.30x)  %s\n",
                query / raw, query / raw <= 1.3 ? "met" : "NOT met");
    std::printf("  list opening with the grid drawn / raw libpq  = %6.2fx\n", opening / raw);
    std::printf("  round trips: the list's query %llu, one requisition save %llu\n",
                static_cast<unsigned long long>(queryTrips),
                static_cast<unsigned long long>(saveTrips));
    benchmark::Shutdown();
    shown = nullptr;
    database = nullptr;
    return 0;
}
