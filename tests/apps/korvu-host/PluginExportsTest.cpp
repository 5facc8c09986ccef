#include "host/plugin/LibraryExports.h"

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

} // namespace
