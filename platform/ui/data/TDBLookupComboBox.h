#pragma once
// A data-aware look-up combo box: its list holds the rows of a list dataset (ListSource),
// showing their ListField and standing for their KeyField. The chosen row's key is KeyValue;
// when the combo is bound to a field (DataSource, DataField) it shows the row whose key the
// field holds, and a choice writes the key into the field. OnCloseUp fires whenever the
// drop-down list closes, chosen or not, with KeyValue already the chosen row's key.

#include "platform/core/Variant.h"
#include "platform/ui/data/TFieldDataLink.h"
#include "platform/ui/standard/TComboBox.h"

#include <memory>
#include <vector>

namespace korvu::ui {

class TDBLookupComboBox : public TCustomComboBox {
public:
    explicit TDBLookupComboBox(TComponent* owner);
    ~TDBLookupComboBox() override;

    std::string ClassName() const override { return "TDBLookupComboBox"; }

    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* source) { link_.SetDataSource(source); }
    const std::string& DataField() const { return link_.FieldName(); }
    void SetDataField(const std::string& name) { link_.SetFieldName(name); }
    db::TField* Field() const { return link_.Field(); }

    /// The data source of the rows to choose from.
    db::TDataSource* ListSource() const;
    void SetListSource(db::TDataSource* source);
    /// The field of the list rows that a choice stands for.
    const std::string& KeyField() const { return keyField_; }
    void SetKeyField(const std::string& name);
    /// The field of the list rows that the list shows.
    const std::string& ListField() const { return listField_; }
    void SetListField(const std::string& name);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    /// The key of the chosen row; Null when none is chosen.
    Variant KeyValue() const;
    /// Chooses the row with that key (none when no row has it); the field is not written.
    void SetKeyValue(const Variant& key);
    /// Number of rows in the list.
    int RowCount() const { return static_cast<int>(keys_.size()); }

    /// The user chose a row: writes its key into the field, then fires OnClick and OnSelect.
    void Select() override;

private:
    class ListLink;
    void LoadList();
    void DataChange();
    int IndexOfKey(const Variant& key) const;

    TFieldDataLink link_;
    std::unique_ptr<ListLink> listLink_;
    std::string keyField_;
    std::string listField_;
    std::vector<Variant> keys_;
    bool readOnly_ = false;
};

} // namespace korvu::ui
