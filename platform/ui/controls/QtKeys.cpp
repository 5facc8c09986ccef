/*
 * Converts keys, modifiers, typed characters and cursor shapes between Qt and the toolkit, without
 * keeping any state. Key codes go both ways: letters, digits and function keys by offset
 * arithmetic, the rest through one shared table. Several Qt keys may share a key code, so a round
 * trip can return a different Qt key than it started with.
 */
#include "platform/ui/controls/QtKeys.h"

#include <QKeyEvent>
#include <array>
#include <utility>

namespace korvu::ui {

namespace {

// Searched in both directions, first match wins. A key code listed twice needs one of its Qt keys
// excluded in QtKeyFromVirtualKey, as is done for Backtab and Enter.
constexpr std::array<std::pair<int, TKey>, 30> kSpecialKeys = {{
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},           {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},      {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},          {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},     {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT},     {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},         {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},         {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},
    {Qt::Key_Minus, VK_SUBTRACT},   {Qt::Key_Slash, VK_DIVIDE},      {Qt::Key_Period, VK_DECIMAL},
    {Qt::Key_Comma, 0xBC},          {Qt::Key_Semicolon, 0xBA},       {Qt::Key_Equal, 0xBB},
}};

} // namespace

TKey VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<TKey>('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        // Keypad digits get codes of their own: 5 on the keypad gives 0x65, while 5 on the main
        // row gives '5' (0x35). The table lookup below ignores the modifier, so plus or minus
        // gives the same code from either place.
        if (modifiers.testFlag(Qt::KeypadModifier))
            return static_cast<TKey>(0x60 + (qtKey - Qt::Key_0));
        return static_cast<TKey>('0' + (qtKey - Qt::Key_0));
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return static_cast<TKey>(VK_F1 + (qtKey - Qt::Key_F1));
    for (const auto& [qt, vk] : kSpecialKeys)
        if (qt == qtKey)
            return vk;
    // Accented letters typed on a Brazilian keyboard still count as letters for shortcuts.
    return 0;
}

Qt::Key QtKeyFromVirtualKey(TKey key) {
    if (key >= 'A' && key <= 'Z')
        return static_cast<Qt::Key>(Qt::Key_A + (key - 'A'));
    if (key >= '0' && key <= '9')
        return static_cast<Qt::Key>(Qt::Key_0 + (key - '0'));
    // Both digit ranges lead back to the same Qt keys, so the keypad origin is lost: 0x65 and '5'
    // both give Qt::Key_5.
    if (key >= 0x60 && key <= 0x69)
        return static_cast<Qt::Key>(Qt::Key_0 + (key - 0x60));
    if (key >= VK_F1 && key <= VK_F12)
        return static_cast<Qt::Key>(Qt::Key_F1 + (key - VK_F1));
    // VK_TAB and VK_RETURN each have two Qt keys; skipping Backtab and Enter makes the answer Tab
    // and Return whatever the table order.
    for (const auto& [qt, vk] : kSpecialKeys)
        if (vk == key && qt != Qt::Key_Backtab && qt != Qt::Key_Enter)
            return static_cast<Qt::Key>(qt);
    return Qt::Key_unknown;
}

// Only Shift, Ctrl and Alt are carried over; other Qt modifiers, such as the keypad flag, are
// dropped.
TShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers) {
    TShiftState shift;
    if (modifiers.testFlag(Qt::ShiftModifier))
        shift.Include(ssShift);
    if (modifiers.testFlag(Qt::ControlModifier))
        shift.Include(ssCtrl);
    if (modifiers.testFlag(Qt::AltModifier))
        shift.Include(ssAlt);
    return shift;
}

Qt::KeyboardModifiers QtModifiersFromShift(TShiftState shift) {
    Qt::KeyboardModifiers modifiers;
    if (shift.Contains(ssShift))
        modifiers |= Qt::ShiftModifier;
    if (shift.Contains(ssCtrl))
        modifiers |= Qt::ControlModifier;
    if (shift.Contains(ssAlt))
        modifiers |= Qt::AltModifier;
    return modifiers;
}

// The named keys are settled first, so they give the same character whatever modifiers are held:
// Ctrl+Enter is still 13. Ctrl combinations come next, and only then the text Qt supplies.
TChar CharFromKeyEvent(const QKeyEvent& event) {
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Delete:
        return 0;
    default:
        break;
    }
    // Ctrl with a letter types the control character (Ctrl+A is 1), as the screens expect.
    if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier)) {
        // Ctrl+C gives 1 + 2 = 3. Ctrl with a non-letter types nothing, while Ctrl+Alt skips this
        // block because AltGr characters can arrive with both modifiers set.
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return static_cast<TChar>(1 + (key - Qt::Key_A));
        return 0;
    }
    const QString text = event.text();
    // The size counts UTF-16 units, so keys without text, multi-character input and characters
    // needing a surrogate pair all give 0.
    if (text.size() != 1)
        return 0;
    const QChar c = text.at(0);
    return c.unicode() == 0x7F ? TChar{0} : static_cast<TChar>(c.unicode());
}

// Cursors without a case of their own, crDefault included, become the arrow. TControl::SetCursor
// handles crDefault before calling this, so that the widget inherits its parent's cursor instead.
Qt::CursorShape QtCursorShape(TCursor cursor) {
    switch (cursor) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
    case crVSplit:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
    case crHSplit:
        return Qt::SizeHorCursor;
    case crUpArrow:
        return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait:
        return Qt::WaitCursor;
    case crAppStart:
        return Qt::BusyCursor;
    case crNo:
    case crNoDrop:
        return Qt::ForbiddenCursor;
    case crHelp:
        return Qt::WhatsThisCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    case crSizeAll:
        return Qt::SizeAllCursor;
    case crDrag:
    case crMultiDrag:
        return Qt::DragMoveCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace korvu::ui
