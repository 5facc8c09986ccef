// Value types of the toolkit: string lists, shortcuts, colours, edit masks.

#include "platform/core/Exceptions.h"
#include "platform/ui/core/Colors.h"
#include "platform/ui/core/Keys.h"
#include "platform/ui/core/TStrings.h"
#include "platform/ui/standard/EditMask.h"

#include <gtest/gtest.h>

namespace korvu::ui {
namespace {

// Checks the toolkit's small value types without a form: string lists, shortcuts, colours and edit
// masks. Most cases convert a value to text or to another notation and compare the exact result,
// and comma text and shortcuts are also read back.
TEST(StringItemsTest, CommaTextQuotesWhatNeedsQuotingAndReadsItBack) {
    TStringItems list({"NOME", "DATA desc", "A,B", "diz \"oi\"", ""});
    // A space, a comma or a quote makes an item quoted, and inner quotes are doubled. The empty
    // item is written as a pair of quotes, which keeps it apart from no item at all.
    EXPECT_EQ(list.CommaText(), "NOME,\"DATA desc\",\"A,B\",\"diz \"\"oi\"\"\",\"\"");
    TStringItems copy;
    copy.SetCommaText(list.CommaText());
    EXPECT_EQ(copy.ToVector(), list.ToVector());
    copy.SetCommaText("  ");
    EXPECT_EQ(copy.Count(), 0);
}

TEST(StringItemsTest, TextSplitsOnEveryKindOfLineBreak) {
    TStringItems list;
    list.SetText("L1\r\nL2\nL3\rL4");
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"L1", "L2", "L3", "L4"}));
    // Writing uses one kind of line break and puts it after the last line too.
    EXPECT_EQ(list.Text(), "L1\nL2\nL3\nL4\n");
}

TEST(StringItemsTest, SortedListIgnoresCaseAndDuplicatesByDefault) {
    TStringItems list;
    list.SetSorted(true);
    list.Add("grupo");
    list.Add("Família");
    // Equal to "grupo" but for case, so it is dropped and the first spelling stays.
    list.Add("GRUPO");
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"Família", "grupo"}));
    EXPECT_THROW(list.Get(2), EInvalidOperation);
}

TEST(ShortCutTest, TextRoundTripsForTheShortcutsOfTheScreens) {
    const std::vector<std::pair<TShortCut, std::string>> cases = {
        {ShortCut(VK_INSERT, {}), "Ins"},
        {ShortCut(VK_RETURN, {ssAlt}), "Alt+Enter"},
        {ShortCut(VK_DELETE, {ssCtrl}), "Ctrl+Del"},
        {ShortCut('S', {ssCtrl}), "Ctrl+S"},
        {ShortCut(VK_ESCAPE, {}), "Esc"},
        {ShortCut(VK_F4, {ssAlt}), "Alt+F4"},
        {ShortCut(VK_F9, {}), "F9"},
    };
    for (const auto& [shortCut, text] : cases) {
        EXPECT_EQ(ShortCutToText(shortCut), text);
        EXPECT_EQ(TextToShortCut(text), shortCut) << text;
    }
    EXPECT_TRUE(IsAccel(u's', "&Sair"));
    // A doubled ampersand stands for the character itself and marks no accelerator.
    EXPECT_FALSE(IsAccel(u's', "&&Sair"));
}

TEST(ColorTest, SystemColoursResolveToTheDesktopDefaults) {
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clNavy), RGB(0, 0, 128));
    EXPECT_EQ(BlueOf(RGB(10, 36, 106)), 106);
}

TEST(EditMaskTest, MasksTranslateToQtWithLiteralsAndRequiredPositions) {
    const ParsedEditMask date = ParseEditMask("!99/99/0000;1;_");
    // The digits swap: 0 is a required digit in the source mask and 9 an optional one, while Qt
    // has it the other way round. The false entries in Editable, at positions 2 and 5, are the
    // slashes.
    EXPECT_EQ(date.QtMask, "00/00/9999;_");
    EXPECT_TRUE(date.SaveLiterals);
    EXPECT_EQ(date.Editable,
              (std::vector<bool>{true, true, false, true, true, false, true, true, true, true}));
    const ParsedEditMask code = ParseEditMask(">LL-000;0; ");
    EXPECT_EQ(code.QtMask, ">AA-999; ");
    EXPECT_FALSE(code.SaveLiterals);
    EXPECT_EQ(ParseEditMask("").QtMask, "");
}

} // namespace
} // namespace korvu::ui
