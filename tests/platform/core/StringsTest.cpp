/*
 * Checks text helpers on UTF-8: plain upper case changes ASCII letters alone, the Ansi functions
 * also change accented ones, and bytes that form no valid character pass through unchanged.
 */
#include "platform/core/Strings.h"

#include <gtest/gtest.h>

using namespace korvu;

TEST(Strings, PlainUpperCaseLeavesAccentsAlone) {
    EXPECT_EQ(UpperCase("Frigorífico São João Ltda"), "FRIGORíFICO SãO JOãO LTDA");
}

TEST(Strings, AnsiCaseMapsAccentedLetters) {
    EXPECT_EQ(AnsiUpperCase("ação é ÿ œ"), "AÇÃO É Ÿ Œ");
    EXPECT_EQ(AnsiLowerCase("AÇÃO É Ÿ Œ"), "ação é ÿ œ");
    // No single capital is used for ß, so it stays as it is.
    EXPECT_EQ(AnsiUpperCase("ß"), "ß");
}

TEST(Strings, TrimSplitReplace) {
    EXPECT_EQ(Trim("  a b \t\n"), "a b");
    // The empty piece between the two commas counts, which makes four pieces rather than three.
    EXPECT_EQ(Split("1, 2,,3", ',').size(), 4u);
    EXPECT_EQ(ReplaceAll("*BDE*X*BDE*Y", "*BDE*", ""), "XY");
    EXPECT_TRUE(SameText("Data_Base", "DATA_BASE"));
    EXPECT_FALSE(SameText("Data_Base", "Data_Bas"));
}

TEST(Strings, BytesThatAreNoCharacterAreKeptNotReadAsAnother) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"overlong '/'", "\xC0\xAF"},
        {"overlong 'a' in three bytes", "\xE0\x81\xA1"},
        {"overlong 'A' in four bytes", "\xF0\x80\x81\x81"},
        {"a surrogate", "\xED\xA0\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80"},
        {"a stray continuation byte", "\xA1"},
        {"a sequence cut short", "\xC3"},
        {"a lead byte followed by no continuation", "\xC3-"},
    };
    // Length 0 marks a position where no character starts. Changing case must copy such bytes as
    // they are: reading the overlong 'a' as a letter would turn it into a real 'A'.
    for (const Case& c : cases) {
        EXPECT_EQ(AnsiUpperCase(c.text), c.text) << c.what;
        EXPECT_EQ(AnsiLowerCase(c.text), c.text) << c.what;
        EXPECT_EQ(Utf8CharacterLength(c.text, 0), 0u) << c.what;
    }
    // Around them, the characters still change case.
    EXPECT_EQ(AnsiUpperCase("ç\xC0\xAF"
                            "ção"),
              "Ç\xC0\xAF"
              "ÇÃO");
    EXPECT_EQ(Utf8CharacterLength("\xF4\x8F\xBF\xBF", 0), 4u) << "U+10FFFF is a character";
}
