#include "platform/report/ReportPage.h"

#include <cmath>

namespace korvu::report {

double MillimetresToPixels(double millimetres) {
    return millimetres * kReportPixelsPerInch / 25.4;
}

double TReportPage::PaperWidth() const {
    return orientation_ == poPortrait ? paperWidth_ : paperHeight_;
}

double TReportPage::PaperHeight() const {
    return orientation_ == poPortrait ? paperHeight_ : paperWidth_;
}

void TReportPage::SetPaperSize(double width, double height) {
    paperWidth_ = width;
    paperHeight_ = height;
}

void TReportPage::SetMargins(double left, double top, double right, double bottom) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
}

int TReportPage::BandLeft() const {
    return static_cast<int>(std::lround(MillimetresToPixels(left_)));
}

int TReportPage::BandTop() const {
    return static_cast<int>(std::lround(MillimetresToPixels(top_)));
}

int TReportPage::BandBottom() const {
    return static_cast<int>(std::lround(MillimetresToPixels(PaperHeight() - bottom_)));
}

int TReportPage::BandWidth() const {
    return static_cast<int>(std::lround(MillimetresToPixels(PaperWidth() - left_ - right_)));
}

} // namespace korvu::report
