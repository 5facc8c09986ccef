#pragma once
// Text drawing for the data grid. A screenful of cells draws the same few hundred texts on
// every repaint; laying a text out (breaking it into script runs, shaping it into glyphs) costs
// far more than putting the glyphs on the screen, so each text is laid out once per font and
// kept. Drawing puts the kept glyphs exactly where QPainter::drawText(rect, flags, text) puts
// them (same baseline, same alignment, clipped to the rectangle when the text overflows it).

#include <QFont>
#include <QRect>
#include <QString>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextLayout;

namespace korvu::ui {

class GridTextCache {
public:
    GridTextCache();
    ~GridTextCache();
    GridTextCache(const GridTextCache&) = delete;
    GridTextCache& operator=(const GridTextCache&) = delete;

    /// Draws `text` (UTF-8) inside `rect` with the painter's font and pen, aligned by `flags`
    /// (one horizontal Qt alignment; the text is centred vertically), as
    /// painter.drawText(rect, flags | Qt::AlignVCenter, text) draws it.
    void Draw(QPainter& painter, const QRect& rect, int flags, const std::string& text);
    /// Forgets every laid-out text.
    void Clear();
    /// To be called as a paint starts: the device may have moved to a screen of another
    /// resolution since the last one.
    void BeginPaint();

private:
    struct Entry;
    struct FontTexts;
    FontTexts& TextsFor(QPainter& painter);

    std::vector<std::unique_ptr<FontTexts>> fonts_;
    const QPainter* dpiPainter_ = nullptr;
    const QPaintDevice* dpiDevice_ = nullptr;
    int dpi_ = 0;
};

} // namespace korvu::ui
