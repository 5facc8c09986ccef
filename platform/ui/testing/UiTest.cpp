#include "platform/ui/testing/UiTest.h"

#include "platform/ui/application/TApplication.h"
#include "platform/ui/testing/FormDriver.h"

namespace korvu::ui::testing {

void UiTest::SetUp() {
    Application().Initialize();
    Application().OnException = nullptr;
    auto scripted = std::make_unique<ScriptedDialogs>();
    scripted_ = scripted.get();
    previous_ = Dialogs::Install(std::move(scripted));
}

void UiTest::TearDown() {
    ProcessDeferredDeletes();
    scripted_->VerifyAllAnswered();
    Application().OnException = nullptr;
    Dialogs::Install(std::move(previous_));
    scripted_ = nullptr;
}

} // namespace korvu::ui::testing
