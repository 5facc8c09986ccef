#pragma once
// Masked edits: the user types into the positions of a mask ("!99/99/0000;1;_" for a date).

#include "platform/ui/standard/EditMask.h"
#include "platform/ui/standard/TEdit.h"

namespace korvu::ui {

/// An edit whose text follows an edit mask (see EditMask.h).
class TCustomMaskEdit : public TCustomEdit {
public:
    explicit TCustomMaskEdit(TComponent* owner) : TCustomEdit(owner) {}

    std::string ClassName() const override { return "TCustomMaskEdit"; }

    const std::string& EditMask() const { return editMask_; }
    void SetEditMask(const std::string& mask);
    /// True when a mask is set.
    bool IsMasked() const { return !mask_.QtMask.empty(); }
    /// The text as shown, blanks included ("01/__/____").
    std::string EditText() const;
    /// The text typed: blanks as spaces, literals only when the mask keeps them, trailing
    /// blanks dropped; empty when nothing was typed.
    std::string Text() const override;
    void SetText(const std::string& text) override;
    /// Refuses (with a message the user reads) a changed text that leaves a required position
    /// of the mask empty; an empty text is accepted.
    void ValidateEdit() const;

    /// Entering an empty masked edit puts the cursor on the first position.
    void DoEnter() override;
    /// Leaving the edit validates it first; an invalid text keeps the focus here.
    void DoExit() override;

private:
    std::string editMask_;
    ParsedEditMask mask_;
};

class TMaskEdit : public TCustomMaskEdit {
public:
    explicit TMaskEdit(TComponent* owner) : TCustomMaskEdit(owner) {}
    std::string ClassName() const override { return "TMaskEdit"; }
};

} // namespace korvu::ui
