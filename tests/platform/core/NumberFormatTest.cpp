/*
 * Checks numbers turned into text and read back the Brazilian way: masks and the shortest form
 * write a decimal comma, while reading takes comma or point and throws EConvertError for text that
 * is not wholly one number.
 */
#include "platform/core/NumberFormat.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace korvu;

TEST(NumberFormat, DisplayMasksUseTheBrazilianSeparators) {
    // Masks keep "," for grouping and "." for decimals; the output swaps them. A section after ";"
    // serves negatives and brings its own sign, so -1234.5 gives "- 1.234,50".
    struct Case {
        const char* mask;
        double value;
        const char* expected;
    } cases[] = {
        {"###,##0.00", 1234.5, "1.234,50"},
        {"###,##0.00", 0, "0,00"},
        {"###,##0.00", -1234567.891, "-1.234.567,89"},
        {"Total:,0", 1234, "Total:1.234"},
        {"Total:,0", 0, "Total:0"},
        {" ,0.00;- ,0.00", 1234.5, " 1.234,50"},
        {" ,0.00;- ,0.00", -1234.5, "- 1.234,50"},
        {"0.##", 2.5, "2,5"},
        {"0.##", 2, "2"},
        {"#.##", 0.25, ",25"},
        {"000", 7, "007"},
        {"0", 2.5, "3"},
        {"0.00", -0.001, "0,00"},
        {"\"R$ \"0.00", 3, "R$ 3,00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected) << c.mask << " " << c.value;
}

TEST(NumberFormat, ShortestGeneralForm) {
    EXPECT_EQ(FloatToStr(12), "12");
    EXPECT_EQ(FloatToStr(1.5), "1,5");
    EXPECT_EQ(FloatToStr(-0.0), "0");
    // The binary sum is 0.30000000000000004, so the text must be cut to fewer digits than a double
    // can hold.
    EXPECT_EQ(FloatToStr(0.1 + 0.2), "0,3");
}

TEST(NumberFormat, ReadsNumbersAndRefusesWhatIsNotOne) {
    EXPECT_EQ(StrToFloat("1,5"), 1.5);
    EXPECT_EQ(StrToFloat(" 1.5 "), 1.5);
    EXPECT_EQ(StrToInt(" -42 "), -42);
    for (const char* bad : {"abc", "", "1,5.2", "12a", "nan", "inf"})
        EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;
    for (const char* bad : {"abc", "1,5", "", "-", "99999999999999999999"})
        EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
}
