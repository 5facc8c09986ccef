#pragma once
// Oracle's date masks as both engines read them: a mask cut into its elements (DD, MONTH, HH24,
// quoted text, separators), and the names the elements write (the library's month and day
// names, in the letter case the element is written in). Each engine keeps a table with what
// every code writes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvu::db::dialect {

/// Every code a mask may hold, longest first (so that MONTH is read before MON and MM).
extern const std::string_view kDateMaskCodes[33];

struct DateMaskElement {
    std::string code;    // one of kDateMaskCodes, or empty for literal text
    std::string written; // as the mask writes it (names follow its letter case)
};

/// `mask` cut into its elements; the codes in any letter case. Throws EDatabaseError
/// (ORA-01821) for a letter that starts no code and for an unclosed quote.
std::vector<DateMaskElement> ReadDateMask(std::string_view mask);

/// `name` in the letter case of `written`: all capitals (MONTH), a capital first (Month) or
/// small letters (month).
std::string InCaseOf(const std::string& written, const std::string& name);
/// The characters (not bytes) of UTF-8 `text`.
std::size_t CharacterCount(std::string_view text);
/// `text` with blanks after it up to `width` characters.
std::string Padded(std::string text, std::size_t width);
/// The library's name of `month` (1 to 12), abbreviated or not.
std::string MonthName(int month, bool abbreviated);
/// The library's name of `weekDay` (1 = Sunday to 7), abbreviated or not.
std::string DayName(int weekDay, bool abbreviated);
/// The characters of the longest full name of a month (`months`) or of a day.
std::size_t LongestName(bool months);
/// `month` (1 to 12) in Roman numerals, in capitals.
const char* Roman(int month);

} // namespace korvu::db::dialect
