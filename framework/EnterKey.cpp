#include "framework/EnterKey.h"

namespace korvu {

using namespace ui;

void EnterMovesToNextControl(TForm& form, TChar& Key, bool memoTakesEnter) {
    if (Key != 13)
        return;
    TWinControl* focused = form.ActiveControl();
    if (auto* grid = dynamic_cast<TCustomDBGrid*>(focused)) {
        grid->SelectNextColumn(); // the grid receives the Enter too
        return;
    }
    if (memoTakesEnter && dynamic_cast<TCustomMemo*>(focused) != nullptr)
        return; // the memo starts a new line
    Key = 0;
    form.SelectNext(focused, true, true);
}

} // namespace korvu
