#include "tests/host/IsolatedSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace korvu::testing {
namespace {

constexpr const char* kVariables[] = {"KORVU_DRIVER_NAME",   "KORVU_SERVER_NAME",
                                      "KORVU_USER_NAME",     "KORVU_PASSWORD",
                                      "KORVU_ROLE_PASSWORD", "KORVU_SERVER_CLOCK_OFFSET_SECONDS"};

} // namespace

IsolatedSettings::IsolatedSettings() {
    folder_ = ::testing::TempDir() + "korvu-config-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder_);
    ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    for (const char* name : kVariables)
        ::unsetenv(name);
}

IsolatedSettings::~IsolatedSettings() {
    for (const char* name : kVariables)
        ::unsetenv(name);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

} // namespace korvu::testing
