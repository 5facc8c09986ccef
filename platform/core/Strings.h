#pragma once
// Text helpers over UTF-8 strings.

#include <string>
#include <string_view>
#include <vector>

namespace korvu {

/// Upper case by the plain ASCII rule: only a-z change; accented letters stay as they are.
std::string UpperCase(std::string_view text);
/// Lower case by the plain ASCII rule.
std::string LowerCase(std::string_view text);
/// The length in bytes (1 to 4) of the well-formed UTF-8 character that starts at `pos`
/// (< text.size()), or 0 when no character starts there: a stray or missing continuation
/// byte, an overlong form, a surrogate, a code point past U+10FFFF.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t pos);
/// Upper case of every Latin letter, accented ones included ("ção" -> "ÇÃO"). Bytes that are
/// not well-formed UTF-8 are kept unchanged (AnsiLowerCase too).
std::string AnsiUpperCase(std::string_view text);
/// Lower case of every Latin letter, accented ones included.
std::string AnsiLowerCase(std::string_view text);
/// Equal when compared without regard to ASCII case.
bool SameText(std::string_view a, std::string_view b);
/// Blanks and control characters removed from both ends.
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
/// Every occurrence of `from` replaced by `to` (case-sensitive).
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// The parts between the separator, kept as they are (an empty text gives one empty part).
std::vector<std::string> Split(std::string_view text, char separator);
/// True when the text contains `part`, compared without regard to ASCII case.
bool ContainsText(std::string_view text, std::string_view part);

} // namespace korvu
