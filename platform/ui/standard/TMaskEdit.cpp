#include "platform/ui/standard/TMaskEdit.h"

#include "platform/core/Exceptions.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace korvu::ui {

void TCustomMaskEdit::SetEditMask(const std::string& mask) {
    editMask_ = mask;
    mask_ = ParseEditMask(mask);
    const QSignalBlocker blocker(LineEdit());
    LineEdit()->setInputMask(QString::fromStdString(mask_.QtMask));
}

std::string TCustomMaskEdit::EditText() const {
    return LineEdit()->displayText().toStdString();
}

std::string TCustomMaskEdit::Text() const {
    if (!IsMasked())
        return TCustomEdit::Text();
    const QString shown = LineEdit()->displayText();
    QString text;
    bool typed = false;
    for (int i = 0; i < shown.size(); ++i) {
        const bool editable = static_cast<std::size_t>(i) < mask_.Editable.size() &&
                              mask_.Editable[static_cast<std::size_t>(i)];
        const QChar c = shown.at(i);
        if (editable) {
            const bool blank = c == QChar(mask_.Blank);
            typed = typed || !blank;
            text += blank ? QChar(' ') : c;
        } else if (mask_.SaveLiterals) {
            text += c;
        }
    }
    if (!typed)
        return {};
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    return text.toStdString();
}

void TCustomMaskEdit::SetText(const std::string& text) {
    if (!IsMasked()) {
        TCustomEdit::SetText(text);
        return;
    }
    const std::string before = Text();
    {
        const QSignalBlocker blocker(LineEdit());
        LineEdit()->setText(QString::fromStdString(text));
        if (text.empty())
            LineEdit()->setCursorPosition(0);
    }
    if (Text() != before)
        Change();
}

void TCustomMaskEdit::ValidateEdit() const {
    if (!IsMasked() || Text().empty())
        return;
    const QString shown = LineEdit()->displayText();
    for (int i = 0; i < shown.size(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (index < mask_.Required.size() && mask_.Required[index] &&
            (shown.at(i) == QChar(mask_.Blank) || shown.at(i) == QChar(' ')))
            throw EConvertError("Valor de entrada inválido: preencha \"" + EditText() +
                                "\" conforme a máscara.");
    }
}

void TCustomMaskEdit::DoEnter() {
    if (IsMasked() && Text().empty())
        LineEdit()->setCursorPosition(0);
    TCustomEdit::DoEnter();
}

void TCustomMaskEdit::DoExit() {
    if (Modified()) {
        try {
            ValidateEdit();
        } catch (...) {
            if (CanFocus())
                SetFocus();
            throw;
        }
    }
    TCustomEdit::DoExit();
}

} // namespace korvu::ui
