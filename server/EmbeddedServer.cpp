#include "server/EmbeddedServer.h"

#include "platform/core/Exceptions.h"
#include "platform/db/drivers/sqlite/SessionContext.h"
#include "platform/db/drivers/sqlite/SqliteDriver.h"
#include "server/detail/EmbeddedSql.h"
#include "server/detail/SchemaDefinition.h"
#include "server/detail/Sql.h"

#include <sqlite3.h>

#include <memory>
#include <mutex>

namespace korvu::server {

void CreateSchema(sqlite3* db) {
    detail::Savepoint savepoint(db);
    for (const auto& script : detail::SchemaScripts(detail::Engine::Sqlite))
        detail::RunScript(db, {script.name, script.text});
    savepoint.Commit();
}

namespace {

std::vector<unsigned char> BuildDemoDatabaseImage() {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK)
        throw EDatabaseError(raw ? sqlite3_errmsg(raw) : "sqlite3_open_v2 failed");
    InstallServerFunctions(db.get(), db::sqlite::SessionContext{kDemoDefaultUser});
    CreateSchema(db.get());
    LoadDemoData(db.get());
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db.get(), "main", &size, 0);
    if (!bytes)
        throw EDatabaseError("Não foi possível serializar o banco de demonstração.");
    std::vector<unsigned char> image(bytes, bytes + size);
    sqlite3_free(bytes);
    return image;
}

} // namespace

std::vector<unsigned char> DemoDatabaseImage() {
    static std::once_flag once;
    static std::vector<unsigned char> image;
    std::call_once(once, [] { image = BuildDemoDatabaseImage(); });
    return image;
}

namespace {
// Registered as the library loads; the image itself is built when a connection first asks.
const bool kDemoImageRegistered = [] {
    db::sqlite::RegisterDatabaseImage(kDemoImageName, [] { return DemoDatabaseImage(); });
    return true;
}();
} // namespace

} // namespace korvu::server
