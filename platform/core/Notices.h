#pragma once
// Warnings for the person at the terminal, each given once per process. The host program and
// the plug-in both link libkorvu_db.so, which holds this, so a warning both would give (about
// the settings file, a trace that cannot be written) reaches the user once.

#include <string>
#include <string_view>

namespace korvu {

/// Writes `prefix` and `message` on the standard error stream, with a line break, unless the
/// same message was reported before in this process. True when it was written now.
bool ReportOnce(std::string_view prefix, const std::string& message);

} // namespace korvu
