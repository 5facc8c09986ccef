#include "platform/core/Files.h"

#include "platform/core/Exceptions.h"

#include <cstdlib>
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

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        throw Exception("Não foi possível criar o arquivo " + path);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    file.close();
    if (!file)
        throw Exception("Não foi possível gravar o arquivo " + path);
}

} // namespace korvu
