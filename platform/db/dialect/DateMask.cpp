#include "platform/db/dialect/DateMask.h"

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Strings.h"

#include <algorithm>

namespace korvu::db::dialect {

const std::string_view kDateMaskCodes[33] = {
    "SSSSS", "SYYYY", "MONTH", "A.M.", "P.M.", "RRRR", "YYYY", "HH24", "HH12", "YYY", "DDD",
    "DAY",   "MON",   "RR",    "YY",   "MM",   "RM",   "DD",   "DY",   "HH",   "MI",  "SS",
    "AM",    "PM",    "FM",    "FX",   "WW",   "IW",   "Q",    "W",    "J",    "D",   "Y",
};

std::vector<DateMaskElement> ReadDateMask(std::string_view mask) {
    const auto fail = [] { throw EDatabaseError("ORA-01821: date format not recognized"); };
    std::vector<DateMaskElement> elements;
    std::size_t i = 0;
    while (i < mask.size()) {
        const char c = mask[i];
        if (c == '"') {
            const std::size_t end = mask.find('"', i + 1);
            if (end == std::string_view::npos)
                fail();
            elements.push_back({"", std::string(mask.substr(i + 1, end - i - 1))});
            i = end + 1;
            continue;
        }
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter) {
            elements.push_back({"", std::string(1, c)});
            ++i;
            continue;
        }
        const auto code = std::find_if(std::begin(kDateMaskCodes), std::end(kDateMaskCodes),
                                       [&](std::string_view code) {
                                           return i + code.size() <= mask.size() &&
                                                  SameText(mask.substr(i, code.size()), code);
                                       });
        if (code == std::end(kDateMaskCodes))
            fail();
        elements.push_back({std::string(*code), std::string(mask.substr(i, code->size()))});
        i += code->size();
    }
    return elements;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

std::string InCaseOf(const std::string& written, const std::string& name) {
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (written.size() >= 2 && upper(written[0]) && upper(written[1]))
        return AnsiUpperCase(name);
    if (!written.empty() && upper(written[0])) {
        std::string lower = AnsiLowerCase(name);
        std::size_t length = 1;
        while (length < lower.size() && (static_cast<unsigned char>(lower[length]) & 0xC0) == 0x80)
            ++length;
        return AnsiUpperCase(lower.substr(0, length)) + lower.substr(length);
    }
    return AnsiLowerCase(name);
}

std::string Padded(std::string text, std::size_t width) {
    const std::size_t count = CharacterCount(text);
    if (count < width)
        text.append(width - count, ' ');
    return text;
}

std::string MonthName(int month, bool abbreviated) {
    const TFormatSettings& settings = FormatSettings();
    return abbreviated ? settings.ShortMonthNames[month - 1] : settings.LongMonthNames[month - 1];
}

std::string DayName(int weekDay, bool abbreviated) {
    const TFormatSettings& settings = FormatSettings();
    return abbreviated ? settings.ShortDayNames[weekDay - 1] : settings.LongDayNames[weekDay - 1];
}

std::size_t LongestName(bool months) {
    std::size_t longest = 0;
    for (int i = 1; i <= (months ? 12 : 7); ++i)
        longest =
            std::max(longest, CharacterCount(months ? MonthName(i, false) : DayName(i, false)));
    return longest;
}

const char* Roman(int month) {
    static constexpr const char* numerals[] = {"I",   "II",   "III", "IV", "V",  "VI",
                                               "VII", "VIII", "IX",  "X",  "XI", "XII"};
    return numerals[month - 1];
}

} // namespace korvu::db::dialect
