#pragma once
// Whether Qt can start its window system in this process. Qt ends the process when none of
// the platforms it tries can start, so the application asks here first.

#include <string>

namespace korvu::ui {

/// Empty when one of the platforms Qt would try can start: those QT_QPA_PLATFORM lists
/// (separated by ';'), or else the X display (and Wayland too in a Wayland session).
/// Otherwise what is missing, for a message: DISPLAY not set, a display that cannot be
/// reached, a platform that is not installed.
std::string WhyNoDisplay();

} // namespace korvu::ui
