// Focus inside a form: which control holds it, and the exits and enters a change fires.
//
// The form keeps two positions: the control the focus goes to (focused_) and the control the
// chain of exit and enter events has reached (lastFocused_). A change first fires the exits
// from lastFocused_ up to the container both share, then the enters down to the new control;
// when a handler moves the focus itself, the rest of the chain is left to that new change.

#include "platform/ui/forms/TCustomForm.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/application/TApplication.h"

#include <QWidget>

namespace korvu::ui {

namespace {

bool Contains(const TControl* container, const TControl* control) {
    for (const TControl* c = control; c != nullptr; c = c->Parent())
        if (c == container)
            return true;
    return false;
}

} // namespace

void TCustomForm::SetActiveControl(TWinControl* control) {
    const TWinControl* target = control != nullptr ? control : this;
    if (control == activeControl_ && focused_ == target)
        return;
    if (control != nullptr) {
        if (control == this || GetParentForm(control) != this)
            throw EInvalidOperation("Cannot focus a disabled or invisible window");
        if (Visible() && !control->CanFocus())
            throw EInvalidOperation("Cannot focus a disabled or invisible window");
    }
    activeControl_ = control;
    if (!Visible())
        return; // the form focuses its active control when it is shown
    ApplyQtFocus(control != nullptr ? control : this);
    SetFocusedControl(control != nullptr ? control : this);
}

void TCustomForm::FocusControl(TWinControl* control) {
    if (control == nullptr || control == this) {
        SetActiveControl(nullptr);
        return;
    }
    if (!control->CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    activeControl_ = control;
    ApplyQtFocus(control);
    SetFocusedControl(control);
    if (Visible() && !Widget()->isActiveWindow())
        Widget()->activateWindow();
}

void TCustomForm::DefocusControl(TControl* control) {
    if (Contains(control, activeControl_) || (focused_ != this && Contains(control, focused_)))
        SetActiveControl(nullptr);
}

void TCustomForm::ControlRemoved(TControl* control) {
    if (Contains(control, activeControl_))
        activeControl_ = nullptr;
    if (Contains(control, lastFocused_))
        lastFocused_ = this;
    if (Contains(control, focused_)) {
        focused_ = this;
        if (Visible())
            ApplyQtFocus(this);
    }
}

void TCustomForm::FocusArrived(TWinControl* control) {
    if (applyingQtFocus_ > 0 || Destroying())
        return;
    TWinControl* target = control != nullptr ? control : this;
    if (target == focused_)
        return;
    Application().Dispatch(this, [this, target] { SetFocusedControl(target); });
}

void TCustomForm::ApplyQtFocus(TWinControl* control) {
    QWidget* widget = control == this ? Widget() : control->FocusWidget();
    if (widget == nullptr)
        return;
    ++applyingQtFocus_;
    // The reason a Tab gives, so line edits select their text on arrival as users expect.
    widget->setFocus(control == this ? Qt::OtherFocusReason : Qt::TabFocusReason);
    --applyingQtFocus_;
}

void TCustomForm::SetFocusedControl(TWinControl* control) {
    if (control == focused_)
        return;
    focused_ = control;
    if (control != this)
        activeControl_ = control;
    while (lastFocused_ != nullptr && !lastFocused_->ContainsControl(focused_)) {
        TWinControl* target = focused_;
        TWinControl* leaving = lastFocused_;
        leaving->DoExit();
        if (focused_ != target)
            return; // a handler moved the focus; that change finishes the chain
        if (lastFocused_ == leaving)
            lastFocused_ = leaving->Parent() != nullptr ? leaving->Parent() : this;
    }
    if (lastFocused_ == nullptr)
        lastFocused_ = this;
    while (lastFocused_ != focused_) {
        TWinControl* target = focused_;
        TWinControl* step = focused_;
        while (step->Parent() != nullptr && step->Parent() != lastFocused_)
            step = step->Parent();
        lastFocused_ = step;
        step->DoEnter();
        if (focused_ != target)
            return;
    }
}

void TCustomForm::FocusOnShow() {
    TWinControl* target = activeControl_;
    if (target != nullptr && !target->CanFocus())
        target = nullptr;
    if (target == nullptr && focused_ != this && focused_ != nullptr && focused_->CanFocus())
        target = focused_;
    if (target == nullptr)
        target = FindNextControl(nullptr, true, true, false);
    if (target == nullptr) {
        ApplyQtFocus(this);
        SetFocusedControl(this);
        return;
    }
    activeControl_ = target;
    ApplyQtFocus(target);
    SetFocusedControl(target);
}

} // namespace korvu::ui
