// Showing and closing forms: modal results, close queries and actions, show and hide events.

#include "platform/ui/Components.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

namespace korvu::ui {
namespace {

using testing::RunModal;
using testing::UiTest;

// Puts a form through showing, hiding and closing and checks what the modal loop returns, which
// events fire in which order, and who can keep the form open. The fixture builds a 300 by 200 form
// with one button whose modal result is mrOk. Modal tests hand their actions to RunModal or
// RunModalSteps, which run them while the form is modal, so checks inside a step see the open form
// and checks after the call see the finished one. Handlers record into locals of the test, which
// are compared at the end.
class FormLifecycleTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form = MakeComponent<TForm>();
        form->SetClientWidth(300);
        form->SetClientHeight(200);
        ok = NewControl<TButton>(form.get(), "B_OK", form.get());
        ok->SetModalResult(mrOk);
        ok->SetCaption("&OK");
    }
    ComponentPtr<TForm> form;
    TButton* ok = nullptr;
};

TEST_F(FormLifecycleTest, ButtonWithModalResultEndsTheModalLoop) {
    std::vector<std::string> events;
    form->OnShow = [&](TObject*) { events.push_back("show"); };
    // The action arrives already set to caHide, so a handler that leaves it alone gets a hidden
    // form.
    form->OnClose = [&](TObject*, TCloseAction& action) {
        events.push_back(action == caHide ? "close(hide)" : "close(?)");
    };
    form->OnHide = [&](TObject*) { events.push_back("hide"); };

    const TModalResult result = RunModal(*form, [&] {
        EXPECT_TRUE(form->Visible());
        EXPECT_TRUE(form->Modal());
        testing::Click(*ok);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->Modal());
    EXPECT_EQ(events, (std::vector<std::string>{"show", "close(hide)", "hide"}));
}

TEST_F(FormLifecycleTest, ClosingTheWindowGivesCancel) {
    // No button is pressed and nothing sets a modal result, so closing the window itself has to
    // supply mrCancel.
    const TModalResult result = RunModal(*form, [&] { form->Widget()->close(); });
    EXPECT_EQ(result, mrCancel);
}

TEST_F(FormLifecycleTest, CloseQueryAndCloseActionCanKeepTheFormOpen) {
    int queries = 0;
    // The count goes up before the comparison: the first call gives 1 > 1 and refuses, the second
    // and third give true.
    form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++queries > 1; };
    int closes = 0;
    // This runs only once the query has agreed, so its first call belongs to the second Close.
    // That one answers caNone and the third goes through, which makes three queries but two
    // closes.
    form->OnClose = [&](TObject*, TCloseAction& action) {
        if (++closes == 1)
            action = caNone;
    };
    const TModalResult result =
        testing::RunModalSteps(*form, {[&] { form->Close(); }, // refused by OnCloseQuery
                                       [&] {
                                           EXPECT_TRUE(form->Visible());
                                           form->Close(); // refused by OnClose
                                       },
                                       [&] {
                                           EXPECT_TRUE(form->Visible());
                                           form->Close();
                                       }});
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(queries, 3);
    EXPECT_EQ(closes, 2);
}

TEST_F(FormLifecycleTest, FailingCloseHandlerKeepsTheFormOpenAndReportsTheError) {
    // The exception thrown by OnClose has to end in the application's handler and leave the modal
    // loop running, or the second step would never be reached.
    std::string reported;
    Application().OnException = [&](TObject*, const std::exception& e) { reported = e.what(); };
    bool fail = true;
    form->OnClose = [&](TObject*, TCloseAction&) {
        if (fail)
            throw Exception("gravação falhou");
    };
    const TModalResult result =
        testing::RunModalSteps(*form, {[&] { form->Close(); },
                                       [&] {
                                           EXPECT_TRUE(form->Visible());
                                           EXPECT_EQ(reported, "gravação falhou");
                                           // With the flag still set each further Close would
                                           // throw again and the modal loop could not end.
                                           fail = false;
                                           form->Close();
                                       }});
    EXPECT_EQ(result, mrCancel);
}

TEST_F(FormLifecycleTest, ModelessCloseHidesOrReleases) {
    testing::ShowAndActivate(*form);
    form->Close();
    EXPECT_FALSE(form->Visible());

    // The reference does not keep the form alive: it turns null once the form is deleted, which
    // the last check relies on.
    ComponentRef<TForm> released = Application().CreateForm<TForm>();
    released->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    testing::ShowAndActivate(*released);
    released->Close();
    // caFree only schedules the deletion. The form still exists when Close returns and goes away
    // when the deferred deletes are processed.
    EXPECT_NE(released.get(), nullptr);
    testing::ProcessDeferredDeletes();
    EXPECT_EQ(released.get(), nullptr);
}

TEST_F(FormLifecycleTest, NestedModalFormReactivatesItsCallerWithoutFocusEvents) {
    auto* edit = NewControl<TEdit>(form.get(), "Edit1", form.get());
    std::vector<std::string> events;
    edit->OnExit = [&](TObject*) { events.push_back("exit"); };
    form->OnActivate = [&](TObject*) { events.push_back("activate"); };
    auto inner = MakeComponent<TForm>();
    auto* open = NewControl<TSpeedButton>(form.get(), "B_Abre", form.get());
    open->SetBounds(200, 8, 60, 24);
    // The handler stays inside ShowModal until the inner form is done, so "ok" is recorded after
    // that form has closed.
    open->OnClick = [&](TObject*) { events.push_back(inner->ShowModal() == mrOk ? "ok" : "?"); };

    // The hook must be in place before the click, because it is what ends the inner form; without
    // it ShowModal would wait for a user.
    testing::ModalHook innerHook([&](TCustomForm& shown) {
        EXPECT_EQ(&shown, inner.get());
        shown.SetModalResult(mrOk);
    });
    const TModalResult result =
        testing::RunModalSteps(*form, {[&] {
                                           edit->SetFocus();
                                           testing::Click(*open);
                                       },
                                       [&] {
                                           // The edit kept the focus through the speed button's
                                           // click and the inner form, so no exit was recorded on
                                           // the way. The second "activate" comes after "ok": the
                                           // caller is told of its return only when the click
                                           // handler has its result.
                                           EXPECT_EQ(testing::FocusedControl(), edit);
                                           testing::Click(*ok);
                                       }});
    EXPECT_EQ(result, mrOk);
    // The only exit is the one the click on B_OK causes.
    EXPECT_EQ(events, (std::vector<std::string>{"activate", "ok", "activate", "exit"}));
}

// The search dialogs are one form each, shown modally again for every look-up.
TEST_F(FormLifecycleTest, AFormShownModallyAgainIsActiveAgain) {
    auto* edit = NewControl<TEdit>(form.get(), "Edit1", form.get());
    form->SetActiveControl(edit);
    // The first round shows a new form, the later ones a form that was hidden by the round before;
    // activation and focus must come back each time.
    for (int i = 0; i < 3; ++i) {
        const TModalResult result = RunModal(*form, [&] {
            EXPECT_TRUE(form->Active()) << i;
            EXPECT_EQ(testing::FocusedControl(), edit) << i;
            form->SetModalResult(mrOk);
        });
        EXPECT_EQ(result, mrOk) << i;
    }
}

TEST_F(FormLifecycleTest, ShowModalRefusesAVisibleForm) {
    testing::ShowAndActivate(*form);
    // The refusal is an exception, not a result, so a caller cannot take it for mrCancel.
    EXPECT_THROW(form->ShowModal(), EInvalidOperation);
    form->Hide();
}

TEST_F(FormLifecycleTest, ClientSizeExcludesTheWindowFrame) {
    EXPECT_EQ(form->ClientWidth(), 300);
    // The widget covers the client area alone, while Width() counts the frame too. Setting a width
    // of 500 therefore leaves the widget 500 less the frame.
    EXPECT_EQ(form->Widget()->width(), 300);
    EXPECT_EQ(form->Widget()->height(), 200);
    EXPECT_EQ(form->Width(), 300 + form->FrameWidth());
    form->SetWidth(500);
    EXPECT_EQ(form->Widget()->width(), 500 - form->FrameWidth());
}

} // namespace
} // namespace korvu::ui
