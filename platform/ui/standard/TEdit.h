#pragma once
// One-line edits: text, length limit, read-only, forced letter case.

#include "platform/ui/controls/TWinControl.h"
#include "platform/ui/core/Styles.h"

class QLineEdit;

namespace korvu::ui {

/// A one-line text edit.
class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* owner);

    std::string ClassName() const override { return "TCustomEdit"; }

    /// The text as the field holds it.
    virtual std::string Text() const;
    /// Replaces the text (fires OnChange when it differs).
    virtual void SetText(const std::string& text);
    /// Most characters the user may type; 0 for no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase charCase);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    /// True once the user changed the text (a program may reset it).
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    std::string SelText() const;
    void SelectAll();
    void Clear() { SetText({}); }

    TNotifyEvent OnChange;
    /// Fires OnChange.
    virtual void Change();

    bool HasOwnContextMenu() const override { return true; }

protected:
    QLineEdit* LineEdit() const;
    /// The user edited the text.
    virtual void UserEdited();

private:
    int maxLength_ = 0;
    bool readOnly_ = false;
    TEditCharCase charCase_ = ecNormal;
    TBorderStyle borderStyle_ = bsSingle;
    bool modified_ = false;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}
    std::string ClassName() const override { return "TEdit"; }
};

} // namespace korvu::ui
