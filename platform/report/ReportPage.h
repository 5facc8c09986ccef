#pragma once
// The page of a report: paper (A4), orientation and margins in millimetres, and the same
// measures in report pixels (96 per inch), the unit in which bands and printables are placed.

namespace korvu::report {

/// Report pixels per inch: the unit of every position and size in a report.
inline constexpr double kReportPixelsPerInch = 96.0;

/// Report pixels per typographic point (10 points are 13.3 pixels).
inline constexpr double kPixelsPerPoint = kReportPixelsPerInch / 72.0;

/// Millimetres as report pixels (not rounded).
double MillimetresToPixels(double millimetres);

enum TPrinterOrientation { poPortrait, poLandscape };

class TReportPage {
public:
    /// A4 portrait, margins of 10 mm.
    TReportPage() = default;

    TPrinterOrientation Orientation() const { return orientation_; }
    void SetOrientation(TPrinterOrientation orientation) { orientation_ = orientation; }
    /// The paper as it lies in the orientation, in millimetres.
    double PaperWidth() const;
    double PaperHeight() const;
    /// The paper's size upright (portrait), in millimetres; A4 until set.
    void SetPaperSize(double width, double height);
    double LeftMargin() const { return left_; }
    double RightMargin() const { return right_; }
    double TopMargin() const { return top_; }
    double BottomMargin() const { return bottom_; }
    void SetMargins(double left, double top, double right, double bottom);

    /// The paper in report pixels.
    double PixelWidth() const { return MillimetresToPixels(PaperWidth()); }
    double PixelHeight() const { return MillimetresToPixels(PaperHeight()); }
    /// Left edge of the bands (the left margin), in whole report pixels.
    int BandLeft() const;
    /// Top of the first band (the top margin), in whole report pixels.
    int BandTop() const;
    /// Bottom of the printable area (paper less the bottom margin), in whole report pixels.
    int BandBottom() const;
    /// Width of the bands: the paper between the margins, in whole report pixels (718 on A4
    /// portrait with 10 mm margins, 1047 in landscape).
    int BandWidth() const;

private:
    TPrinterOrientation orientation_ = poPortrait;
    double paperWidth_ = 210;
    double paperHeight_ = 297;
    double left_ = 10;
    double right_ = 10;
    double top_ = 10;
    double bottom_ = 10;
};

} // namespace korvu::report
