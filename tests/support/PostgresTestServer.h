#pragma once
// The private PostgreSQL server of the tests (scripts/postgres-cluster, started by CTest before
// the tests that need it): where it is, or why there is none, and databases of their own for
// single tests. The demo databases are copies of a template built once per server from the
// embedded demo database, with a login role per demo user (MSILVA, LCOSTA, ...).

#include <string>

namespace korvu::testing {

/// The server: its administrator's connection string, or why the tests cannot use one.
struct PostgresServerState {
    std::string conninfo;    // empty when there is no server
    std::string unavailable; // why, when there is none
};

/// Read once: KORVU_PG_CONNINFO when set (scripts/postgres-cluster run ...), else the state
/// CTest's start of the server wrote to the build tree's postgres/ folder ($KORVU_PG_STATE
/// names another).
const PostgresServerState& PostgresServer();

/// A new database on the test server for one test, dropped when it goes: a copy of the demo
/// database, or an empty one owned by the user KORVU_TESTE. Throws korvu::Exception when the
/// server cannot make it.
class PostgresTestDatabase {
public:
    explicit PostgresTestDatabase(bool demo);
    ~PostgresTestDatabase();
    PostgresTestDatabase(const PostgresTestDatabase&) = delete;
    PostgresTestDatabase& operator=(const PostgresTestDatabase&) = delete;

    /// The connection string of the new database, without a user.
    const std::string& ConnInfo() const { return conninfo_; }
    const std::string& Name() const { return name_; }
    /// Runs PostgreSQL's own SQL on the database as the server's administrator. Throws
    /// korvu::Exception with the server's message.
    void RunAsAdministrator(const std::string& sql) const;

private:
    std::string name_;
    std::string conninfo_;
};

/// The connection string of the test server for database `database` (no user).
std::string PostgresConnInfo(const std::string& database);

} // namespace korvu::testing
