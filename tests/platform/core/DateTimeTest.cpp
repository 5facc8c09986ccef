/*
 * Pins down the date arithmetic on TDateTime, a double that counts days from 30/12/1899 with the
 * time of day as its fraction. The tests go from encoding and decoding through text formats to
 * month steps, and end at the limits of the calendar, where EConvertError is expected instead of
 * an invented date.
 */
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <limits>

using namespace korvu;

TEST(DateTime, DayNumbersMatchTheDatabaseCalendar) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2024, 2, 29), 45351.0);
    int y, m, d;
    DecodeDate(45351.75, y, m, d);
    // Packs the three parts into one number, so a single comparison covers them. The fraction .75
    // is 18 hours.
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240229);
    int h, n, s, ms;
    DecodeTime(45351.75, h, n, s, ms);
    EXPECT_EQ(h, 18);
    EXPECT_EQ(n, 0);
}

TEST(DateTime, ImpossibleDatesAreRefused) {
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
    EXPECT_THROW(StrToDate("31/04/2024"), EConvertError);
    EXPECT_THROW(StrToDate("abc"), EConvertError);
    EXPECT_THROW(StrToDate(""), EConvertError);
}

// The whole part is cut towards zero and the fraction is taken without its sign: -1.25 is day -1,
// 29/12/1899, at 0.25 = 06:00. Rounding down would give the 28th at 18:00.
TEST(DateTime, TimeBeforeTheEpochCountsForwardFromMidnight) {
    int h, n, s, ms;
    DecodeTime(-1.25, h, n, s, ms);
    EXPECT_EQ(h, 6);
    EXPECT_EQ(DateToStr(-1.25), "29/12/1899");
}

TEST(DateTime, FormatsAndReadsTheShortDateFormat) {
    const TDateTime moment = EncodeDate(2024, 2, 1) + EncodeTime(9, 5, 7);
    struct Case {
        const char* mask;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "01/02/2024"},
        {"d/m/yy", "1/2/24"},
        {"dd/mm/yyyy hh:nn:ss", "01/02/2024 09:05:07"},
        {"hh:mm", "09:05"},
        {"yyyy-mm-dd\"T\"hh", "2024-02-01T09"},
        {"dddd, d 'de' mmmm", "quinta-feira, 1 de fevereiro"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(c.mask, moment), c.expected) << c.mask;
    EXPECT_EQ(StrToDate("1/2/2024"), EncodeDate(2024, 2, 1));
    EXPECT_EQ(StrToDate(" 01/02/24 "), EncodeDate(2024, 2, 1));
    EXPECT_EQ(StrToDateTime("01/02/2024 09:05:07"), moment);
    // At midnight the time is left out.
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 2, 1)), "01/02/2024");
}

TEST(DateTime, IncMonthClipsToTheLastDay) {
    EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31), 1), EncodeDate(2024, 2, 29));
    // Thirteen months back from March 2024 is February 2023, where day 31 becomes 28.
    EXPECT_EQ(IncMonth(EncodeDate(2024, 3, 31), -13), EncodeDate(2023, 2, 28));
    EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 15) + 0.5, 12), EncodeDate(2025, 1, 15) + 0.5);
}

TEST(DateTime, DaysOutsideTheYearsMinus4712To9999AreRefusedNotMadeUp) {
    const TDateTime lastDay = EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59);
    EXPECT_EQ(DateTimeToStr(lastDay), "31/12/9999 23:59:59");
    int y, m, d;
    DecodeDate(-2100000.0, y, m, d); // some 5,750 years before 1899
    EXPECT_EQ(y, -3850);

    // NaN compares false with everything, so a range check must ask whether a day is inside, not
    // whether it is outside.
    const TDateTime outside[] = {lastDay + 1,
                                 -2500000.0,
                                 1e18,
                                 -1e18,
                                 1e300,
                                 std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()};
    for (const TDateTime day : outside) {
        EXPECT_FALSE(InDateRange(day)) << day;
        EXPECT_THROW(DecodeDate(day, y, m, d), EConvertError) << day;
        EXPECT_THROW(DateTimeToStr(day), EConvertError) << day;
        EXPECT_THROW(IncMonth(day, 1), EConvertError) << day;
    }
    // The starting day is valid here; only the result leaves the range.
    EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1), 1), EConvertError);
}
