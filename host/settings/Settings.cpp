#include "host/settings/Settings.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/StringList.h"
#include "platform/core/Strings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace korvu {
namespace {

constexpr const char* kDefaultDriver = "SQLITE";

struct SettingName {
    const char* name;
    const char* environment;
    std::string ConnectionSettings::*field;
    bool secret;
};

const SettingName kNames[] = {
    {"DRIVER NAME", "KORVU_DRIVER_NAME", &ConnectionSettings::driverName, false},
    {"SERVER NAME", "KORVU_SERVER_NAME", &ConnectionSettings::serverName, false},
    {"USER NAME", "KORVU_USER_NAME", &ConnectionSettings::userName, false},
    {"PASSWORD", "KORVU_PASSWORD", &ConnectionSettings::password, true},
    {"ROLE PASSWORD", "KORVU_ROLE_PASSWORD", &ConnectionSettings::rolePassword, true},
};

const SettingName* FindName(const std::string& name) {
    for (const auto& known : kNames)
        if (SameText(known.name, name))
            return &known;
    return nullptr;
}

// Reads the file's lines into the result; a file that exists but cannot be read, or that
// others can change, is a warning.
void ReadFile(const std::string& path, SettingsReadResult& result) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return; // no settings file: the environment and the defaults decide
    if (const auto unsafe = ChangeableByOthers(path)) {
        result.warnings.push_back(*unsafe);
        return;
    }
    std::ifstream file(path);
    if (!file) {
        result.warnings.push_back("The settings file " + path + " cannot be read (" +
                                  std::strerror(errno) + "); it was ignored.");
        return;
    }
    std::ostringstream text;
    text << file.rdbuf();
    TStringList lines;
    lines.SetText(text.str());

    const bool readableByOthers = (status.st_mode & (S_IRGRP | S_IROTH)) != 0;
    bool ignoredSecret = false;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string line = Trim(lines[i]);
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t equals = line.find('=');
        const std::string name = Trim(line.substr(0, equals));
        const SettingName* known = equals == std::string::npos ? nullptr : FindName(name);
        if (!known) {
            result.warnings.push_back("The settings file " + path + " has a line " +
                                      std::to_string(i + 1) +
                                      " that is no known setting; it was ignored.");
            continue;
        }
        const std::string value = Trim(line.substr(equals + 1));
        if (known->secret && readableByOthers) {
            ignoredSecret = ignoredSecret || !value.empty();
            continue;
        }
        result.settings.*(known->field) = value;
    }
    result.passwordScope.serverName = result.settings.serverName;
    result.passwordScope.userName = result.settings.userName;
    if (ignoredSecret)
        result.warnings.push_back("The settings file " + path +
                                  " holds a password but other users can read it, so its "
                                  "passwords were ignored. Make it private with: chmod 600 " +
                                  path);
}

} // namespace

std::string DefaultDatabaseFile() {
    std::filesystem::path folder;
    // The base folder specification ignores a relative XDG_DATA_HOME.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        folder = data;
    else
        folder = std::filesystem::path(HomeFolder()) / ".local" / "share";
    return (folder / "korvu" / "korvu-demo.db").string();
}

std::string SettingsFilePath() {
    return UserConfigFile("korvu.conf");
}

SettingsReadResult ReadSettings(const std::string& path) {
    SettingsReadResult result;
    ReadFile(path, result);
    for (const auto& known : kNames)
        if (const char* value = std::getenv(known.environment); value && *value)
            result.settings.*(known.field) = Trim(value);
    if (const char* password = std::getenv("KORVU_PASSWORD"); password && *password)
        result.passwordScope.anyServer = true;

    ConnectionSettings& settings = result.settings;
    if (settings.driverName.empty())
        settings.driverName = kDefaultDriver;
    if (SameText(settings.driverName, kDefaultDriver)) {
        if (settings.serverName.empty())
            settings.serverName = DefaultDatabaseFile();
        if (settings.userName.empty())
            settings.userName = kDefaultEmbeddedUser;
    }
    return result;
}

std::string PasswordFor(const SettingsReadResult& read, const std::string& serverName,
                        const std::string& userName) {
    const PasswordScope& scope = read.passwordScope;
    const bool ownServer = scope.serverName == serverName && SameText(scope.userName, userName);
    return scope.anyServer || ownServer ? read.settings.password : std::string();
}

void WriteSettingsFile(const ConnectionSettings& settings, const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    std::error_code error;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
        if (error)
            throw Exception("Cannot create the folder of the settings file " + path + ": " +
                            error.message());
    }

    std::string text = "# Connection settings of the purchase-requisition module.\n";
    for (const auto& known : kNames) {
        const std::string& value = settings.*(known.field);
        if (!value.empty())
            text += std::string(known.name) + "=" + value + "\n";
    }

    // Written beside the file and renamed over it, so a failure never leaves half a file, and
    // created private so no other user can ever read a password in it.
    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Exception("Cannot write the settings file " + path + ": " + std::strerror(errno));
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const std::string reason = std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            throw Exception("Cannot write the settings file " + path + ": " + reason);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    bool saved = ::fchmod(fd, 0600) == 0 && ::fsync(fd) == 0;
    int failure = saved ? 0 : errno;
    if (::close(fd) != 0 && saved) {
        saved = false;
        failure = errno;
    }
    if (saved && ::rename(temporary.c_str(), path.c_str()) != 0) {
        saved = false;
        failure = errno;
    }
    if (!saved) {
        ::unlink(temporary.c_str());
        throw Exception("Cannot write the settings file " + path + ": " + std::strerror(failure));
    }
}

} // namespace korvu
