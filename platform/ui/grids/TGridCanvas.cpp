#include "platform/ui/grids/TGridCanvas.h"

#include <QPainter>
#include <algorithm>

namespace korvu::ui {

TGridCanvas::TGridCanvas() = default;

void TGridCanvas::Begin(QPainter* painter, const TFont& baseFont, TColor textColor,
                        TColor brushColor) {
    painter_ = painter;
    // Copying the font only when a handler changed more than its colour keeps drawing a
    // cell free of allocations.
    if (font_.Name() != baseFont.Name() || font_.Size() != baseFont.Size() ||
        font_.PixelHeight() != baseFont.PixelHeight() || !(font_.Style() == baseFont.Style()))
        font_ = baseFont;
    font_.SetColor(textColor);
    brushColor_ = brushColor;
}

const QFont& TGridCanvas::QtFont() {
    if (font_.Name() != qtFontName_ || font_.Size() != qtFontSize_ ||
        font_.PixelHeight() != qtFontPixels_ || !(font_.Style() == qtFontStyle_)) {
        qtFont_ = ToQFont(font_);
        qtFontName_ = font_.Name();
        qtFontSize_ = font_.Size();
        qtFontPixels_ = font_.PixelHeight();
        qtFontStyle_ = font_.Style();
    }
    return qtFont_;
}

void TGridCanvas::UsePenAndFont() {
    // Setting a font or a colour the painter already has still builds a QFont or a QPen;
    // cells in a row mostly share both.
    const QFont& font = QtFont();
    if (!(painter_->font() == font))
        painter_->setFont(font);
    const TColor color = font_.Color();
    auto pen = std::find_if(pens_.begin(), pens_.end(),
                            [color](const auto& kept) { return kept.first == color; });
    if (pen == pens_.end()) {
        if (pens_.size() >= 16)
            pens_.clear();
        pens_.emplace_back(color, QPen(ToQColor(color)));
        pen = pens_.end() - 1;
    }
    painter_->setPen(pen->second);
}

void TGridCanvas::FillRect(const TRect& rect) {
    if (painter_ == nullptr)
        return;
    painter_->fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()),
                       ToQColor(brushColor_));
}

void TGridCanvas::TextOut(int x, int y, const std::string& text) {
    if (painter_ == nullptr)
        return;
    painter_->setFont(QtFont());
    painter_->setPen(ToQColor(font_.Color()));
    const QFontMetrics metrics(QtFont());
    painter_->drawText(x, y + metrics.ascent(), QString::fromStdString(text));
}

void TGridCanvas::TextRect(const TRect& rect, const std::string& text, TAlignment alignment) {
    if (painter_ == nullptr || text.empty())
        return;
    const int flags = alignment == taRightJustify ? Qt::AlignRight
                      : alignment == taCenter     ? Qt::AlignHCenter
                                                  : Qt::AlignLeft;
    UsePenAndFont();
    texts_.Draw(*painter_, QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), flags, text);
}

} // namespace korvu::ui
