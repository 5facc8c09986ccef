#include "platform/db/field/TStringField.h"

namespace korvu::db {

Variant TStringField::Coerce(const Variant& value) const {
    if (value.IsNullOrEmpty())
        return Variant::Null();
    std::string text = value.AsString();
    return text.empty() ? Variant::Null() : Variant(std::move(text));
}

} // namespace korvu::db
