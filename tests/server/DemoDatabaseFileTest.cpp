// The demo database file: private to its owner, whole or absent, never written over.

#include "ServerFixture.h"

#include "platform/core/Exceptions.h"
#include "server/EmbeddedServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace korvu::server::testing;
namespace fs = std::filesystem;

namespace {

/// A new, empty folder removed with everything in it at the end of the test.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "korvu-demo-file-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

unsigned PermissionsOf(const fs::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 0777;
}

/// Sets an environment variable for the life of a test.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::size_t FilesIn(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

TEST(DemoDatabaseFile, NewFoldersAndFileAreForTheOwnerOnly) {
    ScratchFolder scratch;
    const fs::path path = scratch.Path() / "dados" / "korvu" / "korvu-demo.db";

    EXPECT_TRUE(korvu::server::EnsureDemoDatabaseFile(path.string()));

    EXPECT_EQ(PermissionsOf(scratch.Path() / "dados"), 0700u);
    EXPECT_EQ(PermissionsOf(path.parent_path()), 0700u);
    EXPECT_EQ(PermissionsOf(path), 0600u);
    EXPECT_EQ(FilesIn(path.parent_path()), 1u) << "no scratch file may be left behind";
    auto db = OpenFile(path.string());
    EXPECT_GT(Number(db.get(), "SELECT COUNT(*) FROM korvu_mat__solicitacao_compra"), 0);
    // A second call finds the database and leaves it alone.
    EXPECT_FALSE(korvu::server::EnsureDemoDatabaseFile(path.string()));
}

TEST(DemoDatabaseFile, AnExistingFileIsNeverWrittenOver) {
    ScratchFolder scratch;
    const fs::path path = scratch.Path() / "notas.db";
    std::ofstream(path) << "dados de outra pessoa";

    EXPECT_THROW(korvu::server::CreateDemoDatabaseFile(path.string()), korvu::EDatabaseError);

    std::ifstream in(path);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "dados de outra pessoa");
    EXPECT_EQ(FilesIn(scratch.Path()), 1u);
}

TEST(DemoDatabaseFile, AMissingFolderIsReportedNotCreated) {
    ScratchFolder scratch;
    const fs::path path = scratch.Path() / "nao-existe" / "demo.db";
    try {
        korvu::server::CreateDemoDatabaseFile(path.string());
        FAIL() << "a file in a missing folder was accepted";
    } catch (const korvu::EDatabaseError& error) {
        EXPECT_NE(error.Message().find("não existe"), std::string::npos) << error.Message();
    }
    EXPECT_FALSE(fs::exists(path.parent_path()));
}

TEST(DemoDatabaseFile, IsCreatedInWalModeSoReadersNeverKeepAWriterWaiting) {
    ScratchFolder scratch;
    const fs::path path = scratch.Path() / "demo.db";
    korvu::server::CreateDemoDatabaseFile(path.string());
    auto db = OpenFile(path.string());
    EXPECT_EQ(Text(db.get(), "PRAGMA journal_mode").value_or(""), "wal");
}

TEST(DemoDatabaseFile, ScratchFilesOfAKilledCreationGoAtTheNextStart) {
    ScratchFolder scratch;
    const fs::path path = scratch.Path() / "korvu-demo.db";
    const fs::path leftovers[] = {scratch.Path() / "korvu-demo.db.novo-Ab12Cd",
                                  scratch.Path() / "korvu-demo.db.novo-Ab12Cd-journal",
                                  scratch.Path() / "korvu-demo.db.novo-Zz99Yy"};
    const fs::path unrelated = scratch.Path() / "outro.db.novo-Ab12Cd";
    for (const fs::path& file : leftovers)
        std::ofstream(file) << "meio banco";
    std::ofstream(unrelated) << "de outro arquivo";

    EXPECT_TRUE(korvu::server::EnsureDemoDatabaseFile(path.string()));
    for (const fs::path& file : leftovers)
        EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::exists(unrelated));

    // Also when the database is already there.
    std::ofstream(leftovers[0]) << "meio banco";
    EXPECT_FALSE(korvu::server::EnsureDemoDatabaseFile(path.string()));
    EXPECT_FALSE(fs::exists(leftovers[0]));
}

TEST(DemoDatabaseFile, ADatabaseAnotherProcessCreatedMeanwhileIsSuccess) {
    ScratchFolder scratch;
    const fs::path path = scratch.Path() / "korvu-demo.db";
    // Another process is creating it: it holds the folder's lock.
    const int folder = ::open(scratch.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    std::future<bool> created = std::async(
        std::launch::async, [&] { return korvu::server::EnsureDemoDatabaseFile(path.string()); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ScratchFolder elsewhere;
    korvu::server::CreateDemoDatabaseFile((elsewhere.Path() / "pronto.db").string());
    fs::rename(elsewhere.Path() / "pronto.db", path);
    ::close(folder); // it is done

    EXPECT_FALSE(created.get()) << "found, not created again";
    EXPECT_EQ(FilesIn(scratch.Path()), 1u);
}
