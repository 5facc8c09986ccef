#include "platform/db/drivers/sqlite/dialect/OracleDateFormat.h"

#include "platform/db/dialect/DateMask.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace korvu::db::sqlite {
namespace {

using dialect::DayName;
using dialect::InCaseOf;
using dialect::LongestName;
using dialect::MonthName;
using dialect::Padded;
using dialect::Roman;
using Element = dialect::DateMaskElement;

std::vector<Element> ReadMask(std::string_view mask) {
    return dialect::ReadDateMask(mask);
}

[[noreturn]] void Fail(const char* message) {
    throw EDatabaseError(message);
}

std::string Number(long value, int width, bool fillMode) {
    std::string text = std::to_string(value < 0 ? -value : value);
    if (!fillMode && static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    if (static_cast<int>(text.size()) > width && width > 0)
        text = text.substr(text.size() - static_cast<std::size_t>(width));
    return value < 0 ? "-" + text : text;
}

long DayNumber(TDateTime value) {
    return static_cast<long>(std::floor(value));
}
// 1 = Sunday ... 7 = Saturday (30/12/1899, day 0, was a Saturday).
int WeekDay(TDateTime value) {
    return static_cast<int>(((DayNumber(value) % 7) + 7 + 6) % 7) + 1;
}
int DayOfYear(int year, int month, int day) {
    return static_cast<int>(EncodeDate(year, month, day) - EncodeDate(year, 1, 1)) + 1;
}
int IsoWeek(TDateTime value) {
    // The week (Monday to Sunday) holding the value's Thursday, counted in that Thursday's year.
    const long day = DayNumber(value);
    const int mondayBased = (WeekDay(value) + 5) % 7; // Monday = 0
    const TDateTime thursday = static_cast<double>(day - mondayBased + 3);
    int year, month, dayOfMonth;
    DecodeDate(thursday, year, month, dayOfMonth);
    return (DayOfYear(year, month, dayOfMonth) - 1) / 7 + 1;
}

// What a date is made of, for the writers of the mask elements.
struct DateParts {
    TDateTime value = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int weekDay = 0;       // 1 = Sunday
    bool fillMode = false; // FM: no padding
};

std::string TwelveHour(const DateParts& d) {
    return Number(d.hour % 12 == 0 ? 12 : d.hour % 12, 2, d.fillMode);
}
// AM, PM, A.M., P.M.: the one the hour has, spelt as the element is.
std::string Meridian(const DateParts& d, const std::string& written) {
    const bool dotted = written.size() > 2;
    return InCaseOf(written, d.hour < 12 ? (dotted ? "A.M." : "AM") : (dotted ? "P.M." : "PM"));
}

// One mask element: its code and how TO_CHAR writes it (`written`: the element as the mask
// spells it, whose letter case names follow).
struct Code {
    std::string_view code;
    std::string (*write)(const DateParts& d, const std::string& written);
};

// One entry per code of dialect::kDateMaskCodes.
constexpr Code kCodes[] = {
    {"SSSSS",
     [](const DateParts& d, const std::string&) {
         return Number(d.hour * 3600L + d.minute * 60L + d.second, 5, d.fillMode);
     }},
    {"SYYYY",
     [](const DateParts& d, const std::string&) {
         return (d.year < 0 ? "-" : " ") + Number(d.year, 4, d.fillMode);
     }},
    {"MONTH",
     [](const DateParts& d, const std::string& written) {
         const std::string name = InCaseOf(written, MonthName(d.month, false));
         return d.fillMode ? name : Padded(name, LongestName(true));
     }},
    {"A.M.", [](const DateParts& d, const std::string& written) { return Meridian(d, written); }},
    {"P.M.", [](const DateParts& d, const std::string& written) { return Meridian(d, written); }},
    {"RRRR", [](const DateParts& d, const std::string&) { return Number(d.year, 4, d.fillMode); }},
    {"YYYY", [](const DateParts& d, const std::string&) { return Number(d.year, 4, d.fillMode); }},
    {"HH24", [](const DateParts& d, const std::string&) { return Number(d.hour, 2, d.fillMode); }},
    {"HH12", [](const DateParts& d, const std::string&) { return TwelveHour(d); }},
    {"YYY",
     [](const DateParts& d, const std::string&) { return Number(d.year % 1000, 3, d.fillMode); }},
    {"DDD",
     [](const DateParts& d, const std::string&) {
         return Number(DayOfYear(d.year, d.month, d.day), 3, d.fillMode);
     }},
    {"DAY",
     [](const DateParts& d, const std::string& written) {
         const std::string name = InCaseOf(written, DayName(d.weekDay, false));
         return d.fillMode ? name : Padded(name, LongestName(false));
     }},
    {"MON", [](const DateParts& d,
               const std::string& written) { return InCaseOf(written, MonthName(d.month, true)); }},
    {"RR",
     [](const DateParts& d, const std::string&) { return Number(d.year % 100, 2, d.fillMode); }},
    {"YY",
     [](const DateParts& d, const std::string&) { return Number(d.year % 100, 2, d.fillMode); }},
    {"MM", [](const DateParts& d, const std::string&) { return Number(d.month, 2, d.fillMode); }},
    {"RM",
     [](const DateParts& d, const std::string& written) {
         return InCaseOf(written, d.fillMode ? Roman(d.month) : Padded(Roman(d.month), 4));
     }},
    {"DD", [](const DateParts& d, const std::string&) { return Number(d.day, 2, d.fillMode); }},
    {"DY", [](const DateParts& d,
              const std::string& written) { return InCaseOf(written, DayName(d.weekDay, true)); }},
    {"HH", [](const DateParts& d, const std::string&) { return TwelveHour(d); }},
    {"MI", [](const DateParts& d, const std::string&) { return Number(d.minute, 2, d.fillMode); }},
    {"SS", [](const DateParts& d, const std::string&) { return Number(d.second, 2, d.fillMode); }},
    {"AM", [](const DateParts& d, const std::string& written) { return Meridian(d, written); }},
    {"PM", [](const DateParts& d, const std::string& written) { return Meridian(d, written); }},
    {"FM", [](const DateParts&, const std::string&) { return std::string(); }},
    {"FX", [](const DateParts&, const std::string&) { return std::string(); }},
    {"WW",
     [](const DateParts& d, const std::string&) {
         return Number((DayOfYear(d.year, d.month, d.day) - 1) / 7 + 1, 2, d.fillMode);
     }},
    {"IW", [](const DateParts& d,
              const std::string&) { return Number(IsoWeek(d.value), 2, d.fillMode); }},
    {"Q",
     [](const DateParts& d, const std::string&) { return std::to_string((d.month - 1) / 3 + 1); }},
    {"W",
     [](const DateParts& d, const std::string&) { return std::to_string((d.day - 1) / 7 + 1); }},
    {"J", [](const DateParts& d,
             const std::string&) { return Number(DayNumber(d.value) + 2415019, 7, d.fillMode); }},
    {"D", [](const DateParts& d, const std::string&) { return std::to_string(d.weekDay); }},
    {"Y",
     [](const DateParts& d, const std::string&) { return Number(d.year % 10, 1, d.fillMode); }},
};

// The entry of a code ReadMask gave (every code of dialect::kDateMaskCodes has one).
const Code& FindCode(std::string_view code) {
    for (const Code& entry : kCodes)
        if (entry.code == code)
            return entry;
    Fail("ORA-01821: date format not recognized");
}

// Reads TO_DATE's input.
class DateReader {
public:
    explicit DateReader(std::string_view text) : text_(text) {}

    TDateTime Read(const std::vector<Element>& elements) {
        for (const Element& e : elements)
            ReadElement(e);
        while (pos_ < text_.size() && text_[pos_] == ' ')
            ++pos_;
        if (pos_ < text_.size())
            Fail("ORA-01830: date format picture ends before converting entire input string");
        return Compose();
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    static bool IsAlphanumeric(unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
               c >= 0x80;
    }

    long Digits(int maxDigits, int* count = nullptr) {
        while (!AtEnd() && text_[pos_] == ' ')
            ++pos_;
        long value = 0;
        int read = 0;
        while (read < maxDigits && !AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
            ++read;
        }
        if (read == 0)
            Fail(AtEnd() ? "ORA-01840: input value not long enough for date format"
                         : "ORA-01858: a non-numeric character was found where a numeric was "
                           "expected");
        if (count)
            *count = read;
        return value;
    }

    // Matches one of `names` (any letter case) at the current position; -1 when none does.
    int Name(const std::vector<std::string>& names) {
        int best = -1;
        std::size_t bestLength = 0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[i];
            if (name.size() > bestLength && pos_ + name.size() <= text_.size() &&
                AnsiUpperCase(text_.substr(pos_, name.size())) == AnsiUpperCase(name)) {
                best = static_cast<int>(i);
                bestLength = name.size();
            }
        }
        pos_ += bestLength;
        return best;
    }

    void ReadElement(const Element& e) {
        const std::string& c = e.code;
        if (c.empty()) {
            const bool separators = std::all_of(e.written.begin(), e.written.end(), [](char ch) {
                return !IsAlphanumeric(static_cast<unsigned char>(ch));
            });
            if (separators) {
                // Any run of punctuation and blanks matches a separator of the mask.
                while (!AtEnd() && !IsAlphanumeric(static_cast<unsigned char>(text_[pos_])))
                    ++pos_;
                return;
            }
            if (AnsiUpperCase(text_.substr(pos_, e.written.size())) != AnsiUpperCase(e.written))
                Fail("ORA-01861: literal does not match format string");
            pos_ += e.written.size();
            return;
        }
        if (c == "FM" || c == "FX")
            return;
        int count = 0;
        if (c == "YYYY" || c == "SYYYY") {
            year_ = Digits(4);
        } else if (c == "RRRR" || c == "RR" || c == "YY") {
            const long value = Digits(4, &count);
            year_ = count > 2 ? value : TwoDigitYear(value, c != "YY");
        } else if (c == "YYY" || c == "Y") {
            const int digits = c == "Y" ? 1 : 3;
            const long value = Digits(digits);
            const long modulus = digits == 1 ? 10 : 1000;
            year_ = CurrentYear() / modulus * modulus + value;
        } else if (c == "MM") {
            month_ = Digits(2);
        } else if (c == "MON" || c == "MONTH") {
            std::vector<std::string> names;
            for (int m = 1; m <= 12; ++m) {
                names.push_back(MonthName(m, false));
                names.push_back(MonthName(m, true));
            }
            static const char* english[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                            "MAY",       "JUNE",     "JULY",     "AUGUST",
                                            "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
            for (const char* name : english) {
                names.push_back(name);
                names.push_back(std::string(name).substr(0, 3));
            }
            const int found = Name(names);
            if (found < 0)
                Fail("ORA-01843: not a valid month");
            month_ = (found < 24 ? found : found - 24) / 2 + 1;
        } else if (c == "RM") {
            std::vector<std::string> names;
            for (int m = 1; m <= 12; ++m)
                names.push_back(Roman(m));
            const int found = Name(names);
            if (found < 0)
                Fail("ORA-01843: not a valid month");
            month_ = found + 1;
        } else if (c == "DD") {
            day_ = Digits(2);
        } else if (c == "DDD") {
            dayOfYear_ = Digits(3);
        } else if (c == "DY" || c == "DAY") {
            std::vector<std::string> names;
            for (int d = 1; d <= 7; ++d) {
                names.push_back(DayName(d, false));
                names.push_back(DayName(d, true));
            }
            if (Name(names) < 0)
                Fail("ORA-01846: not a valid day of the week");
        } else if (c == "HH" || c == "HH12") {
            hour_ = Digits(2);
            twelveHour_ = true;
        } else if (c == "HH24") {
            hour_ = Digits(2);
        } else if (c == "MI") {
            minute_ = Digits(2);
        } else if (c == "SS") {
            second_ = Digits(2);
        } else if (c == "SSSSS") {
            secondsOfDay_ = Digits(5);
        } else if (c == "J") {
            julian_ = Digits(7);
        } else if (c == "AM" || c == "PM" || c == "A.M." || c == "P.M.") {
            const int found = Name({"AM", "PM", "A.M.", "P.M."});
            if (found < 0)
                Fail("ORA-01855: AM/A.M. or PM/P.M. required");
            afternoon_ = found % 2 == 1;
        } else {
            Digits(c == "WW" || c == "IW" ? 2 : 1); // week numbers and quarters are not used
        }
    }

    static long CurrentYear() {
        int year, month, day;
        DecodeDate(Now(), year, month, day);
        return year;
    }

    static long TwoDigitYear(long value, bool roundToNearestCentury) {
        const long current = CurrentYear();
        long century = current / 100 * 100;
        if (roundToNearestCentury) {
            const long currentTwoDigits = current % 100;
            if (currentTwoDigits < 50 && value >= 50)
                century -= 100;
            else if (currentTwoDigits >= 50 && value < 50)
                century += 100;
        }
        return century + value;
    }

    TDateTime Compose() const {
        if (julian_ >= 0)
            return static_cast<double>(julian_ - 2415019) + TimeOfDay();
        int currentYear, currentMonth, currentDay;
        DecodeDate(Now(), currentYear, currentMonth, currentDay);
        const long year = year_ >= 0 ? year_ : currentYear;
        if (year < 1 || year > 9999)
            Fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
        if (dayOfYear_ >= 0) {
            const long days = IsLeapYear(static_cast<int>(year)) ? 366 : 365;
            if (dayOfYear_ < 1 || dayOfYear_ > days)
                Fail("ORA-01848: day of year must be between 1 and 365 (366 for leap year)");
            return EncodeDate(static_cast<int>(year), 1, 1) + static_cast<double>(dayOfYear_ - 1) +
                   TimeOfDay();
        }
        const long month = month_ >= 0 ? month_ : currentMonth;
        if (month < 1 || month > 12)
            Fail("ORA-01843: not a valid month");
        const long day = day_ >= 0 ? day_ : 1;
        if (day < 1 || day > 31)
            Fail("ORA-01847: day of month must be between 1 and last day of month");
        if (day > DaysInMonth(static_cast<int>(year), static_cast<int>(month)))
            Fail("ORA-01839: date not valid for month specified");
        return EncodeDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)) +
               TimeOfDay();
    }

    TDateTime TimeOfDay() const {
        if (secondsOfDay_ >= 0) {
            if (secondsOfDay_ > 86399)
                Fail("ORA-01853: seconds in day must be between 0 and 86399");
            return static_cast<double>(secondsOfDay_) / 86400.0;
        }
        long hour = hour_;
        if (twelveHour_) {
            if (hour < 1 || hour > 12)
                Fail("ORA-01849: hour must be between 1 and 12");
            if (afternoon_ == 1 && hour < 12)
                hour += 12;
            else if (afternoon_ == 0 && hour == 12)
                hour = 0;
        } else if (hour > 23) {
            Fail("ORA-01850: hour must be between 0 and 23");
        }
        if (minute_ > 59)
            Fail("ORA-01851: minutes must be between 0 and 59");
        if (second_ > 59)
            Fail("ORA-01852: seconds must be between 0 and 59");
        return EncodeTime(static_cast<int>(hour), static_cast<int>(minute_),
                          static_cast<int>(second_));
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    long year_ = -1, month_ = -1, day_ = -1, dayOfYear_ = -1, julian_ = -1, secondsOfDay_ = -1;
    long hour_ = 0, minute_ = 0, second_ = 0;
    bool twelveHour_ = false;
    int afternoon_ = -1;
};

} // namespace

std::string FormatOracleDate(TDateTime value, std::string_view mask) {
    const std::vector<Element> elements = ReadMask(mask);
    DateParts parts;
    parts.value = value;
    int millisecond;
    DecodeDate(value, parts.year, parts.month, parts.day);
    DecodeTime(value, parts.hour, parts.minute, parts.second, millisecond);
    parts.weekDay = WeekDay(value);
    std::string out;
    for (const Element& e : elements) {
        if (e.code.empty())
            out += e.written;
        else if (e.code == "FM")
            parts.fillMode = !parts.fillMode;
        else
            out += FindCode(e.code).write(parts, e.written);
    }
    return out;
}

TDateTime ParseOracleDate(std::string_view text, std::string_view mask) {
    return DateReader(text).Read(ReadMask(mask));
}

TDateTime ParseSessionDate(std::string_view text) {
    static const std::vector<Element> withSeconds = ReadMask("DD/MM/YYYY HH24:MI:SS");
    static const std::vector<Element> withMinutes = ReadMask("DD/MM/YYYY HH24:MI");
    static const std::vector<Element> dateOnly = ReadMask(kSessionDateMask);
    try {
        return DateReader(text).Read(withSeconds);
    } catch (const EDatabaseError&) {
    }
    try {
        return DateReader(text).Read(withMinutes);
    } catch (const EDatabaseError&) {
    }
    return DateReader(text).Read(dateOnly);
}

TDateTime TruncateOracleDate(TDateTime value, std::string_view unitText, bool round) {
    const std::string unit = UpperCase(Trim(unitText));
    int year, month, day, hour, minute, second, millisecond;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, millisecond);
    const TDateTime dayStart = DateOf(value);

    if (unit == "DD" || unit == "DDD" || unit == "J")
        return round && hour >= 12 ? dayStart + 1 : dayStart;
    if (unit == "MM" || unit == "MON" || unit == "MONTH" || unit == "RM") {
        if (round && day >= 16)
            return IncMonth(EncodeDate(year, month, 1), 1);
        return EncodeDate(year, month, 1);
    }
    if (unit == "YYYY" || unit == "SYYYY" || unit == "YYY" || unit == "YY" || unit == "Y" ||
        unit == "YEAR" || unit == "SYEAR" || unit == "RRRR" || unit == "RR") {
        return EncodeDate(round && month >= 7 ? year + 1 : year, 1, 1);
    }
    if (unit == "Q") {
        const int firstMonth = (month - 1) / 3 * 3 + 1;
        const bool up = round && (month - firstMonth > 1 || (month - firstMonth == 1 && day >= 16));
        return IncMonth(EncodeDate(year, firstMonth, 1), up ? 3 : 0);
    }
    if (unit == "HH" || unit == "HH12" || unit == "HH24")
        return dayStart + EncodeTime(hour, 0, 0) + (round && minute >= 30 ? 1.0 / 24 : 0.0);
    if (unit == "MI")
        return dayStart + EncodeTime(hour, minute, 0) + (round && second >= 30 ? 1.0 / 1440 : 0.0);
    if (unit == "D" || unit == "DY" || unit == "DAY" || unit == "IW") {
        const int back = unit == "IW" ? (WeekDay(value) + 5) % 7 : WeekDay(value) - 1;
        const TDateTime weekStart = dayStart - back;
        return round && value - weekStart >= 3.5 ? weekStart + 7 : weekStart;
    }
    Fail("ORA-01899: bad precision specifier");
}

} // namespace korvu::db::sqlite
