// Focus: enter and exit events, the active control set to none, tab order across containers.

#include "platform/ui/Components.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

namespace korvu::ui {
namespace {

using testing::FocusedControl;
using testing::SendKey;
using testing::UiTest;

/// A form with two edits in a panel, an edit below it, and a speed button; every enter and
/// exit is logged.
class FocusTest : public UiTest {
protected:
    // Controls are created in the tab order the tests rely on: the panel with Edit1 and Edit2
    // comes before Edit3.
    void SetUp() override {
        UiTest::SetUp();
        form = MakeComponent<TForm>();
        form->SetClientWidth(320);
        form->SetClientHeight(200);
        panel = NewControl<TPanel>(form.get(), "Panel1", form.get());
        panel->SetBounds(0, 0, 320, 80);
        first = AddEdit("Edit1", panel, 8);
        second = AddEdit("Edit2", panel, 40);
        third = AddEdit("Edit3", form.get(), 120);
        button = NewControl<TSpeedButton>(form.get(), "SpeedButton1", form.get());
        button->SetBounds(200, 120, 60, 24);
        testing::ShowAndActivate(*form);
        // Showing the form already focuses Edit1 and logs its enter, so the log is emptied to
        // leave only what a test causes.
        log.clear();
    }
    void TearDown() override {
        form.reset();
        UiTest::TearDown();
    }
    // The handlers capture the name by value, because they run long after the parameter has gone.
    TEdit* AddEdit(const std::string& name, TWinControl* parent, int top) {
        auto* edit = NewControl<TEdit>(form.get(), name, parent);
        edit->SetBounds(8, top, 120, 21);
        edit->OnEnter = [this, name](TObject*) { log.push_back("enter " + name); };
        edit->OnExit = [this, name](TObject*) { log.push_back("exit " + name); };
        return edit;
    }

    ComponentPtr<TForm> form;
    TPanel* panel = nullptr;
    TEdit* first = nullptr;
    TEdit* second = nullptr;
    TEdit* third = nullptr;
    TSpeedButton* button = nullptr;
    std::vector<std::string> log;
};

TEST_F(FocusTest, ShowingFocusesTheFirstControlInTabOrder) {
    EXPECT_EQ(form->ActiveControl(), first);
    EXPECT_EQ(FocusedControl(), first);
}

TEST_F(FocusTest, EachFocusChangeFiresOneExitAndOneEnter) {
    // Tab goes from Edit1 to Edit2, the click moves to Edit3, and Shift+Tab goes back into the
    // panel, to its last edit. That makes three changes and six log entries.
    SendKey(VK_TAB);
    testing::Click(*third);
    SendKey(VK_TAB, {ssShift});
    EXPECT_EQ(log, (std::vector<std::string>{"exit Edit1", "enter Edit2", "exit Edit2",
                                             "enter Edit3", "exit Edit3", "enter Edit2"}));
    EXPECT_EQ(FocusedControl(), second);
    EXPECT_TRUE(second->Focused());
}

TEST_F(FocusTest, ClickingASpeedButtonLeavesTheFocusWhereItWas) {
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    testing::Click(*button);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(FocusedControl(), first);
}

// With no active control the form itself holds the focus, so keys still have a receiver.
TEST_F(FocusTest, ActiveControlSetToNoneFiresTheExitAndFocusesTheForm) {
    form->SetActiveControl(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"exit Edit1"}));
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_EQ(FocusedControl(), form.get());

    form->SetActiveControl(first); // and back: an enter, no second exit
    EXPECT_EQ(log, (std::vector<std::string>{"exit Edit1", "enter Edit1"}));
}

TEST_F(FocusTest, AnExitThatRefusesKeepsTheFocusOnItsField) {
    // Takes the focus back and then aborts. Calling SetFocus from inside the exit must not fire
    // the exit again, hence the single log entry after the Tab.
    first->OnExit = [this](TObject*) {
        log.push_back("exit Edit1");
        first->SetFocus();
        Abort();
    };
    // The Tab is user input, so the abort ends silently and no box appears.
    SendKey(VK_TAB);
    EXPECT_EQ(log, (std::vector<std::string>{"exit Edit1"}));
    EXPECT_EQ(FocusedControl(), first);
    EXPECT_TRUE(Scripted().Boxes().empty());
    EXPECT_THROW(third->SetFocus(), EAbort); // a program's focus change sees the refusal
    EXPECT_EQ(form->ActiveControl(), first);
}

TEST_F(FocusTest, DisablingOrHidingTheFocusedControlMovesTheFocusToTheForm) {
    // A control that cannot hold the focus still gets its exit event when it loses it this way.
    first->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"exit Edit1"}));
    EXPECT_EQ(FocusedControl(), form.get());
    // Focusing a disabled control from code is an error the caller sees, not a request that is
    // ignored.
    EXPECT_THROW(first->SetFocus(), EInvalidOperation);

    second->SetFocus();
    // Hides the parent and not the edit itself: a focused control inside a hidden container loses
    // the focus too.
    panel->SetVisible(false);
    EXPECT_EQ(FocusedControl(), form.get());
    EXPECT_EQ(log.back(), "exit Edit2");
}

TEST_F(FocusTest, TabOrderFollowsContainersAndSkipsWhatCannotTakeTheFocus) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> expected;
    };
    // Tab order counts within each container. Setting Edit2 to 0 swaps it with Edit1 but keeps
    // both ahead of Edit3, while setting the panel to 1 puts Edit3 first and moves both panel
    // edits behind it.
    const std::vector<Case> cases = {
        {"plain order", [] {}, {"Edit1", "Edit2", "Edit3"}},
        {"tab order changed", [&] { second->SetTabOrder(0); }, {"Edit2", "Edit1", "Edit3"}},
        {"disabled skipped", [&] { second->SetEnabled(false); }, {"Edit1", "Edit3"}},
        {"no tab stop skipped", [&] { second->SetTabStop(false); }, {"Edit1", "Edit3"}},
        {"hidden container skipped", [&] { panel->SetVisible(false); }, {"Edit3"}},
        {"panel after the edit", [&] { panel->SetTabOrder(1); }, {"Edit3", "Edit1", "Edit2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh form with the fixture's layout for each case.
        form = MakeComponent<TForm>();
        // The earlier controls went with the old form, so these members must be set again before a
        // change uses them.
        panel = NewControl<TPanel>(form.get(), "Panel1", form.get());
        first = AddEdit("Edit1", panel, 8);
        second = AddEdit("Edit2", panel, 40);
        third = AddEdit("Edit3", form.get(), 120);
        // The change comes before showing, because showing picks the first control in tab order as
        // the active one, and the walk starts there.
        c.change();
        testing::ShowAndActivate(*form);
        std::vector<std::string> visited;
        // Follows the tab order until it wraps round to the starting control. The limit of five
        // visits ends the loop if a wrong order never comes back there, and the comparison then
        // fails instead of hanging.
        for (TWinControl* at = form->ActiveControl(); at != nullptr && visited.size() < 5;) {
            visited.push_back(at->Name());
            at = form->FindNextControl(at, true, true, false);
            if (at == form->ActiveControl())
                break;
        }
        EXPECT_EQ(visited, c.expected);
    }
}

} // namespace
} // namespace korvu::ui
