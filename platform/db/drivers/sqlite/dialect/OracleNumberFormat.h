#pragma once
// Numbers to text and back as the database does it: the plain form (TO_CHAR(n), n || ''),
// number masks ('09', '999G990D00', 'FM990.00', 'S999', '999MI', ...) and TO_NUMBER.
// D and G stand for the session's decimal and group separators, which are the library's
// (FormatSettings: 1.234,50).

#include <string>
#include <string_view>

namespace korvu::db::sqlite {

/// The plain text of a number: 12 -> "12", 0.5 -> ",5", -1.25 -> "-1,25" (up to 15
/// significant digits, no exponent).
std::string OracleNumberText(double value);

/// Formats `value` with a number mask. Returns false when `mask` is not a number mask (it
/// may then be a date mask). A value too wide for the mask gives '#' characters.
bool TryFormatOracleNumber(double value, std::string_view mask, std::string& out);

/// Reads a number written without a mask: blanks around, a sign, digits and the session's
/// decimal separator (or a point when the text has no comma). False when it is no number.
bool TryParseOracleNumber(std::string_view text, double& value);

/// Reads a number written with a mask (group separators, currency, S/MI/PR signs).
/// False when the text does not fit the mask.
bool TryParseOracleNumber(std::string_view text, std::string_view mask, double& value);

} // namespace korvu::db::sqlite
