#include "server/ServerClock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace korvu::server {
namespace {

// Days from 30/12/1899 to the given civil date (proleptic Gregorian calendar).
long long DaysSince1899(long long year, unsigned month, unsigned day) {
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const long long daysSinceEpoch1970 = era * 146097 + static_cast<long long>(dayOfEra) - 719468;
    return daysSinceEpoch1970 + 25569; // 01/01/1970 is day 25569 of the TDateTime scale
}

} // namespace

double ServerClockOffsetSeconds() {
    const char* text = std::getenv(kServerClockOffsetVariable);
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    return end && *end == '\0' ? seconds : 0;
}

double ServerNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto milliseconds =
        duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    const double day = static_cast<double>(DaysSince1899(local.tm_year + 1900,
                                                         static_cast<unsigned>(local.tm_mon + 1),
                                                         static_cast<unsigned>(local.tm_mday)));
    const double secondsOfDay = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                                static_cast<double>(milliseconds) / 1000.0;
    return day + (secondsOfDay + ServerClockOffsetSeconds()) / 86400.0;
}

} // namespace korvu::server
