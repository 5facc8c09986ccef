/*
 * Finds the PostgreSQL server the tests use and makes a separate database on it for each
 * PostgresTestDatabase. PostgresServer settles once per program where the server is, and the other
 * functions build their connections from its answer. An empty database is made from template0; a
 * demo one is copied from a template that EnsureTemplate builds at most once a day, under a lock
 * that test programs share. The object's destructor drops its database again.
 */
#include "tests/support/PostgresTestServer.h"

#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/core/Strings.h"
#include "platform/db/driver/Driver.h"
#include "server/PostgresServer.h"

#include <libpq-fe.h>

#include <atomic>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include <unistd.h>

namespace korvu::testing {
namespace {

// The demo's dates count from the day it is made, so each day has a template of its own: a
// test program that starts after midnight does not copy the day before's demo.
std::string TemplateName() {
    // The day is taken in local time, and its eight digits and NUL fit the buffer.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char day[16];
    std::strftime(day, sizeof day, "%Y%m%d", &local);
    return std::string("korvu_demo_template_") + day;
}
// The users of the demo, each a login role that may take the role KORVU_USER.
constexpr const char* kDemoUsers[] = {"msilva",    "joliveira", "lcosta",     "ralmeida",
                                      "consultor", "pferreira", "korvu_teste"};

// A file that is missing or cannot be read gives "", which PostgresServer takes to mean that it
// has nothing to say.
std::string ReadFirstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return Trim(line);
}

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

Connection Connect(const std::string& conninfo) {
    // libpq returns a connection object even when connecting fails. It is owned before the status
    // is tested, so the throw releases it, and the error text is copied into the exception first.
    Connection connection(PQconnectdb(conninfo.c_str()), PQfinish);
    if (PQstatus(connection.get()) != CONNECTION_OK)
        throw Exception("Cannot reach the test server: " +
                        std::string(PQerrorMessage(connection.get())));
    // By default libpq prints notices to stderr, where they would mix with the test output.
    PQsetNoticeProcessor(
        connection.get(), [](void*, const char*) {}, nullptr);
    return connection;
}

// Success with rows is accepted too, as the SELECTs that take and release the lock return one.
// PostgreSQL refuses CREATE DATABASE and DROP DATABASE inside a transaction, and several
// statements in one call form one, so those commands each need a call of their own.
void Run(PGconn* connection, const std::string& sql) {
    std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection, sql.c_str()), PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw Exception("The test server refused " + sql + ": " +
                        PQresultErrorMessage(result.get()));
}

// The name goes into the query as it is and is compared exactly, while unquoted names in CREATE
// DATABASE are folded to lower case. Names passed here therefore have to be lower case and without
// quotes.
bool Exists(PGconn* connection, const std::string& database) {
    std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexec(connection,
               ("SELECT 1 FROM pg_database WHERE datname = '" + database + "'").c_str()),
        PQclear);
    return PQntuples(result.get()) > 0;
}

// Builds the demo template under another name and renames it, so that it appears whole.
void BuildTemplate(PGconn* admin, const std::string& name) {
    const std::string building = name + "_building";
    // An earlier build that was interrupted can leave this database behind. The caller holds the
    // lock, so no other test program is still filling it.
    if (Exists(admin, building))
        Run(admin, "DROP DATABASE " + building);
    Run(admin, "CREATE DATABASE " + building + " TEMPLATE template0");
    {
        // The block ends the connection before the rename below, because PostgreSQL will not
        // rename a database that has sessions on it.
        TStringList params;
        params.SetValue("SERVER NAME", PostgresConnInfo(building));
        params.SetValue("USER NAME", "postgres");
        const auto connection = db::driver::FindDriver("POSTGRES").Connect(params);
        server::CreatePostgresSchema(*connection);
        server::LoadPostgresDemoData(*connection);
    }
    // Roles belong to the whole server, not to one database, so another day's template may already
    // have made them, and CREATE ROLE has no IF NOT EXISTS. The role korvu_user has to exist by
    // now for the GRANT to work.
    for (const char* user : kDemoUsers)
        Run(admin, "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '" +
                       std::string(user) + "') THEN CREATE ROLE " + user +
                       " LOGIN; END IF; END $$; GRANT korvu_user TO " + user);
    Run(admin, "ALTER DATABASE " + building + " RENAME TO " + name);
}

// The name of today's demo template, built by the first test program that asks for it.
std::string EnsureTemplate() {
    // Remembers the last template this program saw finished. After midnight the name differs, so a
    // program still running goes through the lock again for the new day.
    static std::string built;
    const std::string name = TemplateName();
    if (built == name)
        return name;
    const Connection admin = Connect(PostgresServer().conninfo);
    // One test program builds it; the others wait for it.
    Run(admin.get(), "SELECT pg_advisory_lock(7346001)");
    try {
        // Asked only under the lock: a program that had to wait finds the template finished and
        // does not build it again.
        if (!Exists(admin.get(), name))
            BuildTemplate(admin.get(), name);
    } catch (...) {
        Run(admin.get(), "SELECT pg_advisory_unlock(7346001)");
        throw;
    }
    Run(admin.get(), "SELECT pg_advisory_unlock(7346001)");
    built = name;
    return name;
}

} // namespace

// The search runs on the first call and its result is kept, so later changes to the environment
// have no effect. A connection string in KORVU_PG_CONNINFO wins and is not tried out here;
// otherwise the state folder's files decide, and unavailable is filled only when no connection
// string was found.
const PostgresServerState& PostgresServer() {
    static const PostgresServerState state = [] {
        PostgresServerState found;
        if (const char* conninfo = std::getenv("KORVU_PG_CONNINFO"); conninfo && *conninfo) {
            found.conninfo = conninfo;
            return found;
        }
        const char* given = std::getenv("KORVU_PG_STATE");
        const std::string folder = given && *given ? given : KORVU_PG_STATE_FOLDER;
        found.conninfo = ReadFirstLine(folder + "/conninfo");
        if (found.conninfo.empty()) {
            found.unavailable = ReadFirstLine(folder + "/unavailable");
            if (found.unavailable.empty())
                found.unavailable = "no test server is running (ctest starts one for the tests; "
                                    "or: bash scripts/postgres-cluster start " +
                                    folder + ")";
        }
        return found;
    }();
    return state;
}

// Keeps the server's settings but replaces the database and leaves the user out, so a caller can
// add its own. For example, "host=/tmp/pg user=postgres dbname=postgres" with korvu_test_7_1 gives
// "host='/tmp/pg' dbname=korvu_test_7_1".
std::string PostgresConnInfo(const std::string& database) {
    std::string conninfo;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(PostgresServer().conninfo.c_str(), &error);
    if (!options) {
        const std::string message = error ? error : "bad connection string";
        PQfreemem(error);
        throw Exception("The test server's connection string cannot be read: " + message);
    }
    for (PQconninfoOption* option = options; option->keyword; ++option) {
        const std::string keyword = option->keyword;
        // Parsing lists every option libpq knows, and those not given have a null value.
        if (option->val && *option->val && keyword != "dbname" && keyword != "user")
            conninfo += keyword + "='" + option->val + "' ";
    }
    PQconninfoFree(options);
    return conninfo + "dbname=" + database;
}

PostgresTestDatabase::PostgresTestDatabase(bool demo) {
    static std::atomic<int> counter{0};
    // The process number separates test programs running at once, and the counter separates
    // databases within one: process 4242 starts with korvu_test_4242_1.
    name_ = "korvu_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    const std::string demoTemplate = demo ? EnsureTemplate() : std::string();
    const Connection admin = Connect(PostgresServer().conninfo);
    if (demo) {
        // PostgreSQL refuses to copy a database while other sessions are connected to it, so
        // nothing may stay connected to the template.
        Run(admin.get(), "CREATE DATABASE " + name_ + " TEMPLATE " + demoTemplate);
    } else {
        Run(admin.get(), "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = "
                         "'korvu_teste') THEN CREATE ROLE korvu_teste LOGIN; END IF; END $$");
        // As owner, the default test user may create schemas in the empty database.
        Run(admin.get(), "CREATE DATABASE " + name_ + " TEMPLATE template0 OWNER korvu_teste");
    }
    conninfo_ = PostgresConnInfo(name_);
}

void PostgresTestDatabase::RunAsAdministrator(const std::string& sql) const {
    // conninfo_ carries no user, so the administrator can simply be appended.
    const Connection admin = Connect(conninfo_ + " user=postgres");
    Run(admin.get(), sql);
}

PostgresTestDatabase::~PostgresTestDatabase() {
    try {
        // Connects through the server's own connection string, since a session cannot drop the
        // database it is in. FORCE ends sessions a test left open, which would otherwise block the
        // drop.
        const Connection admin = Connect(PostgresServer().conninfo);
        Run(admin.get(), "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (...) {
        // The server goes with the test run.
    }
}

} // namespace korvu::testing
