/*
 * Holds a grid column's settings and works out, on request, what applies where nothing was set.
 * Title, width and alignment each pair a value with a flag, and the flag, not the value, decides
 * whether a default applies. The setters report through Changed(), which a derived column can turn
 * into a new layout. Defaults that depend on the data go through Field(), which looks in the
 * dataset supplied by ColumnDataSet().
 */
#include "platform/ui/grids/TGridColumnBase.h"

#include "platform/core/Strings.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/field/TField.h"
#include "platform/ui/grids/GridTexts.h"

namespace korvu::ui {
namespace {

// Cuts `values` at each ';' and compares the pieces ignoring case, so "1;Y" is tried as "1" and
// then "Y". An empty list still yields one empty piece, which matches an empty value.
bool OneOf(std::string_view value, std::string_view values) {
    std::size_t start = 0;
    while (start <= values.size()) {
        const std::size_t end = std::min(values.find(';', start), values.size());
        if (SameText(values.substr(start, end - start), value))
            return true;
        start = end + 1;
    }
    return false;
}

bool IsNumber(const db::TField* field) {
    const db::TFieldType type = field->DataType();
    return type == db::ftInteger || type == db::ftFloat || type == db::ftSmallint ||
           type == db::ftWord || type == db::ftCurrency || type == db::ftBCD ||
           type == db::ftLargeint || type == db::ftFMTBcd;
}

} // namespace

// Forgets the cached field: Field() checks only dataset, position and address, so it would
// otherwise go on returning the field of the old name.
void TGridColumnBase::SetFieldName(const std::string& name) {
    fieldName_ = name;
    fieldDataSet_ = nullptr;
    field_ = nullptr;
    Changed();
}

std::string TGridColumnBase::Title() const {
    if (titleSet_)
        return title_;
    if (const db::TField* field = Field())
        return field->DisplayLabel();
    return fieldName_;
}

void TGridColumnBase::SetTitleText(const std::string& title) {
    title_ = title;
    titleSet_ = true;
    Changed();
}

void TGridColumnBase::SetWidth(int width) {
    width_ = std::max(0, width);
    widthSet_ = true;
    Changed();
}

// Leaves widthSet_ alone, so a later default can still replace this one, and reports nothing when
// the width stays the same.
void TGridColumnBase::SetDefaultWidth(int width) {
    if (widthSet_ || width_ == std::max(0, width))
        return;
    width_ = std::max(0, width);
    Changed();
}

void TGridColumnBase::SetVisible(bool visible) {
    visible_ = visible;
    Changed();
}

TAlignment TGridColumnBase::Alignment() const {
    if (alignmentSet_)
        return alignment_;
    if (const db::TField* field = Field(); field != nullptr && IsNumber(field))
        return taRightJustify;
    return taLeftJustify;
}

void TGridColumnBase::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    alignmentSet_ = true;
    Changed();
}

void TGridColumnBase::SetTitleAlignment(TAlignment alignment) {
    titleAlignment_ = alignment;
    Changed();
}

void TGridColumnBase::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    Changed();
}

void TGridColumnBase::SetCheckBox(const std::string& checked, const std::string& unchecked) {
    checkBox_ = true;
    valueChecked_ = checked;
    valueUnchecked_ = unchecked;
    Changed();
}

std::string TGridColumnBase::DisplayChecked() const {
    return displayChecked_.empty() ? GridText("GridCheckChecked") : displayChecked_;
}

std::string TGridColumnBase::DisplayUnchecked() const {
    return displayUnchecked_.empty() ? GridText("GridCheckUnchecked") : displayUnchecked_;
}

bool TGridColumnBase::IsChecked(const std::string& value) const {
    return OneOf(value, valueChecked_);
}

bool TGridColumnBase::IsUnchecked(const std::string& value) const {
    return OneOf(value, valueUnchecked_);
}

db::TField* TGridColumnBase::Field() const {
    const db::TDataSet* dataSet = ColumnDataSet();
    if (dataSet == nullptr || !dataSet->Active() || fieldName_.empty())
        return nullptr;
    // Compares addresses only, so a field that is gone is not dereferenced. A field not found
    // leaves fieldIndex_ at -1, and the next call searches by name again.
    if (dataSet == fieldDataSet_ && fieldIndex_ >= 0 && fieldIndex_ < dataSet->FieldCount() &&
        &dataSet->Fields(fieldIndex_) == field_)
        return field_;
    fieldDataSet_ = dataSet;
    field_ = dataSet->FindField(fieldName_);
    fieldIndex_ = field_ != nullptr ? field_->Index() : -1;
    return field_;
}

} // namespace korvu::ui
