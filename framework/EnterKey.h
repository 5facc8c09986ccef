#pragma once
// Enter on the simple screens: it moves on from field to field as Tab does.

#include "platform/ui/Components.h"

namespace korvu {

/// Handles Enter (`Key` 13) in the form's key preview: in a data grid it selects the next
/// column and the grid receives the key too; in a memo, when `memoTakesEnter`, the memo gets
/// it for a new line; anywhere else the focus moves to the next control and the key is spent.
/// Other keys are left alone.
void EnterMovesToNextControl(ui::TForm& form, ui::TChar& Key, bool memoTakesEnter);

} // namespace korvu
