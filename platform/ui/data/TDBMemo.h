#pragma once
// A data-aware memo: the whole text of one field (a memo or a text field) of a data source's
// current record. Like the data-aware edit, typing puts the dataset into edit state, the text
// is written when the memo loses the focus and before the dataset posts, and Esc gives the
// field's text back.

#include "platform/ui/data/TFieldDataLink.h"
#include "platform/ui/standard/TMemo.h"

namespace korvu::ui {

class TDBMemo : public TCustomMemo {
public:
    explicit TDBMemo(TComponent* owner);
    ~TDBMemo() override;

    std::string ClassName() const override { return "TDBMemo"; }

    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* source) { link_.SetDataSource(source); }
    const std::string& DataField() const { return link_.FieldName(); }
    void SetDataField(const std::string& name) { link_.SetFieldName(name); }
    db::TField* Field() const { return link_.Field(); }

    /// Marks the memo's change (a typed or a programmed one) as pending for the field.
    void Change() override;
    void DoExit() override;
    void KeyDown(TKey& key, TShiftState shift) override;
    void KeyPress(TChar& key) override;
    bool WantsKey(TKey key, TShiftState shift) const override;

private:
    void DataChange();

    TFieldDataLink link_;
    bool showing_ = false;
};

} // namespace korvu::ui
