#pragma once
// Waits for the first window of the module to be painted, does something with it (saves a
// picture of it, prints the list's listing) and closes it, so a run without a display shows
// or produces what a user would.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <string>

class QTimer;

namespace korvu::host {

class FirstWindowAction : public QObject {
public:
    /// What to do with the window; answers "" when done, else why it could not be done.
    using Action = std::function<std::string(QWidget& window)>;

    /// Watches every window of the running Qt application. Gives up (closing the windows)
    /// after `timeout` without a painted window. A box the module opens while the action runs
    /// is closed unanswered, and what it said becomes the failure.
    FirstWindowAction(Action action, std::chrono::milliseconds timeout);
    ~FirstWindowAction() override;

    /// True once the action was done.
    bool Done() const { return done_; }
    /// Why it was not done ("" while it was not attempted).
    const std::string& Failure() const { return failure_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Act(QWidget* window);
    void CloseBoxes(QWidget* window);
    void GiveUp();

    Action action_;
    bool acting_ = false;
    bool done_ = false;
    std::string failure_;
    QTimer* timeout_ = nullptr;
    QTimer* boxes_ = nullptr;
    std::string said_;
};

/// Saves a picture of the window as PNG at `path`.
FirstWindowAction::Action SavePicture(std::string path);
/// Presses Ctrl+P where the window's focus is (the list prints its listing) and checks that
/// the listing was written to `path` (the module's printer writes that file).
FirstWindowAction::Action PrintListing(std::string path);

} // namespace korvu::host
