#include "platform/ui/data/TFieldDataLink.h"

#include "platform/db/dataset/TDataSet.h"
#include "platform/db/field/TField.h"

namespace korvu::ui {

void TFieldDataLink::SetFieldName(const std::string& name) {
    if (name == fieldName_)
        return;
    fieldName_ = name;
    ResolveField();
    ShowField();
}

void TFieldDataLink::ResolveField() {
    db::TDataSet* dataSet = DataSet();
    field_ = (Active() && dataSet != nullptr && !fieldName_.empty())
                 ? dataSet->FindField(fieldName_)
                 : nullptr;
}

void TFieldDataLink::ShowField() {
    modified_ = false;
    if (OnDataChange)
        OnDataChange();
}

bool TFieldDataLink::CanModify() const {
    return Active() && !ReadOnly() && field_ != nullptr && !field_->ReadOnly() &&
           DataSet()->CanModify();
}

bool TFieldDataLink::StartEdit(bool controlReadOnly) {
    if (controlReadOnly || !CanModify())
        return false;
    const db::TDataSetState state = DataSet()->State();
    if (state == db::dsEdit || state == db::dsInsert)
        return true;
    return Edit();
}

void TFieldDataLink::Reset() {
    ShowField();
}

void TFieldDataLink::UpdateRecord() {
    if (!modified_)
        return;
    if (!Editing()) {
        // The dataset left edit state under the control (cancelled): nothing to write to.
        ShowField();
        return;
    }
    UpdateData();
}

void TFieldDataLink::TextKeyDown(TKey& key, TShiftState shift, bool controlReadOnly) {
    const bool changes = key == VK_DELETE || (key == VK_INSERT && shift.Contains(ssShift));
    if (changes && !StartEdit(controlReadOnly))
        key = 0;
}

bool TFieldDataLink::TextKeyPress(TChar& key, bool controlReadOnly, bool enterIsText) {
    if (key == 27) {
        if (!modified_)
            return false;
        Reset();
        key = 0;
        return true;
    }
    // Printable characters, Backspace, Ctrl+V and Ctrl+X change the text.
    const bool changes =
        key >= 32 || key == 8 || key == 22 || key == 24 || (enterIsText && key == 13);
    if (changes && !StartEdit(controlReadOnly))
        key = 0;
    return false;
}

bool TFieldDataLink::AdoptChange(bool controlReadOnly, const std::function<void()>& keepText) {
    if (!Editing()) {
        if (!StartEdit(controlReadOnly))
            return false;
        keepText();
    }
    modified_ = true;
    return true;
}

void TFieldDataLink::ActiveChanged() {
    ResolveField();
    ShowField();
}

void TFieldDataLink::DataSetChanged() {
    // Posted, cancelled, reopened on other columns...: the field may be another object now.
    ResolveField();
    ShowField();
}

void TFieldDataLink::RecordChanged(db::TField* field) {
    if (field == nullptr || field == field_)
        ShowField();
}

void TFieldDataLink::EditingChanged() {
    if (OnEditingChange)
        OnEditingChange();
}

void TFieldDataLink::UpdateData() {
    if (!modified_ || field_ == nullptr)
        return;
    if (OnUpdateData)
        OnUpdateData();
    modified_ = false;
}

} // namespace korvu::ui
