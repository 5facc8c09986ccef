#pragma once
// Translation between Qt's key events and the toolkit's key codes, shift states and cursors.

#include "platform/ui/core/Cursors.h"
#include "platform/ui/core/Keys.h"

#include <Qt>

class QKeyEvent;

namespace korvu::ui {

/// The key code for a Qt key (letters as upper-case characters); 0 when it has none.
TKey VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
/// The Qt key for a key code; Qt::Key_unknown when it has none.
Qt::Key QtKeyFromVirtualKey(TKey key);
/// The shift state of Qt's modifiers.
TShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers);
/// Qt's modifiers for a shift state.
Qt::KeyboardModifiers QtModifiersFromShift(TShiftState shift);
/// The character the key types as OnKeyPress sees it (13 for Enter, 1 for Ctrl+A); 0 for keys
/// that type nothing.
TChar CharFromKeyEvent(const QKeyEvent& event);
/// Qt's cursor shape for a cursor.
Qt::CursorShape QtCursorShape(TCursor cursor);

} // namespace korvu::ui
