#include "platform/ui/data/TDBRadioGroup.h"

#include "platform/db/field/TField.h"

namespace korvu::ui {

TDBRadioGroup::TDBRadioGroup(TComponent* owner)
    : TCustomRadioGroup(owner), values_(std::make_unique<TStringItems>()) {
    // A change of the values shows the field's item again.
    values_->OnChange = [this] { DataChange(); };
    link_.OnDataChange = [this] { DataChange(); };
}

TDBRadioGroup::~TDBRadioGroup() {
    link_.OnDataChange = nullptr;
}

std::string TDBRadioGroup::ItemValue(int index) const {
    if (index < 0 || index >= Items().Count())
        return {};
    return index < values_->Count() ? values_->Get(index) : Items().Get(index);
}

std::string TDBRadioGroup::Value() const {
    return ItemValue(ItemIndex());
}

void TDBRadioGroup::SetValue(const std::string& value) {
    for (int i = 0; i < Items().Count(); ++i) {
        if (ItemValue(i) == value) {
            SetItemIndex(i);
            return;
        }
    }
    SetItemIndex(-1);
}

void TDBRadioGroup::DataChange() {
    const db::TField* field = link_.Field();
    int index = -1;
    if (field != nullptr && !field->IsNull()) {
        const std::string value = field->AsString();
        for (int i = 0; i < Items().Count() && index < 0; ++i)
            if (ItemValue(i) == value)
                index = i;
    }
    showing_ = true;
    SetItemIndex(index);
    showing_ = false;
}

void TDBRadioGroup::Click() {
    if (showing_)
        return;
    // Readying the dataset shows the field again; the item the user chose is kept aside.
    const int chosen = ItemIndex();
    try {
        if (!link_.StartEdit(readOnly_)) {
            DataChange(); // back to the item the field holds
            return;
        }
        if (chosen >= 0)
            link_.Field()->SetAsString(ItemValue(chosen));
        else
            link_.Field()->Clear();
    } catch (...) {
        DataChange();
        throw;
    }
    DataChange();
    if (OnChange)
        OnChange(this);
    TCustomRadioGroup::Click();
}

} // namespace korvu::ui
