#pragma once
// A number column (the database's NUMBER reads as a float). Shown with DisplayFormat through
// FormatFloat; typed text is read in the workstation's number format.

#include "platform/db/field/TField.h"

namespace korvu::db {

class TFloatField : public TField {
public:
    explicit TFloatField(std::string fieldName) : TField(std::move(fieldName), ftFloat, 0) {
        SetAlignment(taRightJustify);
    }
    const char* ClassName() const override { return "TFloatField"; }
    std::string DisplayText() const override;
    std::string Text() const override;

protected:
    Variant Coerce(const Variant& value) const override;
};

} // namespace korvu::db
