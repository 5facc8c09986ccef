/*
 * Converts, fills and compares values that hold one of eight kinds in a std::variant. The
 * conversions switch on Type(), the index of the alternative held, and then read it with std::get,
 * so a case and the type it reads must match. Null and unassigned give the empty result of the
 * kind asked for, and a pairing with no sensible reading ends in CannotConvert. Text goes through
 * the parsing functions, and fractional numbers bound for an integer go through RoundToInteger,
 * which decides rounding and range for both floats and date-times.
 */
#include "platform/core/Variant.h"

#include "platform/core/Exceptions.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Strings.h"

#include <cmath>
#include <limits>

namespace korvu {
namespace {

// The conversions end their default case with this call and no return after it, so it must throw
// on every path.
[[noreturn]] void CannotConvert(VarType from, const char* to) {
    throw EConvertError(std::string("Não é possível converter um valor do tipo ") +
                        Variant::TypeName(from) + " para o tipo " + to);
}

// Rounds in the current floating-point mode, by default to nearest with ties to even: 2.5 gives 2
// and 3.5 gives 4.
std::int64_t RoundToInteger(double value) {
    // Casting a double outside the 64-bit range is undefined, so the limit sits just under 2^63
    // (about 9.223e18). NaN needs the isfinite test, because it would pass the size comparison.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        throw EConvertError("O número " + FloatToStr(value) + " não cabe num inteiro");
    return static_cast<std::int64_t>(std::nearbyint(value));
}

} // namespace

// Names its alternative explicitly, since a default-built variant is Unassigned, which is a
// different kind and does not equal Null.
Variant Variant::Null() {
    return Variant(Storage(NullValue{}));
}

Variant Variant::FromDateTime(TDateTime value) {
    return Variant(Storage(DateTimeValue{value}));
}

void Variant::SetText(std::string_view text) {
    if (auto* held = std::get_if<std::string>(&value_))
        held->assign(text.data(), text.size());
    else
        value_.emplace<std::string>(text);
}

void Variant::SetBytes(const unsigned char* data, std::size_t size) {
    // Assigning into a vector already held can reuse its capacity; any other kind is destroyed and
    // replaced.
    if (auto* held = std::get_if<Bytes>(&value_))
        held->assign(data, data + size);
    else
        value_.emplace<Bytes>(data, data + size);
}

const char* Variant::TypeName(VarType type) {
    switch (type) {
    case VarType::Unassigned:
        return "Unassigned";
    case VarType::Null:
        return "Null";
    case VarType::Boolean:
        return "Boolean";
    case VarType::Integer:
        return "Integer";
    case VarType::Float:
        return "Float";
    case VarType::String:
        return "String";
    case VarType::DateTime:
        return "DateTime";
    case VarType::Bytes:
        return "Bytes";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

bool Variant::IsNumeric() const {
    return Type() == VarType::Integer || Type() == VarType::Float;
}

bool Variant::AsBoolean() const {
    switch (Type()) {
    case VarType::Unassigned:
    case VarType::Null:
        return false;
    case VarType::Boolean:
        return std::get<bool>(value_);
    case VarType::Integer:
        return std::get<std::int64_t>(value_) != 0;
    case VarType::Float:
        return std::get<double>(value_) != 0.0;
    case VarType::String: {
        const std::string& text = std::get<std::string>(value_);
        // Words are tried before numbers: "s" and "TRUE" give true, "n" gives false, and other
        // text counts by its numeric value, so "2" is true.
        if (SameText(text, "true") || SameText(text, "S") || text == "1")
            return true;
        if (SameText(text, "false") || SameText(text, "N") || text == "0")
            return false;
        double number;
        if (TryStrToFloat(text, number))
            return number != 0.0;
        throw EConvertError("'" + text + "' não é um valor lógico válido");
    }
    default:
        CannotConvert(Type(), "Boolean");
    }
}

std::int64_t Variant::AsInteger() const {
    switch (Type()) {
    case VarType::Unassigned:
    case VarType::Null:
        return 0;
    case VarType::Boolean:
        return std::get<bool>(value_) ? 1 : 0;
    case VarType::Integer:
        return std::get<std::int64_t>(value_);
    case VarType::Float:
        return RoundToInteger(std::get<double>(value_));
    case VarType::DateTime:
        // The value is rounded, not cut, so a date-time of 45000.75 gives 45001.
        return RoundToInteger(std::get<DateTimeValue>(value_).value);
    case VarType::String: {
        const std::string& text = std::get<std::string>(value_);
        std::int64_t integer;
        // The integer reading comes first because it keeps all 64 bits; a double holds every
        // integer exactly only up to 2^53. Other numeric text is then rounded like a float.
        if (TryStrToInt(text, integer))
            return integer;
        double number;
        if (TryStrToFloat(text, number))
            return RoundToInteger(number);
        throw EConvertError("'" + text + "' não é um número inteiro válido");
    }
    default:
        CannotConvert(Type(), "Integer");
    }
}

double Variant::AsFloat() const {
    switch (Type()) {
    case VarType::Unassigned:
    case VarType::Null:
        return 0.0;
    case VarType::Boolean:
        return std::get<bool>(value_) ? 1.0 : 0.0;
    case VarType::Integer:
        return static_cast<double>(std::get<std::int64_t>(value_));
    case VarType::Float:
        return std::get<double>(value_);
    case VarType::DateTime:
        return std::get<DateTimeValue>(value_).value;
    case VarType::String: {
        const std::string& text = std::get<std::string>(value_);
        double number;
        if (TryStrToFloat(text, number))
            return number;
        throw EConvertError("'" + text + "' não é um número válido");
    }
    default:
        CannotConvert(Type(), "Float");
    }
}

std::string Variant::AsString() const {
    switch (Type()) {
    case VarType::Unassigned:
    case VarType::Null:
        return {};
    case VarType::Boolean:
        return std::get<bool>(value_) ? "True" : "False";
    case VarType::Integer:
        return IntToStr(std::get<std::int64_t>(value_));
    case VarType::Float:
        return FloatToStr(std::get<double>(value_));
    case VarType::String:
        return std::get<std::string>(value_);
    case VarType::DateTime:
        return DateTimeToStr(std::get<DateTimeValue>(value_).value);
    case VarType::Bytes: {
        const Bytes& bytes = std::get<Bytes>(value_);
        // The bytes are copied one for one, with no check that they form valid UTF-8.
        return std::string(bytes.begin(), bytes.end());
    }
    }
    return {};
}

TDateTime Variant::AsDateTime() const {
    switch (Type()) {
    case VarType::Unassigned:
    case VarType::Null:
        return 0.0;
    case VarType::DateTime:
        return std::get<DateTimeValue>(value_).value;
    // A number is taken as the date-time value itself, without any scaling.
    case VarType::Integer:
    case VarType::Float:
        return AsFloat();
    case VarType::String:
        return StrToDate(std::get<std::string>(value_));
    default:
        CannotConvert(Type(), "DateTime");
    }
}

Bytes Variant::AsBytes() const {
    switch (Type()) {
    case VarType::Unassigned:
    case VarType::Null:
        return {};
    case VarType::Bytes:
        return std::get<Bytes>(value_);
    // Every other kind gives the bytes of its text form: Integer 12 becomes the two bytes 0x31
    // 0x32.
    default: {
        const std::string text = AsString();
        return Bytes(text.begin(), text.end());
    }
    }
}

bool operator==(const Variant& a, const Variant& b) {
    // Integer 12 equals Float 12.0 through this branch. Outside it the alternatives must match
    // first, so Integer 1 differs from Boolean true and from the text "1".
    if (a.IsNumeric() && b.IsNumeric())
        return a.AsFloat() == b.AsFloat();
    return a.value_ == b.value_;
}

} // namespace korvu
