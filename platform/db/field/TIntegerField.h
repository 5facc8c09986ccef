#pragma once
// A whole-number column.

#include "platform/db/field/TNumericField.h"

namespace korvu::db {

class TIntegerField : public TNumericField {
public:
    explicit TIntegerField(std::string fieldName)
        : TNumericField(std::move(fieldName), ftInteger) {}
    const char* ClassName() const override { return "TIntegerField"; }
    std::string DisplayText() const override;

protected:
    Variant FromText(const std::string& text) const override;
    Variant FromValue(const Variant& value) const override;
};

} // namespace korvu::db
