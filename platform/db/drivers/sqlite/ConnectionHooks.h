#pragma once
// Extension points of the embedded driver: code that must run on every new connection, such
// as the embedded server's package functions, and checks that a database file must pass before
// the driver writes anything to it, register themselves here.

#include "platform/db/drivers/sqlite/SessionContext.h"

#include <functional>
#include <string>

struct sqlite3;

namespace korvu::db::sqlite {

using ConnectionHook = std::function<void(sqlite3*, const SessionContext&)>;

/// Adds a hook that the driver runs on every connection it opens, after its own built-ins.
void AddConnectionHook(ConnectionHook hook);

/// Runs every registered hook on a freshly opened connection; called by the driver.
void RunConnectionHooks(sqlite3* connection, const SessionContext& context);

/// Registers a hook from a static initializer: `static ConnectionHookRegistration r{fn};`
struct ConnectionHookRegistration {
    explicit ConnectionHookRegistration(ConnectionHook hook) { AddConnectionHook(std::move(hook)); }
};

/// Looks at a database file just opened (`path` as given), before anything is written to it,
/// and raises EDatabaseError to refuse it.
using FileCheck = std::function<void(sqlite3*, const std::string& path)>;

/// Adds a check that every database file the driver opens must pass.
void AddFileCheck(FileCheck check);

/// Runs every registered check on a database file just opened; called by the driver.
void RunFileChecks(sqlite3* connection, const std::string& path);

/// Registers a check from a static initializer: `static FileCheckRegistration r{fn};`
struct FileCheckRegistration {
    explicit FileCheckRegistration(FileCheck check) { AddFileCheck(std::move(check)); }
};

} // namespace korvu::db::sqlite
