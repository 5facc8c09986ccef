#pragma once
// A value of any of the kinds the database and the screens exchange: Null (the database's
// NULL), unassigned (nothing set yet), Boolean, integer, float, text (UTF-8), date-time and
// bytes. Conversions follow the rules a user expects: "12" reads as 12, 12 shows as "12",
// a date shows as dd/mm/yyyy; a conversion that makes no sense raises EConvertError.

#include "platform/core/DateTime.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace korvu {

using Bytes = std::vector<unsigned char>;

enum class VarType { Unassigned, Null, Boolean, Integer, Float, String, DateTime, Bytes };

class Variant {
public:
    /// An unassigned variant (nothing set).
    Variant() = default;
    Variant(bool value) : value_(value) {}
    Variant(int value) : value_(static_cast<std::int64_t>(value)) {}
    Variant(long value) : value_(static_cast<std::int64_t>(value)) {}
    Variant(long long value) : value_(static_cast<std::int64_t>(value)) {}
    Variant(double value) : value_(value) {}
    Variant(std::string value) : value_(std::move(value)) {}
    Variant(std::string_view value) : value_(std::string(value)) {}
    Variant(const char* value) : value_(std::string(value)) {}
    Variant(Bytes value) : value_(std::move(value)) {}

    /// The database's NULL.
    static Variant Null();
    /// A date-time value (TDateTime is a double, so it needs its own door).
    static Variant FromDateTime(TDateTime value);

    /// The kind of value held (the alternatives are kept in VarType's order).
    VarType Type() const { return static_cast<VarType>(value_.index()); }
    /// True for Null only.
    bool IsNull() const { return Type() == VarType::Null; }
    /// True for an unassigned variant only.
    bool IsEmpty() const { return Type() == VarType::Unassigned; }
    /// True for Null or unassigned: no value.
    bool IsNullOrEmpty() const { return IsNull() || IsEmpty(); }
    /// True for integer and float values.
    bool IsNumeric() const;

    /// Conversions; Null and unassigned give false, 0, 0.0, "" and an empty byte list; a text
    /// that does not read as the kind asked for raises EConvertError.
    bool AsBoolean() const;
    std::int64_t AsInteger() const;
    double AsFloat() const;
    std::string AsString() const;
    TDateTime AsDateTime() const;
    Bytes AsBytes() const;

    /// In-place assignments, for readers that fill many values: no temporary Variant, and text
    /// reuses the room of text already held.
    void SetNull() { value_.emplace<NullValue>(); }
    void SetInteger(std::int64_t value) { value_ = value; }
    void SetFloat(double value) { value_ = value; }
    void SetDateTime(TDateTime value) { value_.emplace<DateTimeValue>(DateTimeValue{value}); }
    void SetText(std::string_view text);
    void SetBytes(const unsigned char* data, std::size_t size);

    /// The type's name for messages ("String", "Float", ...).
    static const char* TypeName(VarType type);

    /// Same kind of value and equal; numbers compare by value whatever their kind, Null equals
    /// Null only.
    friend bool operator==(const Variant& a, const Variant& b);
    friend bool operator!=(const Variant& a, const Variant& b) { return !(a == b); }

private:
    struct NullValue {
        bool operator==(const NullValue&) const = default;
    };
    struct DateTimeValue {
        TDateTime value;
        bool operator==(const DateTimeValue&) const = default;
    };
    using Storage = std::variant<std::monostate, NullValue, bool, std::int64_t, double, std::string,
                                 DateTimeValue, Bytes>;
    // Type() reads the alternative's index as the VarType: the orders must stay the same.
    static_assert(
        std::is_same_v<
            std::variant_alternative_t<static_cast<std::size_t>(VarType::Float), Storage>,
            double> &&
        std::is_same_v<
            std::variant_alternative_t<static_cast<std::size_t>(VarType::Bytes), Storage>, Bytes>);
    explicit Variant(Storage storage) : value_(std::move(storage)) {}
    Storage value_;
};

/// The text of a value, Null and unassigned as "" (the common way screens show a value).
inline std::string VarToStr(const Variant& value) {
    return value.AsString();
}

} // namespace korvu
