#include "server/detail/EmbeddedSql.h"

#include "platform/core/Exceptions.h"

#include <sqlite3.h>

#include <string>

namespace korvu::server::detail {

std::vector<EmbeddedSqlFile> EmbeddedSqlFolder(std::string_view folder) {
    std::vector<EmbeddedSqlFile> files;
    for (const auto& file : EmbeddedSqlFiles())
        if (file.name.starts_with(folder))
            files.push_back(file);
    return files;
}

void RunScript(sqlite3* db, const EmbeddedSqlFile& file) {
    const std::string text(file.text);
    char* error = nullptr;
    if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw EDatabaseError(message + " (script " + std::string(file.name) + ")");
    }
}

} // namespace korvu::server::detail
