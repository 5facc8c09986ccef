#pragma once
// Numbers to text and back in the workstation's format (FormatSettings).

#include <cstdint>
#include <string>
#include <string_view>

namespace korvu {

/// Formats a number with a display mask: sections "positive;negative;zero", `0` a digit always
/// shown, `#` a digit shown when significant, `.` the decimal point, `,` anywhere asks for
/// thousands separators, other characters (or text in quotes) are written as they stand.
/// FormatFloat("###,##0.00", 1234.5) is "1.234,50"; FormatFloat("Total:,0", 1234) "Total:1.234".
std::string FormatFloat(std::string_view format, double value);
/// The shortest general form with up to 15 significant digits: 12 -> "12", 1.5 -> "1,5".
std::string FloatToStr(double value);
/// A whole number as text.
std::string IntToStr(std::int64_t value);
/// Reads a number written with the workstation's decimal separator (a '.' is accepted too when
/// no ',' is present); blanks around are ignored. Throws EConvertError.
double StrToFloat(std::string_view text);
/// As StrToFloat, answering false instead of throwing.
bool TryStrToFloat(std::string_view text, double& result);
/// Reads a whole number; throws EConvertError for anything else ("abc", "1,5", "").
std::int64_t StrToInt(std::string_view text);
/// As StrToInt, answering false instead of throwing.
bool TryStrToInt(std::string_view text, std::int64_t& result);

} // namespace korvu
