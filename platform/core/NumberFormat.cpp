#include "platform/core/NumberFormat.h"

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Strings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace korvu {
namespace {

// The sections of a mask ("positive;negative;zero"), split outside quoted text.
std::vector<std::string> SplitSections(std::string_view format) {
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : format) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

struct Mask {
    std::string prefix; // text before the first digit placeholder
    std::string suffix; // text after it, literals only
    int minimumIntegerDigits = 0;
    int minimumDecimals = 0;
    int maximumDecimals = 0;
    bool thousands = false;
    bool hasPlaceholder = false;
};

Mask ParseMask(std::string_view section) {
    Mask mask;
    bool afterPoint = false;
    bool seenPlaceholder = false;
    char quote = 0;
    for (char c : section) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                (seenPlaceholder ? mask.suffix : mask.prefix) += c;
            continue;
        }
        switch (c) {
        case '"':
        case '\'':
            quote = c;
            break;
        case '0':
            seenPlaceholder = true;
            if (afterPoint) {
                ++mask.maximumDecimals;
                mask.minimumDecimals = mask.maximumDecimals;
            } else {
                ++mask.minimumIntegerDigits;
            }
            break;
        case '#':
            seenPlaceholder = true;
            if (afterPoint)
                ++mask.maximumDecimals;
            break;
        case '.':
            seenPlaceholder = true;
            afterPoint = true;
            break;
        case ',':
            mask.thousands = true;
            break;
        default:
            (seenPlaceholder ? mask.suffix : mask.prefix) += c;
        }
    }
    mask.hasPlaceholder = seenPlaceholder;
    return mask;
}

std::string GroupThousands(const std::string& digits, char separator) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

// The absolute value with the mask's digits, no sign.
std::string FormatMagnitude(double magnitude, const Mask& mask) {
    const TFormatSettings& settings = FormatSettings();
    const double scale = std::pow(10.0, mask.maximumDecimals);
    double rounded = magnitude;
    if (magnitude * scale < 1e15)
        rounded = std::round(magnitude * scale) / scale;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", mask.maximumDecimals, rounded);
    std::string text = buffer;
    const size_t point = text.find('.');
    std::string integerPart = text.substr(0, point);
    std::string decimals = point == std::string::npos ? "" : text.substr(point + 1);
    while (static_cast<int>(decimals.size()) > mask.minimumDecimals && !decimals.empty() &&
           decimals.back() == '0')
        decimals.pop_back();
    if (integerPart == "0" && mask.minimumIntegerDigits == 0)
        integerPart.clear();
    while (static_cast<int>(integerPart.size()) < mask.minimumIntegerDigits)
        integerPart.insert(integerPart.begin(), '0');
    if (mask.thousands)
        integerPart = GroupThousands(integerPart, settings.ThousandSeparator);
    if (!decimals.empty())
        return integerPart + settings.DecimalSeparator + decimals;
    return integerPart;
}

std::string NormalizeNumberText(std::string_view input) {
    std::string text = Trim(input);
    const char decimal = FormatSettings().DecimalSeparator;
    if (decimal != '.') {
        if (text.find(decimal) != std::string::npos) {
            if (text.find('.') != std::string::npos)
                return {}; // both separators: not a plain number
            for (char& c : text)
                if (c == decimal)
                    c = '.';
        }
    }
    return text;
}

} // namespace

std::string FormatFloat(std::string_view format, double value) {
    if (format.empty())
        return FloatToStr(value);
    const std::vector<std::string> sections = SplitSections(format);
    std::string section = sections[0];
    bool writeMinus = value < 0;
    if (value < 0 && sections.size() > 1 && !sections[1].empty()) {
        section = sections[1];
        writeMinus = false;
    } else if (value == 0 && sections.size() > 2 && !sections[2].empty()) {
        section = sections[2];
    }
    const Mask mask = ParseMask(section);
    if (!mask.hasPlaceholder)
        return mask.prefix + mask.suffix;
    std::string number = FormatMagnitude(std::fabs(value), mask);
    const bool roundsToZero = number.find_first_not_of("0.,") == std::string::npos;
    if (writeMinus && !roundsToZero)
        number.insert(number.begin(), '-');
    return mask.prefix + number + mask.suffix;
}

std::string FloatToStr(double value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text = buffer;
    for (char& c : text)
        if (c == '.')
            c = FormatSettings().DecimalSeparator;
    return text == "-0" ? "0" : text;
}

std::string IntToStr(std::int64_t value) {
    return std::to_string(value);
}

bool TryStrToFloat(std::string_view input, double& result) {
    const std::string text = NormalizeNumberText(input);
    if (text.empty())
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
        return false;
    result = value;
    return true;
}

double StrToFloat(std::string_view text) {
    double result;
    if (!TryStrToFloat(text, result))
        throw EConvertError("'" + std::string(text) + "' não é um número válido");
    return result;
}

bool TryStrToInt(std::string_view input, std::int64_t& result) {
    const std::string text = Trim(input);
    if (text.empty())
        return false;
    size_t pos = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        pos = 1;
    }
    if (pos == text.size())
        return false;
    std::uint64_t magnitude = 0;
    const std::uint64_t limit =
        negative ? static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1
                 : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9')
            return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    result =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

std::int64_t StrToInt(std::string_view text) {
    std::int64_t result;
    if (!TryStrToInt(text, result))
        throw EConvertError("'" + std::string(text) + "' não é um número inteiro válido");
    return result;
}

} // namespace korvu
