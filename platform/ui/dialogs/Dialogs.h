#pragma once
// The Dialogs service: everything the screens ask of the user and of the desktop outside
// their own forms: message boxes, the one-line input box, the file-open dialog, the clipboard,
// opening a file with its associated program, the temporary folder and the mouse cursor.
// Users get the Qt implementation; tests install a scripted one that records every box and
// answers from a queue.

#include "platform/ui/core/Cursors.h"
#include "platform/ui/core/ModalResult.h"
#include "platform/ui/core/TSet.h"

#include <memory>
#include <optional>
#include <string>

namespace korvu::ui {

/// Kind of a message box, which decides its icon (confirmation shows a question mark).
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose
};
/// The buttons a message box offers.
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
inline constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbOKOnly{mbOK};

/// The modal result a button gives.
TModalResult ResultOfButton(TMsgDlgBtn button);

/// The answer of an input box: whether it was confirmed, and the text then.
struct TInputAnswer {
    bool Accepted = false;
    std::string Text;
};

/// What the screens ask of the user and the desktop outside their own forms.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    /// The service in use (the Qt one unless another was installed).
    static Dialogs& Current();
    /// Puts `dialogs` in use and returns the one it replaces.
    static std::unique_ptr<Dialogs> Install(std::unique_ptr<Dialogs> dialogs);

    /// Shows a message box and returns the button chosen (Cancel or the closing button when
    /// the box is closed otherwise).
    virtual TModalResult MessageBox(const std::string& text, const std::string& caption,
                                    TMsgDlgType type, TMsgDlgButtons buttons) = 0;
    /// Asks for one line of text.
    virtual TInputAnswer InputQuery(const std::string& caption, const std::string& prompt,
                                    const std::string& defaultText) = 0;
    /// Lets the user pick an existing file; `filter` is written as "Texts (*.txt);;All (*)",
    /// empty for every file. Returns the path, or nothing when cancelled.
    virtual std::optional<std::string> OpenFile(const std::string& title, const std::string& filter,
                                                const std::string& initialFolder) = 0;
    /// Lets the user choose where to save a file, starting from `initialPath` (folder and
    /// name); `filter` as for OpenFile. Returns the path, or nothing when cancelled.
    virtual std::optional<std::string> SaveFile(const std::string& title, const std::string& filter,
                                                const std::string& initialPath) = 0;
    /// Puts plain text on the clipboard.
    virtual void SetClipboardText(const std::string& text) = 0;
    /// The clipboard's plain text.
    virtual std::string ClipboardText() = 0;
    /// Opens the file with the program the desktop associates with its type; false when
    /// nothing could open it.
    virtual bool OpenWithAssociatedProgram(const std::string& path) = 0;
    /// The user's folder for temporary files.
    virtual std::string TempFolder() = 0;
    /// Shows the cursor over the whole application (crDefault restores the normal one).
    virtual void SetCursor(TCursor cursor) = 0;
    /// The cursor shown over the whole application.
    virtual TCursor Cursor() const = 0;
};

/// Caption of a message box of that kind ("Aviso", "Erro", "Informação", "Confirmação"; the
/// application's title for a plain box).
std::string MessageDlgCaption(TMsgDlgType type);
/// A plain box with the text and an OK button.
void ShowMessage(const std::string& text);
/// A box of that kind with the buttons; returns the button chosen.
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);
/// Asks for one line of text; returns `defaultText` when cancelled.
std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& defaultText);
/// Asks for one line of text starting from `value`; true and the new value when confirmed.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);

} // namespace korvu::ui
