#include "platform/ui/grids/TGridCanvas.h"

#include <QPainter>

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
    painter_->setFont(QtFont());
    painter_->setPen(ToQColor(font_.Color()));
    texts_.Draw(*painter_, QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), flags, text);
}

} // namespace korvu::ui
