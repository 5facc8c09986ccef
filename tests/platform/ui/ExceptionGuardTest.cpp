// The exception guard around events: the silent abort, the application's handler, and the
// default error box.

#include "platform/ui/Components.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

namespace korvu::ui {
namespace {

using testing::UiTest;

// Throws from a speed button's OnClick and checks where the exception ends up. A simulated click
// passes through the guard: a silent abort disappears, while other exceptions go to the
// application's OnException, or to an error box if there is no handler or the handler itself
// throws. Calling Click directly has no guard around it. The last test covers the cursor guard,
// which relies on scopes instead of events.
class ExceptionGuardTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form = MakeComponent<TForm>();
        button = NewControl<TSpeedButton>(form.get(), "SpeedButton1", form.get());
        button->SetBounds(8, 8, 80, 24);
        testing::ShowAndActivate(*form);
    }
    void TearDown() override {
        // The form is destroyed while the base class's set-up still stands.
        form.reset();
        UiTest::TearDown();
    }
    ComponentPtr<TForm> form;
    TSpeedButton* button = nullptr;
};

TEST_F(ExceptionGuardTest, SilentAbortShowsNothingAndReachesNoHandler) {
    int handled = 0;
    // A handler is installed only to count, so that an abort passed on by mistake would be
    // noticed.
    Application().OnException = [&](TObject*, const std::exception&) { ++handled; };
    button->OnClick = [](TObject*) { Abort(); };
    testing::Click(*button);
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(Scripted().Boxes().empty());
}

TEST_F(ExceptionGuardTest, OtherExceptionsReachOnExceptionWithTheirSender) {
    TObject* sender = nullptr;
    std::string message;
    Application().OnException = [&](TObject* s, const std::exception& e) {
        sender = s;
        message = e.what();
    };
    button->OnClick = [](TObject*) { throw EDatabaseError("ORA-00001: unique constraint"); };
    testing::Click(*button);
    EXPECT_EQ(sender, button);
    EXPECT_EQ(message, "ORA-00001: unique constraint");
    EXPECT_TRUE(Scripted().Boxes().empty());
}

TEST_F(ExceptionGuardTest, WithoutAHandlerTheDefaultErrorBoxShowsTheMessage) {
    Application().SetTitle("Compras");
    button->OnClick = [](TObject*) { throw EConvertError("'abc' não é um número válido"); };
    // Queued before the click, because the box opens inside it.
    Scripted().ExpectBox(mrOk);
    testing::Click(*button);
    ASSERT_EQ(Scripted().Boxes().size(), 1u);
    const testing::ShownBox& box = Scripted().Boxes()[0];
    EXPECT_EQ(box.Text, "'abc' não é um número válido");
    EXPECT_EQ(box.Caption, "Compras");
    EXPECT_EQ(box.Type, mtError);
    EXPECT_EQ(box.Buttons, mbOKOnly);
}

TEST_F(ExceptionGuardTest, AFailingHandlerIsShownRatherThanLost) {
    // The handler's own exception takes the place of the one it was given, so the box shows its
    // message and not "original".
    Application().OnException = [](TObject*, const std::exception&) {
        throw Exception("tradução indisponível");
    };
    button->OnClick = [](TObject*) { throw Exception("original"); };
    Scripted().ExpectBox(mrOk);
    testing::Click(*button);
    ASSERT_EQ(Scripted().Boxes().size(), 1u);
    EXPECT_EQ(Scripted().Boxes()[0].Text, "tradução indisponível");
}

TEST_F(ExceptionGuardTest, ProgrammaticClicksLetExceptionsPropagate) {
    button->OnClick = [](TObject*) { throw Exception("from the handler"); };
    // The caller of Click gets the exception, so code that clicks a button can react to the
    // failure.
    EXPECT_THROW(button->Click(), Exception);
}

TEST_F(ExceptionGuardTest, CursorGuardRestoresTheCursorOnEveryPath) {
    try {
        // Without an argument the guard sets the hourglass. The inner guard puts back that cursor,
        // not the default, and the outer one restores the default while the exception unwinds the
        // block.
        CursorGuard outer;
        {
            CursorGuard inner(crSQLWait);
            EXPECT_EQ(Dialogs::Current().Cursor(), crSQLWait);
        }
        EXPECT_EQ(Dialogs::Current().Cursor(), crHourGlass);
        throw Exception("query failed");
    } catch (const Exception&) {
    }
    EXPECT_EQ(Dialogs::Current().Cursor(), crDefault);
}

} // namespace
} // namespace korvu::ui
