#pragma once
// Host tests never read the workstation's own settings: the settings folder is an empty
// temporary one and the KORVU_* connection variables are unset for the life of the object.

#include <string>

namespace korvu::testing {

class IsolatedSettings {
public:
    IsolatedSettings();
    ~IsolatedSettings();
    IsolatedSettings(const IsolatedSettings&) = delete;
    IsolatedSettings& operator=(const IsolatedSettings&) = delete;

    /// The folder that stands for $XDG_CONFIG_HOME.
    const std::string& ConfigFolder() const { return folder_; }

private:
    std::string folder_;
};

} // namespace korvu::testing
