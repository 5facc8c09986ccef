#include "platform/db/drivers/sqlite/SqliteDriver.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/driver/Driver.h"
#include "platform/db/drivers/sqlite/SqliteConnection.h"

#include <cstring>
#include <map>
#include <mutex>
#include <sqlite3.h>

namespace korvu::db::sqlite {
namespace {

struct ImageRegistry {
    std::mutex mutex;
    std::map<std::string, DatabaseImageProvider> providers;
};

ImageRegistry& Images() {
    static ImageRegistry registry;
    return registry;
}

[[noreturn]] void CannotOpen(sqlite3* connection, const std::string& what) {
    std::string message = "Cannot open database " + what;
    if (connection) {
        message += ": ";
        message += sqlite3_errmsg(connection);
        sqlite3_close_v2(connection);
    }
    throw EDatabaseError(message);
}

sqlite3* OpenImage(const std::string& name) {
    DatabaseImageProvider provider;
    {
        std::lock_guard lock(Images().mutex);
        const auto found = Images().providers.find(UpperCase(name));
        if (found == Images().providers.end())
            throw EDatabaseError("Cannot open database image '" + name + "': no such image");
        provider = found->second;
    }
    const std::vector<unsigned char> image = provider();
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(":memory:", &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        CannotOpen(connection, "image '" + name + "'");
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    if (!copy && !image.empty())
        CannotOpen(connection, "image '" + name + "'");
    if (!image.empty())
        std::memcpy(copy, image.data(), image.size());
    const int rc =
        sqlite3_deserialize(connection, "main", copy, static_cast<sqlite3_int64>(image.size()),
                            static_cast<sqlite3_int64>(image.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    if (rc != SQLITE_OK)
        CannotOpen(connection, "image '" + name + "'");
    return connection;
}

sqlite3* OpenFile(const std::string& path, bool readOnly) {
    if (Trim(path).empty())
        throw EDatabaseError("Cannot open database: the parameter SERVER NAME (the database file) "
                             "is not set");
    sqlite3* connection = nullptr;
    const bool memory = path == ":memory:";
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (memory)
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &connection, flags | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
        CannotOpen(connection, "'" + path + "'");
    // Before anything touches the file: another workstation may be writing to it.
    WaitWhenBusy(connection);
    if (!memory) {
        // Confirm it is a database. The file keeps its journal mode: the system's databases
        // are created in WAL mode, so open queries never keep another program from writing.
        char* error = nullptr;
        if (sqlite3_exec(connection, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                         &error) != SQLITE_OK) {
            sqlite3_free(error);
            CannotOpen(connection, "'" + path + "'");
        }
    }
    return connection;
}

class SqliteDriver : public driver::Driver {
public:
    std::string Name() const override { return "SQLITE"; }

    std::unique_ptr<driver::Connection> Connect(const TStringList& params) override {
        const std::string image = params.Value("IMAGE NAME");
        sqlite3* connection =
            !Trim(image).empty() ? OpenImage(Trim(image))
                                 : OpenFile(params.Value("SERVER NAME"),
                                            SameText(Trim(params.Value("OPEN MODE")), "READ ONLY"));
        return std::make_unique<SqliteConnection>(connection, Trim(params.Value("USER NAME")));
    }
};

const bool registered = [] {
    driver::RegisterDriver(std::make_shared<SqliteDriver>());
    return true;
}();

} // namespace

void RegisterDatabaseImage(const std::string& name, DatabaseImageProvider provider) {
    std::lock_guard lock(Images().mutex);
    Images().providers[UpperCase(name)] = std::move(provider);
}

sqlite3* NativeHandle(driver::Connection& connection) {
    auto* sqlite = dynamic_cast<SqliteConnection*>(&connection);
    return sqlite ? sqlite->Native() : nullptr;
}

} // namespace korvu::db::sqlite
