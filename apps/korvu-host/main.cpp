// korvu-host: opens the purchase-requisition module the way the ERP host does. It opens its own
// connection in the process's default session, writes its session rows, loads the module
// library, calls DBSync, executa_solicitacao2 and LibExit in that order, and unloads it.

#include "apps/korvu-host/FirstWindowAction.h"
#include "apps/korvu-host/HostConnection.h"
#include "apps/korvu-host/HostOptions.h"
#include "apps/korvu-host/KeyScript.h"
#include "apps/korvu-host/PluginLibrary.h"
#include "host/settings/Settings.h"
#include "platform/core/Notices.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Strings.h"
#include "platform/db/drivers/postgres/PgDriver.h"
#include "server/EmbeddedServer.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

namespace korvu::host {
namespace {

constexpr int kFailed = 1;
constexpr int kBadCommandLine = 2;
// How long a key script waits for a window to take its next keys.
constexpr std::chrono::seconds kKeyScriptPatience(30);

void Tell(const std::string& message) {
    std::cerr << "korvu-host: " << message << '\n';
}

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// True when windows can be shown: a display, or a Qt platform chosen explicitly.
bool CanShowWindows() {
    return Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

// The offscreen platform warns, for every window it shows, that it cannot pass a window's size
// hints on; nothing is wrong then, so that message is dropped and every other goes on as before.
QtMessageHandler previousMessageHandler = nullptr;

void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    if (previousMessageHandler != nullptr)
        previousMessageHandler(type, context, message);
    else
        std::cerr << qFormatLogMessage(type, context, message).toStdString() << '\n';
}

bool AnyWindowShown() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            return true;
    return false;
}

// Lets the module's modeless windows run until the user closed the last of them. A closed
// form is only hidden, which Qt does not count as closing, so the host watches for itself.
void RunWhileWindowsShown() {
    auto* qt = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (qt == nullptr || !AnyWindowShown())
        return;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, qt, [] {
        if (!AnyWindowShown())
            QApplication::quit();
    });
    watch.start(100);
    QApplication::exec();
}

int RunHost(const HostOptions& options) {
    const SettingsReadResult read = ReadSettings();
    for (const std::string& warning : read.warnings)
        ReportOnce("korvu-host: ", warning);
    const ConnectionSettings& settings = read.settings;
    const std::string driverName = options.driverName.value_or(UpperCase(settings.driverName));
    const bool sameDriver = SameText(driverName, settings.driverName);
    // The settings' database and user belong to the settings' driver.
    std::string serverName =
        options.databasePath.value_or(sameDriver ? settings.serverName : std::string());
    if (serverName.empty() && SameText(driverName, "SQLITE"))
        serverName = DefaultDatabaseFile();
    const std::string userName = options.userName.value_or(
        sameDriver ? settings.userName
                   : (SameText(driverName, "SQLITE") ? kDefaultEmbeddedUser : ""));

    if (!options.databasePath && SameText(driverName, "SQLITE") &&
        serverName == DefaultDatabaseFile()) {
        try {
            if (server::EnsureDemoDatabaseFile(serverName))
                std::cerr << "korvu-host: created the demo database " << serverName << '\n';
        } catch (const std::exception& error) {
            Tell("cannot create the demo database " + serverName + ": " + error.what());
            return kFailed;
        }
    }

    // A PostgreSQL connection string may carry a password: never shown, never stored.
    const std::string shownServerName = db::postgres::ServerNameWithoutPassword(serverName);
    const std::optional<std::string>& output =
        options.screenshotPath ? options.screenshotPath : options.listingPath;
    if ((output || options.keysPath) && !CanShowWindows())
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (options.listingPath) {
        // The module's printer is this file, and its previews print at once (see
        // platform/report/Printer.h); an old file must not pass for the new listing.
        std::error_code ignored;
        std::filesystem::remove(*options.listingPath, ignored);
        ::setenv("KORVU_PRINT_TO_PDF", options.listingPath->c_str(), 1);
    }
    if (!CanShowWindows()) {
        Tell("there is no display to show the module on (DISPLAY is not set); run it on the "
             "desktop, or with --screenshot FILE.png, --print-listing FILE.pdf or --keys FILE");
        return kFailed;
    }
    if (SameText(driverName, "SQLITE") && !std::filesystem::exists(serverName)) {
        Tell("there is no database at " + serverName + "; create one with korvu-sql --init --db " +
             serverName);
        return kFailed;
    }
    std::optional<HostConnection> connection;
    try {
        // The settings' password goes only where it belongs (host/settings/Settings.h).
        connection.emplace(driverName, serverName, userName,
                           PasswordFor(read, serverName, userName));
    } catch (const std::exception& error) {
        Tell(error.what()); // the engine's message names the database
        return kFailed;
    }
    try {
        const StartingCompany start = connection->CheckUserAndCompany(userName, options.company);
        if (!start.notice.empty())
            Tell(start.notice);
        connection->WriteSessionRows({{"SERVER NAME", shownServerName},
                                      {"USER NAME", userName},
                                      {"LANGUAGE", IntToStr(options.language)},
                                      {"DEFAULT COMPANY", IntToStr(start.company)}});
        connection->SetCompany(start.company);
    } catch (const StartUpRefused& refused) {
        Tell(refused.what());
        return kFailed;
    } catch (const std::exception& error) {
        Tell("cannot prepare the session on " + shownServerName + ": " + error.what());
        return kFailed;
    }

    std::optional<PluginLibrary> plugin;
    try {
        plugin.emplace(options.pluginPath.value_or(DefaultPluginPath()));
    } catch (const std::exception& error) {
        Tell(error.what());
        return kFailed;
    }

    // The host runs no Qt application of its own, as inside the ERP: the module creates the
    // one it needs, and the picture or the listing is taken from within it.
    std::unique_ptr<FirstWindowAction> firstWindow;
    std::unique_ptr<KeyScript> keys;
    int result = 0;
    try {
        plugin->DBSync(0, connection->Database().Handle(), 0);
        if ((output || options.keysPath) &&
            qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
            throw std::runtime_error("the module runs no window system to work with");
        if (options.keysPath)
            keys = std::make_unique<KeyScript>(options.keySteps, kKeyScriptPatience);
        if (output) {
            firstWindow = std::make_unique<FirstWindowAction>(
                options.screenshotPath ? SavePicture(*output) : PrintListing(*output),
                std::chrono::seconds(60));
        }
        plugin->executa_solicitacao2(0, options.modeless ? 0 : 1);
        if (options.modeless)
            RunWhileWindowsShown();
    } catch (const std::exception& error) {
        Tell(std::string("the module failed: ") + error.what());
        result = kFailed;
    } catch (...) {
        Tell("the module failed with an unknown error");
        result = kFailed;
    }

    try {
        if (const int left = connection->RemoveLeftoverSessionRows(); left > 0)
            Tell("the module left " + std::to_string(left) +
                 " session row(s) unread; they were removed");
    } catch (const std::exception& error) {
        Tell(std::string("cannot check the session rows: ") + error.what());
        result = kFailed;
    }

    // Nothing of the host may stay hooked into the module's Qt application once it is gone.
    const bool outputSaved = firstWindow && firstWindow->Done();
    const std::string outputFailure = firstWindow ? firstWindow->Failure() : std::string();
    firstWindow.reset();
    const std::string keysFailure =
        keys && !keys->Finished()
            ? (keys->Failure().empty()
                   ? std::string("the module closed before the last keys were played")
                   : keys->Failure())
            : std::string();
    keys.reset();

    try {
        plugin->LibExit();
    } catch (const std::exception& error) {
        Tell(std::string("the module failed to close: ") + error.what());
        result = kFailed;
    }
    plugin->Unload();

    if (!keysFailure.empty()) {
        Tell("the key script " + *options.keysPath + " did not run to its end: " + keysFailure);
        result = kFailed;
    }
    if (output) {
        if (outputSaved) {
            std::cout << "Saved " << *output << '\n';
        } else {
            Tell(std::string(options.screenshotPath ? "no picture was saved: "
                                                    : "no listing was saved: ") +
                 (outputFailure.empty() ? std::string("the module showed no window")
                                        : outputFailure));
            result = kFailed;
        }
    }
    return result;
}

} // namespace
} // namespace korvu::host

int main(int argc, char** argv) {
    using namespace korvu::host;
    HostOptions options;
    try {
        options = ParseHostOptions(argc, argv);
    } catch (const UsageError& error) {
        std::cerr << korvu::apps::UsageErrorText("korvu-host", error.what());
        return kBadCommandLine;
    }
    if (options.help || options.version) {
        std::cout << (options.help ? HostUsage() : korvu::apps::VersionText("korvu-host"));
        return std::cout.flush() ? 0 : kFailed;
    }
    previousMessageHandler = qInstallMessageHandler(MessageHandler);
    try {
        return RunHost(options);
    } catch (const std::exception& error) {
        Tell(error.what());
        return kFailed;
    }
}
