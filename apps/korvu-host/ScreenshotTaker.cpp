#include "apps/korvu-host/ScreenshotTaker.h"

#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QTimer>

namespace korvu::host {

ScreenshotTaker::ScreenshotTaker(std::string path, std::chrono::milliseconds timeout)
    : path_(std::move(path)) {
    qApp->installEventFilter(this);
    timeout_ = new QTimer(this);
    timeout_->setSingleShot(true);
    QObject::connect(timeout_, &QTimer::timeout, this, [this] { GiveUp(); });
    timeout_->start(timeout);
}

ScreenshotTaker::~ScreenshotTaker() {
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
}

bool ScreenshotTaker::eventFilter(QObject* watched, QEvent* event) {
    if (!taking_ && event->type() == QEvent::Paint) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->isWindow() && widget->isVisible() &&
            widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip) {
            taking_ = true;
            timeout_->stop();
            // Once this paint is done: the picture shows the window as the user sees it.
            QPointer<QWidget> window(widget);
            QTimer::singleShot(0, this, [this, window] { Take(window); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void ScreenshotTaker::Take(QWidget* window) {
    if (window == nullptr) {
        failure_ = "the window closed before its picture was taken";
        return;
    }
    if (window->grab().save(QString::fromStdString(path_), "PNG"))
        saved_ = true;
    else
        failure_ = "cannot write the picture " + path_;
    window->close();
}

void ScreenshotTaker::GiveUp() {
    if (taking_)
        return;
    taking_ = true;
    failure_ = "the module showed no window";
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->close();
}

} // namespace korvu::host
