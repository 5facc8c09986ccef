// The form's key chain (see TCustomForm.h for the order).

#include "platform/ui/forms/TCustomForm.h"

#include "platform/ui/menus/TPopupMenu.h"

namespace korvu::ui {

namespace {

// Asks each child before its own children, in child order, and stops at the first that takes the
// key. A hidden or disabled child takes everything inside it out of the search.
bool BroadcastDialogKey(TWinControl* container, TKey key, const TControl* skip) {
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        if (!child->Visible() || !child->Enabled())
            continue;
        // Only `skip` itself is passed over; its children are still asked. TryDialogKey passes the
        // focused control, which has already had its turn with `true`.
        if (child != skip && child->HandleDialogKey(key, false))
            return true;
        if (auto* windowed = dynamic_cast<TWinControl*>(child))
            if (BroadcastDialogKey(windowed, key, skip))
                return true;
    }
    return false;
}

// If two controls share an accelerator, the one reached first wins: earlier siblings before later
// ones, a parent before its children.
bool BroadcastAccelerator(TWinControl* container, TChar ch) {
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        if (!child->Visible() || !child->Enabled())
            continue;
        // A page's tab answers its accelerator while another page is shown; what lies on
        // the hidden page does not.
        if (child->HandleAccelerator(ch))
            return true;
        auto* windowed = dynamic_cast<TWinControl*>(child);
        if (windowed != nullptr && windowed->VisibleInParent() &&
            BroadcastAccelerator(windowed, ch))
            return true;
    }
    return false;
}

} // namespace

// Each step can end the chain. `key` keeps the value that arrived while handlers work on the copy
// `k`, so a key that a handler set to 0 can be told from one that was 0 from the start.
TKeyOutcome TCustomForm::ProcessKey(TWinControl* control, TKey key, TShiftState shift, TChar ch) {
    TKeyOutcome outcome{false, key, ch};
    // With the form as its own focused control, KeyDown and KeyPress would run twice on it, once
    // as the form and once as the control.
    if (control == this)
        control = nullptr;
    if (key != 0 && !IsModifierKey(key) && TryMenuShortCut(control, ShortCut(key, shift))) {
        outcome.Consumed = true;
        return outcome;
    }
    if (TryDialogKey(control, key, shift)) {
        outcome.Consumed = true;
        return outcome;
    }

    // The form takes part when it previews keys, or when it holds the focus itself. A key
    // without a code of its own (quotes, brackets, accented letters) is 0 from the start, and
    // only a handler that sets a key to 0 stops the chain.
    const bool formSees = keyPreview_ || control == nullptr;
    TKey k = key;
    if (formSees) {
        TWinControl::KeyDown(k, shift);
        if (k == 0 && key != 0) {
            outcome.Consumed = true;
            return outcome;
        }
    }
    if (control != nullptr) {
        // The control gets the key as the form's handler left it: if that turned 'A' into 'B', the
        // control sees 'B'.
        control->KeyDown(k, shift);
        if (k == 0 && key != 0) {
            outcome.Consumed = true;
            return outcome;
        }
    }
    outcome.Key = k;

    // Ctrl+Alt is left out because Windows reports AltGr that way, and characters typed with AltGr
    // must still reach KeyPress.
    if (shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) {
        TChar accel = ch;
        // Alt with a letter or digit may come without a character. The key codes of these keys
        // equal their ASCII capitals and digits, so Alt+S with `ch` 0 looks for 'S'.
        if (accel == 0 && ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9')))
            accel = k;
        if (accel != 0 && TryAccelerator(accel))
            outcome.Consumed = true;
        return outcome;
    }
    if (ch == 0)
        return outcome;
    TChar c = ch;
    if (formSees) {
        TWinControl::KeyPress(c);
        if (c == 0) {
            outcome.Consumed = true;
            return outcome;
        }
    }
    if (control != nullptr) {
        control->KeyPress(c);
        if (c == 0) {
            outcome.Consumed = true;
            return outcome;
        }
    }
    outcome.Char = c;
    return outcome;
}

// With no focused control the walk starts at the form, so only the form's own menu and those of
// its parents are tried.
bool TCustomForm::TryMenuShortCut(TWinControl* control, TShortCut shortCut) {
    for (TControl* c = control != nullptr ? static_cast<TControl*>(control) : this; c != nullptr;
         c = c->Parent()) {
        if (TPopupMenu* menu = c->PopupMenu(); menu != nullptr && menu->IsShortCut(shortCut))
            return true;
    }
    return false;
}

bool TCustomForm::TryDialogKey(TWinControl* control, TKey key, TShiftState shift) {
    if (shift.Contains(ssAlt))
        return false;
    // A key the control claims skips dialog handling and goes on to KeyDown, so a control that
    // wants Enter keeps it from the default button.
    if (control != nullptr && control->WantsKey(key, shift))
        return false;
    switch (key) {
    case VK_TAB:
        if (shift.Contains(ssCtrl))
            return false;
        SelectNext(control, !shift.Contains(ssShift), true);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        // Arrows move the focus only without modifiers, and among the children of the focused
        // control's parent: Right and Down go forward, Left and Up back.
        if (control == nullptr || control->Parent() == nullptr || !shift.Empty())
            return false;
        control->Parent()->SelectNext(control, key == VK_RIGHT || key == VK_DOWN, false);
        return true;
    case VK_RETURN:
    case VK_ESCAPE:
        if (shift.Contains(ssCtrl))
            return false;
        // The focused control is asked first, with `true`, so it can take Enter or Esc before the
        // rest of the form is searched.
        if (control != nullptr && control->HandleDialogKey(key, true))
            return true;
        return BroadcastDialogKey(this, key, control);
    default:
        return false;
    }
}

bool TCustomForm::TryAccelerator(TChar ch) {
    return BroadcastAccelerator(this, ch);
}

} // namespace korvu::ui
