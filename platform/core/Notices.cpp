#include "platform/core/Notices.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace korvu {

bool ReportOnce(std::string_view prefix, const std::string& message) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    std::lock_guard lock(mutex);
    if (!reported.insert(message).second)
        return false;
    std::fprintf(stderr, "%.*s%s\n", static_cast<int>(prefix.size()), prefix.data(),
                 message.c_str());
    std::fflush(stderr);
    return true;
}

} // namespace korvu
