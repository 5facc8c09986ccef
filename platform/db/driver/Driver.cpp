#include "platform/db/driver/Driver.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

namespace korvu::db::driver {
namespace {
std::vector<std::shared_ptr<Driver>>& Drivers() {
    static std::vector<std::shared_ptr<Driver>> drivers;
    return drivers;
}
} // namespace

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
