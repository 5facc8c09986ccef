#include "apps/korvu-host/KeyScript.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <map>
#include <sstream>

namespace korvu::host {
namespace {

const std::map<std::string, std::pair<Qt::Key, const char*>>& NamedKeys() {
    static const std::map<std::string, std::pair<Qt::Key, const char*>> keys = {
        {"Insert", {Qt::Key_Insert, ""}},
        {"Return", {Qt::Key_Return, "\r"}},
        {"Tab", {Qt::Key_Tab, "\t"}},
        {"Escape", {Qt::Key_Escape, "\x1b"}},
        {"Delete", {Qt::Key_Delete, "\x7f"}},
        {"Backspace", {Qt::Key_Backspace, "\b"}},
        {"Space", {Qt::Key_Space, " "}},
        {"Up", {Qt::Key_Up, ""}},
        {"Down", {Qt::Key_Down, ""}},
        {"Left", {Qt::Key_Left, ""}},
        {"Right", {Qt::Key_Right, ""}},
        {"Home", {Qt::Key_Home, ""}},
        {"End", {Qt::Key_End, ""}},
        {"PageUp", {Qt::Key_PageUp, ""}},
        {"PageDown", {Qt::Key_PageDown, ""}},
        {"F1", {Qt::Key_F1, ""}},
        {"F2", {Qt::Key_F2, ""}},
        {"F3", {Qt::Key_F3, ""}},
        {"F4", {Qt::Key_F4, ""}},
        {"F5", {Qt::Key_F5, ""}},
        {"F6", {Qt::Key_F6, ""}},
        {"F7", {Qt::Key_F7, ""}},
        {"F8", {Qt::Key_F8, ""}},
        {"F9", {Qt::Key_F9, ""}},
        {"F10", {Qt::Key_F10, ""}},
        {"F11", {Qt::Key_F11, ""}},
        {"F12", {Qt::Key_F12, ""}},
    };
    return keys;
}

bool IsAsciiLetter(QChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The keystroke a character is typed with: its key (the unshifted letter for a letter, no key
// Qt names for a character beyond ASCII) and the character itself.
Keystroke CharacterKey(QChar c) {
    Keystroke stroke;
    stroke.text = QString(c);
    if (IsAsciiLetter(c)) {
        stroke.key = c.toUpper().unicode();
        if (c.isUpper())
            stroke.modifiers = Qt::ShiftModifier;
    } else if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
        stroke.key = c.unicode();
    } else {
        stroke.key = Qt::Key_unknown;
    }
    return stroke;
}

// A key as the script writes it ("Ctrl+S", "Insert", "a").
Keystroke ParseKey(const std::string& written) {
    static const std::pair<std::string, Qt::KeyboardModifier> kPrefixes[] = {
        {"Ctrl+", Qt::ControlModifier}, {"Shift+", Qt::ShiftModifier}, {"Alt+", Qt::AltModifier}};
    std::string name = written;
    int modifiers = 0;
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, modifier] : kPrefixes)
            if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
                modifiers |= modifier;
                name.erase(0, prefix.size());
                found = true;
            }
    }
    Keystroke stroke;
    if (const auto named = NamedKeys().find(name); named != NamedKeys().end()) {
        stroke.key = named->second.first;
        stroke.text = QString::fromLatin1(named->second.second);
    } else if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        const QChar c(name[0]);
        stroke.key = c.toUpper().unicode();
        stroke.text = (modifiers & Qt::ShiftModifier) ? c.toUpper() : c.toLower();
    } else {
        throw KeyScriptError("no such key: " + written);
    }
    stroke.modifiers = modifiers;
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
        stroke.text.clear();
    return stroke;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Posted to the script behind a step's keys: it arrives once they all were delivered.
const QEvent::Type kStepDelivered = static_cast<QEvent::Type>(QEvent::registerEventType());

// The widget the next step goes to: the focus of the active window. Nothing while a window is
// still opening (a modal window not yet active) or none is active; a window left without the
// activation a user gives it with a click is activated here.
QWidget* KeyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr || !active->isVisible()) {
        if (modal != nullptr && modal->isVisible())
            modal->activateWindow();
        return nullptr;
    }
    if (modal != nullptr && modal != active)
        return nullptr;
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus->window() == active ? focus : active;
}

// The message box shown over the module's windows, if one is.
QMessageBox* OpenMessageBox() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            return box;
    return nullptr;
}

// A box's text in double quotes, on one line.
std::string Quoted(const QMessageBox* box) {
    QString text = box->text();
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return "\"" + text.simplified().toStdString() + "\"";
}

// The button of `box` a letter answers, as on the desktop: the one whose mnemonic ("&Sim") it
// is, pressed alone or with Alt.
QAbstractButton* MnemonicButton(QMessageBox& box, const Keystroke& stroke) {
    if (stroke.modifiers & ~Qt::AltModifier & ~Qt::ShiftModifier)
        return nullptr;
    for (QAbstractButton* button : box.buttons()) {
        const QKeySequence mnemonic = button->shortcut();
        if (!mnemonic.isEmpty() && mnemonic[0].key() == stroke.key)
            return button;
    }
    return nullptr;
}

// What answers a question the script left open without doing what it asks: No where the box
// has it, else its Esc button (Cancel, OK); nothing means the box is closed unanswered.
QAbstractButton* ButtonThatDoesNothing(QMessageBox& box) {
    if (QAbstractButton* no = box.button(QMessageBox::No))
        return no;
    return box.escapeButton();
}

} // namespace

std::optional<KeyStep> ParseKeyLine(const std::string& written) {
    std::string line = written;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const std::string step = Trimmed(line);
    if (step.empty() || step[0] == '#')
        return std::nullopt;
    KeyStep result{step, {}};
    if (step == "type")
        throw KeyScriptError("type needs the text to type");
    if (step.compare(0, 5, "type ") == 0) {
        // Everything after "type ", spaces at its end too.
        const std::string text = line.substr(line.find("type ") + 5);
        for (const QChar c : QString::fromStdString(text))
            result.strokes.push_back(CharacterKey(c));
        return result;
    }
    result.strokes.push_back(ParseKey(step));
    return result;
}

std::vector<KeyStep> ReadKeyScript(const std::string& path) {
    std::istringstream file;
    try {
        file.str(ReadRegularFile(path));
    } catch (const Exception& error) {
        throw KeyScriptError("cannot read the key script " + path + " (" + error.what() + ")");
    }
    std::vector<KeyStep> steps;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        try {
            if (std::optional<KeyStep> step = ParseKeyLine(line))
                steps.push_back(std::move(*step));
        } catch (const KeyScriptError& error) {
            throw KeyScriptError(path + ":" + std::to_string(number) + ": " + error.what());
        }
    }
    if (steps.empty())
        throw KeyScriptError("the key script " + path + " has no keys to play");
    return steps;
}

KeyScript::KeyScript(std::vector<KeyStep> steps, std::chrono::milliseconds timeout)
    : steps_(std::move(steps)), timeout_(timeout) {
    Progress();
    tick_ = new QTimer(this);
    QObject::connect(tick_, &QTimer::timeout, this, [this] { Tick(); });
    tick_->start(20);
}

KeyScript::~KeyScript() = default;

void KeyScript::Progress() {
    lastProgress_ = std::chrono::steady_clock::now();
}

void KeyScript::customEvent(QEvent* event) {
    if (event->type() != kStepDelivered)
        return;
    delivering_ = false;
    if (phase_ == Phase::Playing)
        Progress(); // closing, and giving up, have one deadline each for all their work
}

void KeyScript::Tick() {
    if (std::chrono::steady_clock::now() - lastProgress_ > timeout_)
        return TimedOut();
    if (delivering_)
        return;
    switch (phase_) {
    case Phase::Playing:
        return PlayNext();
    case Phase::Closing:
        if (const QMessageBox* box = OpenMessageBox())
            return Fail("closing the windows asked " + Quoted(box) +
                        ", which the key script does not answer");
        if (!CloseOneWindow())
            End();
        return;
    case Phase::GivingUp:
        if (QMessageBox* box = OpenMessageBox())
            return Answer(*box, ButtonThatDoesNothing(*box));
        if (!CloseOneWindow())
            End();
        return;
    case Phase::Ended:
        return;
    }
}

void KeyScript::PlayNext() {
    if (next_ < steps_.size()) {
        if (QWidget* target = KeyTarget())
            Play(steps_[next_++], target);
        return;
    }
    if (const QMessageBox* box = OpenMessageBox())
        return Fail(std::string("the key script ended with ") +
                    (box->buttons().size() > 1 ? "a question" : "a message") +
                    " open: " + Quoted(box));
    phase_ = Phase::Closing;
    Progress();
}

void KeyScript::TimedOut() {
    switch (phase_) {
    case Phase::Playing:
        if (next_ == 0)
            return Fail("no window of the module became active to take the keys");
        return Fail("the key script stopped after step " + std::to_string(next_) + " (" +
                    steps_[next_ - 1].line + "): no window took the next keys");
    case Phase::Closing:
        return Fail("the windows left open after the last key did not close");
    case Phase::GivingUp:
        // The windows would not close even unanswered: every event loop is told to end, the
        // module's modal ones too, so the host gets its call back.
        QCoreApplication::exit(1);
        return End();
    case Phase::Ended:
        return;
    }
}

void KeyScript::Fail(const std::string& why) {
    if (failure_.empty())
        failure_ = why;
    phase_ = Phase::GivingUp;
    Progress();
}

void KeyScript::End() {
    phase_ = Phase::Ended;
    tick_->stop();
}

void KeyScript::Play(const KeyStep& step, QWidget* target) {
    if (auto* box = qobject_cast<QMessageBox*>(target->window()); box && step.strokes.size() == 1)
        if (QAbstractButton* button = MnemonicButton(*box, step.strokes.front()))
            return Answer(*box, button);
    for (const Keystroke& stroke : step.strokes) {
        const auto modifiers = static_cast<Qt::KeyboardModifiers>(stroke.modifiers);
        QCoreApplication::postEvent(
            target, new QKeyEvent(QEvent::KeyPress, stroke.key, modifiers, stroke.text));
        QCoreApplication::postEvent(
            target, new QKeyEvent(QEvent::KeyRelease, stroke.key, modifiers, stroke.text));
    }
    Delivering();
}

void KeyScript::Answer(QMessageBox& box, QAbstractButton* button) {
    if (button != nullptr)
        QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(&box, "reject", Qt::QueuedConnection);
    Delivering();
}

void KeyScript::Delivering() {
    delivering_ = true;
    QCoreApplication::postEvent(this, new QEvent(kStepDelivered));
    if (phase_ == Phase::Playing)
        Progress();
}

// Closes the topmost window still shown, once it is active; false when none is shown. The
// close is queued, so that a box it opens runs its loop outside this timer.
bool KeyScript::CloseOneWindow() {
    bool shown = false;
    for (QWidget* window : QApplication::topLevelWidgets())
        shown = shown || (window->isVisible() && window->windowType() != Qt::ToolTip);
    if (!shown)
        return false;
    if (QWidget* target = KeyTarget()) {
        QMetaObject::invokeMethod(target->window(), "close", Qt::QueuedConnection);
        Delivering();
    }
    return true;
}

} // namespace korvu::host
