#pragma once
// The PostgreSQL driver ("POSTGRES"), registered when the engine loads. A database connects by
// itself with these parameters:
//   SERVER NAME   the server and database: a libpq connection string ("host=db1 dbname=korvu",
//                 "postgresql://db1/korvu") or host[:port][/database] ("db1:5432/korvu");
//                 empty: libpq's defaults (PGHOST, PGDATABASE, the local socket)
//   USER NAME     the database user, folded to lower case as PostgreSQL folds an unquoted
//                 name (LCOSTA and lcosta are one role; "Name" in double quotes is taken as
//                 written); USER in SQL gives it in upper case
//   PASSWORD      the user's password; never written to a message, a log or the trace
//   LOCK TIMEOUT  seconds a statement waits for a lock another session holds before it fails
//                 with the busy database's message (ORA-00054); 30 when not given
//   STATEMENT TIMEOUT  seconds the server may spend on one statement before it stops it
//                 (ORA-01013, driver::Connection::kTimedOut); 300 when not given
// The session speaks UTF-8 and ISO dates whatever the server's defaults.

#include "platform/db/driver/Connection.h"

#include <cstdint>
#include <string>
#include <vector>

struct pg_conn;

namespace korvu::db::postgres {

/// The libpq connection beneath an engine connection of this driver, or nullptr for another
/// driver's connection. For setting a database up.
pg_conn* NativeHandle(driver::Connection& connection);

/// Runs a script of PostgreSQL's own SQL (several statements, no parameters) on a connection
/// of this driver, outside the translation. Throws EDatabaseError (also for another driver's
/// connection).
void RunScript(driver::Connection& connection, const std::string& script);

/// The rows of a query of PostgreSQL's own SQL (no parameters) on a connection of this driver,
/// every value as text ("" for NULL). Throws EDatabaseError.
std::vector<std::vector<std::string>> QueryRows(driver::Connection& connection,
                                                const std::string& sql);

/// Loads rows into a table with COPY ... FROM STDIN on a connection of this driver: `command`
/// is the COPY statement, `rows` the data in COPY's text format. Throws EDatabaseError.
void CopyIn(driver::Connection& connection, const std::string& command, const std::string& rows);

/// How many times a connection of this driver has waited for the server (0 for another
/// driver's connection): what one operation costs in round trips.
std::uint64_t RoundTrips(driver::Connection& connection);

/// The libpq keywords and values SERVER NAME stands for: a connection string as it is, or
/// host[:port][/database] taken apart.
struct ServerAddress {
    std::string connectionString; // for libpq's dbname expansion; empty when not given so
    std::string host;
    std::string port;
    std::string database;
};
ServerAddress ParseServerName(const std::string& serverName);

/// SERVER NAME as it may be shown or stored: a connection string without its password.
std::string ServerNameWithoutPassword(const std::string& serverName);

/// True when SERVER NAME is a connection string that carries a password ("password=...", or
/// "postgresql://user:secret@host/db"); false for one libpq cannot read.
bool ServerNameHoldsPassword(const std::string& serverName);

} // namespace korvu::db::postgres
