#pragma once
// The command line of korvu-host.

#include "apps/common/CommandLine.h"
#include "apps/korvu-host/KeyScript.h"

#include <optional>
#include <string>
#include <vector>

namespace korvu::host {

struct HostOptions {
    /// --driver sqlite|postgres: the engine (upper case); the settings otherwise.
    std::optional<std::string> driverName;
    /// --db DATABASE: the database (for the embedded engine, its file; for PostgreSQL, the
    /// server and database); the settings otherwise.
    std::optional<std::string> databasePath;
    /// --user NAME: the database user; the settings otherwise.
    std::optional<std::string> userName;
    /// --company N: the company the module opens with.
    int company = 1;
    /// --language 1|2|3: Portuguese, Spanish or English.
    int language = 1;
    /// --modeless: the list opens without the host waiting for it.
    bool modeless = false;
    /// --screenshot FILE.png: a picture of the module's first window, which is then closed.
    std::optional<std::string> screenshotPath;
    /// --print-listing FILE.pdf: the list's listing (its "Imprime") written as PDF, then the
    /// list is closed; needs no display.
    std::optional<std::string> listingPath;
    /// --keys FILE: the keystrokes played into the module's windows (see KeyScript.h), read
    /// when the command line is; the windows still shown afterwards are closed.
    std::optional<std::string> keysPath;
    std::vector<KeyStep> keySteps;
    /// --plugin PATH: the module library; libkorvu_compras.so beside the program otherwise.
    std::optional<std::string> pluginPath;
    /// --help
    bool help = false;
    /// --version
    bool version = false;
};

using apps::UsageError;

/// Reads the command line (the shared options of apps/common/CommandLine.h and the host's
/// own); throws UsageError.
HostOptions ParseHostOptions(int argc, const char* const* argv);

/// The usage text.
std::string HostUsage();

} // namespace korvu::host
