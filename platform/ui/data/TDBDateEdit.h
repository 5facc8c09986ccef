#pragma once
// A data-aware date edit: the date of a date-time field typed through the mask "dd/mm/yyyy"
// (date only: a time of day is neither shown nor written), or picked from a drop-down calendar
// (the button at its right, or Alt+Down) with "Hoje" and "Limpar" buttons. An empty edit writes
// Null; a text that is not a date refuses to leave the edit with a message.

#include "platform/core/Variant.h"
#include "platform/ui/data/TDBEdit.h"

namespace korvu::ui {

class TDBDateEdit : public TCustomDBEdit {
public:
    explicit TDBDateEdit(TComponent* owner);

    std::string ClassName() const override { return "TDBDateEdit"; }

    /// The date shown: Null when the edit is empty; raises EConvertError for a text that is
    /// not a whole date.
    Variant EditValue() const;
    /// Chooses a date as the calendar does: shown and written into the field at once.
    void SelectDate(TDateTime date);
    /// Empties the date as the calendar's "Limpar" does (the field becomes Null).
    void ClearDate();
    /// Opens the calendar under the edit.
    void DropDown();

    void KeyDown(TKey& key, TShiftState shift) override;

protected:
    std::string FieldText(bool forEditing) const override;
    void WriteField() override;

private:
    void Choose(const std::string& text);
};

} // namespace korvu::ui
