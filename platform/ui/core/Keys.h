#pragma once
// Key codes, shift states and menu shortcuts, numbered as the screens' handlers test them
// (VK_RETURN, VK_F3, Ctrl+S ...).

#include "platform/ui/core/TSet.h"

#include <cstdint>
#include <string>

namespace korvu::ui {

/// A key code as OnKeyDown sees it; a handler sets it to 0 to swallow the key.
using TKey = std::uint16_t;
/// A typed character as OnKeyPress sees it (13 for Enter, 27 for Esc); 0 swallows it.
using TChar = char16_t;

enum TShift { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
/// Modifier keys and mouse buttons held while a key or click arrives.
using TShiftState = TSet<TShift>;

inline constexpr TKey VK_BACK = 0x08;
inline constexpr TKey VK_TAB = 0x09;
inline constexpr TKey VK_RETURN = 0x0D;
inline constexpr TKey VK_SHIFT = 0x10;
inline constexpr TKey VK_CONTROL = 0x11;
inline constexpr TKey VK_MENU = 0x12;
inline constexpr TKey VK_PAUSE = 0x13;
inline constexpr TKey VK_CAPITAL = 0x14;
inline constexpr TKey VK_ESCAPE = 0x1B;
inline constexpr TKey VK_SPACE = 0x20;
inline constexpr TKey VK_PRIOR = 0x21;
inline constexpr TKey VK_NEXT = 0x22;
inline constexpr TKey VK_END = 0x23;
inline constexpr TKey VK_HOME = 0x24;
inline constexpr TKey VK_LEFT = 0x25;
inline constexpr TKey VK_UP = 0x26;
inline constexpr TKey VK_RIGHT = 0x27;
inline constexpr TKey VK_DOWN = 0x28;
inline constexpr TKey VK_INSERT = 0x2D;
inline constexpr TKey VK_DELETE = 0x2E;
inline constexpr TKey VK_NUMPAD0 = 0x60;
inline constexpr TKey VK_MULTIPLY = 0x6A;
inline constexpr TKey VK_ADD = 0x6B;
inline constexpr TKey VK_SUBTRACT = 0x6D;
inline constexpr TKey VK_DECIMAL = 0x6E;
inline constexpr TKey VK_DIVIDE = 0x6F;
inline constexpr TKey VK_F1 = 0x70;
inline constexpr TKey VK_F2 = 0x71;
inline constexpr TKey VK_F3 = 0x72;
inline constexpr TKey VK_F4 = 0x73;
inline constexpr TKey VK_F5 = 0x74;
inline constexpr TKey VK_F6 = 0x75;
inline constexpr TKey VK_F7 = 0x76;
inline constexpr TKey VK_F8 = 0x77;
inline constexpr TKey VK_F9 = 0x78;
inline constexpr TKey VK_F10 = 0x79;
inline constexpr TKey VK_F11 = 0x7A;
inline constexpr TKey VK_F12 = 0x7B;
// Digits and letters are their upper-case characters: '0'..'9', 'A'..'Z'.

/// A menu shortcut: key code plus the modifier bits below; 0 for none.
using TShortCut = std::uint16_t;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;

/// The shortcut for a key with Shift, Ctrl and Alt as held.
TShortCut ShortCut(TKey key, TShiftState shift);
/// The key code of a shortcut.
TKey ShortCutKey(TShortCut shortCut);
/// The modifier keys of a shortcut.
TShiftState ShortCutShift(TShortCut shortCut);
/// The shortcut as a menu shows it ("Ctrl+S", "Esc", "Alt+F4"); empty for none.
std::string ShortCutToText(TShortCut shortCut);
/// Reads a shortcut written as ShortCutToText writes it; 0 when the text names none.
TShortCut TextToShortCut(const std::string& text);

/// True for the keys that only modify others (Shift, Ctrl, Alt, Caps Lock).
bool IsModifierKey(TKey key);

/// True when `caption` marks `ch` as its accelerator ("&Sair" and 's' or 'S').
bool IsAccel(TChar ch, const std::string& caption);

} // namespace korvu::ui
