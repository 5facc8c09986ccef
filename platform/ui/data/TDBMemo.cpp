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

void TDBMemo::Change() {
    if (!showing_) {
        // Changed without a key we saw first (pasted from the memo's menu, or set by the
        // program): keep the new text.
        const auto keepText = [this, typed = Text()] {
            showing_ = true;
            SetText(typed);
            showing_ = false;
        };
        if (!link_.AdoptChange(ReadOnly(), keepText)) {
            DataChange();
            return;
        }
    }
    TCustomMemo::Change();
}

void TDBMemo::KeyDown(TKey& key, TShiftState shift) {
    TCustomMemo::KeyDown(key, shift);
    link_.TextKeyDown(key, shift, ReadOnly());
}

void TDBMemo::KeyPress(TChar& key) {
    TCustomMemo::KeyPress(key);
    link_.TextKeyPress(key, ReadOnly(), true);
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
