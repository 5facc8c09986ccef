#include "platform/core/DateTime.h"

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Strings.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace korvu {
namespace {

constexpr double kMillisecondsPerDay = 86400000.0;

// Days from 1970-01-01 for a Gregorian date (H. Hinnant's civil calendar algorithm).
long DaysFromCivil(long year, unsigned month, unsigned day) {
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long>(dayOfEra) - 719468;
}

void CivilFromDays(long days, int& year, int& month, int& day) {
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    year = static_cast<int>(static_cast<long>(yearOfEra) + era * 400 + (month <= 2));
}

const long kEpochOffset = DaysFromCivil(1899, 12, 30); // day 0 of TDateTime, counted from 1970
const double kFirstDay = static_cast<double>(DaysFromCivil(-4712, 1, 1) - kEpochOffset);
const double kDayAfterLast = static_cast<double>(DaysFromCivil(10000, 1, 1) - kEpochOffset);

// Whole days and the milliseconds of the day; for dates before 1899 the fraction still counts
// forward from midnight (-1.25 is 29/12/1899 06:00).
void Split(TDateTime value, long& days, long& milliseconds) {
    if (!InDateRange(value))
        throw EConvertError("Data fora do intervalo dos anos -4712 a 9999");
    days = static_cast<long>(std::trunc(value));
    milliseconds = std::lround(std::fabs(value - static_cast<double>(days)) * kMillisecondsPerDay);
    if (milliseconds >= static_cast<long>(kMillisecondsPerDay)) {
        milliseconds -= static_cast<long>(kMillisecondsPerDay);
        days += value < 0 ? -1 : 1;
    }
}

TDateTime Combine(long days, double dayFraction) {
    return days >= 0 ? days + dayFraction : days - dayFraction;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool InDateRange(TDateTime value) {
    // The day a value falls on is its whole part, counted towards zero.
    return value > kFirstDay - 1 && value < kDayAfterLast;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return false;
    result = static_cast<double>(
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
        kEpochOffset);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime result;
    if (!TryEncodeDate(year, month, day, result))
        throw EConvertError("Data inválida: " + std::to_string(day) + "/" + std::to_string(month) +
                            "/" + std::to_string(year));
    return result;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        throw EConvertError("Hora inválida: " + std::to_string(hour) + ":" +
                            std::to_string(minute) + ":" + std::to_string(second));
    return ((hour * 60.0 + minute) * 60.0 + second + millisecond / 1000.0) / 86400.0;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    long days, milliseconds;
    Split(value, days, milliseconds);
    CivilFromDays(days + kEpochOffset, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
    long days, milliseconds;
    Split(value, days, milliseconds);
    hour = static_cast<int>(milliseconds / 3600000);
    minute = static_cast<int>(milliseconds / 60000 % 60);
    second = static_cast<int>(milliseconds / 1000 % 60);
    millisecond = static_cast<int>(milliseconds % 1000);
}

TDateTime DateOf(TDateTime value) {
    long days, milliseconds;
    Split(value, days, milliseconds);
    return static_cast<double>(days);
}

TDateTime TimeOf(TDateTime value) {
    long days, milliseconds;
    Split(value, days, milliseconds);
    return milliseconds / kMillisecondsPerDay;
}

TDateTime IncMonth(TDateTime value, int months) {
    int year, month, day;
    DecodeDate(value, year, month, day);
    long total = static_cast<long>(year) * 12 + (month - 1) + months;
    year = static_cast<int>(total / 12);
    month = static_cast<int>(total % 12) + 1;
    day = std::min(day, DaysInMonth(year, month));
    long days, milliseconds;
    Split(value, days, milliseconds);
    const long newDays = static_cast<long>(EncodeDate(year, month, day));
    return Combine(newDays, milliseconds / kMillisecondsPerDay);
}

TDateTime Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                      static_cast<int>(milliseconds.count()));
}

TDateTime Today() {
    return DateOf(Now());
}

std::string FormatDateTime(std::string_view format, TDateTime value) {
    const TFormatSettings& settings = FormatSettings();
    int year, month, day, hour, minute, second, millisecond;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, millisecond);
    const long days = static_cast<long>(DateOf(value)) + kEpochOffset;
    const int weekDay = static_cast<int>(((days % 7) + 11) % 7); // 0 = Sunday (1970-01-01 Thu)
    const bool hasAmPm = ContainsText(format, "am/pm");

    auto pad = [](int number, int width) {
        std::string text = std::to_string(number);
        return text.size() < static_cast<size_t>(width)
                   ? std::string(static_cast<size_t>(width) - text.size(), '0') + text
                   : text;
    };
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };

    std::string out;
    bool lastWasHour = false;
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        const char lc = lower(c);
        size_t run = 1;
        while (i + run < format.size() && lower(format[i + run]) == lc)
            ++run;
        if (c == '"' || c == '\'') {
            const size_t end = format.find(c, i + 1);
            const size_t stop = end == std::string_view::npos ? format.size() : end;
            out.append(format.substr(i + 1, stop - i - 1));
            i = stop == format.size() ? stop : stop + 1;
            continue;
        }
        if (lc == 'a' && format.substr(i).size() >= 5 && SameText(format.substr(i, 5), "am/pm")) {
            out += hour < 12 ? "am" : "pm";
            i += 5;
            continue;
        }
        switch (lc) {
        case 'd':
            if (run == 1)
                out += std::to_string(day);
            else if (run == 2)
                out += pad(day, 2);
            else if (run == 3)
                out += settings.ShortDayNames[weekDay];
            else
                out += settings.LongDayNames[weekDay];
            lastWasHour = false;
            break;
        case 'm':
            if (lastWasHour && run <= 2) {
                out += run == 1 ? std::to_string(minute) : pad(minute, 2);
            } else if (run == 1) {
                out += std::to_string(month);
            } else if (run == 2) {
                out += pad(month, 2);
            } else if (run == 3) {
                out += settings.ShortMonthNames[month - 1];
            } else {
                out += settings.LongMonthNames[month - 1];
            }
            lastWasHour = false;
            break;
        case 'y':
            out += run <= 2 ? pad(year % 100, 2) : pad(year, 4);
            lastWasHour = false;
            break;
        case 'h': {
            int shown = hour;
            if (hasAmPm) {
                shown = hour % 12;
                if (shown == 0)
                    shown = 12;
            }
            out += run == 1 ? std::to_string(shown) : pad(shown, 2);
            lastWasHour = true;
            break;
        }
        case 'n':
            out += run == 1 ? std::to_string(minute) : pad(minute, 2);
            lastWasHour = false;
            break;
        case 's':
            out += run == 1 ? std::to_string(second) : pad(second, 2);
            lastWasHour = false;
            break;
        case 'z':
            out += run >= 3 ? pad(millisecond, 3) : std::to_string(millisecond);
            lastWasHour = false;
            break;
        case '/':
            out.append(run, settings.DateSeparator);
            break;
        case ':':
            out.append(run, settings.TimeSeparator);
            break;
        default:
            out.append(format.substr(i, run));
            break;
        }
        i += run;
    }
    return out;
}

std::string DateToStr(TDateTime value) {
    return FormatDateTime(FormatSettings().ShortDateFormat, value);
}

std::string DateTimeToStr(TDateTime value) {
    const TFormatSettings& settings = FormatSettings();
    if (TimeOf(value) == 0.0)
        return DateToStr(value);
    return FormatDateTime(settings.ShortDateFormat + " " + settings.LongTimeFormat, value);
}

namespace {

// Reads up to `maxDigits` digits starting at `pos`; false when there is none.
bool ReadNumber(std::string_view text, size_t& pos, int maxDigits, int& number, int& digits) {
    number = 0;
    digits = 0;
    while (pos < text.size() && IsDigit(text[pos]) && digits < maxDigits) {
        number = number * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

bool TryParseDateTime(std::string_view input, bool allowTime, TDateTime& result) {
    const std::string trimmed = Trim(input);
    const std::string_view text = trimmed;
    const char separator = FormatSettings().DateSeparator;
    size_t pos = 0;
    int parts[3] = {0, 0, 0};
    int digits = 0;
    for (int k = 0; k < 3; ++k) {
        if (!ReadNumber(text, pos, k == 2 ? 4 : 2, parts[k], digits))
            return false;
        if (k < 2) {
            if (pos >= text.size() || (text[pos] != separator && text[pos] != '/' &&
                                       text[pos] != '-' && text[pos] != '.'))
                return false;
            ++pos;
        }
    }
    int year = parts[2];
    if (digits <= 2)
        year += year < 50 ? 2000 : 1900;
    else if (digits == 3)
        return false;
    TDateTime date;
    if (!TryEncodeDate(year, parts[1], parts[0], date))
        return false;
    double time = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    if (pos < text.size()) {
        if (!allowTime)
            return false;
        int hour = 0, minute = 0, second = 0;
        if (!ReadNumber(text, pos, 2, hour, digits) || pos >= text.size() || text[pos] != ':')
            return false;
        ++pos;
        if (!ReadNumber(text, pos, 2, minute, digits))
            return false;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadNumber(text, pos, 2, second, digits))
                return false;
        }
        if (pos != text.size() || hour > 23 || minute > 59 || second > 59)
            return false;
        time = EncodeTime(hour, minute, second);
    }
    result = date + time;
    return true;
}

} // namespace

bool TryStrToDate(std::string_view text, TDateTime& result) {
    return TryParseDateTime(text, true, result);
}

TDateTime StrToDate(std::string_view text) {
    TDateTime result;
    if (!TryParseDateTime(text, true, result))
        throw EConvertError("'" + std::string(text) + "' não é uma data válida");
    return result;
}

TDateTime StrToDateTime(std::string_view text) {
    return StrToDate(text);
}

} // namespace korvu
