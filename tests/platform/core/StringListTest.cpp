/*
 * Checks a list of lines used in three ways: as one text split and joined at line breaks, as
 * NAME=value pairs looked up without regard to case, and as an object that reports its changes
 * through OnChange.
 */
#include "platform/core/StringList.h"

#include <gtest/gtest.h>

using korvu::TStringList;

TEST(StringListTest, TextSplitsOnEveryLineBreakAndEndsEachLine) {
    TStringList list;
    // "\r\n" is one break, "\n\n" leaves an empty line between, and the closing break adds no
    // sixth line.
    list.SetText("a\r\nb\rc\n\nd\n");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"a", "b", "c", "", "d"}));
    EXPECT_EQ(list.Text(), "a\nb\nc\n\nd\n");
    EXPECT_EQ(list.JoinedText(), "a\nb\nc\n\nd");
    list.SetText("");
    EXPECT_TRUE(list.IsEmpty());
}

TEST(StringListTest, ValuesAreFoundByNameAndTheFirstOfDuplicatesWins) {
    TStringList list{"LANGUAGE=3", "language=1", "NOVALUE", "EMPTY="};
    EXPECT_EQ(list.Value("Language"), "3");
    EXPECT_EQ(list.Value("EMPTY"), "");
    EXPECT_EQ(list.Value("NOVALUE"), "");
    EXPECT_EQ(list.Name(0), "LANGUAGE");
    list.SetValue("LANGUAGE", "2");
    EXPECT_EQ(list[0], "LANGUAGE=2");
    list.SetValue("NEW", "x=y");
    EXPECT_EQ(list.Value("new"), "x=y");
    list.SetValue("LANGUAGE", "");
    EXPECT_EQ(list.Value("LANGUAGE"), "1") << "removing the first reveals the next";
}

TEST(StringListTest, OwnersHearOfEveryChangeOnceAGroupOfChangesEnds) {
    TStringList list;
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    list.Add("a");
    list.Put(0, "b");
    list.Delete(0);
    EXPECT_EQ(changes, 3);
    list.BeginUpdate();
    list.Add("x");
    list.Add("y");
    list.EndUpdate();
    EXPECT_EQ(changes, 4);
    // Assignment replaces the lines but keeps this list's OnChange, which hears of it once.
    list = TStringList{"z"};
    EXPECT_EQ(changes, 5);
    EXPECT_THROW(list[3], std::exception);
}
