#include "apps/korvu-host/HostOptions.h"

#include "platform/core/NumberFormat.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <cstdint>

namespace korvu::host {
namespace {

// A whole number from `low` to `high`; `expects` says which, for the message.
int NumberBetween(const std::string& option, const std::string& text, int low, int high,
                  const char* expects) {
    std::int64_t value = 0;
    if (!TryStrToInt(text, value))
        throw UsageError(option + " expects a whole number, not '" + text + "'");
    if (value < low || value > high)
        throw UsageError(option + " expects " + expects);
    return static_cast<int>(value);
}

std::string EndingIn(const std::string& path, const char* option, const char* extension) {
    const std::string ending = std::string(".") + extension;
    if (path.size() <= ending.size() || !path.ends_with(ending))
        throw UsageError(std::string(option) + " expects the path of a " + ending + " file");
    return path;
}

// The host's own options, after the shared ones.
std::vector<apps::Option> HostOptionTable(HostOptions& options) {
    using Value = const std::string&;
    return {
        {{"--company"},
         true,
         [&](Value v, Value name) {
             options.company = NumberBetween(name, v, 1, 9999, "a company code from 1 to 9999");
         }},
        {{"--language"},
         true,
         [&](Value v, Value name) {
             options.language =
                 NumberBetween(name, v, 1, 3, "1 (Portuguese), 2 (Spanish) or 3 (English)");
         }},
        {{"--modeless"}, false, [&](Value, Value) { options.modeless = true; }},
        {{"--screenshot"},
         true,
         [&](Value v, Value name) { options.screenshotPath = EndingIn(v, name.c_str(), "png"); }},
        {{"--print-listing"},
         true,
         [&](Value v, Value name) { options.listingPath = EndingIn(v, name.c_str(), "pdf"); }},
        {{"--keys"},
         true,
         [&](Value v, Value) {
             options.keysPath = v;
             try {
                 options.keySteps = ReadKeyScript(v);
             } catch (const KeyScriptError& error) {
                 throw UsageError(std::string("--keys: ") + error.what());
             }
         }},
        {{"--plugin"}, true, [&](Value v, Value) { options.pluginPath = v; }},
    };
}

void RefuseConflicts(const HostOptions& options) {
    if (options.screenshotPath && options.listingPath)
        throw UsageError("--screenshot and --print-listing cannot be used together");
    if (options.keysPath && (options.screenshotPath || options.listingPath))
        throw UsageError("--keys cannot be used with --screenshot or --print-listing");
    if (options.listingPath && options.modeless)
        throw UsageError("--print-listing opens the list itself; --modeless does not apply");
}

} // namespace

HostOptions ParseHostOptions(int argc, const char* const* argv) {
    HostOptions options;
    apps::DatabaseOptions database;
    std::vector<apps::Option> table = apps::DatabaseOptionTable(database);
    for (apps::Option& option : HostOptionTable(options))
        table.push_back(std::move(option));
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    apps::ReadOptions(arguments, table);
    options.driverName = database.driver;
    options.databasePath = database.database;
    options.userName = database.user;
    options.help = database.help;
    options.version = database.version;
    RefuseConflicts(options);
    return options;
}

std::string HostUsage() {
    return "Usage: korvu-host [--driver sqlite|postgres] [--db DATABASE] [--user NAME]\n"
           "                  [--company N] [--language 1|2|3] [--modeless]\n"
           "                  [--screenshot FILE.png] [--print-listing FILE.pdf]\n"
           "                  [--keys FILE] [--plugin PATH]\n"
           "       korvu-host --help | --version\n"
           "\n"
           "Opens the purchase-requisition module (Solicitação de Compra) the way the ERP\n"
           "host does: opens its own database connection, hands it to the module and shows\n"
           "the requisition list.\n"
           "\n"
           "  --driver NAME         sqlite (the embedded database) or postgres (a PostgreSQL\n"
           "                        server); default: the settings' DRIVER NAME, else sqlite\n"
           "  --db DATABASE         sqlite: the database file (default: the settings, else the\n"
           "                        demo database in the user's data folder, created on first\n"
           "                        use); postgres: the server and database, as a libpq\n"
           "                        connection string (\"host=db1 dbname=korvu\") or\n"
           "                        host[:port][/database]; a password goes in ~/.pgpass\n"
           "                        or the settings, never on the command line\n"
           "  --user NAME           the database user (default: the settings, else MSILVA on\n"
           "                        sqlite and libpq's default on postgres)\n"
           "  --company N           the company to work with (default 1)\n"
           "  --language 1|2|3      Portuguese, Spanish or English (default 1)\n"
           "  --modeless            open the list without waiting for it\n"
           "  --screenshot FILE.png save a picture of the module's first window, then close it\n"
           "  --print-listing FILE.pdf\n"
           "                        write the list's listing (what Imprime prints) as PDF,\n"
           "                        then close the list; no display needed\n"
           "  --keys FILE           play the keystrokes of FILE into the module's windows, one\n"
           "                        step a line: a key (Insert, Return, Tab, Escape, F1..F12,\n"
           "                        a letter or digit ..., with Ctrl+, Shift+ or Alt+ in\n"
           "                        front) or \"type TEXT\"; lines starting with # are skipped.\n"
           "                        Each step waits for the window the previous one opened;\n"
           "                        the windows still shown at the end are closed\n"
           "  --plugin PATH         the module library (default: libkorvu_compras.so beside\n"
           "                        this program, else in ../lib/korvu-compras from it)\n"
           "  -h, --help            show this text\n"
           "  --version             show the version\n"
           "\n"
           "Settings: ~/.config/korvu/korvu.conf (DRIVER NAME, SERVER NAME, USER NAME,\n"
           "PASSWORD, ROLE PASSWORD) or KORVU_DRIVER_NAME, KORVU_SERVER_NAME, KORVU_USER_NAME,\n"
           "KORVU_PASSWORD, KORVU_ROLE_PASSWORD. The file's PASSWORD is sent only to the\n"
           "file's own SERVER NAME and USER NAME; KORVU_PASSWORD to the server of the run.\n";
}

} // namespace korvu::host
