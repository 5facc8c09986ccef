#pragma once
// A number column (the database's NUMBER reads as a float). Shown with DisplayFormat through
// FormatFloat; typed text is read in the workstation's number format.

#include "platform/db/field/TNumericField.h"

namespace korvu::db {

class TFloatField : public TNumericField {
public:
    explicit TFloatField(std::string fieldName) : TNumericField(std::move(fieldName), ftFloat) {}
    const char* ClassName() const override { return "TFloatField"; }
    std::string DisplayText() const override;
    std::string Text() const override;
    /// Digits, a sign and the workstation's decimal separator.
    bool IsValidChar(char32_t ch) const override;

protected:
    Variant FromText(const std::string& text) const override;
    Variant FromValue(const Variant& value) const override;
};

} // namespace korvu::db
