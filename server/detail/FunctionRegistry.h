#pragma once
// Registration of the server's SQL functions on one connection, all sharing that
// connection's ServerSession.

#include "server/detail/ServerSession.h"

#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace korvu::server::detail {

class Statement;

/// The body of an SQL function: reads its arguments and sets the result through the
/// context. An exception it throws becomes the SQL error of the statement, with its message.
using ServerFunction = void (*)(sqlite3_context*, ServerSession&, int argc, sqlite3_value** argv);

/// Registers the server function `name` ("korvu.pkg_korvu.set_empresa", as the screens call it)
/// on the connection, under its SQLite name and with the number of arguments of its contract
/// (server/functions/Contracts.h); the session stays alive as long as one of its functions is
/// registered. Raises EDatabaseError for a name the list of contracts does not hold, so no
/// function reaches the engine without its contract.
void RegisterFunction(sqlite3* db, std::string_view name,
                      const std::shared_ptr<ServerSession>& session, ServerFunction body);

/// The connection that runs the function, for the statements the function itself runs.
sqlite3* ConnectionOf(sqlite3_context* context);
/// Sets the function's result to the first column of the statement's first row, as it is;
/// NULL when the statement gives no row.
void ResultFirstValue(sqlite3_context* context, Statement& query);

/// True when the argument is SQL NULL.
bool IsNull(sqlite3_value* value);
/// The argument as an integer code; nullopt for NULL. Text that is not a number raises.
std::optional<long long> IntegerArgument(sqlite3_value* value, const char* what);
/// The argument as a number (dates are numbers too); nullopt for NULL.
std::optional<double> RealArgument(sqlite3_value* value, const char* what);
/// The argument as text; nullopt for NULL.
std::optional<std::string> TextArgument(sqlite3_value* value);

} // namespace korvu::server::detail
