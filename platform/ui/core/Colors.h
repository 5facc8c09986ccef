#pragma once
// Colours by name: fixed colours and the system colours of the desktop the screens were
// drawn for (button face, window, menu ...).

#include <cstdint>

class QColor;

namespace korvu::ui {

/// A colour: 0x00BBGGRR for a fixed colour, 0x80000000 + index for a system colour.
enum TColor : std::int32_t {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF,
    clMoneyGreen = 0xC0DCC0,
    clSkyBlue = 0xF0CAA6,
    clCream = 0xF0FBFF,
    clMedGray = 0xA4A0A0,

    clScrollBar = static_cast<std::int32_t>(0x80000000),
    clBackground = static_cast<std::int32_t>(0x80000001),
    clActiveCaption = static_cast<std::int32_t>(0x80000002),
    clInactiveCaption = static_cast<std::int32_t>(0x80000003),
    clMenu = static_cast<std::int32_t>(0x80000004),
    clWindow = static_cast<std::int32_t>(0x80000005),
    clWindowFrame = static_cast<std::int32_t>(0x80000006),
    clMenuText = static_cast<std::int32_t>(0x80000007),
    clWindowText = static_cast<std::int32_t>(0x80000008),
    clCaptionText = static_cast<std::int32_t>(0x80000009),
    clActiveBorder = static_cast<std::int32_t>(0x8000000A),
    clInactiveBorder = static_cast<std::int32_t>(0x8000000B),
    clAppWorkSpace = static_cast<std::int32_t>(0x8000000C),
    clHighlight = static_cast<std::int32_t>(0x8000000D),
    clHighlightText = static_cast<std::int32_t>(0x8000000E),
    clBtnFace = static_cast<std::int32_t>(0x8000000F),
    clBtnShadow = static_cast<std::int32_t>(0x80000010),
    clGrayText = static_cast<std::int32_t>(0x80000011),
    clBtnText = static_cast<std::int32_t>(0x80000012),
    clInactiveCaptionText = static_cast<std::int32_t>(0x80000013),
    clBtnHighlight = static_cast<std::int32_t>(0x80000014),
    cl3DDkShadow = static_cast<std::int32_t>(0x80000015),
    cl3DLight = static_cast<std::int32_t>(0x80000016),
    clInfoText = static_cast<std::int32_t>(0x80000017),
    clInfoBk = static_cast<std::int32_t>(0x80000018),

    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,
};

/// The fixed colour with the given red, green and blue parts (0 to 255 each).
constexpr TColor RGB(int red, int green, int blue) {
    return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

/// The fixed colour a system colour stands for (the classic desktop defaults); fixed colours
/// come back unchanged.
TColor ColorToRGB(TColor color);

/// Red, green and blue parts of a colour after resolving system colours.
int RedOf(TColor color);
int GreenOf(TColor color);
int BlueOf(TColor color);

/// The colour as Qt draws it.
QColor ToQColor(TColor color);

} // namespace korvu::ui
