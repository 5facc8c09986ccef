#pragma once
// Runs a statement on a database connection and writes it to the statement trace, as sent and
// with its parameter values, whether it succeeds or fails.

#include "platform/db/driver/Connection.h"

#include <cstdint>
#include <memory>
#include <string>

namespace korvu::db {

class TParams;

/// Opens a query (as read-only when asked, see Connection::OpenReadOnlyCursor); the trace gets
/// the statement and, on failure, the engine's message.
std::unique_ptr<driver::Cursor> OpenTraced(driver::Connection& connection,
                                           const std::string& statement, const TParams& params,
                                           bool readOnly = false);
/// The same with Connection::OpenCursorAsHeld: numbers as the database holds them.
std::unique_ptr<driver::Cursor> OpenTracedAsHeld(driver::Connection& connection,
                                                 const std::string& statement,
                                                 const TParams& params);
/// Runs a statement and returns the number of rows it changed; traced the same way.
std::int64_t ExecuteTraced(driver::Connection& connection, const std::string& statement,
                           const TParams& params);

} // namespace korvu::db
