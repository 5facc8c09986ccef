#include "platform/db/field/TIntegerField.h"

#include "platform/core/Exceptions.h"
#include "platform/core/NumberFormat.h"

namespace korvu::db {

Variant TIntegerField::Coerce(const Variant& value) const {
    switch (value.Type()) {
    case VarType::Unassigned:
    case VarType::Null:
        return Variant::Null();
    case VarType::String: {
        const std::string text = value.AsString();
        if (text.find_first_not_of(" \t") == std::string::npos)
            return Variant::Null();
        return Variant(static_cast<long long>(StrToInt(text)));
    }
    case VarType::Bytes:
        throw EConvertError("um conteúdo binário não é um número");
    default:
        return Variant(static_cast<long long>(value.AsInteger()));
    }
}

std::string TIntegerField::DisplayText() const {
    if (IsNull())
        return {};
    return DisplayFormat().empty() ? IntToStr(AsInteger())
                                   : FormatFloat(DisplayFormat(), static_cast<double>(AsInteger()));
}

} // namespace korvu::db
