#pragma once
// Push buttons, check boxes and radio buttons.

#include "platform/ui/controls/TWinControl.h"
#include "platform/ui/core/ModalResult.h"

class QAbstractButton;

namespace korvu::ui {

/// Base of the controls that are clicked: caption with accelerator, no use for arrow keys.
class TButtonControl : public TWinControl {
public:
    explicit TButtonControl(TComponent* owner) : TWinControl(owner) {}
    std::string ClassName() const override { return "TButtonControl"; }
    bool WantsKey(TKey key, TShiftState shift) const override;

protected:
    QAbstractButton* Button() const;
    void ApplyCaption() override;
};

/// A push button; clicking it sets its form's ModalResult to its own.
class TButton : public TButtonControl {
public:
    explicit TButton(TComponent* owner);

    std::string ClassName() const override { return "TButton"; }

    /// Enter anywhere on the form clicks the default button.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    /// Esc anywhere on the form clicks the cancel button.
    bool Cancel() const { return cancel_; }
    void SetCancel(bool cancel) { cancel_ = cancel; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }

    void Click() override;
    bool HandleDialogKey(TKey key, bool focused) override;
    bool HandleAccelerator(TChar ch) override;

private:
    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

/// A check box; OnClick fires whenever its state changes.
class TCustomCheckBox : public TButtonControl {
public:
    explicit TCustomCheckBox(TComponent* owner);

    std::string ClassName() const override { return "TCustomCheckBox"; }

    bool Checked() const { return State() == cbChecked; }
    void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const;
    /// Sets the state; a change fires OnClick.
    void SetState(TCheckBoxState state);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool allow);
    /// Side of the text: taRightJustify (the default) puts it right of the box.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    /// Moves to the next state as a click does.
    void Toggle();

    bool HandleAccelerator(TChar ch) override;

protected:
    /// The font's colour draws the caption only: the box and its mark keep the colours of an
    /// enabled box, so a coloured caption never reads as a disabled one.
    void ApplyFont() override;

private:
    bool allowGrayed_ = false;
    TAlignment alignment_ = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
public:
    explicit TCheckBox(TComponent* owner) : TCustomCheckBox(owner) {}
    std::string ClassName() const override { return "TCheckBox"; }
};

/// A radio button; the radio buttons of one parent exclude each other.
class TRadioButton : public TButtonControl {
public:
    explicit TRadioButton(TComponent* owner);

    std::string ClassName() const override { return "TRadioButton"; }

    bool Checked() const;
    /// Checks or unchecks; becoming checked unchecks the siblings and fires OnClick.
    void SetChecked(bool checked);

    /// Arrows move between the radio buttons of the group (and check the one reached).
    bool WantsKey(TKey key, TShiftState shift) const override;
    bool HandleAccelerator(TChar ch) override;

private:
    bool settingChecked_ = false;
};

} // namespace korvu::ui
