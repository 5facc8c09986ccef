#pragma once
// Memos: multi-line text edits whose lines can be read and changed as a list.

#include "platform/ui/controls/TWinControl.h"
#include "platform/ui/core/Styles.h"
#include "platform/ui/core/TStrings.h"

#include <memory>

class QPlainTextEdit;

namespace korvu::ui {

/// A multi-line text edit.
class TCustomMemo : public TWinControl {
public:
    explicit TCustomMemo(TComponent* owner);
    ~TCustomMemo() override;

    std::string ClassName() const override { return "TCustomMemo"; }

    /// The whole text, lines separated by "\n".
    std::string Text() const;
    /// Replaces the text (fires OnChange when it differs).
    void SetText(const std::string& text);
    /// The lines of the text; changing them changes the memo.
    TStrings& Lines() { return *lines_; }
    const TStrings& Lines() const { return *lines_; }
    /// Most characters the user may type (a line break counts as one); 0 for no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength) { maxLength_ = maxLength; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle scrollBars);
    /// When true (the default) Enter starts a new line; otherwise it acts on the form.
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool want) { wantReturns_ = want; }
    /// When true Tab types a tab; otherwise (the default) it moves to the next control.
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool want) { wantTabs_ = want; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    void SelectAll();
    void Clear() { SetText({}); }

    TNotifyEvent OnChange;
    /// Fires OnChange.
    virtual void Change();

    bool WantsKey(TKey key, TShiftState shift) const override;
    bool HasOwnContextMenu() const override { return true; }

protected:
    QPlainTextEdit* Editor() const;

private:
    friend class MemoLines;
    void SetTextSilently(const QString& text);

    std::unique_ptr<TStrings> lines_;
    int maxLength_ = 0;
    bool readOnly_ = false;
    bool wordWrap_ = true;
    TScrollStyle scrollBars_ = ssNone;
    bool wantReturns_ = true;
    bool wantTabs_ = false;
    TBorderStyle borderStyle_ = bsSingle;
    bool modified_ = false;
};

class TMemo : public TCustomMemo {
public:
    explicit TMemo(TComponent* owner) : TCustomMemo(owner) {}
    std::string ClassName() const override { return "TMemo"; }
};

} // namespace korvu::ui
