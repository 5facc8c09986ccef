#include "apps/korvu-host/FirstWindowAction.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

#include <filesystem>

namespace korvu::host {

FirstWindowAction::FirstWindowAction(Action action, std::chrono::milliseconds timeout)
    : action_(std::move(action)) {
    qApp->installEventFilter(this);
    timeout_ = new QTimer(this);
    timeout_->setSingleShot(true);
    timeout_->setInterval(timeout);
    QObject::connect(timeout_, &QTimer::timeout, this, [this] { GiveUp(); });
    timeout_->start();
}

FirstWindowAction::~FirstWindowAction() {
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
}

bool FirstWindowAction::eventFilter(QObject* watched, QEvent* event) {
    if (!acting_ && event->type() == QEvent::Paint) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->isWindow() && widget->isVisible() &&
            widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip) {
            acting_ = true;
            // Once this paint is done: the window is as the user sees it.
            QPointer<QWidget> window(widget);
            QTimer::singleShot(0, this, [this, window] { Act(window); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void FirstWindowAction::Act(QWidget* window) {
    if (window == nullptr) {
        failure_ = "the window closed before anything was done with it";
        return;
    }
    timeout_->stop();
    QPointer<QWidget> acted(window);
    boxes_ = new QTimer(this);
    QObject::connect(boxes_, &QTimer::timeout, this, [this, acted] { CloseBoxes(acted); });
    boxes_->start(100);
    failure_ = action_(*window);
    boxes_->stop();
    if (!said_.empty())
        failure_ = "the module said: " + said_;
    done_ = failure_.empty();
    if (window != nullptr)
        window->close();
}

void FirstWindowAction::CloseBoxes(QWidget* window) {
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || other->windowType() == Qt::ToolTip)
            continue;
        const auto* box = qobject_cast<QMessageBox*>(other);
        const std::string text = box != nullptr ? box->text().toStdString() : "a message";
        said_ += (said_.empty() ? "" : " / ") + text;
        other->close();
    }
}

void FirstWindowAction::GiveUp() {
    failure_ = acting_ ? "the module kept a window open waiting for an answer"
                       : "the module showed no window";
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->close();
}

FirstWindowAction::Action SavePicture(std::string path) {
    return [path](QWidget& window) -> std::string {
        if (!window.grab().save(QString::fromStdString(path), "PNG"))
            return "cannot write the picture " + path;
        return {};
    };
}

FirstWindowAction::Action PrintListing(std::string path) {
    return [path](QWidget& window) -> std::string {
        QWidget* focus = window.focusWidget() != nullptr ? window.focusWidget() : &window;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier, QString(QChar(16)));
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_P, Qt::ControlModifier, QString(QChar(16)));
        QApplication::sendEvent(focus, &release);
        std::error_code error;
        if (std::filesystem::file_size(path, error) == 0 || error)
            return "the module wrote no listing (the list may have nothing to print, or "
                   "printing failed)";
        return {};
    };
}

} // namespace korvu::host
