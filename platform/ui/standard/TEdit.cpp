#include "platform/ui/standard/TEdit.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace korvu::ui {

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    auto* edit = new QLineEdit();
    edit->setMaxLength(32767);
    SetInputWidget(edit, 121, 21);
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [this] { Dispatch([this] { UserEdited(); }); });
}

QLineEdit* TCustomEdit::LineEdit() const {
    return static_cast<QLineEdit*>(Widget());
}

std::string TCustomEdit::Text() const {
    return LineEdit()->text().toStdString();
}

void TCustomEdit::SetText(const std::string& text) {
    QString value = QString::fromStdString(text);
    if (charCase_ != ecNormal)
        value = charCase_ == ecUpperCase ? value.toUpper() : value.toLower();
    if (LineEdit()->text() == value)
        return;
    {
        const QSignalBlocker blocker(LineEdit());
        LineEdit()->setText(value);
        // A text longer than the box is shown from its start while the user is not typing in it.
        if (!LineEdit()->hasFocus())
            LineEdit()->setCursorPosition(0);
    }
    Change();
}

void TCustomEdit::SetMaxLength(int maxLength) {
    maxLength_ = maxLength;
    LineEdit()->setMaxLength(maxLength > 0 ? maxLength : 32767);
}

void TCustomEdit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    LineEdit()->setReadOnly(readOnly);
}

void TCustomEdit::SetCharCase(TEditCharCase charCase) {
    charCase_ = charCase;
    if (charCase == ecNormal)
        return;
    const QString text = LineEdit()->text();
    const QSignalBlocker blocker(LineEdit());
    LineEdit()->setText(charCase == ecUpperCase ? text.toUpper() : text.toLower());
}

void TCustomEdit::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    LineEdit()->setFrame(style != bsNone);
}

int TCustomEdit::SelStart() const {
    return LineEdit()->hasSelectedText() ? LineEdit()->selectionStart()
                                         : LineEdit()->cursorPosition();
}

void TCustomEdit::SetSelStart(int start) {
    LineEdit()->setCursorPosition(start);
}

int TCustomEdit::SelLength() const {
    return LineEdit()->selectedText().size();
}

void TCustomEdit::SetSelLength(int length) {
    LineEdit()->setSelection(SelStart(), length);
}

std::string TCustomEdit::SelText() const {
    return LineEdit()->selectedText().toStdString();
}

void TCustomEdit::SelectAll() {
    LineEdit()->selectAll();
}

void TCustomEdit::Change() {
    if (OnChange)
        OnChange(this);
}

void TCustomEdit::UserEdited() {
    if (charCase_ != ecNormal) {
        QLineEdit* edit = LineEdit();
        const QString text = edit->text();
        const QString cased = charCase_ == ecUpperCase ? text.toUpper() : text.toLower();
        if (cased != text) {
            const int cursor = edit->cursorPosition();
            const QSignalBlocker blocker(edit);
            edit->setText(cased);
            edit->setCursorPosition(cursor);
        }
    }
    modified_ = true;
    Change();
}

} // namespace korvu::ui
