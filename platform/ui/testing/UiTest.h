#pragma once
// Base fixture of screen tests: a running application object with the scripted Dialogs
// installed; every expected box must have appeared by the end of the test.

#include "platform/ui/testing/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <memory>

namespace korvu::ui::testing {

/// Fixture for tests that create forms and controls.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The scripted dialogs of this test.
    ScriptedDialogs& Scripted() { return *scripted_; }

private:
    ScriptedDialogs* scripted_ = nullptr;
    std::unique_ptr<Dialogs> previous_;
};

} // namespace korvu::ui::testing
