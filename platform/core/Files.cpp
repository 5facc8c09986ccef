#include "platform/core/Files.h"

#include "platform/core/Exceptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace korvu {
namespace {

// True when the group of `gid` is the user's own (a group named after the user, with nobody
// else in it), so that its members are no other users.
bool IsPrivateGroup(gid_t gid) {
    if (gid != ::getgid())
        return false;
    std::vector<char> buffer(16384);
    passwd user{};
    passwd* userFound = nullptr;
    group entry{};
    group* found = nullptr;
    if (::getpwuid_r(::getuid(), &user, buffer.data(), buffer.size() / 2, &userFound) != 0 ||
        !userFound ||
        ::getgrgid_r(gid, &entry, buffer.data() + buffer.size() / 2, buffer.size() / 2, &found) !=
            0 ||
        !found)
        return false;
    if (std::string_view(found->gr_name) != userFound->pw_name)
        return false;
    for (char** member = found->gr_mem; member && *member; ++member)
        if (std::string_view(*member) != userFound->pw_name)
            return false;
    return true;
}

// True when someone other than the user (and the administrator) may change what `status`
// describes: it belongs to another user, or others may write it (in a folder with the sticky
// bit others may only add names of their own, which the next step checks by its owner).
bool OthersCanChange(const struct stat& status) {
    if (status.st_uid != ::getuid() && status.st_uid != 0)
        return true;
    const bool writable = (status.st_mode & S_IWOTH) != 0 ||
                          ((status.st_mode & S_IWGRP) != 0 && !IsPrivateGroup(status.st_gid));
    return writable && !(S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX) != 0);
}

} // namespace

std::optional<std::string> ChangeableByOthers(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && OthersCanChange(status))
        return "The settings file " + path +
               " can be changed by other users, so it was ignored. Make it yours and private "
               "with: chmod 600 " +
               path;
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
    for (; !error; folder = folder.parent_path()) {
        struct stat folderStatus {};
        if (::stat(folder.c_str(), &folderStatus) == 0 && OthersCanChange(folderStatus))
            return "The folder " + folder.string() + " of the settings file " + path +
                   " can be changed by other users, so the file was ignored. Make the folder "
                   "yours and closed to others with: chmod go-w " +
                   folder.string();
        if (folder == folder.root_path() || !folder.has_parent_path())
            break;
    }
    return std::nullopt;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    throw Exception("Não foi possível descobrir a pasta pessoal do usuário (defina HOME).");
}

std::string UserConfigFile(std::string_view name) {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const std::string folder =
        configHome && *configHome ? std::string(configHome) : HomeFolder() + "/.config";
    return folder + "/korvu/" + std::string(name);
}

Bytes ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw Exception("Não foi possível abrir o arquivo " + path);
    // Read in blocks: a read error (a folder named as the file) then marks the stream bad
    // instead of escaping as the stream library's own exception.
    Bytes bytes;
    char block[1 << 16];
    while (file.read(block, sizeof block) || file.gcount() > 0)
        bytes.insert(bytes.end(), block, block + file.gcount());
    if (file.bad())
        throw Exception("Não foi possível ler o arquivo " + path);
    return bytes;
}

std::string ReadRegularFile(const std::string& path) {
    // Without O_NONBLOCK, opening a FIFO waits until someone opens it for writing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw Exception(std::strerror(errno));
    const auto fail = [fd](const std::string& reason) {
        ::close(fd);
        throw Exception(reason);
    };
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        fail(std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        fail("it is not a regular file");
    std::string text;
    char block[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(std::strerror(errno));
        if (got == 0)
            break;
        text.append(block, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        throw Exception("Não foi possível criar o arquivo " + path);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    file.close();
    if (!file)
        throw Exception("Não foi possível gravar o arquivo " + path);
}

std::string FileNamePart(std::string_view name, std::string_view fallback) {
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    std::string part;
    for (const char c : name)
        if (c != '\0')
            part += c;
    if (part.empty() || part == "." || part == "..")
        return std::string(fallback);
    return part;
}

namespace {

// Closes a file descriptor on every path.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    /// Closes now and tells whether the close succeeded (a write may fail only here).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string SystemError() {
    return std::strerror(errno);
}

} // namespace

std::string PrivateFolder(const std::string& parent, const std::string& name) {
    const std::string path = (std::filesystem::path(parent) / name).string();
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        throw Exception("Não foi possível criar a pasta " + path + ": " + SystemError());
    // Opened without following a link, then judged by what was opened.
    const Descriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    const bool nossa = folder.Get() >= 0 && ::fstat(folder.Get(), &status) == 0 &&
                       S_ISDIR(status.st_mode) && status.st_uid == ::getuid();
    // The user's own folder left open to others by an earlier program is closed again.
    if (!nossa || ((status.st_mode & 0077) != 0 && ::fchmod(folder.Get(), 0700) != 0))
        throw Exception("A pasta " + path +
                        " não é uma pasta particular do usuário (é um atalho, não é uma pasta ou "
                        "pertence a outro usuário); remova-a para que seja criada de novo.");
    return path;
}

std::string WriteFileInPrivateFolder(const std::string& folder, const std::string& fileName,
                                     const Bytes& bytes) {
    const std::string path = (std::filesystem::path(folder) / fileName).string();
    const auto falha = [&path](const char* what) {
        return Exception("Não foi possível " + std::string(what) + " o arquivo " + path + ": " +
                         SystemError());
    };
    const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.Get() < 0)
        throw falha("criar");
    if (::unlinkat(dir.Get(), fileName.c_str(), 0) != 0 && errno != ENOENT)
        throw falha("substituir");
    Descriptor file(::openat(dir.Get(), fileName.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.Get() < 0)
        throw falha("criar");
    const unsigned char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(file.Get(), data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw falha("gravar");
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (!file.Close())
        throw falha("gravar");
    return path;
}

} // namespace korvu
