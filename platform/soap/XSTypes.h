#pragma once
// The two wrapper objects a message member may hold for values that plain C++ types carry
// badly: a moment with its offset from UTC (xsd:dateTime) and an exact decimal number
// (xsd:decimal). A message owns the wrappers it holds (std::unique_ptr members); a member
// without a wrapper is written as nil.

#include "platform/core/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvu::soap {

/// xsd:dateTime: the moment as the sender wrote it, with its offset from UTC when it gave one.
class TXSDateTime {
public:
    TXSDateTime() = default;
    /// The moment in the workstation's time, written without an offset.
    explicit TXSDateTime(TDateTime value, std::optional<int> utcOffsetMinutes = std::nullopt);

    /// Reads "2024-05-01T10:20:30", with optional fraction of a second and an optional "Z" or
    /// "+hh:mm"/"-hh:mm". Throws EConvertError naming the text for anything else.
    static TXSDateTime FromXSText(std::string_view text);
    /// "2024-05-01T10:20:30", ".123" when there are milliseconds, then the offset ("Z" for 0).
    std::string XSText() const;

    /// The moment as written (its offset not applied).
    TDateTime AsDateTime() const { return value_; }
    /// The moment in UTC when an offset was given, else as written.
    TDateTime AsUTCDateTime() const;
    std::optional<int> UtcOffsetMinutes() const { return offset_; }

private:
    TDateTime value_ = 0;
    std::optional<int> offset_;
};

/// xsd:decimal: an exact decimal number, kept as its canonical text so no digit is lost on
/// the way through ("-12.50" stays -12.50, 0.1 + 0.2 never happens to it).
class TXSDecimal {
public:
    TXSDecimal() = default;
    /// The shortest decimal text that reads back as `value` (up to 15 significant digits).
    /// Throws EConvertError for infinities and NaN, which xsd:decimal cannot hold.
    explicit TXSDecimal(double value);

    /// Reads "[+|-]digits[.digits]" (at least one digit). Throws EConvertError.
    static TXSDecimal FromXSText(std::string_view text);
    /// The text as read, with a leading "+" and leading zeros of the whole part dropped
    /// ("+007.50" is "7.50"; "0" for a default wrapper).
    const std::string& XSText() const { return text_; }
    double AsFloat() const;

private:
    std::string text_ = "0";
};

} // namespace korvu::soap
