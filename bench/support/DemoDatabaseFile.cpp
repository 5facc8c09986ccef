/*
 * Creates a new demo database file in a folder named after the process id, then opens it through
 * the database layer under a fixed name. Queries find the connection by that name, while Native
 * and Connection expose the engine beneath it. The file has to exist before opening, and is
 * deleted only after closing.
 */
#include "bench/support/DemoDatabaseFile.h"

#include "platform/db/dataset/TQuery.h"
#include "platform/db/drivers/sqlite/SqliteConnection.h"
#include "platform/db/drivers/sqlite/SqliteDriver.h"
#include "server/EmbeddedServer.h"

#include <unistd.h>

#include <system_error>

namespace korvu::bench {

DemoDatabaseFile::DemoDatabaseFile(const std::string& folder, const std::string& file,
                                   const std::string& user)
    : folder_(std::filesystem::temp_directory_path() /
              (folder + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / file).string();
    server::CreateDemoDatabaseFile(path_);
    database_.SetDatabaseName("Data_Base");
    database_.SetDriverName("SQLITE");
    database_.Params().SetValue("SERVER NAME", path_);
    database_.Params().SetValue("USER NAME", user);
    database_.Open();
}

DemoDatabaseFile::~DemoDatabaseFile() {
    database_.Close();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

sqlite3* DemoDatabaseFile::Native() {
    return db::sqlite::NativeHandle(database_.Connection());
}

db::sqlite::SqliteConnection& DemoDatabaseFile::Connection() {
    // The reference cast throws std::bad_cast if the connection is of another driver.
    return dynamic_cast<db::sqlite::SqliteConnection&>(database_.Connection());
}

void DemoDatabaseFile::SetCompany(int company) {
    db::TQuery empresa;
    empresa.SetDatabaseName("Data_Base");
    empresa.SQL().Add("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:EMPRESA); END;");
    empresa.ParamByName("EMPRESA").SetAsInteger(company);
    empresa.ExecSQL();
}

} // namespace korvu::bench
