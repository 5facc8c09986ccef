#pragma once
// The database side on a PostgreSQL server: the same schemas, tables, views, sequences and
// package functions as the embedded server's (server/sql/postgres), and the same demo rows.
// See server/README.md for each object's rule.

namespace korvu::db::driver {
class Connection;
}

namespace korvu::server {

/// Creates the six schemas, their tables, views, sequences, functions, triggers and the
/// configuration row, and the grants to the role KORVU_USER, on a database that holds none
/// of them; all or nothing. `connection` is a connection of the PostgreSQL driver. Throws
/// EDatabaseError (when an object already exists, or the user may not create schemas).
void CreatePostgresSchema(db::driver::Connection& connection);

/// True when the database already holds the schemas CreatePostgresSchema creates.
bool HoldsPostgresSchema(db::driver::Connection& connection);

/// Loads the demo rows into a database CreatePostgresSchema has just prepared: the rows of the
/// embedded demo database (DemoDatabaseImage), so both engines hold the same, and the
/// sequences continue from the same numbers; all or nothing.
void LoadPostgresDemoData(db::driver::Connection& connection);

} // namespace korvu::server
