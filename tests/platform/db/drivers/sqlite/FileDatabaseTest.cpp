// A database file that other connections (other workstations) use at the same time: the
// engine waits for their writes instead of failing, and leaves the file as it found it.

#include "platform/core/Exceptions.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TQuery.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace korvu::db::sqlite::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), {});
}

/// Sees a connection find the file locked by another, the moment its wait begins: while it
/// lives, every connection opened goes through a file layer of its own (the default one
/// beneath, made the default in its place) that notes each lock the engine refuses with
/// SQLITE_BUSY, of the file (rollback journal) or of the write lock of a WAL file. Connections
/// opened before it are not watched. One at a time.
class LockRefusals {
public:
    LockRefusals() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        current_ = this;
        vfs_.zName = "korvu-lock-refusals";
        vfs_.szOsFile = static_cast<int>(sizeof(Watched)) + real_->szOsFile;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~LockRefusals() {
        sqlite3_vfs_unregister(&vfs_);
        current_ = nullptr;
    }
    LockRefusals(const LockRefusals&) = delete;
    LockRefusals& operator=(const LockRefusals&) = delete;

    /// Returns once a watched connection has been refused a lock; fails the test when none is
    /// within a minute (the connection never met the other's lock).
    void WaitForARefusal() {
        std::unique_lock<std::mutex> lock(mutex_);
        EXPECT_TRUE(changed_.wait_for(lock, std::chrono::minutes(1), [this] { return refused_; }))
            << "no connection found the file locked";
    }

private:
    struct Watched {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<Watched*>(file)->real; }
    static const sqlite3_io_methods& Methods(sqlite3_file* file) { return *Real(file)->pMethods; }
    static int Noted(int result) {
        if (result == SQLITE_BUSY && current_ != nullptr) {
            std::lock_guard<std::mutex> lock(current_->mutex_);
            current_->refused_ = true;
            current_->changed_.notify_all();
        }
        return result;
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* watched = reinterpret_cast<Watched*>(file);
        watched->real = reinterpret_cast<sqlite3_file*>(watched + 1);
        const int result = real_->xOpen(real_, name, watched->real, flags, outFlags);
        watched->base.pMethods = watched->real->pMethods ? &kMethods : nullptr;
        return result;
    }
    static int Lock(sqlite3_file* file, int level) {
        return Noted(Methods(file).xLock(Real(file), level));
    }
    static int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
        const int result = Methods(file).xShmLock(Real(file), offset, n, flags);
        const bool writeLock =
            offset == 0 && (flags & SQLITE_SHM_LOCK) != 0 && (flags & SQLITE_SHM_EXCLUSIVE) != 0;
        return writeLock ? Noted(result) : result;
    }

    // Everything else goes to the file beneath as it is.
    static constexpr sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return Methods(f).xClose(Real(f)); },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return Methods(f).xRead(Real(f), b, n, o);
        },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return Methods(f).xWrite(Real(f), b, n, o);
        },
        [](sqlite3_file* f, sqlite3_int64 size) { return Methods(f).xTruncate(Real(f), size); },
        [](sqlite3_file* f, int flags) { return Methods(f).xSync(Real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return Methods(f).xFileSize(Real(f), size); },
        &Lock,
        [](sqlite3_file* f, int level) { return Methods(f).xUnlock(Real(f), level); },
        [](sqlite3_file* f, int* out) { return Methods(f).xCheckReservedLock(Real(f), out); },
        [](sqlite3_file* f, int op, void* arg) {
            return Methods(f).xFileControl(Real(f), op, arg);
        },
        [](sqlite3_file* f) { return Methods(f).xSectorSize(Real(f)); },
        [](sqlite3_file* f) { return Methods(f).xDeviceCharacteristics(Real(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return Methods(f).xShmMap(Real(f), page, size, extend, out);
        },
        &ShmLock,
        [](sqlite3_file* f) { Methods(f).xShmBarrier(Real(f)); },
        [](sqlite3_file* f, int remove) { return Methods(f).xShmUnmap(Real(f), remove); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
            return Methods(f).xFetch(Real(f), o, n, out);
        },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return Methods(f).xUnfetch(Real(f), o, p);
        },
    };

    // Static, as SQLite may still reach them through a file opened while the watch lived.
    static inline LockRefusals* current_ = nullptr;
    static inline sqlite3_vfs* real_ = nullptr;
    static inline sqlite3_vfs vfs_{};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool refused_ = false;
};

/// A database file of its own per test, and plain SQLite connections to it standing for the
/// other workstations.
class FileDatabaseTest : public ::testing::Test {
protected:
    FileDatabaseTest() {
        std::string pattern = (fs::temp_directory_path() / "korvu-file-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        path_ = (folder_ / "base.db").string();
    }
    ~FileDatabaseTest() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    /// Another workstation's connection.
    sqlite3* Other() {
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        others_.emplace_back(db, sqlite3_close);
        return db;
    }
    static void Exec(sqlite3* db, const char* sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    }
    static std::string Text(sqlite3* db, const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string text;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return text;
    }

    /// Opens the file through the engine, as a workstation's "Data_Base".
    std::unique_ptr<TDatabase> Open(const std::string& name = "Data_Base") {
        auto database = std::make_unique<TDatabase>();
        database->SetDatabaseName(name);
        database->SetDriverName("SQLITE");
        database->Params().SetValue("SERVER NAME", path_);
        database->Params().SetValue("USER NAME", "teste");
        database->Open();
        return database;
    }

    fs::path folder_;
    std::string path_;
    std::vector<std::unique_ptr<sqlite3, int (*)(sqlite3*)>> others_;
};

TEST_F(FileDatabaseTest, TakingASequenceValueWaitsForAnotherWorkstationsWrite) {
    sqlite3* other = Other();
    Exec(other, "PRAGMA journal_mode = WAL;"
                "CREATE TABLE DUAL (DUMMY VARCHAR2(1)); INSERT INTO DUAL VALUES ('X');"
                "CREATE TABLE KORVU_SEQUENCE (SEQUENCE_NAME VARCHAR2(61) PRIMARY KEY, "
                "LAST_NUMBER NUMBER NOT NULL, INCREMENT_BY NUMBER NOT NULL DEFAULT 1);"
                "INSERT INTO KORVU_SEQUENCE VALUES ('VENDAS.SQ_PEDIDO', 0, 1);"
                "CREATE TABLE NOTA (TEXTO VARCHAR2(10));");

    // The other workstation is writing, and commits once this one waits for it to ask for a
    // number.
    Exec(other, "BEGIN IMMEDIATE; INSERT INTO NOTA VALUES ('escrevendo')");
    LockRefusals refusals;
    std::future<double> number = std::async(std::launch::async, [&] {
        auto database = Open();
        TQuery query;
        query.SetDatabaseName("Data_Base");
        query.SQL().SetText("SELECT VENDAS.SQ_PEDIDO.NEXTVAL N FROM DUAL");
        query.Open();
        return query.FieldByName("N").AsFloat();
    });
    refusals.WaitForARefusal();
    Exec(other, "COMMIT");

    EXPECT_EQ(number.get(), 1);
    EXPECT_EQ(Text(other, "SELECT LAST_NUMBER FROM KORVU_SEQUENCE"), "1");
}

TEST_F(FileDatabaseTest, OpeningWaitsWhileAnotherWorkstationWritesTheFile) {
    sqlite3* other = Other();
    Exec(other, "CREATE TABLE NOTA (TEXTO VARCHAR2(10))");
    // A file in the rollback journal mode, locked for writing: nobody may read it meanwhile.
    Exec(other, "BEGIN EXCLUSIVE; INSERT INTO NOTA VALUES ('escrevendo')");
    LockRefusals refusals;
    std::future<bool> opened = std::async(std::launch::async, [&] { return Open()->Connected(); });
    refusals.WaitForARefusal();
    Exec(other, "COMMIT");
    EXPECT_TRUE(opened.get());
}

TEST_F(FileDatabaseTest, AFileOfAnotherProgramKeepsItsJournalMode) {
    sqlite3* other = Other();
    Exec(other, "CREATE TABLE NOTA (TEXTO VARCHAR2(10))");
    auto database = Open();
    TQuery query;
    query.SetDatabaseName("Data_Base");
    query.SQL().SetText("INSERT INTO NOTA VALUES ('lida')");
    query.ExecSQL();
    database.reset();
    // The file's header says which journal it uses: 1 the rollback journal, 2 WAL.
    std::ifstream file(path_, std::ios::binary);
    char header[20] = {};
    file.read(header, sizeof header);
    EXPECT_EQ(header[18], 1) << "written in WAL mode";
    EXPECT_EQ(header[19], 1) << "read in WAL mode";
}

/// In a child process, as a plain user (the superuser may change any file): reads the file
/// and tries to change it. Exits 0 when the rows read and the change was refused as one that
/// is not possible.
[[noreturn]] void ReadAndTryToChange(const std::function<std::unique_ptr<TDatabase>()>& open) {
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
        std::fprintf(stderr, "cannot leave the superuser\n");
        std::_Exit(2);
    }
    try {
        const auto database = open();
        TQuery read;
        read.SetDatabaseName("Data_Base");
        read.SQL().SetText("SELECT TEXTO FROM NOTA");
        read.Open();
        if (read.FieldByName("TEXTO").AsString() != "guardada")
            std::_Exit(3);
        TQuery change;
        change.SetDatabaseName("Data_Base");
        change.SQL().SetText("INSERT INTO NOTA VALUES ('nova')");
        change.ExecSQL();
        std::fprintf(stderr, "the change was made\n");
    } catch (const EDatabaseError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        std::_Exit(std::string(error.what()).find("changes are not possible") != std::string::npos
                       ? 0
                       : 4);
    }
    std::_Exit(5);
}

TEST_F(FileDatabaseTest, AFileThisUserCannotChangeIsReadAndEveryChangeIsRefusedClearly) {
    struct Case {
        const char* what;
        mode_t folder;
        mode_t file;
    };
    const Case cases[] = {{"a folder this user cannot write", 0555, 0600},
                          {"a file this user cannot write", 0700, 0400}};
    for (const Case& c : cases) {
        std::filesystem::remove(path_);
        {
            sqlite3* other = Other();
            Exec(other, "PRAGMA journal_mode = WAL; CREATE TABLE NOTA (TEXTO VARCHAR2(10));"
                        "INSERT INTO NOTA VALUES ('guardada')");
            others_.clear(); // the last connection to go copies the log into the file
        }
        const std::string before = ReadBytes(path_);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(folder_.c_str(), kNobody, kNobody), 0);
            ASSERT_EQ(::chown(path_.c_str(), kNobody, kNobody), 0);
        }
        ::chmod(path_.c_str(), c.file);
        ::chmod(folder_.c_str(), c.folder);
        EXPECT_EXIT(ReadAndTryToChange([this] { return Open(); }), ::testing::ExitedWithCode(0),
                    "changes are not possible")
            << c.what;
        ::chmod(folder_.c_str(), 0700);
        ::chmod(path_.c_str(), 0600);
        EXPECT_EQ(ReadBytes(path_), before) << c.what;
    }
}

} // namespace
} // namespace korvu::db::sqlite::testing
