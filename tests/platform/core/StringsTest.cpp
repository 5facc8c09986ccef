#include "platform/core/Strings.h"

#include <gtest/gtest.h>

using namespace korvu;

TEST(Strings, PlainUpperCaseLeavesAccentsAlone) {
    EXPECT_EQ(UpperCase("Frigorífico São João Ltda"), "FRIGORíFICO SãO JOãO LTDA");
}

TEST(Strings, AnsiCaseMapsAccentedLetters) {
    EXPECT_EQ(AnsiUpperCase("ação é ÿ œ"), "AÇÃO É Ÿ Œ");
    EXPECT_EQ(AnsiLowerCase("AÇÃO É Ÿ Œ"), "ação é ÿ œ");
    EXPECT_EQ(AnsiUpperCase("ß"), "ß");
}

TEST(Strings, TrimSplitReplace) {
    EXPECT_EQ(Trim("  a b \t\n"), "a b");
    EXPECT_EQ(Split("1, 2,,3", ',').size(), 4u);
    EXPECT_EQ(ReplaceAll("*BDE*X*BDE*Y", "*BDE*", ""), "XY");
    EXPECT_TRUE(SameText("Data_Base", "DATA_BASE"));
    EXPECT_FALSE(SameText("Data_Base", "Data_Bas"));
}
