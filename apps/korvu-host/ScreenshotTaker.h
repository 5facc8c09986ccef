#pragma once
// --screenshot: waits for the first window of the module to be painted, saves a picture of it
// and closes it, so a run without a display shows what a user would see.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <string>

class QTimer;

namespace korvu::host {

class ScreenshotTaker : public QObject {
public:
    /// Watches every window of the running Qt application; gives up (closing the windows)
    /// after `timeout` without a painted window.
    ScreenshotTaker(std::string path, std::chrono::milliseconds timeout);
    ~ScreenshotTaker() override;

    /// True once the picture was saved.
    bool Saved() const { return saved_; }
    /// Why no picture was saved ("" while none was attempted).
    const std::string& Failure() const { return failure_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Take(QWidget* window);
    void GiveUp();

    std::string path_;
    bool taking_ = false;
    bool saved_ = false;
    std::string failure_;
    QTimer* timeout_ = nullptr;
};

} // namespace korvu::host
