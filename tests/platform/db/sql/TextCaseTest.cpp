#include "platform/db/sql/TextCase.h"

#include <gtest/gtest.h>

using namespace korvu::db;

TEST(TextCase, UpperAndLowerCoverAccentedLetters) {
    struct Case {
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        {"ção", "ÇÃO"},
        {"frigorífico são joão ltda", "FRIGORÍFICO SÃO JOÃO LTDA"},
        {"àéîõüñ", "ÀÉÎÕÜÑ"},
        {"łódź", "ŁÓDŹ"},
        {"abc 123 $#_", "ABC 123 $#_"},
        {"€ 5", "€ 5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToUpperText(c.lower), c.upper);
        EXPECT_EQ(ToLowerText(c.upper), c.lower);
        EXPECT_TRUE(EqualsIgnoringCase(c.lower, c.upper));
    }
    EXPECT_EQ(ToUpperText("straße ÿ"), "STRAßE Ÿ"); // ß has no single capital: kept
    EXPECT_FALSE(EqualsIgnoringCase("codigo", "código"));
}

TEST(TextCase, InvalidBytesPassThrough) {
    const std::string bad = std::string("a\xff") + "b\xc3";
    EXPECT_EQ(ToUpperText(bad), std::string("A\xff") + "B\xc3");
}
