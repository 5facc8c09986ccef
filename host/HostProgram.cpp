#include "host/HostProgram.h"

#include <filesystem>

namespace korvu {

std::string HostProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

} // namespace korvu
