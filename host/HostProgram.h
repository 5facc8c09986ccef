#pragma once
// Where the program that loaded the library lives.

#include <string>

namespace korvu {

/// The folder of the running program's executable file (the host, not this library); "" when
/// it cannot be told.
std::string HostProgramFolder();

} // namespace korvu
