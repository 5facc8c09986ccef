#pragma once
// Whole files as bytes: attachments and pictures go into the database and come back out of it
// unchanged. And where the user's settings files live, and whether others could change them.

#include "platform/core/Variant.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvu {

/// The user's home folder: $HOME, else the account's. Throws Exception when neither is known.
std::string HomeFolder();
/// The path of the user's settings file `name` of this system: $XDG_CONFIG_HOME/korvu/name,
/// else ~/.config/korvu/name.
std::string UserConfigFile(std::string_view name);
/// A warning, as a whole sentence naming the file and the command that mends it, when someone
/// other than the user (and the administrator) can change the settings file at `path` or a
/// folder above it: it belongs to another user or others may write it. A group of the user's
/// own and a folder with the sticky bit (like /tmp) are no others. Nothing otherwise, and
/// nothing for the file when it does not exist.
std::optional<std::string> ChangeableByOthers(const std::string& path);

/// The whole content of the file at `path`. Throws Exception naming the file when it cannot
/// be opened or read.
Bytes ReadFileBytes(const std::string& path);
/// The whole content of the settings or script file at `path`, read only when it is a regular
/// file: a FIFO, a device or a folder of that name is refused at once (opening never waits for
/// a writer). Throws Exception whose message is the reason alone, for the caller to put into
/// its sentence: "it is not a regular file", or the system's reason ("No such file or
/// directory").
std::string ReadRegularFile(const std::string& path);
/// Writes `bytes` as the whole content of the file at `path` (replacing it). Throws Exception
/// naming the file when it cannot be created or written.
void WriteFileBytes(const std::string& path, const Bytes& bytes);

/// The name part of a file name that came from elsewhere (a database, another system): what
/// follows its last '/' or '\\', without NUL characters. A name that leaves nothing, or only
/// "." or "..", gives `fallback`. The result never names a folder or leaves one.
std::string FileNamePart(std::string_view name, std::string_view fallback);

/// The folder `name` inside `parent` that only the user may enter, created with mode 0700 when
/// missing (and closed to others when it is the user's and was left open); returns its path.
/// Throws Exception naming it when it exists as anything else: a link, no folder, or another
/// user's (someone may have planted it).
std::string PrivateFolder(const std::string& parent, const std::string& name);

/// Writes `bytes` as the whole content of the file `fileName` in `folder` (a private folder:
/// see PrivateFolder), replacing a file of that name: the old entry is removed and a new file
/// created exclusively (mode 0600), so a link found there is replaced, never followed.
/// `fileName` must be a bare name (see FileNamePart). Returns the file's path; throws
/// Exception naming it when it cannot be written (a folder of that name, a full disk).
std::string WriteFileInPrivateFolder(const std::string& folder, const std::string& fileName,
                                     const Bytes& bytes);

} // namespace korvu
