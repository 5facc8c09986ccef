/*
 * Keeps one process-wide list of hooks and runs them in the order they were added.
 */
#include "platform/db/drivers/sqlite/ConnectionHooks.h"

#include <vector>

namespace korvu::db::sqlite {
namespace {
std::vector<ConnectionHook>& Hooks() {
    // Built on first use, so static initializers in other source files can register hooks whatever
    // order they run in.
    static std::vector<ConnectionHook> hooks;
    return hooks;
}
} // namespace

void AddConnectionHook(ConnectionHook hook) {
    Hooks().push_back(std::move(hook));
}

void RunConnectionHooks(sqlite3* connection, const SessionContext& context) {
    for (const auto& hook : Hooks())
        hook(connection, context);
}

} // namespace korvu::db::sqlite
