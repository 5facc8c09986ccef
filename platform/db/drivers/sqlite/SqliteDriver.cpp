#include "platform/db/drivers/sqlite/SqliteDriver.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Notices.h"
#include "platform/core/Strings.h"
#include "platform/db/driver/Driver.h"
#include "platform/db/drivers/sqlite/SqliteConnection.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// True when this user can change the file and create the engine's journal files beside it.
bool CanChange(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 &&
           ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS) ==
               0;
}

// True when the write-ahead log beside the file holds writes not yet copied into it.
bool LogHoldsWrites(const std::string& path) {
    struct stat status {};
    return ::stat((path + "-wal").c_str(), &status) == 0 && status.st_size > 0;
}

// The file as a URI that asks SQLite to read it as it lies, taking no lock and making no file.
std::string ImmutableUri(const std::string& path) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '%' || byte == '?' || byte == '#' || byte < 0x20 || byte >= 0x7f) {
            uri += '%';
            uri += kDigits[byte >> 4];
            uri += kDigits[byte & 0x0f];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

sqlite3* Open(const std::string& name, int flags, const std::string& path, double lockTimeout) {
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(name.c_str(), &connection, flags | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
        CannotOpen(connection, "'" + path + "'");
    // Before anything touches the file: another workstation may be writing to it.
    WaitWhenBusy(connection, lockTimeout);
    return connection;
}

// Confirms that the file is a database it can read. The file keeps its journal mode: the
// system's databases are created in WAL mode, so open queries never keep another program from
// writing.
bool Readable(sqlite3* connection) {
    return sqlite3_exec(connection, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                        nullptr) == SQLITE_OK;
}

sqlite3* OpenFile(const std::string& path, bool readOnlyAsked, double lockTimeout) {
    if (Trim(path).empty())
        throw EDatabaseError("Cannot open database: the parameter SERVER NAME (the database file) "
                             "is not set");
    if (path == ":memory:")
        return Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path, lockTimeout);
    // A file this user cannot change is opened for reading only, rather than refused.
    const bool readOnly = readOnlyAsked || !CanChange(path);
    sqlite3* connection =
        Open(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, path, lockTimeout);
    if (!Readable(connection)) {
        // A file in WAL mode whose folder cannot take the engine's shared-memory file is read
        // as it lies on disk, when its log holds no write that is not in the file.
        if (!readOnly || LogHoldsWrites(path))
            CannotOpen(connection, "'" + path + "'");
        sqlite3_close_v2(connection);
        connection =
            Open(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, path, lockTimeout);
        if (!Readable(connection))
            CannotOpen(connection, "'" + path + "'");
    }
    if (readOnly && !readOnlyAsked)
        ReportOnce("korvu: ", "the database " + path +
                                  " cannot be changed by this user (the file or its folder is "
                                  "read-only): it is open for reading, changes are not possible");
    return connection;
}

class SqliteDriver : public driver::Driver {
public:
    std::string Name() const override { return "SQLITE"; }

    std::unique_ptr<driver::Connection> Connect(const TStringList& params) override {
        const std::string image = params.Value("IMAGE NAME");
        const double lockTimeout = driver::LockTimeoutSeconds(params);
        const double statementTimeout = driver::StatementTimeoutSeconds(params);
        sqlite3* connection =
            !Trim(image).empty()
                ? OpenImage(Trim(image))
                : OpenFile(params.Value("SERVER NAME"),
                           SameText(Trim(params.Value("OPEN MODE")), "READ ONLY"), lockTimeout);
        return std::make_unique<SqliteConnection>(connection, Trim(params.Value("USER NAME")),
                                                  lockTimeout, statementTimeout);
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
