#pragma once
// Extension point of the embedded driver: code that must run on every new connection, such as
// the embedded server's package functions, registers itself here.

#include "platform/db/drivers/sqlite/SessionContext.h"

#include <functional>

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

} // namespace korvu::db::sqlite
