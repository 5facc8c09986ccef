#include "platform/ui/core/Colors.h"

#include <QColor>
#include <array>

namespace korvu::ui {

namespace {

// The desktop defaults the screens were designed against, by system colour index.
constexpr std::array<TColor, 25> kSystemColors = {
    RGB(200, 200, 200), // scroll bar
    RGB(0, 0, 0),       // background
    RGB(153, 180, 209), // active caption
    RGB(191, 205, 219), // inactive caption
    RGB(240, 240, 240), // menu
    RGB(255, 255, 255), // window
    RGB(100, 100, 100), // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(0, 0, 0),       // caption text
    RGB(180, 180, 180), // active border
    RGB(244, 247, 252), // inactive border
    RGB(171, 171, 171), // application work space
    RGB(51, 153, 255),  // highlight
    RGB(255, 255, 255), // highlight text
    RGB(240, 240, 240), // button face
    RGB(160, 160, 160), // button shadow
    RGB(109, 109, 109), // gray text
    RGB(0, 0, 0),       // button text
    RGB(67, 78, 84),    // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(105, 105, 105), // 3D dark shadow
    RGB(227, 227, 227), // 3D light
    RGB(0, 0, 0),       // info text
    RGB(255, 255, 225), // info background
};

} // namespace

TColor ColorToRGB(TColor color) {
    const auto value = static_cast<std::uint32_t>(color);
    if ((value & 0xFF000000u) == 0x80000000u) {
        const std::uint32_t index = value & 0xFFu;
        return index < kSystemColors.size() ? kSystemColors[index] : clBlack;
    }
    if (color == clNone || color == clDefault)
        return clWhite;
    return static_cast<TColor>(value & 0x00FFFFFFu);
}

int RedOf(TColor color) {
    return static_cast<int>(static_cast<std::uint32_t>(ColorToRGB(color)) & 0xFFu);
}

int GreenOf(TColor color) {
    return static_cast<int>((static_cast<std::uint32_t>(ColorToRGB(color)) >> 8) & 0xFFu);
}

int BlueOf(TColor color) {
    return static_cast<int>((static_cast<std::uint32_t>(ColorToRGB(color)) >> 16) & 0xFFu);
}

QColor ToQColor(TColor color) {
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

} // namespace korvu::ui
