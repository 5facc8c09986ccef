#include "platform/db/drivers/sqlite/ConnectionHooks.h"

#include <vector>

namespace korvu::db::sqlite {
namespace {
std::vector<ConnectionHook>& Hooks() {
    static std::vector<ConnectionHook> hooks;
    return hooks;
}
std::vector<FileCheck>& FileChecks() {
    static std::vector<FileCheck> checks;
    return checks;
}
} // namespace

void AddConnectionHook(ConnectionHook hook) {
    Hooks().push_back(std::move(hook));
}

void RunConnectionHooks(sqlite3* connection, const SessionContext& context) {
    for (const auto& hook : Hooks())
        hook(connection, context);
}

void AddFileCheck(FileCheck check) {
    FileChecks().push_back(std::move(check));
}

void RunFileChecks(sqlite3* connection, const std::string& path) {
    for (const auto& check : FileChecks())
        check(connection, path);
}

} // namespace korvu::db::sqlite
