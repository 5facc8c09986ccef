#include "platform/ui/data/TDBEdit.h"

#include "platform/db/dataset/TDataSet.h"
#include "platform/db/field/TField.h"

#include <QLineEdit>

namespace korvu::ui {

TCustomDBEdit::TCustomDBEdit(TComponent* owner) : TCustomMaskEdit(owner) {
    link_.OnDataChange = [this] { DataChange(); };
    link_.OnUpdateData = [this] { WriteField(); };
}

TCustomDBEdit::~TCustomDBEdit() {
    link_.OnDataChange = nullptr;
    link_.OnUpdateData = nullptr;
}

std::string TCustomDBEdit::FieldText(bool forEditing) const {
    const db::TField* field = link_.Field();
    if (field == nullptr)
        return {};
    return forEditing ? field->Text() : field->DisplayText();
}

void TCustomDBEdit::DataChange() {
    const db::TField* field = link_.Field();
    // A text field limits what can be typed to its length unless the edit sets its own limit.
    if (MaxLength() == 0) {
        const int limit = field != nullptr && field->DataType() == db::ftString && field->Size() > 0
                              ? field->Size()
                              : 32767;
        // Qt resets the text (and the selection) whenever the limit is set.
        if (LineEdit()->maxLength() != limit)
            LineEdit()->setMaxLength(limit);
    }
    const std::string text = FieldText(focused_ && Editable());
    showing_ = true;
    try {
        // Setting the same text again would lose the cursor and the selection.
        if (text != Text())
            SetText(text);
    } catch (...) {
        showing_ = false;
        throw;
    }
    showing_ = false;
    SetModified(false);
}

void TCustomDBEdit::WriteField() {
    ValidateEdit();
    link_.Field()->SetText(Text());
}

bool TCustomDBEdit::BeginTyping() {
    if (ReadOnly())
        return false;
    return link_.StartEdit();
}

void TCustomDBEdit::UserEdited() {
    if (showing_)
        return;
    if (!link_.Editing()) {
        // Changed without a key we saw first (pasted from the edit's menu): ready the dataset,
        // keeping what the user put in.
        const std::string typed = Text();
        if (!BeginTyping()) {
            DataChange();
            return;
        }
        showing_ = true;
        SetText(typed);
        showing_ = false;
    }
    link_.SetModified();
    TCustomMaskEdit::UserEdited();
}

void TCustomDBEdit::KeyDown(TKey& key, TShiftState shift) {
    TCustomMaskEdit::KeyDown(key, shift);
    const bool changes = key == VK_DELETE || (key == VK_INSERT && shift.Contains(ssShift));
    if (changes && !BeginTyping())
        key = 0;
}

void TCustomDBEdit::KeyPress(TChar& key) {
    TCustomMaskEdit::KeyPress(key);
    if (key == 27) {
        if (link_.Modified()) {
            link_.Reset();
            SelectAll();
            key = 0;
        }
        return;
    }
    // Printable characters, Backspace, Ctrl+V and Ctrl+X change the text.
    const bool changes = key >= 32 || key == 8 || key == 22 || key == 24;
    if (changes && !BeginTyping())
        key = 0;
}

bool TCustomDBEdit::WantsKey(TKey key, TShiftState shift) const {
    if (key == VK_ESCAPE)
        return link_.Modified();
    return TCustomMaskEdit::WantsKey(key, shift);
}

void TCustomDBEdit::DoEnter() {
    focused_ = true;
    if (!link_.Modified())
        DataChange();
    TCustomMaskEdit::DoEnter();
}

void TCustomDBEdit::DoExit() {
    try {
        link_.UpdateRecord();
    } catch (...) {
        SelectAll();
        if (CanFocus())
            SetFocus();
        throw;
    }
    focused_ = false;
    if (!link_.Modified())
        DataChange();
    TCustomMaskEdit::DoExit();
}

} // namespace korvu::ui
