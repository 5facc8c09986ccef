#pragma once
// A whole-number column.

#include "platform/db/field/TField.h"

namespace korvu::db {

class TIntegerField : public TField {
public:
    explicit TIntegerField(std::string fieldName) : TField(std::move(fieldName), ftInteger, 0) {
        SetAlignment(taRightJustify);
    }
    const char* ClassName() const override { return "TIntegerField"; }
    std::string DisplayText() const override;

protected:
    Variant Coerce(const Variant& value) const override;
};

} // namespace korvu::db
