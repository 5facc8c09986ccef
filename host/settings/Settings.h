#pragma once
// The connection settings of the workstation: which driver, which database (for the embedded
// engine, the database file), which user, that user's password and the password of the role
// the library takes when it connects by itself. They are never written in the code, nor to a
// log or a trace: they come from the settings file and the environment.
//
// The settings file (~/.config/korvu/korvu.conf, or $XDG_CONFIG_HOME/korvu/korvu.conf) holds
// NAME=VALUE lines; '#' starts a comment line:
//
//   DRIVER NAME=SQLITE
//   SERVER NAME=/home/ana/.local/share/korvu/korvu-demo.db
//   USER NAME=MSILVA
//   PASSWORD=...
//   ROLE PASSWORD=...
//
// The environment variables KORVU_DRIVER_NAME, KORVU_SERVER_NAME, KORVU_USER_NAME,
// KORVU_PASSWORD and KORVU_ROLE_PASSWORD, when set, take precedence over the file; the file's
// PASSWORD is sent only to the file's own server and user (PasswordFor). A file that
// other users can read has its passwords ignored (with a warning), as ssh does with keys; a
// file that others can change, because it or a folder above it belongs to another user or is
// writable by others (a group of the user's own and a folder with the sticky bit, like /tmp,
// are no others), is ignored whole (with a warning): another user could point the host at a
// database of theirs.

#include <string>
#include <vector>

namespace korvu {

struct ConnectionSettings {
    /// DRIVER NAME: the engine ("SQLITE" unless set).
    std::string driverName;
    /// SERVER NAME: the database; for the embedded engine the database file, by default the
    /// demo database in the user's data folder.
    std::string serverName;
    /// USER NAME: the database user; for the embedded engine the demo user by default.
    std::string userName;
    /// PASSWORD: the user's password.
    std::string password;
    /// ROLE PASSWORD: the password of the role the library takes after connecting by itself.
    std::string rolePassword;
};

/// Where the settings' PASSWORD may be sent.
struct PasswordScope {
    /// True when it came from KORVU_PASSWORD: whoever set it for this run chose the server.
    bool anyServer = false;
    /// Otherwise it is the file's, for the file's own SERVER NAME and USER NAME ("" when the
    /// file names none).
    std::string serverName;
    std::string userName;
};

/// The settings and what the reader had to say about them.
struct SettingsReadResult {
    ConnectionSettings settings;
    PasswordScope passwordScope;
    /// Problems worth telling the user (a password in a file others can read, a file others
    /// can change, an unknown name); each a whole sentence. Give them with ReportOnce
    /// (platform/core/Notices.h): the host and the plug-in both read the settings.
    std::vector<std::string> warnings;
};

/// The database user of the embedded engine when none is set: the demo database's requester
/// with purchasing rights.
inline constexpr const char* kDefaultEmbeddedUser = "MSILVA";

/// The embedded engine's database file when none is set: korvu/korvu-demo.db in the user's
/// data folder ($XDG_DATA_HOME when it is an absolute path, else ~/.local/share). Raises
/// korvu::Exception when the user's home folder cannot be told.
std::string DefaultDatabaseFile();

/// The settings file's path: $XDG_CONFIG_HOME/korvu/korvu.conf, else
/// ~/.config/korvu/korvu.conf.
std::string SettingsFilePath();

/// Reads the settings from the file at `path` (a missing file is no error) and the
/// environment, then fills the embedded engine's defaults. A file that cannot be read is
/// reported as a warning and skipped.
SettingsReadResult ReadSettings(const std::string& path = SettingsFilePath());

/// The password to connect to `serverName` as `userName` with: the settings' password when its
/// scope allows it (KORVU_PASSWORD always; the file's PASSWORD only for the file's own SERVER
/// NAME, as written, and its USER NAME, in any letter case), otherwise "" — so a --db, a
/// --user or a KORVU_SERVER_NAME that points elsewhere never receives the file's password.
std::string PasswordFor(const SettingsReadResult& read, const std::string& serverName,
                        const std::string& userName);

/// Writes the settings file (empty values left out), creating its folder; the file is
/// readable and writable by its owner only (0600). Throws korvu::Exception naming the file.
void WriteSettingsFile(const ConnectionSettings& settings,
                       const std::string& path = SettingsFilePath());

} // namespace korvu
