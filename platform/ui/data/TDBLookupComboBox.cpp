#include "platform/ui/data/TDBLookupComboBox.h"

#include "platform/db/dataset/TDataSet.h"
#include "platform/db/field/TField.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace korvu::ui {

/// Follows the list dataset: opening, closing and changes reload the list.
class TDBLookupComboBox::ListLink : public db::TDataLink {
public:
    explicit ListLink(TDBLookupComboBox& combo) : combo_(combo) {}

protected:
    void ActiveChanged() override { combo_.LoadList(); }
    void DataSetChanged() override { combo_.LoadList(); }
    void DataSetScrolled(int) override {}

private:
    TDBLookupComboBox& combo_;
};

TDBLookupComboBox::TDBLookupComboBox(TComponent* owner)
    : TCustomComboBox(owner), listLink_(std::make_unique<ListLink>(*this)) {
    SetStyle(csDropDownList);
    link_.OnDataChange = [this] { DataChange(); };
}

TDBLookupComboBox::~TDBLookupComboBox() {
    link_.OnDataChange = nullptr;
}

db::TDataSource* TDBLookupComboBox::ListSource() const {
    return listLink_->DataSource();
}

void TDBLookupComboBox::SetListSource(db::TDataSource* source) {
    listLink_->SetDataSource(source);
    LoadList();
}

void TDBLookupComboBox::SetKeyField(const std::string& name) {
    keyField_ = name;
    LoadList();
}

void TDBLookupComboBox::SetListField(const std::string& name) {
    listField_ = name;
    LoadList();
}

void TDBLookupComboBox::LoadList() {
    const Variant chosen = KeyValue();
    std::vector<Variant> keys;
    QStringList texts;
    db::TDataSet* list = listLink_->DataSet();
    const db::TField* key = listLink_->Active() ? list->FindField(keyField_) : nullptr;
    const db::TField* shown = listLink_->Active()
                                  ? list->FindField(listField_.empty() ? keyField_ : listField_)
                                  : nullptr;
    if (key != nullptr && shown != nullptr) {
        while (!list->AllRowsFetched())
            list->FetchMore(256);
        for (int row = 0; row < list->FetchedRowCount(); ++row) {
            keys.push_back(list->RowValue(row, key->Index()));
            texts.push_back(QString::fromStdString(list->RowValue(row, shown->Index()).AsString()));
        }
    }
    keys_ = std::move(keys);
    {
        const QSignalBlocker blocker(Combo());
        Combo()->clear();
        Combo()->addItems(texts);
        Combo()->setCurrentIndex(-1);
    }
    if (link_.Field() != nullptr)
        DataChange();
    else
        SetKeyValue(chosen);
}

int TDBLookupComboBox::IndexOfKey(const Variant& key) const {
    if (key.IsNullOrEmpty())
        return -1;
    const std::string text = key.AsString();
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (!keys_[i].IsNullOrEmpty() && (keys_[i] == key || keys_[i].AsString() == text))
            return static_cast<int>(i);
    return -1;
}

Variant TDBLookupComboBox::KeyValue() const {
    const int index = ItemIndex();
    if (index < 0 || index >= RowCount())
        return Variant::Null();
    return keys_[static_cast<std::size_t>(index)];
}

void TDBLookupComboBox::SetKeyValue(const Variant& key) {
    SetItemIndex(IndexOfKey(key));
}

void TDBLookupComboBox::DataChange() {
    const db::TField* field = link_.Field();
    SetKeyValue(field != nullptr ? field->Value() : Variant::Null());
}

void TDBLookupComboBox::Select() {
    if (link_.Field() != nullptr) {
        // Readying the dataset shows the field again; the row the user chose is kept aside.
        const Variant chosen = KeyValue();
        try {
            if (!link_.StartEdit(readOnly_)) {
                DataChange(); // back to the row the field holds
                return;
            }
            link_.Field()->SetValue(chosen);
        } catch (...) {
            DataChange();
            throw;
        }
        DataChange();
    }
    TCustomComboBox::Select();
}

} // namespace korvu::ui
