// The plug-in's exported functions and its start-up when the host loads it. Only these three
// names leave the library (exports.map); everything else stays inside.

#include "host/plugin/LibraryExports.h"

#include "host/plugin/LibraryEntryPoints.h"

#include <type_traits>

#define KORVU_EXPORT __attribute__((visibility("default")))

extern "C" {

KORVU_EXPORT KORVU_HOST_CALL void DBSync(int, void* handle, int) {
    korvu::DBSync(static_cast<korvu::db::TDatabaseHandle>(handle));
}

KORVU_EXPORT KORVU_HOST_CALL void executa_solicitacao2(int, unsigned char modal) {
    korvu::executa_solicitacao2(modal != 0);
}

KORVU_EXPORT KORVU_HOST_CALL void LibExit(void) {
    korvu::LibExit();
}

} // extern "C"

// Runs once the library and everything it links are loaded, before dlopen returns.
__attribute__((constructor)) static void LoadLibrary() {
    korvu::LibraryLoad();
}

// The exported functions have exactly the types the hosts call them through.
static_assert(std::is_same_v<decltype(&DBSync), DBSyncFunction>);
static_assert(std::is_same_v<decltype(&executa_solicitacao2), ExecutaSolicitacao2Function>);
static_assert(std::is_same_v<decltype(&LibExit), LibExitFunction>);
