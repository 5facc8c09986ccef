#include "apps/korvu-host/PluginLibrary.h"

#include <dlfcn.h>
#include <filesystem>

namespace korvu::host {
namespace {

std::string LastError() {
    const char* error = ::dlerror();
    return error ? error : "unknown error";
}

} // namespace

PluginLibrary::PluginLibrary(const std::string& path) {
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored))
        throw PluginLoadError("the module library " + path + " does not exist");
    ::dlerror();
    handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr)
        throw PluginLoadError("cannot load the module library " + path + ": " + LastError());
    const auto find = [&](const char* name) {
        ::dlerror();
        void* symbol = ::dlsym(handle_, name);
        if (symbol == nullptr) {
            const std::string message =
                "the module library " + path + " has no function " + name + ": " + LastError();
            Unload();
            throw PluginLoadError(message);
        }
        return symbol;
    };
    DBSync = reinterpret_cast<DBSyncFunction>(find(KORVU_DBSYNC_NAME));
    executa_solicitacao2 =
        reinterpret_cast<ExecutaSolicitacao2Function>(find(KORVU_EXECUTA_SOLICITACAO2_NAME));
    LibExit = reinterpret_cast<LibExitFunction>(find(KORVU_LIBEXIT_NAME));
}

PluginLibrary::~PluginLibrary() {
    Unload();
}

void PluginLibrary::Unload() {
    if (handle_ != nullptr)
        ::dlclose(handle_);
    handle_ = nullptr;
    DBSync = nullptr;
    executa_solicitacao2 = nullptr;
    LibExit = nullptr;
}

std::string DefaultPluginPath() {
    constexpr const char* kLibrary = "libkorvu_compras.so";
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto folder = error ? std::filesystem::current_path() : program.parent_path();
    const auto beside = folder / kLibrary;
#ifdef KORVU_PLUGIN_FOLDER_FROM_PROGRAM
    if (!std::filesystem::exists(beside, error)) {
        const auto installed = folder / KORVU_PLUGIN_FOLDER_FROM_PROGRAM / kLibrary;
        if (std::filesystem::exists(installed, error))
            return installed.lexically_normal().string();
    }
#endif
    return beside.string();
}

} // namespace korvu::host
