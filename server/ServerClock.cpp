#include "server/ServerClock.h"

#include "platform/core/DateTime.h"

#include <cstdlib>

namespace korvu::server {

double ServerClockOffsetSeconds() {
    const char* text = std::getenv(kServerClockOffsetVariable);
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    return end && *end == '\0' ? seconds : 0;
}

double ServerNow() {
    return Now() + ServerClockOffsetSeconds() / 86400.0;
}

} // namespace korvu::server
