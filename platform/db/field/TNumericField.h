#pragma once
// The number columns' common ground: shown right-aligned; Null, unassigned and blank text
// store Null, typed text is read in the workstation's number format, other values are
// converted, and bytes are refused.

#include "platform/db/field/TField.h"

namespace korvu::db {

class TNumericField : public TField {
public:
    /// Digits and a sign.
    bool IsValidChar(char32_t ch) const override;

protected:
    TNumericField(std::string fieldName, TFieldType dataType)
        : TField(std::move(fieldName), dataType, 0) {
        SetAlignment(taRightJustify);
    }

    Variant Coerce(const Variant& value) const final;
    /// The number in `text` (not blank) as this field stores it; throws EConvertError.
    virtual Variant FromText(const std::string& text) const = 0;
    /// A Boolean, number or date as this field stores it; throws EConvertError.
    virtual Variant FromValue(const Variant& value) const = 0;
};

} // namespace korvu::db
