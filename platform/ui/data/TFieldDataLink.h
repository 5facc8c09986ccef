#pragma once
// The glue between a data-aware control and one field of a data source's current record. The
// control shows the field when the link says the data changed, asks the link before it lets
// the user change anything (which puts the dataset into edit state), marks itself modified
// while its shown value differs from the field, and writes that value when the link asks for
// it: when the control loses the focus and before the dataset posts. A link whose data source
// or dataset goes away is left unlinked and shows nothing.

#include "platform/db/dataset/TDataSource.h"
#include "platform/ui/core/Keys.h"

#include <functional>
#include <string>

namespace korvu::db {
class TField;
}

namespace korvu::ui {

class TFieldDataLink : public db::TDataLink {
public:
    TFieldDataLink() = default;

    /// The name of the field the control shows (any case).
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(const std::string& name);
    /// The field, while the dataset is open and has it; nullptr otherwise.
    db::TField* Field() const { return field_; }

    /// True when the control may change the field now or after putting the dataset into edit
    /// state: linked to an open dataset that can be changed, field present and not read-only.
    bool CanModify() const;
    /// Readies the dataset for a change by the control (edit state when browsing); false when
    /// the control is read-only (`controlReadOnly`) or the field cannot be changed. Raises what
    /// the dataset's edit events raise.
    bool StartEdit(bool controlReadOnly);
    /// True while the control shows a value the field does not hold yet.
    bool Modified() const { return modified_; }
    /// The control's shown value was changed by the user.
    void SetModified() { modified_ = true; }
    /// Drops the control's change and shows the field's value again (Esc).
    void Reset();
    /// Writes the control's change into the field now (nothing when unchanged).
    void UpdateRecord();

    // The typing rules of the controls that edit a field's text (edit, memo).

    /// A key the text control got: Delete and Shift+Insert change the text, so they ready the
    /// dataset first and are dropped (`key` set to 0) when the field cannot be changed.
    void TextKeyDown(TKey& key, TShiftState shift, bool controlReadOnly);
    /// A character the text control got: printable ones, Backspace, Ctrl+V, Ctrl+X (and Enter
    /// where it is part of the text) likewise; Esc drops the control's change, if it has one,
    /// and is spent (true: the control shows the field's value again).
    bool TextKeyPress(TChar& key, bool controlReadOnly, bool enterIsText);
    /// The text control's text changed without a key it saw first (pasted from its menu, set
    /// by the program): readies the dataset and marks the change; `keepText` puts the new
    /// text back after the dataset showed the field again. False when the change is refused:
    /// the control must then show the field's value.
    bool AdoptChange(bool controlReadOnly, const std::function<void()>& keepText);

    /// Show the field's value (also when it went: the field is then nullptr).
    std::function<void()> OnDataChange;
    /// Write the shown value into Field(); may raise (a text that is not a number).
    std::function<void()> OnUpdateData;
    /// The dataset started or stopped editing.
    std::function<void()> OnEditingChange;

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void RecordChanged(db::TField* field) override;
    void EditingChanged() override;
    void UpdateData() override;

private:
    void ResolveField();
    void ShowField();

    std::string fieldName_;
    db::TField* field_ = nullptr;
    bool modified_ = false;
};

} // namespace korvu::ui
