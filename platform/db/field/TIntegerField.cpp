#include "platform/db/field/TIntegerField.h"

#include "platform/core/NumberFormat.h"

namespace korvu::db {

Variant TIntegerField::FromText(const std::string& text) const {
    return Variant(static_cast<long long>(StrToInt(text)));
}

Variant TIntegerField::FromValue(const Variant& value) const {
    return Variant(static_cast<long long>(value.AsInteger()));
}

std::string TIntegerField::DisplayText() const {
    if (IsNull())
        return {};
    return DisplayFormat().empty() ? IntToStr(AsInteger())
                                   : FormatFloat(DisplayFormat(), static_cast<double>(AsInteger()));
}

} // namespace korvu::db
