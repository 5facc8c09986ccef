#include "platform/db/sql/StackSpace.h"

#include <cstdint>

#include <pthread.h>

namespace korvu::db {
namespace {

// The lowest address of the calling thread's stack (it grows downwards), read once per
// thread; 0 when the system does not tell.
std::uintptr_t StackLowEnd() {
    struct Bounds {
        bool read = false;
        std::uintptr_t low = 0;
    };
    thread_local Bounds bounds;
    if (!bounds.read) {
        bounds.read = true;
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
            void* address = nullptr;
            std::size_t size = 0;
            if (pthread_attr_getstack(&attributes, &address, &size) == 0)
                bounds.low = reinterpret_cast<std::uintptr_t>(address);
            pthread_attr_destroy(&attributes);
        }
    }
    return bounds.low;
}

} // namespace

bool StackRunningOut() {
    const std::uintptr_t low = StackLowEnd();
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    return low != 0 && here < low + kStackReserveBytes;
}

} // namespace korvu::db
