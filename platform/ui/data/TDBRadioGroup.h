#pragma once
// A data-aware radio group: one button per item, the checked one being the item whose value
// the field holds. Each item writes its value (Values, position by position; an item without
// a value writes its caption). A click on a button puts the dataset into edit state, writes
// the value at once and fires OnChange, then OnClick. Showing the field's value (scrolling,
// the program setting the field) checks the matching button without firing either event.

#include "platform/ui/data/TFieldDataLink.h"
#include "platform/ui/standard/TGroupBox.h"

#include <memory>

namespace korvu::ui {

class TDBRadioGroup : public TCustomRadioGroup {
public:
    explicit TDBRadioGroup(TComponent* owner);
    ~TDBRadioGroup() override;

    std::string ClassName() const override { return "TDBRadioGroup"; }

    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* source) { link_.SetDataSource(source); }
    const std::string& DataField() const { return link_.FieldName(); }
    void SetDataField(const std::string& name) { link_.SetFieldName(name); }
    db::TField* Field() const { return link_.Field(); }

    /// The values the items write, position by position.
    TStrings& Values() { return *values_; }
    const TStrings& Values() const { return *values_; }
    /// The value of the checked item ("" when none is checked).
    std::string Value() const;
    /// Checks the item with that value, as a click does (written, events fired).
    void SetValue(const std::string& value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    /// The checked item changed by the user or the program.
    TNotifyEvent OnChange;

    /// Writes the checked item's value, then fires OnChange and OnClick.
    void Click() override;

protected:
    void ItemsChanged() override { DataChange(); }

private:
    void DataChange();
    std::string ItemValue(int index) const;

    TFieldDataLink link_;
    std::unique_ptr<TStringItems> values_;
    bool readOnly_ = false;
    bool showing_ = false;
};

} // namespace korvu::ui
