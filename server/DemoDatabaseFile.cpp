// The demo database as a file: where it lives by default, and how it is created so that it is
// private to its owner and never left half-written.

#include "platform/core/Exceptions.h"
#include "server/EmbeddedServer.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvu::server {
namespace {

namespace fs = std::filesystem;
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

std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

/// The folder a database file lives in.
fs::path FolderOf(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

/// What a scratch name adds to the file's own: korvu-demo.db.novo-Ab12Cd.
constexpr const char* kScratchMark = ".novo-";

/// Removes a database file with the files SQLite keeps beside it.
void RemoveWithCompanions(const std::string& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        ::unlink((path + suffix).c_str());
}

/// An exclusive lock on the folder of a database being created, for as long as it lives:
/// processes creating the same file take turns, and no scratch file of a creation under way
/// can be taken for a leftover.
class FolderLock {
public:
    /// Waits for the lock when `wait`; else Held() tells whether it was free.
    FolderLock(const fs::path& folder, bool wait) {
        descriptor_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor_ < 0) {
            if (wait)
                throw EDatabaseError(
                    SystemError("Não foi possível abrir a pasta " + folder.string()));
            return;
        }
        int rc;
        while ((rc = ::flock(descriptor_, LOCK_EX | (wait ? 0 : LOCK_NB))) != 0 && errno == EINTR) {
        }
        held_ = rc == 0;
        if (!held_ && wait)
            throw EDatabaseError(
                SystemError("Não foi possível bloquear a pasta " + folder.string()));
    }
    ~FolderLock() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return held_; }

private:
    int descriptor_ = -1;
    bool held_ = false;
};

/// Removes the scratch files a creation of `target` that was killed left behind. Only while
/// the folder's lock is held: then no creation is under way.
void RemoveLeftoverScratchFiles(const fs::path& target) {
    const std::string prefix = target.filename().string() + kScratchMark;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(FolderOf(target), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.size() >= prefix.size() + 6)
            ::unlink(entry.path().c_str());
    }
}

/// A file that is removed when it goes out of scope (the half-built database of a failed
/// creation, or the temporary name once the file was published under its real one).
class ScratchFile {
public:
    explicit ScratchFile(std::string path) : path_(std::move(path)) {}
    ~ScratchFile() { RemoveWithCompanions(path_); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

/// A new, empty file beside `target`, readable and writable by its owner only.
std::string CreatePrivateFileBeside(const fs::path& target) {
    const fs::path folder = FolderOf(target);
    std::string pattern =
        (folder / (target.filename().string() + kScratchMark + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = ::mkstemp(name.data()); // created 0600
    if (descriptor < 0)
        throw EDatabaseError(
            SystemError("Não foi possível criar um arquivo em " + folder.string()));
    ::close(descriptor);
    return name.data();
}

/// Writes the demo database into the (empty) file at `path`.
void WriteDemoDatabase(const std::string& path) {
    const std::vector<unsigned char> image = DemoDatabaseImage();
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

    auto file = Open(path.c_str(), SQLITE_OPEN_READWRITE);
    sqlite3_backup* backup = sqlite3_backup_init(file.get(), "main", memory.get(), "main");
    if (!backup)
        throw EDatabaseError(sqlite3_errmsg(file.get()));
    sqlite3_backup_step(backup, -1);
    if (sqlite3_backup_finish(backup) != SQLITE_OK)
        throw EDatabaseError("Não foi possível gravar " + path + ": " + sqlite3_errmsg(file.get()));
    // Kept in the file: readers never keep another workstation from writing.
    if (sqlite3_exec(file.get(), "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        throw EDatabaseError("Não foi possível gravar " + path + ": " + sqlite3_errmsg(file.get()));
}

/// The demo database as the bytes of a file in WAL mode: what "PRAGMA journal_mode = WAL"
/// keeps in a database file is its header's format versions (bytes 18 and 19) set to 2.
std::vector<unsigned char> WalFileImage() {
    std::vector<unsigned char> image = DemoDatabaseImage();
    static const char kHeader[] = "SQLite format 3";
    if (image.size() < 100 || std::memcmp(image.data(), kHeader, sizeof kHeader) != 0)
        throw EDatabaseError("O banco de demonstração não pôde ser montado.");
    image[18] = 2;
    image[19] = 2;
    return image;
}

bool WriteAll(int descriptor, const std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

/// A file of `folder` that has no name (O_TMPFILE) until LinkUnnamed gives it one: a process
/// killed while writing it leaves nothing behind. -1 when the file system has no such files.
int CreateUnnamedFile(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        throw EDatabaseError(
            SystemError("Não foi possível criar um arquivo em " + folder.string()));
    return descriptor;
}

/// Gives the unnamed file its name; errno tells why not (EEXIST: a file is there).
bool LinkUnnamed(int descriptor, const std::string& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

[[noreturn]] void AlreadyThere(const std::string& path) {
    throw EDatabaseError("O arquivo " + path +
                         " já existe; o banco de demonstração só é criado em um arquivo novo.");
}

/// Gives the finished file at `scratch` its real name `path`, never replacing a file that
/// someone else put there meanwhile (an empty file that was already there is replaced).
void Publish(const std::string& scratch, const std::string& path, bool emptyFileThere) {
    if (emptyFileThere) {
        if (std::rename(scratch.c_str(), path.c_str()) != 0)
            throw EDatabaseError(SystemError("Não foi possível gravar " + path));
        return;
    }
    if (::link(scratch.c_str(), path.c_str()) == 0)
        return;
    if (errno == EEXIST)
        AlreadyThere(path);
    // A file system without hard links: check once more and rename.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0)
        AlreadyThere(path);
    if (std::rename(scratch.c_str(), path.c_str()) != 0)
        throw EDatabaseError(SystemError("Não foi possível gravar " + path));
}

/// Creates every missing folder of `folder`, each for its owner only.
void CreatePrivateFolders(const fs::path& folder) {
    fs::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            throw EDatabaseError(SystemError("Não foi possível criar a pasta " + partial.string()));
    }
    if (!fs::is_directory(folder))
        throw EDatabaseError("Não foi possível criar a pasta " + folder.string() +
                             ": já existe um arquivo com esse nome");
}

} // namespace

namespace {

/// Writes the demo database into an unnamed file and names it `target` (through a scratch name
/// renamed over the empty file that is there, when `emptyFileThere`); false when the file
/// system cannot do that, and nothing was written.
bool CreateWithoutAScratchName(const fs::path& target, bool emptyFileThere) {
    const int descriptor = CreateUnnamedFile(FolderOf(target));
    if (descriptor < 0)
        return false;
    struct Closer {
        int descriptor;
        ~Closer() { ::close(descriptor); }
    } closer{descriptor};
    if (!WriteAll(descriptor, WalFileImage()) || ::fsync(descriptor) != 0)
        throw EDatabaseError(SystemError("Não foi possível gravar " + target.string()));
    if (!emptyFileThere) {
        if (LinkUnnamed(descriptor, target.string()))
            return true;
        if (errno == EEXIST)
            AlreadyThere(target.string());
        if (errno == ENOENT) // no /proc: the scratch name serves
            return false;
        throw EDatabaseError(SystemError("Não foi possível gravar " + target.string()));
    }
    const std::string scratch = CreatePrivateFileBeside(target);
    ::unlink(scratch.c_str());
    if (!LinkUnnamed(descriptor, scratch))
        return false;
    if (std::rename(scratch.c_str(), target.c_str()) != 0) {
        ::unlink(scratch.c_str());
        throw EDatabaseError(SystemError("Não foi possível gravar " + target.string()));
    }
    return true;
}

/// Creates the demo database at `path` unless another process made it first: true when it
/// did, false when a database was already there.
bool CreateUnlessPresent(const std::string& path) {
    if (path.empty())
        throw EDatabaseError("Informe o arquivo do banco de demonstração.");
    const fs::path target(path);
    if (target.has_parent_path() && !fs::is_directory(target.parent_path()))
        throw EDatabaseError("A pasta " + target.parent_path().string() + " não existe.");

    const FolderLock lock(FolderOf(target), true);
    RemoveLeftoverScratchFiles(target);
    struct stat status {};
    const bool exists = ::stat(path.c_str(), &status) == 0;
    if (exists && (!S_ISREG(status.st_mode) || status.st_size > 0))
        return false;

    if (CreateWithoutAScratchName(target, exists))
        return true;
    ScratchFile scratch(CreatePrivateFileBeside(target));
    WriteDemoDatabase(scratch.Path());
    Publish(scratch.Path(), path, exists);
    return true;
}

} // namespace

void CreateDemoDatabaseFile(const std::string& path) {
    if (!CreateUnlessPresent(path))
        AlreadyThere(path);
}

bool EnsureDemoDatabaseFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && status.st_size > 0) {
        // Already there: only what a creation that was killed left behind goes.
        if (const FolderLock lock(FolderOf(path), false); lock.Held())
            RemoveLeftoverScratchFiles(path);
        return false;
    }
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty())
        CreatePrivateFolders(folder);
    return CreateUnlessPresent(path);
}

} // namespace korvu::server
