#include "apps/korvu-host/HostOptions.h"

#include "platform/core/NumberFormat.h"
#include "platform/core/Strings.h"

#include <cstdint>
#include <string_view>

namespace korvu::host {
namespace {

std::int64_t WholeNumber(std::string_view option, const std::string& text) {
    std::int64_t value = 0;
    if (!TryStrToInt(text, value))
        throw UsageError(std::string(option) + " expects a whole number, not '" + text + "'");
    return value;
}

} // namespace

HostOptions ParseHostOptions(int argc, const char* const* argv) {
    HostOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        std::optional<std::string> inlineValue;
        if (argument.rfind("--", 0) == 0) {
            if (const auto equals = argument.find('='); equals != std::string::npos) {
                inlineValue = argument.substr(equals + 1);
                argument.resize(equals);
            }
        }
        const auto value = [&]() -> std::string {
            if (inlineValue)
                return *inlineValue;
            if (i + 1 >= argc)
                throw UsageError(argument + " needs a value");
            return argv[++i];
        };
        const auto noValue = [&] {
            if (inlineValue)
                throw UsageError(argument + " takes no value");
        };

        if (argument == "--db") {
            options.databasePath = value();
            if (options.databasePath->empty())
                throw UsageError("--db needs a database (a file, or a PostgreSQL server)");
        } else if (argument == "--driver") {
            const std::string given = value();
            const std::string driver = UpperCase(Trim(given));
            if (driver != "SQLITE" && driver != "POSTGRES")
                throw UsageError("--driver expects sqlite or postgres, not '" + given + "'");
            options.driverName = driver;
        } else if (argument == "--user") {
            options.userName = value();
            if (options.userName->empty())
                throw UsageError("--user needs a user name");
        } else if (argument == "--company") {
            const std::int64_t company = WholeNumber(argument, value());
            if (company < 1 || company > 9999)
                throw UsageError("--company expects a company code from 1 to 9999");
            options.company = static_cast<int>(company);
        } else if (argument == "--language") {
            const std::int64_t language = WholeNumber(argument, value());
            if (language < 1 || language > 3)
                throw UsageError("--language expects 1 (Portuguese), 2 (Spanish) or 3 (English)");
            options.language = static_cast<int>(language);
        } else if (argument == "--modeless") {
            noValue();
            options.modeless = true;
        } else if (argument == "--screenshot") {
            options.screenshotPath = value();
            const std::string& path = *options.screenshotPath;
            if (path.size() < 5 || path.compare(path.size() - 4, 4, ".png") != 0)
                throw UsageError("--screenshot expects the path of a .png file");
        } else if (argument == "--print-listing") {
            options.listingPath = value();
            const std::string& path = *options.listingPath;
            if (path.size() < 5 || path.compare(path.size() - 4, 4, ".pdf") != 0)
                throw UsageError("--print-listing expects the path of a .pdf file");
        } else if (argument == "--keys") {
            options.keysPath = value();
            try {
                options.keySteps = ReadKeyScript(*options.keysPath);
            } catch (const KeyScriptError& error) {
                throw UsageError(std::string("--keys: ") + error.what());
            }
        } else if (argument == "--plugin") {
            options.pluginPath = value();
        } else if (argument == "--help" || argument == "-h") {
            noValue();
            options.help = true;
        } else {
            throw UsageError("unknown option '" + argument + "'");
        }
    }
    if (options.screenshotPath && options.listingPath)
        throw UsageError("--screenshot and --print-listing cannot be used together");
    if (options.keysPath && (options.screenshotPath || options.listingPath))
        throw UsageError("--keys cannot be used with --screenshot or --print-listing");
    if (options.listingPath && options.modeless)
        throw UsageError("--print-listing opens the list itself; --modeless does not apply");
    return options;
}

std::string HostUsage() {
    return "Usage: korvu-host [--driver sqlite|postgres] [--db DATABASE] [--user NAME]\n"
           "                  [--company N] [--language 1|2|3] [--modeless]\n"
           "                  [--screenshot FILE.png] [--print-listing FILE.pdf]\n"
           "                  [--keys FILE] [--plugin PATH]\n"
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
           "                        host[:port][/database]\n"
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
           "                        this program)\n"
           "\n"
           "Settings: ~/.config/korvu/korvu.conf (DRIVER NAME, SERVER NAME, USER NAME,\n"
           "PASSWORD, ROLE PASSWORD) or KORVU_DRIVER_NAME, KORVU_SERVER_NAME, KORVU_USER_NAME,\n"
           "KORVU_PASSWORD, KORVU_ROLE_PASSWORD.\n";
}

} // namespace korvu::host
