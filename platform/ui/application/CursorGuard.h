#pragma once
// The hourglass while a long operation runs, and the previous cursor back on every path.

#include "platform/ui/dialogs/Dialogs.h"

namespace korvu::ui {

/// Shows a cursor (the hourglass unless told otherwise) for its lifetime and then restores
/// the cursor that was shown before, also when an exception leaves the scope.
class CursorGuard {
public:
    explicit CursorGuard(TCursor cursor = crHourGlass) : previous_(Dialogs::Current().Cursor()) {
        Dialogs::Current().SetCursor(cursor);
    }
    ~CursorGuard() { Dialogs::Current().SetCursor(previous_); }
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;

private:
    TCursor previous_;
};

} // namespace korvu::ui
