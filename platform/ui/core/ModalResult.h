#pragma once
// Results of modal forms and message boxes.

namespace korvu::ui {

/// The answer a modal form or a message box closed with; mrNone while it is still open.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrClose = 11,
};

} // namespace korvu::ui
