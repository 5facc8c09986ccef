/*
 * Gathers the connection settings from the file, the environment and built-in defaults, and writes
 * the file back. One table, kNames, ties each setting to its file name, its environment variable
 * and its field, and the file reader, the environment pass and the writer loop over it or search
 * it. ReadSettings applies its sources in order: file, then environment, then defaults for the
 * embedded engine. Along the way it records where the password may go, and PasswordFor later
 * consults that record. Problems with the file while reading become warnings, whereas a failed
 * write throws.
 */
#include "host/settings/Settings.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace korvu {
namespace {

// Used both as the fallback driver and as the test for filling in the embedded engine's server and
// user.
constexpr const char* kDefaultDriver = "SQLITE";

struct SettingName {
    const char* name;
    const char* environment;
    // A pointer to member, so one loop can read or set the right string in whichever
    // ConnectionSettings it is given.
    std::string ConnectionSettings::*field;
    // True makes ReadFile drop the file's value when the file's mode lets group or others read it.
    bool secret;
};

// A new setting needs a field and a row here; reading and writing then pick it up. The order of
// the rows is the order of the lines in a written file.
const SettingName kNames[] = {
    {"DRIVER NAME", "KORVU_DRIVER_NAME", &ConnectionSettings::driverName, false},
    {"SERVER NAME", "KORVU_SERVER_NAME", &ConnectionSettings::serverName, false},
    {"USER NAME", "KORVU_USER_NAME", &ConnectionSettings::userName, false},
    {"PASSWORD", "KORVU_PASSWORD", &ConnectionSettings::password, true},
    {"ROLE PASSWORD", "KORVU_ROLE_PASSWORD", &ConnectionSettings::rolePassword, true},
};

// The result points into the static table, so it stays valid and must not be freed; null means the
// name is unknown.
const SettingName* FindName(const std::string& name) {
    for (const auto& known : kNames)
        if (SameText(known.name, name))
            return &known;
    return nullptr;
}

// Lines of one kind that were skipped: told once, with how many there were.
struct SkippedLines {
    int count = 0;
    int first = 0;

    void Add(int line) {
        if (count++ == 0)
            first = line;
    }
    // "has a line 4 that <one>; it was ignored" or "has 3 lines that <many> (the first is
    // line 4); they were ignored".
    void Report(const std::string& path, const std::string& one, const std::string& many,
                std::vector<std::string>& warnings) const {
        if (count == 0)
            return;
        const std::string start = "The settings file " + path + " has ";
        if (count == 1)
            warnings.push_back(start + "a line " + std::to_string(first) + " that " + one +
                               "; it was ignored.");
        else
            warnings.push_back(start + std::to_string(count) + " lines that " + many +
                               " (the first is line " + std::to_string(first) +
                               "); they were ignored.");
    }
};

bool HoldsControlCharacter(const std::string& line) {
    for (const char c : line)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return true;
    return false;
}

// Calls `each` with every line of the file's text and its number, one at a time (a file of
// millions of lines is never held twice): a byte-order mark before the first is no part of
// it, and a line may end with CR LF.
template <typename Each> void ForEachLine(std::string_view text, Each each) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        // Without a final newline, find gives npos and min turns it into the rest of the text. For
        // "a\r\nb" the lines are "a" (end 2, 3 bytes removed) and "b" (end 1, where the min below
        // keeps the removal to 1 byte). A closing newline adds no empty line.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Counted before any filtering, so blank and comment lines keep the numbers in the
        // warnings equal to those an editor shows.
        each(++number, std::string(line));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

// Reads the file's lines into the result; a file that exists but cannot be read (a FIFO, a
// folder), or that others can change, is a warning.
void ReadFile(const std::string& path, SettingsReadResult& result) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return; // no settings file: the environment and the defaults decide
    if (const auto unsafe = ChangeableByOthers(path)) {
        result.warnings.push_back(*unsafe);
        return;
    }
    std::string text;
    try {
        text = ReadRegularFile(path);
    } catch (const Exception& error) {
        result.warnings.push_back("The settings file " + path + " cannot be read (" + error.what() +
                                  "); it was ignored.");
        return;
    }

    // Either bit is enough: mode 0640 has the group read bit, so its passwords are dropped, while
    // 0600 keeps them.
    const bool readableByOthers = (status.st_mode & (S_IRGRP | S_IROTH)) != 0;
    bool ignoredSecret = false;
    SkippedLines unknown;
    SkippedLines control;
    ForEachLine(text, [&](int number, const std::string& written) {
        const std::string line = Trim(written);
        if (line.empty() || line[0] == '#')
            return;
        if (HoldsControlCharacter(line))
            return control.Add(number);
        // Only the first '=' separates, so "PASSWORD=a=b" gives the value "a=b".
        const std::size_t equals = line.find('=');
        const SettingName* known =
            equals == std::string::npos ? nullptr : FindName(Trim(line.substr(0, equals)));
        if (!known)
            return unknown.Add(number);
        const std::string value = Trim(line.substr(equals + 1));
        if (known->secret && readableByOthers) {
            // An empty password line loses nothing, so it raises no warning; once set, the flag
            // stays set for the later lines.
            ignoredSecret = ignoredSecret || !value.empty();
            return;
        }
        // A name given twice keeps its last value, even an empty one.
        result.settings.*(known->field) = value;
    });
    // Must be copied here, before ReadSettings applies the environment and the defaults: the scope
    // has to hold what the file itself named, or a server taken from KORVU_SERVER_NAME would count
    // as the file's own.
    result.passwordScope.serverName = result.settings.serverName;
    result.passwordScope.userName = result.settings.userName;
    unknown.Report(path, "is no known setting", "are no known settings", result.warnings);
    control.Report(path, "holds a control character (a NUL byte, say)",
                   "hold a control character (a NUL byte, say)", result.warnings);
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
    // Runs after both sources, so the final driver decides; with another driver, an empty server
    // or user stays empty.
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
    // The || binds tighter than ?:, so either condition alone releases the password.
    return scope.anyServer || ownServer ? read.settings.password : std::string();
}

void WriteSettingsFile(const ConnectionSettings& settings, const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    std::error_code error;
    if (file.has_parent_path()) {
        // The error code is tested rather than the result, which is false also when the folder
        // already exists.
        fs::create_directories(file.parent_path(), error);
        if (error)
            throw Exception("Cannot create the folder of the settings file " + path + ": " +
                            error.message());
    }

    std::string text = "# Connection settings of the purchase-requisition module.\n";
    for (const auto& known : kNames) {
        const std::string& value = settings.*(known.field);
        // The file is replaced whole, so an empty setting, like any comment the old file had, is
        // gone afterwards.
        if (!value.empty())
            text += std::string(known.name) + "=" + value + "\n";
    }

    // Written beside the file and renamed over it, so a failure never leaves half a file, and
    // created private so no other user can ever read a password in it.
    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    // O_EXCL refuses a name that already exists, links included, which is why a leftover temporary
    // file is removed first.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Exception("Cannot write the settings file " + path + ": " + std::strerror(errno));
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may take only part of the data, so the loop advances by what was accepted and
        // retries when a signal interrupts it.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // Copied before close and unlink, which may change errno.
            const std::string reason = std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            throw Exception("Cannot write the settings file " + path + ": " + reason);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The umask may have removed bits from the mode given to open, so it is set again exactly. The
    // data is flushed before the rename, so that the final name is not given to contents still
    // waiting to reach the disk.
    bool saved = ::fchmod(fd, 0600) == 0 && ::fsync(fd) == 0;
    int failure = saved ? 0 : errno;
    // close runs whatever happened before, but its error is kept only when nothing failed earlier,
    // so the message tells the first cause.
    if (::close(fd) != 0 && saved) {
        saved = false;
        failure = errno;
    }
    if (saved && ::rename(temporary.c_str(), path.c_str()) != 0) {
        saved = false;
        failure = errno;
    }
    // The rename is the only step that touches the real path, so after any failure the previous
    // settings file is still in place and only the temporary one is removed.
    if (!saved) {
        ::unlink(temporary.c_str());
        throw Exception("Cannot write the settings file " + path + ": " + std::strerror(failure));
    }
}

} // namespace korvu
