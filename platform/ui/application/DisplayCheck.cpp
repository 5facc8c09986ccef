/*
 * Works out which Qt platforms would be tried and tests them in order, first for the plugin file
 * and then for the display it needs. An empty string means success throughout, so the first
 * platform without a complaint settles the answer; otherwise the complaints are joined into one
 * message.
 */
#include "platform/ui/application/DisplayCheck.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace korvu::ui {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // A std::string must not be built from a null pointer; an unset variable therefore reads the
    // same as an empty one.
    return value != nullptr ? value : "";
}

bool PlatformInstalled(const QString& name) {
    QStringList folders;
    if (const QString folder = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
        !folder.isEmpty())
        folders << folder;
    // The folder from the environment is searched directly, while library paths keep these plugins
    // in a "platforms" subfolder. The name "xcb" is looked for as "libqxcb.so".
    for (const QString& path : QCoreApplication::libraryPaths())
        folders << path + "/platforms";
    for (const QString& folder : folders)
        if (QFileInfo::exists(folder + "/libq" + name + ".so"))
            return true;
    return false;
}

std::string WhyNoX() {
    const std::string display = Environment("DISPLAY");
    if (display.empty())
        return "DISPLAY is not set";
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    // xcb_connect answers a connection object even when it fails, so the error has to be asked
    // for, before the disconnect that releases the object in both cases.
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    return failed ? "the display " + display + " cannot be reached" : "";
}

std::string WhyNoWayland() {
    std::string socket = Environment("WAYLAND_DISPLAY");
    if (socket.empty())
        return "WAYLAND_DISPLAY is not set";
    // A bare name such as "wayland-0" is relative to the runtime folder; an absolute path is used
    // as it is. Only the socket's existence is tested, no connection is made.
    if (socket.front() != '/')
        socket = Environment("XDG_RUNTIME_DIR") + "/" + socket;
    return QFileInfo::exists(QString::fromStdString(socket))
               ? ""
               : "the Wayland display " + socket + " cannot be reached";
}

std::string WhyNot(const QString& platform) {
    if (!PlatformInstalled(platform))
        return "the Qt platform \"" + platform.toStdString() + "\" is not installed";
    if (platform == "xcb")
        return WhyNoX();
    if (platform.startsWith("wayland"))
        return WhyNoWayland();
    return ""; // drawing off-screen, on a frame buffer, to a remote viewer...
}

} // namespace

std::string WhyNoDisplay() {
    QStringList platforms;
    for (const QString& entry :
         qEnvironmentVariable("QT_QPA_PLATFORM").split(';', Qt::SkipEmptyParts))
        platforms << entry.section(':', 0, 0).trimmed(); // options follow the name
    // Remembered before the defaults are added, since the hint at the end is meant only for users
    // who chose no platform.
    const bool chosen = !platforms.isEmpty();
    if (!chosen) {
        platforms << "xcb";
        if (Environment("XDG_SESSION_TYPE") == "wayland")
            platforms << "wayland";
    }
    std::string reasons;
    for (const QString& platform : platforms) {
        const std::string why = WhyNot(platform);
        if (why.empty())
            return "";
        reasons += (reasons.empty() ? "" : "; ") + why;
    }
    if (!chosen)
        reasons += " (QT_QPA_PLATFORM=offscreen draws the screens without one)";
    return reasons;
}

} // namespace korvu::ui
