#pragma once
// --keys FILE: plays a user's keystrokes into the module's windows, so a whole session runs
// without anyone at the keyboard (on the offscreen platform too). One step a line:
//   a key, with Ctrl+, Shift+ or Alt+ in front when held: Insert, Return, Tab, Escape, Delete,
//     Up, Down, Left, Right, Home, End, PageUp, PageDown, Backspace, Space, F1 to F12, or one
//     letter or digit;
//   "type TEXT": the characters of TEXT (everything after "type "), one key each;
// blank lines and lines starting with # are skipped.
//
// Each step goes to the widget that has the focus in the active window once the previous step
// was delivered: a key that opens a window or a message box finds it open and active before
// the next step is played. A letter (alone or with Alt) answers a message box by the button
// whose mnemonic it is ("&Sim", "&Não"), at once, as on the desktop. When the steps run out,
// the windows still shown are closed.
//
// Every step is bounded: a step that no window takes within the timeout fails the script, and
// so do windows that do not close within it. A script that ends with a message box open, or
// whose closing of the windows asks a question, fails with one line quoting it. A failed
// script gives up: it answers each box with what does nothing (No, else the box's Esc button)
// and closes the windows, and when even that does not end them within the timeout, it tells
// every event loop to end, the module's modal ones too.

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class QAbstractButton;
class QMessageBox;
class QTimer;

namespace korvu::host {

struct Keystroke {
    int key = 0;       // a Qt::Key
    int modifiers = 0; // Qt::KeyboardModifiers
    QString text;
    bool operator==(const Keystroke&) const = default;
};

struct KeyStep {
    std::string line; // as written, for messages
    std::vector<Keystroke> strokes;
};

/// A line of a key script that names no key.
class KeyScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The step a line asks for; nothing for a blank line or a comment. Throws KeyScriptError
/// saying what is wrong with the line.
std::optional<KeyStep> ParseKeyLine(const std::string& line);

/// The steps of the file at `path`. Throws KeyScriptError when the file cannot be read, names
/// no step, or a line names no key (the message gives the file and line number).
std::vector<KeyStep> ReadKeyScript(const std::string& path);

class KeyScript : public QObject {
public:
    /// Plays `steps` into the running Qt application once one of its windows is active; gives
    /// up (closing the windows) after `timeout` without progress.
    KeyScript(std::vector<KeyStep> steps, std::chrono::milliseconds timeout);
    ~KeyScript() override;

    /// True once every step was played (the module may end on the last one) without a
    /// failure.
    bool Finished() const { return next_ == steps_.size() && failure_.empty(); }
    /// Why the script stopped early ("" when it did not).
    const std::string& Failure() const { return failure_; }

protected:
    void customEvent(QEvent* event) override;

private:
    /// Playing the steps; closing the windows left (one deadline for all of them); giving up
    /// after a failure (answering what is asked without doing it, closing the windows, one
    /// deadline, after which every event loop is told to end); done.
    enum class Phase { Playing, Closing, GivingUp, Ended };

    void Tick();
    void PlayNext();
    void TimedOut();
    void Fail(const std::string& why);
    void End();
    void Play(const KeyStep& step, QWidget* target);
    void Answer(QMessageBox& box, QAbstractButton* button);
    void Delivering();
    bool CloseOneWindow();
    void Progress();

    std::vector<KeyStep> steps_;
    std::size_t next_ = 0;
    Phase phase_ = Phase::Playing;
    bool delivering_ = false;
    std::string failure_;
    QTimer* tick_ = nullptr;
    std::chrono::milliseconds timeout_;
    std::chrono::steady_clock::time_point lastProgress_;
};

} // namespace korvu::host
