#pragma once
// Typing into the requisition screens as the user does: focus the control, select what it
// holds (Ctrl+A) and type over it.

#include "platform/core/DateTime.h"
#include "platform/ui/Components.h"
#include "platform/ui/testing/FormDriver.h"

#include <string>

namespace korvu::testing {

/// Focuses the control and types over its text.
inline void Digita(ui::TWinControl* edit, const std::string& text) {
    edit->SetFocus();
    ui::testing::SendKey('A', {ui::ssCtrl});
    ui::testing::TypeText(text);
}

/// Types a date into a date edit as its mask takes it (ddmmyyyy).
inline void DigitaData(ui::TWinControl* edit, TDateTime date) {
    Digita(edit, FormatDateTime("ddmmyyyy", date));
}

} // namespace korvu::testing
