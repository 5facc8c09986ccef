#include "platform/ui/dialogs/Dialogs.h"

#include "platform/ui/application/TApplication.h"
#include "platform/ui/dialogs/QtDialogs.h"

namespace korvu::ui {

namespace {

std::unique_ptr<Dialogs>& Installed() {
    static std::unique_ptr<Dialogs> installed;
    return installed;
}

} // namespace

TModalResult ResultOfButton(TMsgDlgBtn button) {
    switch (button) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbNoToAll:
        return mrNoToAll;
    case mbYesToAll:
        return mrYesToAll;
    case mbClose:
        return mrClose;
    case mbHelp:
        break;
    }
    return mrNone;
}

Dialogs& Dialogs::Current() {
    auto& installed = Installed();
    if (installed == nullptr)
        installed = std::make_unique<QtDialogs>();
    return *installed;
}

std::unique_ptr<Dialogs> Dialogs::Install(std::unique_ptr<Dialogs> dialogs) {
    std::unique_ptr<Dialogs> previous = std::move(Installed());
    Installed() = std::move(dialogs);
    return previous;
}

std::string MessageDlgCaption(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return "Aviso";
    case mtError:
        return "Erro";
    case mtInformation:
        return "Informação";
    case mtConfirmation:
        return "Confirmação";
    case mtCustom:
        break;
    }
    return Application().Title();
}

void ShowMessage(const std::string& text) {
    Dialogs::Current().MessageBox(text, Application().Title(), mtCustom, mbOKOnly);
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    return Dialogs::Current().MessageBox(text, MessageDlgCaption(type), type, buttons);
}

std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& defaultText) {
    TInputAnswer answer = Dialogs::Current().InputQuery(caption, prompt, defaultText);
    return answer.Accepted ? answer.Text : defaultText;
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    TInputAnswer answer = Dialogs::Current().InputQuery(caption, prompt, value);
    if (answer.Accepted)
        value = answer.Text;
    return answer.Accepted;
}

} // namespace korvu::ui
