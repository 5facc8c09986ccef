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

namespace {
// The parameter `name` in seconds, fractions allowed, from `least` to a day; `fallback` when
// it is not given.
double SecondsParameter(const TStringList& params, const char* name, double fallback,
                        double least) {
    const std::string text = Trim(params.Value(name));
    if (text.empty())
        return fallback;
    double seconds = -1;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (failure != std::errc() || end != text.data() + text.size() || !(seconds >= least) ||
        seconds > 86400)
        throw EDatabaseError(std::string("The parameter ") + name +
                             " must be a number of seconds from " + (least > 0 ? "0.001" : "0") +
                             " to 86400, not '" + text + "'");
    return seconds;
}
} // namespace

double LockTimeoutSeconds(const TStringList& params) {
    return SecondsParameter(params, "LOCK TIMEOUT", kDefaultLockTimeoutSeconds, 0);
}

double StatementTimeoutSeconds(const TStringList& params) {
    return SecondsParameter(params, "STATEMENT TIMEOUT", kDefaultStatementTimeoutSeconds, 0.001);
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
