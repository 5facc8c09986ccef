#include "platform/db/field/TNumericField.h"

#include "platform/core/Exceptions.h"

namespace korvu::db {

bool TNumericField::IsValidChar(char32_t ch) const {
    return (ch >= U'0' && ch <= U'9') || ch == U'+' || ch == U'-';
}

Variant TNumericField::Coerce(const Variant& value) const {
    switch (value.Type()) {
    case VarType::Unassigned:
    case VarType::Null:
        return Variant::Null();
    case VarType::String: {
        const std::string text = value.AsString();
        if (text.find_first_not_of(" \t") == std::string::npos)
            return Variant::Null();
        return FromText(text);
    }
    case VarType::Bytes:
        throw EConvertError("um conteúdo binário não é um número");
    default:
        return FromValue(value);
    }
}

} // namespace korvu::db
