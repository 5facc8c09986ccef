#pragma once
// The Dialogs service for tests: every box is recorded and answered from a queue of expected
// answers; a box nobody expected fails the test with its text. No real box ever appears.

#include "platform/ui/dialogs/Dialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace korvu::ui::testing {

/// A message box as the code under test showed it, with the answer it got.
struct ShownBox {
    std::string Caption;
    std::string Text;
    TMsgDlgType Type = mtCustom;
    TMsgDlgButtons Buttons;
    TModalResult Answer = mrNone;
};

/// An input box as shown, with its answer.
struct ShownInput {
    std::string Caption;
    std::string Prompt;
    std::string Default;
    TInputAnswer Answer;
};

/// Scripted answers and a record of everything asked.
class ScriptedDialogs : public Dialogs {
public:
    /// The next message box is answered with this button.
    void ExpectBox(TModalResult answer);
    /// The next input box is confirmed with this text, or cancelled when none.
    void ExpectInput(std::optional<std::string> answer);
    /// The next file-open dialog picks this path, or is cancelled when none.
    void ExpectOpenFile(std::optional<std::string> path);
    /// The next file-save dialog picks this path, or is cancelled when none.
    void ExpectSaveFile(std::optional<std::string> path);
    /// Fails the test for every expected answer that no box used; clears them.
    void VerifyAllAnswered();

    const std::vector<ShownBox>& Boxes() const { return boxes_; }
    const std::vector<ShownInput>& Inputs() const { return inputs_; }
    /// The paths the save dialogs were opened with, in order.
    const std::vector<std::string>& SuggestedSavePaths() const { return suggestedSavePaths_; }
    /// Files handed to their associated program.
    const std::vector<std::string>& OpenedFiles() const { return openedFiles_; }
    /// Every cursor set, in order.
    const std::vector<TCursor>& CursorHistory() const { return cursorHistory_; }
    void SetTempFolder(const std::string& folder) { tempFolder_ = folder; }

    TModalResult MessageBox(const std::string& text, const std::string& caption, TMsgDlgType type,
                            TMsgDlgButtons buttons) override;
    TInputAnswer InputQuery(const std::string& caption, const std::string& prompt,
                            const std::string& defaultText) override;
    std::optional<std::string> OpenFile(const std::string& title, const std::string& filter,
                                        const std::string& initialFolder) override;
    std::optional<std::string> SaveFile(const std::string& title, const std::string& filter,
                                        const std::string& initialPath) override;
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }
    std::string ClipboardText() override { return clipboard_; }
    bool OpenWithAssociatedProgram(const std::string& path) override;
    std::string TempFolder() override;
    void SetCursor(TCursor cursor) override;
    TCursor Cursor() const override { return cursor_; }

private:
    enum class Kind { Box, Input, OpenFile, SaveFile };
    struct Answer {
        Kind kind;
        TModalResult result = mrNone;
        std::optional<std::string> text;
    };
    std::optional<Answer> Take(Kind kind, const std::string& what);

    std::deque<Answer> answers_;
    std::vector<ShownBox> boxes_;
    std::vector<ShownInput> inputs_;
    std::vector<std::string> suggestedSavePaths_;
    std::vector<std::string> openedFiles_;
    std::vector<TCursor> cursorHistory_;
    std::string clipboard_;
    std::string tempFolder_;
    TCursor cursor_ = crDefault;
};

} // namespace korvu::ui::testing
