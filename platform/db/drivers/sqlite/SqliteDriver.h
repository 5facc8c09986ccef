#pragma once
// The embedded driver ("SQLITE"), registered when the engine loads. A database connects by
// itself with these parameters:
//   SERVER NAME   path of the database file (":memory:" for a new, empty in-memory database)
//   IMAGE NAME    instead of a file: a fresh in-memory copy of a registered database image
//   USER NAME     the database user (USER in SQL, upper case)
//   OPEN MODE     READ ONLY opens the file read-only; anything else reads and writes
//   LOCK TIMEOUT  seconds a statement waits for another connection's write before it fails
//                 with "database is locked"; 30 when not given
//   STATEMENT TIMEOUT  seconds one step of a query that writes nothing (reading its next row)
//                 may run before it is stopped (ORA-01013, driver::Connection::kTimedOut); 300
//                 when not given
// A file must exist: a wrong path is reported, never replaced by an empty database.

#include "platform/db/driver/Connection.h"

#include <functional>
#include <string>
#include <vector>

struct sqlite3;

namespace korvu::db::sqlite {

/// Gives the bytes of a serialized SQLite database (sqlite3_serialize).
using DatabaseImageProvider = std::function<std::vector<unsigned char>()>;

/// Makes an image available to IMAGE NAME=`name` (replacing one of the same name). The
/// provider is asked on every connect, so each connection works on its own copy.
void RegisterDatabaseImage(const std::string& name, DatabaseImageProvider provider);

/// The SQLite connection beneath an engine connection of this driver, or nullptr for another
/// driver's connection. For setting a database up (schema, demo rows) and for tests.
sqlite3* NativeHandle(driver::Connection& connection);

} // namespace korvu::db::sqlite
