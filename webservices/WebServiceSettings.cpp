#include "webservices/WebServiceSettings.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Strings.h"

#include <fstream>
#include <sstream>

namespace korvu::webservices {

TWebServiceSettings::TWebServiceSettings(const TStringList& lines) {
    for (const std::string& line : lines) {
        const std::string trimmed = Trim(line);
        const std::size_t equals = trimmed.find('=');
        if (trimmed.empty() || trimmed[0] == '#' || equals == std::string::npos)
            continue;
        values_.SetValue(Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1)));
    }
}

std::string TWebServiceSettings::Value(std::string_view name, std::string_view fallback) const {
    const std::string value = values_.Value(name);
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

TWebServiceSettings ReadWebServiceSettings(const std::string& path) {
    std::ifstream file(path);
    if (!file)
        return {};
    std::ostringstream text;
    text << file.rdbuf();
    TStringList lines;
    lines.SetText(text.str());
    return TWebServiceSettings(lines);
}

TWebServiceSettings ReadWebServiceSettings() {
    try {
        return ReadWebServiceSettings(WebServiceSettingsPath());
    } catch (const Exception&) {
        return {};
    }
}

} // namespace korvu::webservices
