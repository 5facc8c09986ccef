#pragma once
// Text measured in a control's font, for code that measures the same font over and over (a
// grid lays itself out again at every change of its rows). Qt's font is built and its glyphs
// found once per description; a text's width is measured once while the font stays the same.

#include "platform/ui/core/TFont.h"

#include <QFontMetrics>
#include <optional>
#include <string>
#include <unordered_map>

namespace korvu::ui {

class FontMeasure {
public:
    /// Height of a line of text in `font`.
    int LineHeight(const TFont& font);
    /// Width of `text` on one line in `font`, remembered for the next time (for the few texts
    /// measured again and again, such as titles).
    int TextWidth(const TFont& font, const std::string& text);
    /// The metrics of `font`, for texts measured once; a font described otherwise than the last
    /// one drops what was measured in it.
    const QFontMetrics& Metrics(const TFont& font);

private:
    TFont font_;
    std::optional<QFontMetrics> metrics_;
    std::unordered_map<std::string, int> widths_;
};

} // namespace korvu::ui
