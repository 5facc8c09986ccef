/*
 * Packs a key and its modifiers into one shortcut value, turns that value into text and back, and
 * matches typed characters against the marked letter of a caption. The low 12 bits hold the key
 * and the modifiers are flags added to it. KeyName serves both text directions, so a name changed
 * there changes what is written and what is read alike.
 */
#include "platform/ui/core/Keys.h"

#include <array>
#include <cctype>
#include <utility>

namespace korvu::ui {

namespace {

constexpr std::array<std::pair<TKey, const char*>, 20> kKeyNames = {{
    {VK_BACK, "BkSp"},      {VK_TAB, "Tab"},        {VK_ESCAPE, "Esc"},   {VK_RETURN, "Enter"},
    {VK_SPACE, "Space"},    {VK_PRIOR, "PgUp"},     {VK_NEXT, "PgDn"},    {VK_END, "End"},
    {VK_HOME, "Home"},      {VK_LEFT, "Left"},      {VK_UP, "Up"},        {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},      {VK_INSERT, "Ins"},     {VK_DELETE, "Del"},   {VK_ADD, "Num +"},
    {VK_SUBTRACT, "Num -"}, {VK_MULTIPLY, "Num *"}, {VK_DIVIDE, "Num /"}, {VK_DECIMAL, "Num ."},
}};

// An empty result means the key has no name, which both text conversions treat as no match.
// Letters and digits have their ASCII codes as key codes, so they name themselves.
std::string KeyName(TKey key) {
    for (const auto& [code, name] : kKeyNames)
        if (code == key)
            return name;
    if (key >= VK_F1 && key <= VK_F12)
        return "F" + std::to_string(key - VK_F1 + 1);
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key));
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9)
        return "Num " + std::to_string(key - VK_NUMPAD0);
    return {};
}

// `at` must not exceed the text's length, or the unsigned subtraction wraps round.
bool StartsWithNoCase(const std::string& text, std::size_t at, const std::string& prefix) {
    if (text.size() - at < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

} // namespace

TShortCut ShortCut(TKey key, TShiftState shift) {
    TShortCut result = key & 0x0FFF;
    if (shift.Contains(ssShift))
        result |= scShift;
    if (shift.Contains(ssCtrl))
        result |= scCtrl;
    if (shift.Contains(ssAlt))
        result |= scAlt;
    return result;
}

TKey ShortCutKey(TShortCut shortCut) {
    return shortCut & 0x0FFF;
}

TShiftState ShortCutShift(TShortCut shortCut) {
    TShiftState shift;
    if (shortCut & scShift)
        shift.Include(ssShift);
    if (shortCut & scCtrl)
        shift.Include(ssCtrl);
    if (shortCut & scAlt)
        shift.Include(ssAlt);
    return shift;
}

std::string ShortCutToText(TShortCut shortCut) {
    const std::string name = KeyName(ShortCutKey(shortCut));
    if (name.empty())
        return {};
    std::string text;
    if (shortCut & scShift)
        text += "Shift+";
    if (shortCut & scCtrl)
        text += "Ctrl+";
    if (shortCut & scAlt)
        text += "Alt+";
    return text + name;
}

TShortCut TextToShortCut(const std::string& text) {
    TShortCut modifiers = 0;
    std::size_t at = 0;
    // Repeats until a pass finds no prefix, so modifiers may come in any order. For "ctrl+shift+a"
    // the first pass takes Ctrl, the second Shift, the third nothing, and "a" is left.
    for (bool found = true; found;) {
        found = false;
        for (auto [prefix, bit] : {std::pair<const char*, TShortCut>{"Shift+", scShift},
                                   {"Ctrl+", scCtrl},
                                   {"Alt+", scAlt}}) {
            if (StartsWithNoCase(text, at, prefix)) {
                modifiers |= bit;
                at += std::char_traits<char>::length(prefix);
                found = true;
            }
        }
    }
    const std::string rest = text.substr(at);
    for (TKey key = 1; key < 0x100; ++key) {
        const std::string name = KeyName(key);
        // The sizes must agree, or "F12" would already match at "F1". Text without a known key
        // gives 0 even when modifiers were read.
        if (!name.empty() && name.size() == rest.size() && StartsWithNoCase(rest, 0, name))
            return static_cast<TShortCut>(key | modifiers);
    }
    return 0;
}

bool IsModifierKey(TKey key) {
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL;
}

// The first single ampersand decides, and a doubled one is skipped as literal text. In "A&&B
// &Save" the marked letter is S, matched by "s" or "S". An ampersand at the very end marks
// nothing.
bool IsAccel(TChar ch, const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        const auto marked = static_cast<unsigned char>(caption[i + 1]);
        if (marked >= 0x80 || ch >= 0x80)
            return false; // accelerators are plain letters and digits
        return std::toupper(marked) == std::toupper(static_cast<int>(ch));
    }
    return false;
}

} // namespace korvu::ui
