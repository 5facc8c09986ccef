#pragma once
// Dates and times as the system counts them: TDateTime is a number of days since 30/12/1899,
// its fraction the time of day. The same number is what the database stores in a DATE column,
// so date arithmetic (a date plus 3 days, the days between two dates) is plain arithmetic.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvu {

using TDateTime = double;

/// True for a moment between 01/01/-4712 and 31/12/9999, the years a date can have. The
/// functions below that take a date throw EConvertError for one outside this range (and for
/// NaN or an infinity) rather than make up a year.
bool InDateRange(TDateTime value);

/// The date from year, month and day; throws EConvertError for a day that does not exist.
TDateTime EncodeDate(int year, int month, int day);
/// As EncodeDate, answering false instead of throwing.
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
/// The time of day as a fraction; throws EConvertError for an impossible time.
TDateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
/// Year, month and day of a date.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
/// Hour, minute, second and millisecond of a date's time of day.
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);

/// The date alone, time of day dropped (the day a moment falls on).
TDateTime DateOf(TDateTime value);
/// The time of day alone.
TDateTime TimeOf(TDateTime value);
/// The same day and time a number of months later (or earlier); the day is clipped to the
/// target month's last day (31/01 plus one month is 28/02 or 29/02).
TDateTime IncMonth(TDateTime value, int months);
/// True in a leap year of the Gregorian calendar.
bool IsLeapYear(int year);
/// Number of days of a month.
int DaysInMonth(int year, int month);

/// The workstation's clock, local time.
TDateTime Now();
/// Today's date on the workstation's clock.
TDateTime Today();

/// Formats a moment with a mask: d dd ddd dddd, m mm mmm mmmm, yy yyyy, h hh, n nn, s ss,
/// z zzz, am/pm, "/" (date separator), ":" (time separator), text in quotes kept as is.
/// An m or mm right after h or hh is minutes.
std::string FormatDateTime(std::string_view format, TDateTime value);
/// The date in the short date format ("dd/mm/yyyy").
std::string DateToStr(TDateTime value);
/// Date and time: the date alone when the time is midnight, else date and "hh:nn:ss".
std::string DateTimeToStr(TDateTime value);
/// Reads a date typed in the short date format (day, month, year; 2-digit years read as
/// 19xx/20xx around 50); also accepts a time after the date. Throws EConvertError.
TDateTime StrToDate(std::string_view text);
/// As StrToDate, answering false instead of throwing.
bool TryStrToDate(std::string_view text, TDateTime& result);
/// Reads a date with an optional time ("dd/mm/yyyy hh:nn[:ss]"). Throws EConvertError.
TDateTime StrToDateTime(std::string_view text);

} // namespace korvu
