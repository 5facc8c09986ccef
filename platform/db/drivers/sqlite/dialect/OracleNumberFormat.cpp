#include "platform/db/drivers/sqlite/dialect/OracleNumberFormat.h"

#include "platform/db/drivers/sqlite/dialect/OracleDecimal.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/Strings.h"

#include <charconv>
#include <cmath>

namespace korvu::db::sqlite {
namespace {

char DecimalSeparator() {
    return FormatSettings().DecimalSeparator;
}
char GroupSeparator() {
    return FormatSettings().ThousandSeparator;
}

// A number mask read into its parts.
struct NumberMask {
    bool fillMode = false;     // FM
    bool leadingSign = false;  // S at the start
    bool trailingSign = false; // S at the end
    bool minus = false;        // MI
    bool brackets = false;     // PR
    std::string currency;      // $ or L
    std::string integer;       // the mask's 9, 0 and group characters before the point
    std::string fraction;      // 9 and 0 after the point
    char decimal = 0;          // the decimal character written, 0 when none
    int width = 0;             // characters of the mask (for the '#' overflow)
};

bool ReadMask(std::string_view text, NumberMask& mask) {
    const std::string upper = UpperCase(text);
    std::string_view m = upper;
    mask.width = static_cast<int>(m.size());
    if (m.substr(0, 2) == "FM") {
        mask.fillMode = true;
        m.remove_prefix(2);
        mask.width -= 2;
    }
    if (!m.empty() && m.front() == 'S') {
        mask.leadingSign = true;
        m.remove_prefix(1);
    }
    if (m.size() >= 2 && m.substr(m.size() - 2) == "MI") {
        mask.minus = true;
        m.remove_suffix(2);
    } else if (m.size() >= 2 && m.substr(m.size() - 2) == "PR") {
        mask.brackets = true;
        m.remove_suffix(2);
    } else if (!m.empty() && m.back() == 'S' && !mask.leadingSign) {
        mask.trailingSign = true;
        m.remove_suffix(1);
    }
    bool digits = false;
    bool afterPoint = false;
    for (char c : m) {
        switch (c) {
        case '9':
        case '0':
            digits = true;
            (afterPoint ? mask.fraction : mask.integer) += c;
            break;
        case ',':
        case 'G':
            if (afterPoint || !digits)
                return false;
            mask.integer += c == ',' ? ',' : 'G';
            break;
        case '.':
        case 'D':
            if (afterPoint)
                return false;
            afterPoint = true;
            mask.decimal = c == '.' ? '.' : DecimalSeparator();
            break;
        case '$':
            mask.currency = "$";
            break;
        case 'L':
            mask.currency = "R$";
            break;
        case 'B':
            break; // blanks for zero: not used by the system; read and ignored
        default:
            return false;
        }
    }
    return digits || afterPoint;
}

// Reads "[+-]digits[.digits][e[+-]digits]" whatever the process's locale says.
bool ReadDouble(std::string_view text, double& value) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return false;
    if (negative)
        value = -value;
    return true;
}

} // namespace

std::string OracleNumberText(double value) {
    return OracleDecimal(value).ToText(DecimalSeparator());
}

bool TryFormatOracleNumber(double value, std::string_view maskText, std::string& out) {
    NumberMask mask;
    if (!ReadMask(maskText, mask))
        return false;

    OracleDecimal number(value);
    number.Round(static_cast<int>(mask.fraction.size()));
    const bool negative = number.IsNegative();
    const std::string integerDigits = number.IntegerDigits();

    int integerPlaces = 0;
    for (char c : mask.integer)
        integerPlaces += (c == '9' || c == '0') ? 1 : 0;
    if (static_cast<int>(integerDigits.size()) > integerPlaces) {
        out.assign(static_cast<std::size_t>(mask.width + 1), '#');
        return true;
    }

    // The integer part, right to left over the mask; zeros show from the leftmost 0 on.
    const std::size_t firstZero = mask.integer.find('0');
    std::string body(mask.integer.size(), ' ');
    int digit = static_cast<int>(integerDigits.size()) - 1;
    bool zeroShown = integerDigits.empty() && mask.fraction.empty();
    for (int i = static_cast<int>(mask.integer.size()) - 1; i >= 0; --i) {
        const char m = mask.integer[static_cast<std::size_t>(i)];
        const bool forcedZero =
            firstZero != std::string::npos && static_cast<std::size_t>(i) >= firstZero;
        if (m == '9' || m == '0') {
            if (digit >= 0) {
                body[static_cast<std::size_t>(i)] =
                    integerDigits[static_cast<std::size_t>(digit--)];
            } else if (forcedZero || zeroShown) {
                body[static_cast<std::size_t>(i)] = '0';
                zeroShown = false;
            }
        } else {
            // A group separator shows when a digit stands on its left.
            const bool digitOnLeft = digit >= 0 || (firstZero != std::string::npos &&
                                                    static_cast<std::size_t>(i) > firstZero);
            if (digitOnLeft)
                body[static_cast<std::size_t>(i)] = m == ',' ? ',' : GroupSeparator();
        }
    }
    std::string fraction;
    if (mask.decimal) {
        fraction += mask.decimal;
        std::string digits = number.FractionDigits(static_cast<int>(mask.fraction.size()));
        if (mask.fillMode) {
            // FM drops trailing zeros that stand on 9 places.
            while (!digits.empty() && digits.back() == '0' &&
                   mask.fraction[digits.size() - 1] == '9')
                digits.pop_back();
        }
        fraction += digits;
    }

    const std::size_t lead = body.find_first_not_of(' ');
    const std::string blanks(lead == std::string::npos ? body.size() : lead, ' ');
    const std::string core = lead == std::string::npos ? std::string() : body.substr(lead);

    std::string result = blanks;
    if (mask.brackets)
        result += negative ? "<" : " ";
    else if (mask.leadingSign)
        result += negative ? "-" : "+";
    else if (!mask.minus && !mask.trailingSign)
        result += negative ? "-" : " ";
    result += mask.currency;
    result += core;
    result += fraction;
    if (mask.brackets)
        result += negative ? ">" : " ";
    else if (mask.trailingSign)
        result += negative ? "-" : "+";
    else if (mask.minus)
        result += negative ? "-" : " ";
    if (mask.fillMode)
        result = Trim(result);
    out = std::move(result);
    return true;
}

bool TryParseOracleNumber(std::string_view text, double& value) {
    std::string t = Trim(text);
    if (t.empty())
        return false;
    const char decimal = DecimalSeparator();
    if (t.find(decimal) == std::string::npos)
        for (char& c : t)
            if (c == '.')
                c = decimal;
    std::string normalized;
    std::size_t i = 0;
    if (t[i] == '+' || t[i] == '-')
        normalized += t[i++];
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            normalized += c;
            digits = true;
        } else if (c == decimal && !point) {
            normalized += '.';
            point = true;
        } else if ((c == 'e' || c == 'E') && digits) {
            normalized += 'e';
            ++i;
            if (i < t.size() && (t[i] == '+' || t[i] == '-'))
                normalized += t[i++];
            bool exponentDigits = false;
            for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
                normalized += t[i];
                exponentDigits = true;
            }
            if (!exponentDigits || i != t.size())
                return false;
            break;
        } else {
            return false;
        }
    }
    if (!digits)
        return false;
    return ReadDouble(normalized, value);
}

bool TryParseOracleNumber(std::string_view text, std::string_view maskText, double& value) {
    NumberMask mask;
    if (!ReadMask(maskText, mask))
        return false;
    std::string t = Trim(text);
    bool negative = false;
    if (mask.brackets && t.size() >= 2 && t.front() == '<' && t.back() == '>') {
        negative = true;
        t = t.substr(1, t.size() - 2);
    }
    if ((mask.minus || mask.trailingSign) && !t.empty() && (t.back() == '-' || t.back() == '+')) {
        negative = t.back() == '-';
        t.pop_back();
    }
    if (!mask.currency.empty() && t.find(mask.currency) != std::string::npos)
        t.erase(t.find(mask.currency), mask.currency.size());
    std::string plain;
    const char decimal = mask.decimal ? mask.decimal : DecimalSeparator();
    const char group = mask.integer.find(',') != std::string::npos ? ',' : GroupSeparator();
    for (char c : t) {
        if (c == decimal)
            plain += '.';
        else if (c == group || c == ' ')
            continue;
        else
            plain += c;
    }
    if (!ReadDouble(plain, value))
        return false;
    if (negative)
        value = -value;
    return true;
}

} // namespace korvu::db::sqlite
