#include "webservices/WebServiceSettings.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Notices.h"
#include "platform/core/Strings.h"

#include <unistd.h>

namespace korvu::webservices {

TWebServiceSettings::TWebServiceSettings(const TStringList& lines) {
    for (const std::string& line : lines) {
        const std::string trimmed = Trim(line);
        const std::size_t equals = trimmed.find('=');
        // Blank lines, comments and lines without '=' are skipped silently. '#' counts only as the
        // first character after trimming, so one later in a line stays part of the value.
        if (trimmed.empty() || trimmed[0] == '#' || equals == std::string::npos)
            continue;
        values_.SetValue(Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1)));
    }
}

std::string TWebServiceSettings::Value(std::string_view name, std::string_view fallback) const {
    const std::string value = values_.Value(name);
    // An empty value counts as not set: "ICargas.Namespace=" yields the fallback, so a setting
    // cannot be used to force an empty string over a default.
    return value.empty() ? std::string(fallback) : value;
}

std::string TWebServiceSettings::Namespace(std::string_view interfaceName,
                                           std::string_view fallback) const {
    return Value(std::string(interfaceName) + ".Namespace", fallback);
}

std::string TWebServiceSettings::Url(std::string_view interfaceName) const {
    const std::string name = std::string(interfaceName) + ".Url";
    const std::string url = Value(name);
    if (url.empty())
        throw Exception("The address of the service " + std::string(interfaceName) +
                        " is not set: add " + name + "=... to " + WebServiceSettingsPath());
    return url;
}

std::string WebServiceSettingsPath() {
    return UserConfigFile("webservices.conf");
}

TWebServiceSettingsRead ReadWebServiceSettingsFile(const std::string& path) {
    TWebServiceSettingsRead read;
    if (::access(path.c_str(), F_OK) != 0)
        return read;
    if (auto unsafe = ChangeableByOthers(path)) {
        read.warnings.push_back(std::move(*unsafe));
        return read;
    }
    std::string content;
    try {
        content = ReadRegularFile(path);
    } catch (const Exception& error) {
        read.warnings.push_back("The settings file " + path + " cannot be read (" +
                                error.Message() + "); it was ignored.");
        return read;
    }
    // A byte-order mark some editors write is no part of the first line.
    if (content.starts_with("\xEF\xBB\xBF"))
        content.erase(0, 3);
    TStringList lines;
    lines.SetText(content);
    read.settings = TWebServiceSettings(lines);
    return read;
}

TWebServiceSettings ReadWebServiceSettings() {
    try {
        TWebServiceSettingsRead read = ReadWebServiceSettingsFile(WebServiceSettingsPath());
        for (const std::string& warning : read.warnings)
            ReportOnce("korvu: ", warning);
        // The move is needed because settings is a member of a local, which a plain return would
        // copy.
        return std::move(read.settings);
    } catch (const Exception&) {
        // Reached, for instance, when the path cannot be determined; the empty settings make each
        // lookup use its fallback.
        return {};
    }
}

} // namespace korvu::webservices
