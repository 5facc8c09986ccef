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
/// Writes `bytes` as the whole content of the file at `path` (replacing it). Throws Exception
/// naming the file when it cannot be created or written.
void WriteFileBytes(const std::string& path, const Bytes& bytes);

} // namespace korvu
