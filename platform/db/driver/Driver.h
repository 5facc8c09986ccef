#pragma once
// A database driver: opens connections from a component's parameter list. Drivers register
// themselves by name; a database picks its driver by DriverName.

#include "platform/core/StringList.h"
#include "platform/db/driver/Connection.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvu::db::driver {

class Driver {
public:
    virtual ~Driver() = default;
    /// The name a database names the driver by ("SQLITE"), upper case.
    virtual std::string Name() const = 0;
    /// Opens a connection from NAME=VALUE parameters (the first line of a name wins).
    /// Throws EDatabaseError when the database cannot be reached.
    virtual std::unique_ptr<Connection> Connect(const TStringList& params) = 0;
};

/// How long, in seconds, a statement waits for another connection's write (a lock another
/// workstation holds) before it gives up with the database's busy message: the parameter
/// LOCK TIMEOUT (a number of seconds, fractions allowed; 0 does not wait), else
/// kDefaultLockTimeoutSeconds. A value that is no number, or is negative, raises
/// EDatabaseError naming the parameter.
constexpr double kDefaultLockTimeoutSeconds = 30;
double LockTimeoutSeconds(const TStringList& params);

/// How long, in seconds, one round of a statement's work may run on the database before it
/// is stopped with ORA-01013, so that no statement (a criterion or a search a user composed)
/// keeps the server busy without end: the parameter STATEMENT TIMEOUT (fractions allowed,
/// more than 0), else kDefaultStatementTimeoutSeconds. On PostgreSQL it bounds every
/// statement the server runs; on the embedded engine each step of a query that writes
/// nothing (reading its next row). A value that is no number, or not above 0, raises
/// EDatabaseError naming the parameter.
constexpr double kDefaultStatementTimeoutSeconds = 300;
double StatementTimeoutSeconds(const TStringList& params);

/// Makes a driver available under its name (a later driver of the same name replaces it).
void RegisterDriver(std::shared_ptr<Driver> driver);
/// The driver of that name, any case; throws EDatabaseError when there is none.
Driver& FindDriver(std::string_view name);
/// The names of the registered drivers.
std::vector<std::string> DriverNames();

} // namespace korvu::db::driver
