#include "platform/ui/grids/GridTextCache.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace korvu::ui {
namespace {

// Fonts whose texts are kept at once (a handler may draw some rows bold or in another size).
constexpr std::size_t kFontsKept = 4;
// Texts kept per font before they are all forgotten (a screenful holds a few hundred).
constexpr std::size_t kTextsKept = 2048;

// Texts laid out as one plain left-to-right line: no line breaks, tabs, carriage returns,
// length variants, nor characters of right-to-left scripts. Others are drawn by QPainter.
bool PlainLine(const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || u == 0x9c || u >= 0x0590 || c.isSurrogate())
            return false;
    }
    return true;
}

} // namespace

struct GridTextCache::Entry {
    std::unique_ptr<QTextLayout> layout; // null: the text is drawn by QPainter
    QString text;
    qreal advance = 0;
    qreal naturalWidth = 0;
    qreal height = 0;
};

struct GridTextCache::FontTexts {
    QFont font;
    int dpiY = 0;
    std::unordered_map<std::string, Entry> texts;
};

GridTextCache::GridTextCache() = default;
GridTextCache::~GridTextCache() = default;

void GridTextCache::Clear() {
    fonts_.clear();
    BeginPaint();
}

void GridTextCache::BeginPaint() {
    dpiPainter_ = nullptr;
    dpiDevice_ = nullptr;
}

GridTextCache::FontTexts& GridTextCache::TextsFor(QPainter& painter) {
    const QFont& font = painter.font();
    const QPaintDevice* device = painter.device();
    // Asking a widget for its resolution goes through its screen: once per paint and device.
    if (&painter != dpiPainter_ || device != dpiDevice_) {
        dpiPainter_ = &painter;
        dpiDevice_ = device;
        dpi_ = device != nullptr ? device->logicalDpiY() : 0;
    }
    const int dpiY = dpi_;
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        FontTexts& kept = *fonts_[i];
        if (kept.dpiY == dpiY && kept.font == font) {
            if (i != 0) // the font in use first, so a grid of one font finds it at once
                std::swap(fonts_[0], fonts_[i]);
            return *fonts_[0];
        }
    }
    if (fonts_.size() == kFontsKept)
        fonts_.pop_back();
    auto added = std::make_unique<FontTexts>();
    added->font = font;
    added->dpiY = dpiY;
    fonts_.insert(fonts_.begin(), std::move(added));
    return *fonts_[0];
}

void GridTextCache::Draw(QPainter& painter, const QRect& rect, int flags, const std::string& text) {
    if (text.empty())
        return;
    FontTexts& kept = TextsFor(painter);
    auto found = kept.texts.find(text);
    if (found == kept.texts.end()) {
        if (kept.texts.size() >= kTextsKept)
            kept.texts.clear();
        Entry entry;
        entry.text = QString::fromStdString(text);
        if (PlainLine(entry.text)) {
            entry.layout =
                std::make_unique<QTextLayout>(entry.text, painter.font(), painter.device());
            QTextOption option;
            option.setWrapMode(QTextOption::ManualWrap);
            option.setTextDirection(Qt::LeftToRight);
            entry.layout->setTextOption(option);
            entry.layout->beginLayout();
            QTextLine line = entry.layout->createLine();
            line.setLineWidth(0x01000000);
            line.setPosition(QPointF(0, 0));
            entry.layout->endLayout();
            entry.advance = line.horizontalAdvance();
            entry.naturalWidth = line.naturalTextWidth();
            entry.height = line.height();
        }
        found = kept.texts.emplace(text, std::move(entry)).first;
    }
    const Entry& entry = found->second;
    const Qt::Alignment horizontal = Qt::Alignment(flags) & Qt::AlignHorizontal_Mask;
    if (!entry.layout || painter.layoutDirection() == Qt::RightToLeft ||
        (horizontal & (Qt::AlignJustify | Qt::AlignAbsolute))) {
        painter.drawText(rect, flags | Qt::AlignVCenter, entry.text);
        return;
    }
    const QRectF area(rect);
    const qreal top = area.y() + (area.height() - entry.height) / 2;
    // The extent QPainter measures for clipping, and where it puts the line.
    qreal boundsLeft = area.x();
    qreal lineLeft = area.x();
    if (horizontal & Qt::AlignRight) {
        boundsLeft += area.width() - entry.naturalWidth;
        lineLeft += area.width() - entry.advance;
    } else if (horizontal & Qt::AlignHCenter) {
        boundsLeft += (area.width() - entry.naturalWidth) / 2;
        lineLeft += (area.width() - entry.advance) / 2;
    }
    const bool clip = !area.contains(QRectF(boundsLeft, top, entry.naturalWidth, entry.height));
    if (clip) {
        painter.save();
        painter.setClipRect(area, Qt::IntersectClip);
    }
    entry.layout->lineAt(0).draw(&painter, QPointF(lineLeft, top));
    if (clip)
        painter.restore();
}

} // namespace korvu::ui
