#include "platform/db/field/TFloatField.h"

#include "platform/core/Exceptions.h"
#include "platform/core/NumberFormat.h"

namespace korvu::db {

Variant TFloatField::Coerce(const Variant& value) const {
    switch (value.Type()) {
    case VarType::Unassigned:
    case VarType::Null:
        return Variant::Null();
    case VarType::String: {
        const std::string text = value.AsString();
        if (text.find_first_not_of(" \t") == std::string::npos)
            return Variant::Null();
        return Variant(StrToFloat(text));
    }
    case VarType::Bytes:
        throw EConvertError("um conteúdo binário não é um número");
    default:
        return Variant(value.AsFloat());
    }
}

std::string TFloatField::DisplayText() const {
    if (IsNull())
        return {};
    const double value = AsFloat();
    return DisplayFormat().empty() ? FloatToStr(value) : FormatFloat(DisplayFormat(), value);
}

std::string TFloatField::Text() const {
    if (IsNull())
        return {};
    const double value = AsFloat();
    return EditFormat().empty() ? FloatToStr(value) : FormatFloat(EditFormat(), value);
}

} // namespace korvu::db
