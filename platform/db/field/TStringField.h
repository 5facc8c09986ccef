#pragma once
// A text column. Empty text is stored as Null, the database's own rule.

#include "platform/db/field/TField.h"

namespace korvu::db {

class TStringField : public TField {
public:
    explicit TStringField(std::string fieldName, int size = 0)
        : TField(std::move(fieldName), ftString, size) {}
    const char* ClassName() const override { return "TStringField"; }

protected:
    Variant Coerce(const Variant& value) const override;
};

} // namespace korvu::db
