#include "platform/db/driver/Driver.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <charconv>

namespace korvu::db::driver {
namespace {
std::vector<std::shared_ptr<Driver>>& Drivers() {
    static std::vector<std::shared_ptr<Driver>> drivers;
    return drivers;
}
} // namespace

double LockTimeoutSeconds(const TStringList& params) {
    const std::string text = Trim(params.Value("LOCK TIMEOUT"));
    if (text.empty())
        return kDefaultLockTimeoutSeconds;
    double seconds = -1;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (failure != std::errc() || end != text.data() + text.size() || !(seconds >= 0) ||
        seconds > 86400)
        throw EDatabaseError("The parameter LOCK TIMEOUT must be a number of seconds from 0 to "
                             "86400, not '" +
                             text + "'");
    return seconds;
}

void RegisterDriver(std::shared_ptr<Driver> driver) {
    auto& drivers = Drivers();
    for (auto& existing : drivers) {
        if (SameText(existing->Name(), driver->Name())) {
            existing = std::move(driver);
            return;
        }
    }
    drivers.push_back(std::move(driver));
}

Driver& FindDriver(std::string_view name) {
    for (const auto& driver : Drivers())
        if (SameText(driver->Name(), name))
            return *driver;
    throw EDatabaseError("Driver '" + std::string(name) + "' is not available");
}

std::vector<std::string> DriverNames() {
    std::vector<std::string> names;
    for (const auto& driver : Drivers())
        names.push_back(driver->Name());
    return names;
}

} // namespace korvu::db::driver
