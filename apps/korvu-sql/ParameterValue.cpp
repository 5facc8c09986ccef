#include "apps/korvu-sql/ParameterValue.h"

#include "apps/korvu-sql/UsageError.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/param/TParam.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace korvu::sqltool {
namespace {

[[noreturn]] void Refuse(const std::string& name, const std::string& what) {
    throw UsageError("--param " + name + ": " + what);
}

std::int64_t ReadInteger(const std::string& name, std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        Refuse(name, "'" + std::string(text) + "' is not a whole number");
    return number;
}

double ReadFloat(const std::string& name, std::string_view text) {
    std::string digits(text);
    if (!digits.empty() && digits.front() == '+')
        digits.erase(0, 1);
    // One decimal separator, either the point or the comma typed in Brazil; no grouping.
    const auto comma = digits.find(',');
    if (comma != std::string::npos) {
        if (digits.find('.') != std::string::npos ||
            digits.find(',', comma + 1) != std::string::npos)
            Refuse(name, "'" + std::string(text) + "' is not a number (no thousands separators)");
        digits[comma] = '.';
    }
    double number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        !std::isfinite(number))
        Refuse(name, "'" + std::string(text) + "' is not a number");
    return number;
}

/// A run of 1 to `maxDigits` digits at `position`, moved past; -1 when there is none.
int ReadField(std::string_view text, std::size_t& position, std::size_t minDigits,
              std::size_t maxDigits) {
    std::size_t length = 0;
    int value = 0;
    while (position + length < text.size() && length < maxDigits &&
           text[position + length] >= '0' && text[position + length] <= '9') {
        value = value * 10 + (text[position + length] - '0');
        ++length;
    }
    if (length < minDigits)
        return -1;
    position += length;
    return value;
}

bool Expect(std::string_view text, std::size_t& position, char separator) {
    if (position >= text.size() || text[position] != separator)
        return false;
    ++position;
    return true;
}

/// dd/mm/yyyy with an optional " hh:nn" or " hh:nn:ss"; sets `hasTime`.
TDateTime ReadDate(const std::string& name, std::string_view text, bool& hasTime) {
    const auto wrong = [&] {
        Refuse(name, "'" + std::string(text) + "' is not a date (dd/mm/yyyy [hh:nn[:ss]])");
    };
    std::size_t at = 0;
    const int day = ReadField(text, at, 1, 2);
    const bool dayOk = day >= 0 && Expect(text, at, '/');
    const int month = dayOk ? ReadField(text, at, 1, 2) : -1;
    const bool monthOk = month >= 0 && Expect(text, at, '/');
    const int year = monthOk ? ReadField(text, at, 4, 4) : -1;
    if (year < 0)
        wrong();
    int hour = 0, minute = 0, second = 0;
    hasTime = at < text.size();
    if (hasTime) {
        if (!Expect(text, at, ' ') || (hour = ReadField(text, at, 1, 2)) < 0 ||
            !Expect(text, at, ':') || (minute = ReadField(text, at, 2, 2)) < 0)
            wrong();
        if (at < text.size() &&
            (!Expect(text, at, ':') || (second = ReadField(text, at, 2, 2)) < 0))
            wrong();
        if (at != text.size())
            wrong();
    }
    try {
        return EncodeDate(year, month, day) + (hasTime ? EncodeTime(hour, minute, second) : 0);
    } catch (const EConvertError&) {
        Refuse(name, "'" + std::string(text) + "' is not a date of the calendar");
    }
}

ParameterKind KindNamed(const std::string& name, const std::string& type) {
    const std::string lower = LowerCase(type);
    if (lower == "text")
        return ParameterKind::Text;
    if (lower == "int")
        return ParameterKind::Integer;
    if (lower == "float")
        return ParameterKind::Float;
    if (lower == "date")
        return ParameterKind::Date;
    if (lower == "blob")
        return ParameterKind::Blob;
    if (lower == "null")
        return ParameterKind::Null;
    Refuse(name, "unknown type '" + type + "' (text, int, float, date, blob or null)");
}

} // namespace

ParameterValue ParseParameterValue(std::string_view argument) {
    const auto equals = argument.find('=');
    std::string_view left = argument.substr(0, equals);
    if (!left.empty() && left.front() == ':')
        left.remove_prefix(1);
    const auto colon = left.find(':');
    ParameterValue result;
    result.name = std::string(left.substr(0, colon));
    if (result.name.empty())
        throw UsageError("--param " + std::string(argument) +
                         ": the parameter's name is missing (NAME[:TYPE]=VALUE)");
    if (colon != std::string_view::npos)
        result.kind = KindNamed(result.name, std::string(left.substr(colon + 1)));

    if (result.kind == ParameterKind::Null) {
        if (equals != std::string_view::npos)
            Refuse(result.name, "a NULL takes no value (NAME:null)");
        result.value = Variant::Null();
        return result;
    }
    if (equals == std::string_view::npos)
        Refuse(result.name, "the value is missing (NAME[:TYPE]=VALUE, or NAME:null)");
    const std::string_view text = argument.substr(equals + 1);
    switch (result.kind) {
    case ParameterKind::Integer:
        result.value = Variant(static_cast<long long>(ReadInteger(result.name, text)));
        break;
    case ParameterKind::Float:
        result.value = Variant(ReadFloat(result.name, text));
        break;
    case ParameterKind::Date:
    case ParameterKind::DateTime: {
        bool hasTime = false;
        result.value = Variant::FromDateTime(ReadDate(result.name, text, hasTime));
        result.kind = hasTime ? ParameterKind::DateTime : ParameterKind::Date;
        break;
    }
    case ParameterKind::Blob:
        result.value = Variant(Bytes(text.begin(), text.end()));
        break;
    case ParameterKind::Text:
    case ParameterKind::Null:
        result.value = Variant(text);
        break;
    }
    return result;
}

void BindParameterValue(db::TParam& parameter, const ParameterValue& value) {
    switch (value.kind) {
    case ParameterKind::Text:
        parameter.SetAsString(value.value.AsString());
        break;
    case ParameterKind::Integer:
        parameter.SetAsInteger(value.value.AsInteger());
        break;
    case ParameterKind::Float:
        parameter.SetAsFloat(value.value.AsFloat());
        break;
    case ParameterKind::Date:
        parameter.SetAsDate(value.value.AsDateTime());
        break;
    case ParameterKind::DateTime:
        parameter.SetAsDateTime(value.value.AsDateTime());
        break;
    case ParameterKind::Blob:
        parameter.SetAsBlob(value.value.AsBytes());
        break;
    case ParameterKind::Null:
        parameter.Clear();
        break;
    }
}

} // namespace korvu::sqltool
