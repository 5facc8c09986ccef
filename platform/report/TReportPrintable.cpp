/*
 * Places the printables of a report in their band and gives them a font and a background. A
 * printable and its band refer to each other, and SetBand keeps both sides in step. PlacedRect
 * turns the stored bounds, the alignment and the measured content width into the area that
 * FillBackground can then paint. The font follows the band until Font() is called.
 */
#include "platform/report/TReportPrintable.h"

#include "platform/report/PrintContext.h"
#include "platform/report/ReportPage.h"
#include "platform/report/TReportBand.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace korvu::report {

// A positive PixelHeight wins over the point size; otherwise points are converted and rounded, so
// 10 points give 13.33 and then 13 pixels.
QFont ReportQFont(const ui::TFont& font) {
    QFont result(QString::fromStdString(font.Name()));
    result.setStyleHint(QFont::SansSerif);
    // Report pixels are 96 per inch whatever the device: the painter scales them.
    const int pixels = font.PixelHeight() > 0
                           ? font.PixelHeight()
                           : static_cast<int>(std::lround(font.Size() * kPixelsPerPoint));
    // Qt accepts only pixel sizes above zero, so a tiny or zero size becomes 1.
    result.setPixelSize(std::max(1, pixels));
    result.setBold(font.Style().Contains(ui::fsBold));
    result.setItalic(font.Style().Contains(ui::fsItalic));
    result.setUnderline(font.Style().Contains(ui::fsUnderline));
    result.setStrikeOut(font.Style().Contains(ui::fsStrikeOut));
    // The same widths on the screen, on paper and in a PDF.
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

TReportPrintable::TReportPrintable(ui::TComponent* owner) : ui::TComponent(owner) {}

TReportPrintable::~TReportPrintable() {
    // Takes the printable off its band's list, so the band keeps no pointer to a destroyed object.
    SetBand(nullptr);
}

void TReportPrintable::SetBand(TReportBand* band) {
    if (band == band_)
        return;
    if (band_ != nullptr)
        band_->Detach(this);
    band_ = band;
    if (band_ != nullptr)
        band_->Attach(this);
}

void TReportPrintable::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

ui::TFont& TReportPrintable::Font() {
    // Even a call that only reads the font ends the following of the band; use EffectiveFont() to
    // look at it. The copy must be made before parentFont_ is cleared, since EffectiveFont() would
    // then answer the old font_.
    if (parentFont_) {
        font_ = EffectiveFont();
        parentFont_ = false;
    }
    return font_;
}

const ui::TFont& TReportPrintable::EffectiveFont() const {
    return parentFont_ && band_ != nullptr ? band_->EffectiveFont() : font_;
}

double TReportPrintable::PrintBottom(const TPrintContext&) const {
    return top_ + height_;
}

QRectF TReportPrintable::PlacedRect(const TPrintContext& context, double contentWidth,
                                    double height) const {
    const double width = autoSize_ ? contentWidth : width_;
    double left = left_;
    // With left 100, width 80 and content 50 wide, right alignment gives left 130 and keeps the
    // right edge at 180; centring gives 115.
    if (autoSize_ && alignment_ == ui::taRightJustify)
        left = left_ + width_ - width;
    else if (autoSize_ && alignment_ == ui::taCenter)
        left = left_ + (width_ - width) / 2;
    // Replaces the left worked out above: in a band 700 wide, a width of 50 lands at 650 on the
    // right or 325 in the centre.
    if (alignToBand_) {
        switch (alignment_) {
        case ui::taLeftJustify:
            left = 0;
            break;
        case ui::taRightJustify:
            left = context.BandWidth - width;
            break;
        case ui::taCenter:
            left = (context.BandWidth - width) / 2;
            break;
        }
    }
    return QRectF(left, top_, width, height);
}

void TReportPrintable::FillBackground(TPrintContext& context, const QRectF& area) const {
    // Without a painter there is nothing to fill, so the call does nothing.
    if (transparent_ || color_ == ui::clNone || context.Painter == nullptr)
        return;
    // White on a white band changes nothing on paper.
    const ui::TColor bandColor = band_ != nullptr ? band_->Color() : ui::clWhite;
    if (color_ == ui::clWhite && (bandColor == ui::clWhite || bandColor == ui::clNone))
        return;
    context.Painter->fillRect(area, ui::ToQColor(color_));
}

} // namespace korvu::report
