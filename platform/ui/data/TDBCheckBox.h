#pragma once
// A data-aware check box: checked while the field holds one of the checked values, unchecked
// while it holds one of the unchecked values (several values are separated by ';', the first
// one is written), grayed or unchecked otherwise. A click (or a change of its state by the
// program) puts the dataset into edit state and writes the value at once; a check box whose
// field cannot be changed keeps its state.

#include "platform/ui/data/TFieldDataLink.h"
#include "platform/ui/standard/TButton.h"

namespace korvu::ui {

class TDBCheckBox : public TCustomCheckBox {
public:
    explicit TDBCheckBox(TComponent* owner);
    ~TDBCheckBox() override;

    std::string ClassName() const override { return "TDBCheckBox"; }

    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* source) { link_.SetDataSource(source); }
    const std::string& DataField() const { return link_.FieldName(); }
    void SetDataField(const std::string& name) { link_.SetFieldName(name); }
    db::TField* Field() const { return link_.Field(); }

    /// The field's value(s) for checked ("1", "S;s"); "True" unless set.
    const std::string& ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const std::string& values);
    /// The field's value(s) for unchecked; "False" unless set.
    const std::string& ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const std::string& values);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    /// Writes the value of the new state, then fires OnClick.
    void Click() override;

private:
    void DataChange();

    TFieldDataLink link_;
    std::string valueChecked_ = "True";
    std::string valueUnchecked_ = "False";
    bool readOnly_ = false;
    bool showing_ = false;
};

} // namespace korvu::ui
