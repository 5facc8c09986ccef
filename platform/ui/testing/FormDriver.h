#pragma once
// Driving forms in tests the way a user does: run a form modally and act inside its loop,
// press keys on the focused control (through the same path a real key takes), type, click,
// read the focus, and save a picture of a form.

#include "platform/ui/core/Keys.h"
#include "platform/ui/core/ModalResult.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTimer;

namespace korvu::ui {
class TControl;
class TCustomForm;
class TCustomListBox;
class TPageControl;
} // namespace korvu::ui

namespace korvu::ui::testing {

using namespace std::chrono_literals;

/// Acts inside the next modal form once it is shown and active (or inside `form` only, when
/// given; a hook for the next form skips forms another hook waits for by name). Each step runs in
/// its own turn of the form's event loop, so what a step asks for (closing, a refused close) has
/// happened when the next one runs. The last step must end the form (a key, a click, ModalResult);
/// a form still open afterwards fails the test and is cancelled. A hook whose steps did not all run
/// fails the test when it goes out of scope.
class ModalHook {
public:
    using Step = std::function<void(TCustomForm&)>;
    explicit ModalHook(std::vector<Step> steps, TCustomForm* form = nullptr,
                       std::chrono::milliseconds timeout = 10s);
    explicit ModalHook(Step step, TCustomForm* form = nullptr,
                       std::chrono::milliseconds timeout = 10s)
        : ModalHook(std::vector<Step>{std::move(step)}, form, timeout) {}
    ~ModalHook();
    ModalHook(const ModalHook&) = delete;
    ModalHook& operator=(const ModalHook&) = delete;

    /// True once every step ran.
    bool Ran() const { return next_ == steps_.size(); }

private:
    void Poll();

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    TCustomForm* form_;
    std::chrono::steady_clock::time_point deadline_;
    std::unique_ptr<QTimer> timer_;
    bool cancelled_ = false;
};

/// Shows the form modally and runs `whileShown` inside its loop once it is active; returns
/// the modal result.
TModalResult RunModal(TCustomForm& form, const std::function<void()>& whileShown);
/// Shows the form modally and runs the steps inside its loop, one per turn of the loop;
/// returns the modal result.
TModalResult RunModalSteps(TCustomForm& form, std::vector<std::function<void()>> steps);

/// Shows the form modelessly and waits until its window is active.
void ShowAndActivate(TCustomForm& form);
/// Presses and releases a key (with Shift, Ctrl, Alt as given) on the focused widget, or on
/// the drop-down list while one is open.
void SendKey(TKey key, TShiftState shift = {});
/// Types the text into the focused widget, one key per character (accented letters too).
void TypeText(const std::string& text);
/// Clicks the middle of the control with the left mouse button.
void Click(TControl& control);
/// Clicks the item at `index` (from 0) of the drop-down list that is open (a click on a combo
/// box opens its list; so do Alt+Down and F4), moving the mouse over it first.
void ClickDropDownItem(int index);
/// Double-clicks the middle of the control.
void DoubleClick(TControl& control);
/// Clicks the item at `index` of a list box (scrolled into view first).
void ClickItem(TCustomListBox& list, int index);
/// Double-clicks the item at `index` of a list box.
void DoubleClickItem(TCustomListBox& list, int index);
/// Clicks the tab of the page at `index`.
void ClickTab(TPageControl& pages, int index);
/// The control Qt's focus is on (the form itself when no control has it); null outside ours.
TControl* FocusedControl();
/// Lets pending events run.
void ProcessEvents();
/// Frees what was released (deferred deletes) outside any event loop.
void ProcessDeferredDeletes();
/// Where a test writes a file it leaves for people to look at: $KORVU_TEST_OUTPUT (or
/// korvu-test-output in the temporary folder, so a run from a source tree leaves nothing there).
std::string TestOutputPath(const std::string& fileName);
/// Saves a picture of the form as `name`.png in the test output folder; returns the path.
std::string SavePng(TCustomForm& form, const std::string& name);

} // namespace korvu::ui::testing
