#include "platform/core/Exceptions.h"
#include "server/EmbeddedServer.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace korvu::server {
namespace {

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;

Connection Open(const char* path, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path, &raw, flags, nullptr);
    Connection db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK)
        throw EDatabaseError(std::string("Não foi possível abrir ") + path + ": " +
                             (raw ? sqlite3_errmsg(raw) : "sem memória"));
    return db;
}

} // namespace

void CreateDemoDatabaseFile(const std::string& path) {
    std::error_code error;
    if (std::filesystem::exists(path, error) && std::filesystem::file_size(path, error) > 0)
        throw EDatabaseError("O arquivo " + path +
                             " já existe; o banco de demonstração só é criado em um arquivo novo.");

    auto image = DemoDatabaseImage();
    auto memory = Open(":memory:", SQLITE_OPEN_READWRITE);
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    if (!bytes)
        throw EDatabaseError("Sem memória para o banco de demonstração.");
    std::copy(image.begin(), image.end(), bytes);
    if (sqlite3_deserialize(memory.get(), "main", bytes, static_cast<sqlite3_int64>(image.size()),
                            static_cast<sqlite3_int64>(image.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
        SQLITE_OK)
        throw EDatabaseError(sqlite3_errmsg(memory.get()));

    auto file = Open(path.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* backup = sqlite3_backup_init(file.get(), "main", memory.get(), "main");
    if (!backup)
        throw EDatabaseError(sqlite3_errmsg(file.get()));
    sqlite3_backup_step(backup, -1);
    if (sqlite3_backup_finish(backup) != SQLITE_OK)
        throw EDatabaseError("Não foi possível gravar " + path + ": " + sqlite3_errmsg(file.get()));
}

std::string DefaultDemoDatabasePath() {
    std::filesystem::path folder;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        folder = data;
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = std::filesystem::path(home) / ".local" / "share";
    else
        folder = std::filesystem::temp_directory_path();
    return (folder / "korvu" / "korvu-demo.db").string();
}

bool EnsureDemoDatabaseFile(const std::string& path) {
    std::error_code error;
    if (std::filesystem::exists(path, error) && std::filesystem::file_size(path, error) > 0)
        return false;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder);
    CreateDemoDatabaseFile(path);
    return true;
}

} // namespace korvu::server
