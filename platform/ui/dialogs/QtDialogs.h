#pragma once
// The Dialogs service for users, on Qt's message box, input dialog, file dialog, clipboard and
// desktop services.

#include "platform/ui/dialogs/Dialogs.h"

namespace korvu::ui {

/// Real boxes and desktop services.
class QtDialogs : public Dialogs {
public:
    TModalResult MessageBox(const std::string& text, const std::string& caption, TMsgDlgType type,
                            TMsgDlgButtons buttons) override;
    TInputAnswer InputQuery(const std::string& caption, const std::string& prompt,
                            const std::string& defaultText) override;
    std::optional<std::string> OpenFile(const std::string& title, const std::string& filter,
                                        const std::string& initialFolder) override;
    std::optional<std::string> SaveFile(const std::string& title, const std::string& filter,
                                        const std::string& initialPath) override;
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;
    bool OpenWithAssociatedProgram(const std::string& path) override;
    std::string TempFolder() override;
    void SetCursor(TCursor cursor) override;
    TCursor Cursor() const override { return cursor_; }

private:
    TCursor cursor_ = crDefault;
};

} // namespace korvu::ui
