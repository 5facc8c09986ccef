#pragma once
// Dates to text and back with the database's date masks (DD, MM, YYYY, YY, RR, HH24, HH, MI,
// SS, MON, MONTH, DY, DAY, AM, ...), and TRUNC/ROUND of a date to a unit. Names of months
// and days are the library's (Portuguese); separators in TO_DATE match loosely, as the
// database allows ('01/02/2024' reads with 'DD-MM-YYYY'). Errors are EDatabaseError with
// the database's wording.

#include "platform/core/DateTime.h"

#include <string>
#include <string_view>

namespace korvu::db::sqlite {

/// The session's date format: dates written or read without a mask use it.
inline constexpr std::string_view kSessionDateMask = "DD/MM/YYYY";

/// `value` written with `mask`.
std::string FormatOracleDate(TDateTime value, std::string_view mask);

/// `text` read with `mask`; fields the mask lacks take the current year and month, day 1,
/// midnight.
TDateTime ParseOracleDate(std::string_view text, std::string_view mask);

/// `text` read in the session's format, a time (HH24:MI[:SS]) allowed after the date.
TDateTime ParseSessionDate(std::string_view text);

/// TRUNC(date, unit) when `round` is false, ROUND(date, unit) when true; `unit` is a mask
/// element such as 'DD', 'MM', 'YYYY', 'Q', 'HH', 'MI', 'D', 'IW'.
TDateTime TruncateOracleDate(TDateTime value, std::string_view unit, bool round);

} // namespace korvu::db::sqlite
