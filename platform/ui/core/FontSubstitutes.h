#pragma once
// The screens name the Windows fonts they were drawn for ("MS Sans Serif" 8, "Tahoma", "Arial",
// "Times New Roman"). Each is drawn with an installed family of the same or closest metrics,
// so that captions and titles fit the widths the screens give them: Liberation Sans and Serif
// (fonts-liberation2) are metric-compatible with Arial and Times New Roman, Wine's Tahoma
// (fonts-wine) with Tahoma and, within 3%, with MS Sans Serif. Wine's Tahoma Bold draws no
// heavier than its regular face, so bold text in those two takes Liberation Sans Bold, the
// closest bold that looks bold. DESIGN.md has the measurements.

#include <QString>

#include <string>

namespace korvu::ui {

/// The family Qt draws the face with, in the weight asked: its substitute for one of the
/// Windows fonts above (names compared without regard to case), the face itself for any
/// other.
QString DrawnFamily(const std::string& face, bool bold);

/// Makes the substitutes that Debian installs outside the folders fontconfig reads (Wine's)
/// known to Qt. Needs the Qt application; does its work once. A substitute that is not
/// installed leaves its face to Qt's own fallback.
void InstallFontSubstitutes();

} // namespace korvu::ui
