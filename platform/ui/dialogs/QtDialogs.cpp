#include "platform/ui/dialogs/QtDialogs.h"

#include "platform/ui/controls/QtKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>
#include <array>
#include <utility>

namespace korvu::ui {

namespace {

constexpr std::array<std::pair<TMsgDlgBtn, QMessageBox::StandardButton>, 12> kButtons = {{
    {mbYes, QMessageBox::Yes},
    {mbNo, QMessageBox::No},
    {mbOK, QMessageBox::Ok},
    {mbCancel, QMessageBox::Cancel},
    {mbAbort, QMessageBox::Abort},
    {mbRetry, QMessageBox::Retry},
    {mbIgnore, QMessageBox::Ignore},
    {mbAll, QMessageBox::YesToAll},
    {mbNoToAll, QMessageBox::NoToAll},
    {mbYesToAll, QMessageBox::YesToAll},
    {mbHelp, QMessageBox::Help},
    {mbClose, QMessageBox::Close},
}};

// Qt's own file dialog, which speaks the module's language (the desktop's dialog speaks the
// desktop's).
constexpr QFileDialog::Options kFileDialogOptions = QFileDialog::DontUseNativeDialog;

QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A message as plain text, every carriage return (alone or beside a line feed) a line break,
// as the message boxes of the system's messages are written.
QString MessageText(const std::string& text) {
    QString message = Text(text);
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    message.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return message;
}

/// The normal arrow over a box shown while the hourglass is up, the hourglass back after it.
class ArrowWhileAsking {
public:
    ArrowWhileAsking() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowWhileAsking() { QApplication::restoreOverrideCursor(); }
    ArrowWhileAsking(const ArrowWhileAsking&) = delete;
    ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;
};

} // namespace

TModalResult QtDialogs::MessageBox(const std::string& text, const std::string& caption,
                                   TMsgDlgType type, TMsgDlgButtons buttons) {
    QMessageBox box(IconOf(type), Text(caption), MessageText(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    for (const auto& [button, standard] : kButtons)
        if (buttons.Contains(button))
            box.addButton(standard);
    if (buttons.Empty())
        box.addButton(QMessageBox::Ok);
    for (QMessageBox::StandardButton escape :
         {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok, QMessageBox::Close})
        if (box.button(escape) != nullptr) {
            box.setEscapeButton(escape);
            break;
        }
    const ArrowWhileAsking arrow;
    box.exec();
    const auto chosen = box.standardButton(box.clickedButton());
    for (const auto& [button, standard] : kButtons)
        if (standard == chosen)
            return ResultOfButton(button);
    return mrCancel;
}

TInputAnswer QtDialogs::InputQuery(const std::string& caption, const std::string& prompt,
                                   const std::string& defaultText) {
    const ArrowWhileAsking arrow;
    bool accepted = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), Text(caption), Text(prompt),
                              QLineEdit::Normal, Text(defaultText), &accepted);
    return TInputAnswer{accepted, accepted ? text.toStdString() : std::string()};
}

std::optional<std::string> QtDialogs::OpenFile(const std::string& title, const std::string& filter,
                                               const std::string& initialFolder) {
    const ArrowWhileAsking arrow;
    const QString path =
        QFileDialog::getOpenFileName(QApplication::activeWindow(), Text(title), Text(initialFolder),
                                     Text(filter), nullptr, kFileDialogOptions);
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtDialogs::SaveFile(const std::string& title, const std::string& filter,
                                               const std::string& initialPath) {
    const ArrowWhileAsking arrow;
    const QString path =
        QFileDialog::getSaveFileName(QApplication::activeWindow(), Text(title), Text(initialPath),
                                     Text(filter), nullptr, kFileDialogOptions);
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

void QtDialogs::SetClipboardText(const std::string& text) {
    QApplication::clipboard()->setText(Text(text));
}

std::string QtDialogs::ClipboardText() {
    return QApplication::clipboard()->text().toStdString();
}

bool QtDialogs::OpenWithAssociatedProgram(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(Text(path)));
}

std::string QtDialogs::TempFolder() {
    return QDir::tempPath().toStdString();
}

void QtDialogs::SetCursor(TCursor cursor) {
    if (cursor == cursor_)
        return;
    if (cursor_ != crDefault)
        QApplication::restoreOverrideCursor();
    if (cursor != crDefault)
        QApplication::setOverrideCursor(QtCursorShape(cursor));
    cursor_ = cursor;
}

} // namespace korvu::ui
