#pragma once
// The module library loaded with dlopen, its three exported functions, unloaded on request or
// when the object goes.

#include "host/plugin/LibraryExports.h"

#include <stdexcept>
#include <string>

namespace korvu::host {

/// The library cannot be loaded or lacks one of its functions; the message says why.
class PluginLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PluginLibrary {
public:
    /// Loads the library at `path` and finds its functions; throws PluginLoadError.
    explicit PluginLibrary(const std::string& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    DBSyncFunction DBSync = nullptr;
    ExecutaSolicitacao2Function executa_solicitacao2 = nullptr;
    LibExitFunction LibExit = nullptr;

    /// Unloads the library (nothing of it may be called afterwards).
    void Unload();

private:
    void* handle_ = nullptr;
};

/// Where the module library is by default: libkorvu_compras.so beside the running program (a
/// build tree), else in the installed layout's library folder (cmake/KorvuInstall.cmake), else
/// the path beside the program, which then does not exist.
std::string DefaultPluginPath();

} // namespace korvu::host
