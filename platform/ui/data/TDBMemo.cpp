#include "platform/ui/data/TDBMemo.h"

#include "platform/db/field/TField.h"

namespace korvu::ui {

TDBMemo::TDBMemo(TComponent* owner) : TCustomMemo(owner) {
    link_.OnDataChange = [this] { DataChange(); };
    link_.OnUpdateData = [this] { link_.Field()->SetAsString(Text()); };
}

TDBMemo::~TDBMemo() {
    link_.OnDataChange = nullptr;
    link_.OnUpdateData = nullptr;
}

void TDBMemo::DataChange() {
    const db::TField* field = link_.Field();
    showing_ = true;
    try {
        SetText(field != nullptr ? field->AsString() : std::string());
    } catch (...) {
        showing_ = false;
        throw;
    }
    showing_ = false;
    SetModified(false);
}

bool TDBMemo::BeginTyping() {
    return !ReadOnly() && link_.StartEdit();
}

void TDBMemo::Change() {
    if (!showing_) {
        if (!link_.Editing()) {
            // Changed without a key we saw first (pasted from the memo's menu, or set by the
            // program): ready the dataset, keeping the new text.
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
    }
    TCustomMemo::Change();
}

void TDBMemo::KeyDown(TKey& key, TShiftState shift) {
    TCustomMemo::KeyDown(key, shift);
    const bool changes = key == VK_DELETE || (key == VK_INSERT && shift.Contains(ssShift));
    if (changes && !BeginTyping())
        key = 0;
}

void TDBMemo::KeyPress(TChar& key) {
    TCustomMemo::KeyPress(key);
    if (key == 27) {
        if (link_.Modified()) {
            link_.Reset();
            key = 0;
        }
        return;
    }
    const bool changes = key >= 32 || key == 8 || key == 13 || key == 22 || key == 24;
    if (changes && !BeginTyping())
        key = 0;
}

bool TDBMemo::WantsKey(TKey key, TShiftState shift) const {
    if (key == VK_ESCAPE)
        return link_.Modified();
    return TCustomMemo::WantsKey(key, shift);
}

void TDBMemo::DoExit() {
    try {
        link_.UpdateRecord();
    } catch (...) {
        if (CanFocus())
            SetFocus();
        throw;
    }
    TCustomMemo::DoExit();
}

} // namespace korvu::ui
