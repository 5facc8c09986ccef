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

bool TFieldDataLink::StartEdit() {
    if (!CanModify())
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
