#pragma once
// The name under which every query of the library reaches the shared connection (Database1
// of the data module). Database names are matched without regard to case.

namespace korvu {

inline constexpr const char* kDataBaseName = "Data_Base";

} // namespace korvu
