/*
 * Keeps a shared list of the open handles, so that a pointer can be checked before it is used. A
 * handle enters the list when built and leaves it when destroyed, with one mutex guarding the
 * list.
 */
#include "platform/db/connection/DatabaseHandle.h"

#include <algorithm>
#include <mutex>

namespace korvu::db {
namespace {
struct LiveHandles {
    std::mutex mutex;
    std::vector<const DatabaseHandle*> handles;
};
LiveHandles& Live() {
    static LiveHandles live;
    return live;
}
} // namespace

DatabaseHandle::DatabaseHandle(TSession& session, std::unique_ptr<driver::Connection> connection)
    : session_(session), connection_(std::move(connection)) {
    std::lock_guard lock(Live().mutex);
    Live().handles.push_back(this);
}

DatabaseHandle::~DatabaseHandle() {
    // This body runs before connection_ is destroyed, so the handle stops being live before its
    // connection closes.
    std::lock_guard lock(Live().mutex);
    auto& handles = Live().handles;
    handles.erase(std::remove(handles.begin(), handles.end(), this), handles.end());
}

// Compares addresses without reading through `handle`, so a pointer to a destroyed handle may be
// passed.
bool DatabaseHandle::IsLive(const DatabaseHandle* handle) {
    std::lock_guard lock(Live().mutex);
    const auto& handles = Live().handles;
    return std::find(handles.begin(), handles.end(), handle) != handles.end();
}

} // namespace korvu::db
