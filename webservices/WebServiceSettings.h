#pragma once
// What the deployment sets for the web services: the namespaces that a service leaves to its
// provider or to .NET's default, and the services' addresses. They live in the settings file
// ~/.config/korvu/webservices.conf ($XDG_CONFIG_HOME/korvu/webservices.conf), NAME=VALUE
// lines, '#' starting a comment:
//
//   WSTransacional.Namespace=http://provider.example.com/ws
//   WSTransacional.Url=https://provider.example.com/ws/WSTransacional
//   ICargas.Namespace=http://tempuri.org/
//   ApisulLog.TypesNamespace=http://schemas.datacontract.org/2004/07/...
//
// A name not set takes the default its module gives (the .NET default namespace where the
// service uses it); a provider's namespace and every address have none. No credentials are
// kept here: they are arguments of each call. A file that other users can change is ignored,
// as the connection settings are.

#include "platform/core/StringList.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvu::webservices {

/// The namespace .NET gives a service that sets none.
inline constexpr const char* kDotNetDefaultNamespace = "http://tempuri.org/";

class TWebServiceSettings {
public:
    TWebServiceSettings() = default;
    /// From NAME=VALUE lines; blanks around names and values are ignored.
    explicit TWebServiceSettings(const TStringList& lines);

    /// The value set for `name`, or `fallback` when it is not set.
    std::string Value(std::string_view name, std::string_view fallback = {}) const;
    /// "<interface>.Namespace", or `fallback`.
    std::string Namespace(std::string_view interfaceName, std::string_view fallback = {}) const;
    /// "<interface>.Url"; throws Exception naming the setting and the file when it is not set.
    std::string Url(std::string_view interfaceName) const;

private:
    TStringList values_;
};

/// ~/.config/korvu/webservices.conf, or under $XDG_CONFIG_HOME.
std::string WebServiceSettingsPath();

/// The settings and what the reader had to say about them.
struct TWebServiceSettingsRead {
    TWebServiceSettings settings;
    /// Whole sentences for the user: a file others can change (ignored whole, since it could
    /// send a call and its credentials to another address) or one that cannot be read.
    std::vector<std::string> warnings;
};

/// Reads the settings file at `path`. A missing file leaves every default in force; one that
/// cannot be read, or that others can change (it or a folder above it), too, with a warning.
TWebServiceSettingsRead ReadWebServiceSettingsFile(const std::string& path);
/// Reads the user's settings file, giving its warnings on the terminal once per process; with
/// no home folder to find it in, every default holds.
TWebServiceSettings ReadWebServiceSettings();

} // namespace korvu::webservices
