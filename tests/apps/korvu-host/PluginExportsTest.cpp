#include "host/plugin/LibraryExports.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// The plug-in shows its host the three entry points and nothing of its inside.
TEST(PluginExports, OnlyTheEntryPointsLeaveTheLibrary) {
    void* plugin = ::dlopen(KORVU_PLUGIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << ::dlerror();
    for (const char* name :
         {KORVU_DBSYNC_NAME, KORVU_EXECUTA_SOLICITACAO2_NAME, KORVU_LIBEXIT_NAME})
        EXPECT_NE(::dlsym(plugin, name), nullptr) << name;
    for (const char* hidden : {"_ZN5korvu7LibExitEv", "_ZN5korvu6DBSyncEPNS_2db14DatabaseHandleE",
                               "_ZN5korvu2ui11ApplicationEv", "_ZN5korvu18DataModule_LibraryE"})
        EXPECT_EQ(::dlsym(plugin, hidden), nullptr) << hidden;
    ::dlclose(plugin);
}

// Loading needs no display: a host process without one loads and unloads the plug-in.
TEST(PluginExports, LoadsAndUnloadsWithoutADisplay) {
    const korvu::testing::ProgramResult run =
        korvu::testing::RunProgram(KORVU_PLUGIN_LOAD_PROBE, {KORVU_PLUGIN_LIBRARY},
                                   {{"DISPLAY", std::nullopt},
                                    {"WAYLAND_DISPLAY", std::nullopt},
                                    {"QT_QPA_PLATFORM", std::nullopt}});
    EXPECT_EQ(run.signal, 0) << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

} // namespace
