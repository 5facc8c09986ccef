#include "platform/db/field/TDateTimeField.h"

#include "platform/core/Exceptions.h"

namespace korvu::db {

Variant TDateTimeField::Coerce(const Variant& value) const {
    switch (value.Type()) {
    case VarType::Unassigned:
    case VarType::Null:
        return Variant::Null();
    case VarType::DateTime:
        return value;
    case VarType::String: {
        const std::string text = value.AsString();
        if (text.find_first_not_of(" \t") == std::string::npos)
            return Variant::Null();
        return Variant::FromDateTime(StrToDateTime(text));
    }
    case VarType::Integer:
    case VarType::Float:
        return Variant::FromDateTime(value.AsFloat());
    default:
        throw EConvertError(std::string("um valor do tipo ") + Variant::TypeName(value.Type()) +
                            " não é uma data");
    }
}

std::string TDateTimeField::DisplayText() const {
    if (IsNull())
        return {};
    const TDateTime value = AsDateTime();
    return DisplayFormat().empty() ? DateTimeToStr(value) : FormatDateTime(DisplayFormat(), value);
}

std::string TDateTimeField::Text() const {
    if (IsNull())
        return {};
    return DateTimeToStr(AsDateTime());
}

} // namespace korvu::db
