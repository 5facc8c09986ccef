#include "platform/ui/data/TDBCheckBox.h"

#include "platform/core/Strings.h"
#include "platform/db/field/TField.h"

namespace korvu::ui {
namespace {

/// True when `value` is one of the ';'-separated `values` (letter case ignored).
bool OneOf(const std::string& value, const std::string& values) {
    std::size_t start = 0;
    while (start <= values.size()) {
        const std::size_t end = std::min(values.find(';', start), values.size());
        if (SameText(std::string_view(values).substr(start, end - start), value))
            return true;
        start = end + 1;
    }
    return false;
}

std::string FirstOf(const std::string& values) {
    return values.substr(0, values.find(';'));
}

} // namespace

TDBCheckBox::TDBCheckBox(TComponent* owner) : TCustomCheckBox(owner) {
    link_.OnDataChange = [this] { DataChange(); };
}

TDBCheckBox::~TDBCheckBox() {
    link_.OnDataChange = nullptr;
}

void TDBCheckBox::SetValueChecked(const std::string& values) {
    valueChecked_ = values;
    DataChange();
}

void TDBCheckBox::SetValueUnchecked(const std::string& values) {
    valueUnchecked_ = values;
    DataChange();
}

void TDBCheckBox::DataChange() {
    const db::TField* field = link_.Field();
    TCheckBoxState state = AllowGrayed() ? cbGrayed : cbUnchecked;
    if (field != nullptr && !field->IsNull()) {
        const std::string value = field->AsString();
        if (OneOf(value, valueChecked_))
            state = cbChecked;
        else if (OneOf(value, valueUnchecked_))
            state = cbUnchecked;
    }
    showing_ = true;
    SetState(state);
    showing_ = false;
}

void TDBCheckBox::Click() {
    if (showing_)
        return;
    // Readying the dataset shows the field again; the state the user chose is kept aside.
    const TCheckBoxState chosen = State();
    try {
        if (!link_.StartEdit(readOnly_)) {
            DataChange(); // the state goes back to what the field holds
            return;
        }
        db::TField* field = link_.Field();
        switch (chosen) {
        case cbChecked:
            field->SetAsString(FirstOf(valueChecked_));
            break;
        case cbUnchecked:
            field->SetAsString(FirstOf(valueUnchecked_));
            break;
        case cbGrayed:
            field->Clear();
            break;
        }
    } catch (...) {
        DataChange();
        throw;
    }
    DataChange();
    TCustomCheckBox::Click();
}

} // namespace korvu::ui
