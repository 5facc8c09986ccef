/*
 * Converts C++ values to and from their XML Schema text. Each TBuiltinType<T>::Get returns one
 * static description, built on first use, that for the fixed types pairs a writing function with a
 * reading one. Values travel as untyped pointers, so a pointer must really address the T of the
 * description it is handed to. Wrappers held by std::unique_ptr add a nil state, and a Variant
 * picks its schema type from whatever it holds when it is written. Numbers, booleans, base64 and
 * enumeration names that do not parse end in EConvertError.
 */
#include "platform/soap/TypeInfo.h"

#include "platform/core/Exceptions.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <cxxabi.h>
#include <limits>

namespace korvu::soap {
namespace {

// Being noreturn lets ReadBoolean end in this call without a return statement after it.
[[noreturn]] void NotA(std::string_view xsdName, std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid xsd:" + std::string(xsdName));
}

template <class Integer> Integer ReadInteger(std::string_view text, std::string_view xsdName) {
    std::string_view digits = text;
    // std::from_chars takes a minus sign but no plus, which the schema allows, so "+12" is cut to
    // "12" here.
    if (!digits.empty() && digits[0] == '+')
        digits.remove_prefix(1);
    Integer value{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check rejects trailing characters: "12abc" stops after 12 and throws, and so does
    // "12 " with its space. A number out of range sets error, as 2147483648 does for a 32-bit
    // Integer. The message quotes the text as received, plus sign included.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        NotA(xsdName, text);
    return value;
}

bool ReadBoolean(std::string_view text) {
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    NotA("boolean", text);
}

double ReadDouble(std::string_view text) {
    if (text == "INF")
        return std::numeric_limits<double>::infinity();
    if (text == "-INF")
        return -std::numeric_limits<double>::infinity();
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    std::string_view digits = text;
    if (!digits.empty() && digits[0] == '+')
        digits.remove_prefix(1);
    double value = 0;
    // std::from_chars ignores the locale, so the decimal separator is a point whatever the user's
    // settings. A magnitude no double can hold, such as "1e400", sets error and throws.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        NotA("double", text);
    return value;
}

std::string WriteDouble(double value) {
    // std::to_chars would spell these values "nan" and "inf", which are not the schema's
    // spellings, so they are handled before it.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    char buffer[32];
    // Without a precision argument this writes the shortest text that reads back as the same
    // double, so 0.1 gives "0.1". Such text takes at most 24 characters, which fits the buffer.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

std::string WriteBase64(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()))
        .toBase64()
        .toStdString();
}

Bytes ReadBase64(std::string_view text) {
    // By default Qt skips characters outside the base64 alphabet and decodes the rest; the abort
    // option makes them fail the whole value instead of yielding altered bytes.
    const auto decoded =
        QByteArray::fromBase64Encoding(QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        NotA("base64Binary", text);
    return Bytes(decoded.decoded.begin(), decoded.decoded.end());
}

// A built-in type whose C++ value converts through two functions.
template <class T> class TTextType : public TScalarType {
public:
    using Write = std::string (*)(const T&);
    using Read = T (*)(std::string_view);
    TTextType(const char* name, const char* xsdName, Write write, Read read)
        : TScalarType(TTypeKind::Scalar, name, xsdName), write_(write), read_(read) {}
    std::string ToText(const void* value) const override {
        return write_(*static_cast<const T*>(value));
    }
    // The reading function runs before the assignment, so text that makes it throw leaves the old
    // value in place.
    void FromText(std::string_view text, void* value) const override {
        *static_cast<T*>(value) = read_(text);
    }

private:
    // Plain function pointers: a lambda handed to the constructor must not capture anything.
    Write write_;
    Read read_;
};

// A wrapper object held by a std::unique_ptr; no wrapper is nil.
template <class W> class TWrapperType : public TTextType<std::unique_ptr<W>> {
public:
    using TTextType<std::unique_ptr<W>>::TTextType;
    // The wrappers' writing functions dereference the pointer, so a caller must rule out nil here
    // before it asks for ToText.
    bool IsNil(const void* value) const override {
        return *static_cast<const std::unique_ptr<W>*>(value) == nullptr;
    }
    void SetNil(void* value) const override { static_cast<std::unique_ptr<W>*>(value)->reset(); }
};

} // namespace

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // Given no buffer, the demangler allocates the name with malloc, hence std::free below once
    // the text has been copied. If it fails, the raw type name is used and freeing the null
    // pointer does nothing.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

// The value is used directly as an index, so names must follow the enumeration's order, starting
// at 0 without gaps. With three names, -1 and 3 both throw.
std::string EnumToText(std::span<const char* const> names, int value, const std::string& type) {
    if (value < 0 || static_cast<std::size_t>(value) >= names.size())
        throw EConvertError(std::to_string(value) + " is no value of the enumeration " + type);
    return names[static_cast<std::size_t>(value)];
}

// The match is exact, case included, and the position of the first equal name is the value, the
// inverse of EnumToText.
int EnumFromText(std::span<const char* const> names, std::string_view text,
                 const std::string& type) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (text == names[i])
            return static_cast<int>(i);
    throw EConvertError("'" + std::string(text) + "' is no value of the enumeration " + type);
}

const TTypeInfo& TBuiltinType<std::string>::Get() {
    static const TTextType<std::string> type(
        "std::string", "string", [](const std::string& value) { return value; },
        [](std::string_view text) { return std::string(text); });
    return type;
}

const TTypeInfo& TBuiltinType<std::int32_t>::Get() {
    static const TTextType<std::int32_t> type(
        "std::int32_t", "int", [](const std::int32_t& value) { return std::to_string(value); },
        [](std::string_view text) { return ReadInteger<std::int32_t>(text, "int"); });
    return type;
}

const TTypeInfo& TBuiltinType<std::int64_t>::Get() {
    static const TTextType<std::int64_t> type(
        "std::int64_t", "long", [](const std::int64_t& value) { return std::to_string(value); },
        [](std::string_view text) { return ReadInteger<std::int64_t>(text, "long"); });
    return type;
}

const TTypeInfo& TBuiltinType<bool>::Get() {
    // Writing uses only the words, while ReadBoolean also takes the schema's "1" and "0".
    static const TTextType<bool> type(
        "bool", "boolean", [](const bool& value) { return std::string(value ? "true" : "false"); },
        ReadBoolean);
    return type;
}

const TTypeInfo& TBuiltinType<double>::Get() {
    static const TTextType<double> type(
        "double", "double", [](const double& value) { return WriteDouble(value); }, ReadDouble);
    return type;
}

const TTypeInfo& TBuiltinType<std::uint8_t>::Get() {
    // The byte is handled as a number, not a character: 65 is written as "65". Reading rejects
    // "256" and "-1".
    static const TTextType<std::uint8_t> type(
        "std::uint8_t", "unsignedByte",
        [](const std::uint8_t& value) { return std::to_string(value); },
        [](std::string_view text) { return ReadInteger<std::uint8_t>(text, "unsignedByte"); });
    return type;
}

const TTypeInfo& TBuiltinType<std::unique_ptr<TXSDateTime>>::Get() {
    static const TWrapperType<TXSDateTime> type(
        "TXSDateTime", "dateTime",
        [](const std::unique_ptr<TXSDateTime>& value) { return value->XSText(); },
        [](std::string_view text) {
            // Each reading builds a new wrapper; assigning it in TTextType::FromText frees the one
            // the member held before.
            return std::make_unique<TXSDateTime>(TXSDateTime::FromXSText(text));
        });
    return type;
}

const TTypeInfo& TBuiltinType<std::unique_ptr<TXSDecimal>>::Get() {
    static const TWrapperType<TXSDecimal> type(
        "TXSDecimal", "decimal",
        [](const std::unique_ptr<TXSDecimal>& value) { return value->XSText(); },
        [](std::string_view text) {
            return std::make_unique<TXSDecimal>(TXSDecimal::FromXSText(text));
        });
    return type;
}

const TTypeInfo& TBuiltinType<Variant>::Get() {
    static const TVariantType type;
    return type;
}

// Null and empty both count as nil, but SetNil leaves null, so the two states are not told apart
// afterwards.
bool TVariantType::IsNil(const void* value) const {
    return static_cast<const Variant*>(value)->IsNullOrEmpty();
}

void TVariantType::SetNil(void* value) const {
    static_cast<Variant*>(value)->SetNull();
}

// Must stay in step with ToText: the text written there for a kind has to be valid for the name
// given here.
std::string TVariantType::XsdNameOf(const Variant& value) const {
    switch (value.Type()) {
    case VarType::Boolean:
        return "boolean";
    case VarType::Integer: {
        const std::int64_t number = value.AsInteger();
        // The narrower type is named whenever the value fits 32 bits: 2147483647 is an "int",
        // 2147483648 a "long".
        const bool fits = number >= std::numeric_limits<std::int32_t>::min() &&
                          number <= std::numeric_limits<std::int32_t>::max();
        return fits ? "int" : "long";
    }
    case VarType::Float:
        return "double";
    case VarType::DateTime:
        return "dateTime";
    case VarType::Bytes:
        return "base64Binary";
    default:
        return "string";
    }
}

std::string TVariantType::ToText(const Variant& value) const {
    switch (value.Type()) {
    case VarType::Boolean:
        return value.AsBoolean() ? "true" : "false";
    case VarType::Float:
        return WriteDouble(value.AsFloat());
    case VarType::DateTime:
        // Going through a temporary TXSDateTime gives the date the same text form as a dateTime
        // member.
        return TXSDateTime(value.AsDateTime()).XSText();
    case VarType::Bytes:
        return WriteBase64(value.AsBytes());
    case VarType::Integer:
        return std::to_string(value.AsInteger());
    default:
        return value.AsString();
    }
}

Variant TVariantType::FromText(std::string_view text, std::string_view xsdName) const {
    using Reader = Variant (*)(std::string_view text);
    // Every integer type is read at 64 bits, so 4294967295 fits an unsignedInt. On failure the
    // message names xsd:integer, whichever type was declared.
    const auto integer = [](std::string_view value) -> Variant {
        return static_cast<long long>(ReadInteger<std::int64_t>(value, "integer"));
    };
    // A decimal comes through here too, so digits beyond a double's precision, some 15 to 17, are
    // rounded away.
    const auto number = [](std::string_view value) -> Variant { return ReadDouble(value); };
    // The schema's types a Variant can hold, by name; any other is read as text.
    static const std::pair<std::string_view, Reader> readers[] = {
        {"boolean", [](std::string_view value) -> Variant { return ReadBoolean(value); }},
        {"int", integer},
        {"long", integer},
        {"short", integer},
        {"byte", integer},
        {"integer", integer},
        {"unsignedByte", integer},
        {"unsignedShort", integer},
        {"unsignedInt", integer},
        {"double", number},
        {"float", number},
        {"decimal", number},
        {"dateTime",
         [](std::string_view value) {
             return Variant::FromDateTime(TXSDateTime::FromXSText(value).AsDateTime());
         }},
        {"base64Binary", [](std::string_view value) -> Variant { return ReadBase64(value); }},
    };
    // Names are compared exactly, so xsdName must come without a namespace prefix; "xsd:int" would
    // match nothing and be kept as text.
    for (const auto& [name, read] : readers)
        if (name == xsdName)
            return read(text);
    // Of the names XsdNameOf gives, only "string" ends up here; the others have a reader in the
    // table.
    return std::string(text);
}

} // namespace korvu::soap
