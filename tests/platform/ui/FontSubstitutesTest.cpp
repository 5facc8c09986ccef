// The Windows fonts the screens name are drawn with their installed substitutes (a missing
// font package shows here, not as clipped captions).

#include "platform/ui/core/TFont.h"
#include "platform/ui/testing/UiTest.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace korvu::ui {
namespace {

class FontSubstitutesTest : public testing::UiTest {};

TEST_F(FontSubstitutesTest, EachWindowsFontIsDrawnWithItsSubstitute) {
    const struct {
        const char* face;
        bool bold;
        const char* drawn;
    } cases[] = {
        {"MS Sans Serif", false, "Tahoma"},
        {"MS Sans Serif", true, "Liberation Sans"},
        {"ms sans serif", false, "Tahoma"},
        {"Tahoma", false, "Tahoma"},
        {"Tahoma", true, "Liberation Sans"},
        {"Arial", false, "Liberation Sans"},
        {"Arial", true, "Liberation Sans"},
        {"Times New Roman", false, "Liberation Serif"},
        {"Liberation Serif", true, "Liberation Serif"},
    };
    for (const auto& c : cases) {
        TFont font;
        font.SetName(c.face);
        font.SetSize(8);
        if (c.bold)
            font.SetStyle({fsBold});
        EXPECT_EQ(QFontInfo(ToQFont(font)).family().toStdString(), c.drawn)
            << c.face << (c.bold ? " bold" : "");
        EXPECT_EQ(font.Name(), c.face) << "the screen's name is kept";
    }
}

} // namespace
} // namespace korvu::ui
