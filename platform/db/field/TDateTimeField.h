#pragma once
// A date column: values are TDateTime day numbers. Shown in the short date format (with the
// time when there is one) or with DisplayFormat.

#include "platform/db/field/TField.h"

namespace korvu::db {

class TDateTimeField : public TField {
public:
    explicit TDateTimeField(std::string fieldName) : TField(std::move(fieldName), ftDateTime, 0) {}
    const char* ClassName() const override { return "TDateTimeField"; }
    std::string DisplayText() const override;
    std::string Text() const override;

protected:
    Variant Coerce(const Variant& value) const override;
};

} // namespace korvu::db
