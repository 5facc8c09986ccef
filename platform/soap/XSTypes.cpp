/*
 * Turns xsd:dateTime and xsd:decimal text into the two wrapper values and back. The date reader
 * walks its text once from left to right: the small helpers share one position, move it past what
 * they accept and leave the rest to the next call, so the calls must follow the order of the
 * format. A decimal read from text stays text until AsFloat is asked for a number. Refused text
 * ends in an EConvertError that quotes it whole.
 */
#include "platform/soap/XSTypes.h"

#include "platform/core/Exceptions.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace korvu::soap {
namespace {

constexpr double kMinutesPerDay = 24 * 60;

[[noreturn]] void NotADateTime(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid xsd:dateTime");
}

// Reads exactly `width` digits at `pos`, moving past them.
bool ReadDigits(std::string_view text, std::size_t& pos, int width, int& value) {
    // The length comes first because from_chars must not be given a range beyond the text.
    // Comparing where it stopped with the full width then refuses a number that ends early, such
    // as "1:" for two digits.
    if (pos + width > text.size())
        return false;
    const auto [end, error] = std::from_chars(text.data() + pos, text.data() + pos + width, value);
    if (error != std::errc() || end != text.data() + pos + width)
        return false;
    pos += width;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

// The milliseconds of a fraction of a second ("5" is 500, "1239" is 123).
int ReadMilliseconds(std::string_view text, std::size_t& pos) {
    int milliseconds = 0;
    int scale = 100;
    const std::size_t start = pos;
    // The weight of a digit falls from 100 to 10, 1 and then 0, so digits after the third are
    // passed over but add nothing: the fraction is cut, not rounded.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        milliseconds += (text[pos] - '0') * scale;
        scale /= 10;
        ++pos;
    }
    if (pos == start)
        NotADateTime(text);
    return milliseconds;
}

std::optional<int> ReadOffset(std::string_view text, std::size_t& pos) {
    // No offset and a zero offset stay distinct: the end of the text gives nullopt and "Z" gives
    // 0, and XSText writes them back differently.
    if (pos == text.size())
        return std::nullopt;
    if (text[pos] == 'Z' && pos + 1 == text.size()) {
        ++pos;
        return 0;
    }
    const int sign = text[pos] == '-' ? -1 : 1;
    int hours = 0;
    int minutes = 0;
    // The sign is tested before ++pos steps over it, and it applies to the minutes too: "-03:30"
    // gives -(3 * 60 + 30) = -210.
    if ((text[pos] != '+' && text[pos] != '-') || !ReadDigits(text, ++pos, 2, hours) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minutes) || hours > 14 ||
        minutes > 59 || pos != text.size())
        NotADateTime(text);
    return sign * (hours * 60 + minutes);
}

} // namespace

TXSDateTime::TXSDateTime(TDateTime value, std::optional<int> utcOffsetMinutes)
    : value_(value), offset_(utcOffsetMinutes) {}

TXSDateTime TXSDateTime::FromXSText(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') ||
        !ReadDigits(text, pos, 2, month) || !Expect(text, pos, '-') ||
        !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') ||
        !ReadDigits(text, pos, 2, minute) || !Expect(text, pos, ':') ||
        !ReadDigits(text, pos, 2, second))
        NotADateTime(text);
    const int milliseconds = Expect(text, pos, '.') ? ReadMilliseconds(text, pos) : 0;
    const std::optional<int> offset = ReadOffset(text, pos);
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date) || hour > 23 || minute > 59 || second > 59)
        NotADateTime(text);
    return TXSDateTime(date + EncodeTime(hour, minute, second, milliseconds), offset);
}

std::string TXSDateTime::XSText() const {
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    DecodeTime(value_, hour, minute, second, millisecond);
    std::string text = FormatDateTime("yyyy\"-\"mm\"-\"dd\"T\"hh\":\"nn\":\"ss", value_);
    if (millisecond != 0)
        text += FormatDateTime("\".\"zzz", value_);
    if (!offset_)
        return text;
    if (*offset_ == 0)
        return text + "Z";
    // Holds a sign, "hh:mm" and the closing zero; % 100 keeps the hours to two digits. The sign is
    // printed apart from the magnitude because -30 / 60 is 0 and would lose it: -30 becomes
    // "-00:30".
    char suffix[8];
    const int magnitude = std::abs(*offset_);
    std::snprintf(suffix, sizeof suffix, "%c%02d:%02d", *offset_ < 0 ? '-' : '+',
                  magnitude / 60 % 100, magnitude % 60);
    return text + suffix;
}

TDateTime TXSDateTime::AsUTCDateTime() const {
    // Local time is ahead of UTC by the offset, so the offset is subtracted: at -03:00 it is -180
    // / 1440.0 = -0.125 of a day, and 10:20 becomes 13:20. The divisor must be a double, or the
    // fraction would be lost.
    return value_ - offset_.value_or(0) / kMinutesPerDay;
}

TXSDecimal::TXSDecimal(double value) {
    if (!std::isfinite(value))
        throw EConvertError("An infinite or undefined number cannot be written as xsd:decimal");
    // Fifteen significant digits in plain notation, trailing zeros of the fraction removed.
    const int magnitude =
        value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::abs(value))));
    // For 12.5 the magnitude is 1, which leaves 13 decimals: "12.5000000000000", shortened to
    // "12.5" below. From 1e14 upwards no decimals are asked for. Zero has no finite logarithm,
    // hence its own case above.
    const int decimals = std::max(0, 14 - magnitude);
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, end);
    // Only zeros after a point may go; without this test "100" would shrink to "1".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    text_ = text == "-0" ? "0" : text;
}

TXSDecimal TXSDecimal::FromXSText(std::string_view text) {
    std::size_t pos = 0;
    std::string sign;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        sign = text[0] == '-' ? "-" : "";
        pos = 1;
    }
    const std::size_t point = text.find('.', pos);
    const std::string_view whole =
        text.substr(pos, point == std::string_view::npos ? text.npos : point - pos);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (whole.size() + fraction.size() == 0 || !digits(whole) || !digits(fraction) ||
        (point != std::string_view::npos && fraction.empty() && whole.empty()))
        throw EConvertError("'" + std::string(text) + "' is not a valid xsd:decimal");
    // When the whole part is empty or all zeros the search gives npos, which std::min turns into
    // the length, so substr answers an empty string instead of throwing. Thus "000" becomes "0"
    // and ".5" becomes "0.5".
    std::string trimmed(whole.substr(std::min(whole.find_first_not_of('0'), whole.size())));
    if (trimmed.empty())
        trimmed = "0";
    TXSDecimal result;
    result.text_ =
        sign + trimmed + (point == std::string_view::npos ? "" : "." + std::string(fraction));
    return result;
}

double TXSDecimal::AsFloat() const {
    double value = 0;
    // from_chars takes a leading minus but no plus, which FromXSText has already dropped.
    std::from_chars(text_.data(), text_.data() + text_.size(), value);
    return value;
}

} // namespace korvu::soap
