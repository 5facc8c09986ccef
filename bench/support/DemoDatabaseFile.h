#pragma once
// The demo database copied to a new file in a temporary folder of the benchmark's own, open on
// the embedded engine as "Data_Base"; the folder goes with it.

#include "platform/db/connection/TDatabase.h"

#include <filesystem>
#include <string>

struct sqlite3;

namespace korvu::db::sqlite {
class SqliteConnection;
}

namespace korvu::bench {

class DemoDatabaseFile {
public:
    /// Creates `folder`-PID/`file` in the temporary folder (removing what a former run left
    /// there) from the demo database and opens it for `user`.
    DemoDatabaseFile(const std::string& folder, const std::string& file, const std::string& user);
    ~DemoDatabaseFile();
    DemoDatabaseFile(const DemoDatabaseFile&) = delete;
    DemoDatabaseFile& operator=(const DemoDatabaseFile&) = delete;

    const std::string& Path() const { return path_; }
    sqlite3* Native();
    db::sqlite::SqliteConnection& Connection();
    /// Makes `company` the session's company, as the host does.
    void SetCompany(int company);

private:
    std::filesystem::path folder_;
    std::string path_;
    db::TDatabase database_;
};

} // namespace korvu::bench
