#include "platform/ui/data/TDBEdit.h"

#include "platform/core/FormatSettings.h"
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
    return link_.StartEdit(ReadOnly());
}

bool TCustomDBEdit::TakesChar(char32_t ch) const {
    if (wholeNumbers_ && ch == static_cast<char32_t>(FormatSettings().DecimalSeparator))
        return false;
    const db::TField* field = link_.Field();
    return field == nullptr || field->IsValidChar(ch);
}

void TCustomDBEdit::DropCharsTheFieldRefuses() {
    const QString text = LineEdit()->text();
    QString kept;
    for (const char32_t ch : text.toUcs4())
        if (TakesChar(ch))
            kept += QString::fromUcs4(&ch, 1);
    if (kept == text)
        return;
    showing_ = true;
    LineEdit()->setText(kept);
    showing_ = false;
}

void TCustomDBEdit::UserEdited() {
    if (showing_)
        return;
    DropCharsTheFieldRefuses();
    // Changed without a key we saw first (pasted from the edit's menu): keep what the user
    // put in.
    const auto keepText = [this, typed = Text()] {
        showing_ = true;
        SetText(typed);
        showing_ = false;
    };
    if (!link_.AdoptChange(ReadOnly(), keepText)) {
        DataChange();
        return;
    }
    TCustomMaskEdit::UserEdited();
}

void TCustomDBEdit::KeyDown(TKey& key, TShiftState shift) {
    TCustomMaskEdit::KeyDown(key, shift);
    link_.TextKeyDown(key, shift, ReadOnly());
}

void TCustomDBEdit::KeyPress(TChar& key) {
    if (key >= 32 && !TakesChar(key)) {
        key = 0; // a letter in a number, as the desktop's numeric edits drop it
        return;
    }
    TCustomMaskEdit::KeyPress(key);
    if (link_.TextKeyPress(key, ReadOnly(), false))
        SelectAll();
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
