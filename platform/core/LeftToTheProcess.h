#pragma once
// Objects deliberately left for the process to reclaim as it ends, where their owner cannot
// destroy them safely any more (the libraries they belong to may be torn down already). A
// sanitizer build's leak checker is told that they are no leak; whatever else is left at exit
// still is one.

#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#define KORVU_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define KORVU_LEAK_CHECKER 1
#endif
#endif
#ifdef KORVU_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace korvu {

/// Forgets `object` (and what only it reaches) for good: nothing frees it.
inline void LeaveToTheProcess(const void* object) {
#ifdef KORVU_LEAK_CHECKER
    if (object != nullptr)
        __lsan_ignore_object(object);
#else
    (void)object;
#endif
}

/// Takes the object out of `owner` and leaves it to the process.
template <typename T> void LeaveToTheProcess(std::unique_ptr<T>& owner) {
    LeaveToTheProcess(static_cast<const void*>(owner.release()));
}

} // namespace korvu
