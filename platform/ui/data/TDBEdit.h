#pragma once
// Data-aware one-line edits: TDBEdit shows and edits one field of a data source's current
// record; TDBDateEdit (TDBDateEdit.h) shares this base for dates.
//
// The edit shows the field's display text, and its edit text while it has the focus. Typing
// puts the dataset into edit state (a read-only edit, field or dataset refuses the key); the
// typed text is written into the field when the edit loses the focus (also when the form's
// active control is set to none) and before the dataset posts; a text the field refuses keeps
// the focus in the edit. Esc gives the field's value back. An edit of a number takes only the
// characters a number of its field is written with (TField::IsValidChar): other keys are
// dropped, and pasted text loses them.

#include "platform/ui/data/TFieldDataLink.h"
#include "platform/ui/standard/TMaskEdit.h"

namespace korvu::ui {

/// Base of the data-aware one-line edits.
class TCustomDBEdit : public TCustomMaskEdit {
public:
    explicit TCustomDBEdit(TComponent* owner);
    ~TCustomDBEdit() override;

    std::string ClassName() const override { return "TCustomDBEdit"; }

    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* source) { link_.SetDataSource(source); }
    const std::string& DataField() const { return link_.FieldName(); }
    void SetDataField(const std::string& name) { link_.SetFieldName(name); }
    /// The bound field while the dataset is open; nullptr otherwise.
    db::TField* Field() const { return link_.Field(); }

    /// When true the edit takes no decimal separator either: its field holds whole numbers
    /// (a code) though its column reads as a number of any kind.
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool wholeNumbers) { wholeNumbers_ = wholeNumbers; }

    void DoEnter() override;
    /// Writes the typed text into the field first; a refused text keeps the focus here.
    void DoExit() override;
    void KeyDown(TKey& key, TShiftState shift) override;
    void KeyPress(TChar& key) override;
    bool WantsKey(TKey key, TShiftState shift) const override;

protected:
    TFieldDataLink& Link() { return link_; }
    /// The text shown for the field's value (focused: for editing).
    virtual std::string FieldText(bool forEditing) const;
    /// Writes the shown text into the field.
    virtual void WriteField();
    void UserEdited() override;
    /// Shows the field's value.
    void DataChange();
    /// Readies the dataset for a change by the user; false (the change is refused) when it
    /// cannot be changed.
    bool BeginTyping();

private:
    bool Editable() const { return !ReadOnly() && link_.CanModify(); }
    /// True when the bound field (if any) may hold `ch`.
    bool TakesChar(char32_t ch) const;
    /// Takes out of the shown text what the bound field may not hold.
    void DropCharsTheFieldRefuses();

    TFieldDataLink link_;
    bool wholeNumbers_ = false;
    bool focused_ = false;
    bool showing_ = false;
};

/// A data-aware edit for any field.
class TDBEdit : public TCustomDBEdit {
public:
    explicit TDBEdit(TComponent* owner) : TCustomDBEdit(owner) {}
    std::string ClassName() const override { return "TDBEdit"; }
};

} // namespace korvu::ui
