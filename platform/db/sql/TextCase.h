#pragma once
// Upper and lower case of UTF-8 text as the database sees it: ASCII, the accented Latin
// letters (ç, ã, é, ...), Greek and Cyrillic. Unquoted names are compared in upper case, and
// UPPER/LOWER of the dialect use the same rule.

#include <string>
#include <string_view>

namespace korvu::db {

/// `text` with every letter in upper case ("ação" -> "AÇÃO"); bytes that are not valid
/// UTF-8 are kept as they are.
std::string ToUpperText(std::string_view text);

/// `text` with every letter in lower case ("AÇÃO" -> "ação").
std::string ToLowerText(std::string_view text);

/// True when both texts are equal once upper-cased.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

} // namespace korvu::db
