/*
 * Caches one font's metrics and the text widths measured in it; a different font replaces both.
 */
#include "platform/ui/core/FontMeasure.h"

#include <QFont>

namespace korvu::ui {

const QFontMetrics& FontMeasure::Metrics(const TFont& font) {
    if (!metrics_ || !(font == font_)) {
        font_ = font;
        metrics_.emplace(ToQFont(font));
        widths_.clear();
    }
    return *metrics_;
}

int FontMeasure::LineHeight(const TFont& font) {
    return Metrics(font).height();
}

int FontMeasure::TextWidth(const TFont& font, const std::string& text) {
    // Must come before the lookup: it empties widths_ when the font changes, so a width found
    // belongs to this font.
    const QFontMetrics& metrics = Metrics(font);
    const auto found = widths_.find(text);
    if (found != widths_.end())
        return found->second;
    const int width = metrics.horizontalAdvance(QString::fromStdString(text));
    widths_.emplace(text, width);
    return width;
}

} // namespace korvu::ui
