#include "platform/db/field/TFloatField.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/NumberFormat.h"

namespace korvu::db {

bool TFloatField::IsValidChar(char32_t ch) const {
    return TNumericField::IsValidChar(ch) ||
           ch == static_cast<char32_t>(FormatSettings().DecimalSeparator);
}

Variant TFloatField::FromText(const std::string& text) const {
    return Variant(StrToFloat(text));
}

Variant TFloatField::FromValue(const Variant& value) const {
    return Variant(value.AsFloat());
}

std::string TFloatField::DisplayText() const {
    if (IsNull())
        return {};
    const double value = AsFloat();
    return DisplayFormat().empty() ? FloatToStr(value) : FormatFloat(DisplayFormat(), value);
}

std::string TFloatField::Text() const {
    if (IsNull())
        return {};
    const double value = AsFloat();
    return EditFormat().empty() ? FloatToStr(value) : FormatFloat(EditFormat(), value);
}

} // namespace korvu::db
