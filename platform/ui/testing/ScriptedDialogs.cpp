#include "platform/ui/testing/ScriptedDialogs.h"

#include <QDir>
#include <gtest/gtest.h>

namespace korvu::ui::testing {

namespace {

const char* KindName(int kind) {
    static const char* names[] = {"message box", "input box", "file-open dialog",
                                  "file-save dialog"};
    return names[kind];
}

} // namespace

void ScriptedDialogs::ExpectBox(TModalResult answer) {
    answers_.push_back(Answer{Kind::Box, answer, std::nullopt});
}

void ScriptedDialogs::ExpectInput(std::optional<std::string> answer) {
    answers_.push_back(Answer{Kind::Input, mrNone, std::move(answer)});
}

void ScriptedDialogs::ExpectOpenFile(std::optional<std::string> path) {
    answers_.push_back(Answer{Kind::OpenFile, mrNone, std::move(path)});
}

void ScriptedDialogs::ExpectSaveFile(std::optional<std::string> path) {
    answers_.push_back(Answer{Kind::SaveFile, mrNone, std::move(path)});
}

void ScriptedDialogs::VerifyAllAnswered() {
    for (const Answer& answer : answers_)
        ADD_FAILURE() << "an expected " << KindName(static_cast<int>(answer.kind))
                      << " never appeared";
    answers_.clear();
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::Take(Kind kind, const std::string& what) {
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected " << KindName(static_cast<int>(kind)) << ": " << what;
        return std::nullopt;
    }
    Answer answer = answers_.front();
    answers_.pop_front();
    if (answer.kind != kind) {
        ADD_FAILURE() << "a " << KindName(static_cast<int>(answer.kind)) << " was expected, but a "
                      << KindName(static_cast<int>(kind)) << " appeared: " << what;
        return std::nullopt;
    }
    return answer;
}

TModalResult ScriptedDialogs::MessageBox(const std::string& text, const std::string& caption,
                                         TMsgDlgType type, TMsgDlgButtons buttons) {
    TModalResult result = buttons.Contains(mbCancel) ? mrCancel
                          : buttons.Contains(mbNo)   ? mrNo
                                                     : mrOk;
    if (auto answer = Take(Kind::Box, caption + ": " + text)) {
        bool offered = false;
        for (TMsgDlgBtn button : {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll,
                                  mbNoToAll, mbYesToAll, mbClose})
            offered =
                offered || (buttons.Contains(button) && ResultOfButton(button) == answer->result);
        if (offered)
            result = answer->result;
        else
            ADD_FAILURE() << "the scripted answer is not a button of the box: " << text;
    }
    boxes_.push_back(ShownBox{caption, text, type, buttons, result});
    return result;
}

TInputAnswer ScriptedDialogs::InputQuery(const std::string& caption, const std::string& prompt,
                                         const std::string& defaultText) {
    TInputAnswer result{false, {}};
    if (auto answer = Take(Kind::Input, caption + ": " + prompt); answer && answer->text)
        result = TInputAnswer{true, *answer->text};
    inputs_.push_back(ShownInput{caption, prompt, defaultText, result});
    return result;
}

std::optional<std::string> ScriptedDialogs::OpenFile(const std::string& title, const std::string&,
                                                     const std::string&) {
    if (auto answer = Take(Kind::OpenFile, title))
        return answer->text;
    return std::nullopt;
}

std::optional<std::string> ScriptedDialogs::SaveFile(const std::string& title, const std::string&,
                                                     const std::string& initialPath) {
    suggestedSavePaths_.push_back(initialPath);
    if (auto answer = Take(Kind::SaveFile, title))
        return answer->text;
    return std::nullopt;
}

bool ScriptedDialogs::OpenWithAssociatedProgram(const std::string& path) {
    openedFiles_.push_back(path);
    return true;
}

std::string ScriptedDialogs::TempFolder() {
    if (tempFolder_.empty())
        tempFolder_ = QDir::tempPath().toStdString();
    return tempFolder_;
}

void ScriptedDialogs::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    cursorHistory_.push_back(cursor);
}

} // namespace korvu::ui::testing
