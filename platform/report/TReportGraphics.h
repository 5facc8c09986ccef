#pragma once
// Printables that draw rather than write: a picture (the company's logo) and a shape (the
// rules under a heading, a frame).

#include "platform/report/TReportPrintable.h"
#include "platform/ui/extended/TPicture.h"

namespace korvu::report {

/// A picture, stretched over the printable's area or drawn at its own size from the top-left
/// corner (cut at the area's edges). An empty picture prints nothing.
class TReportImage : public TReportPrintable {
public:
    explicit TReportImage(ui::TComponent* owner) : TReportPrintable(owner) { SetTransparent(true); }

    std::string ClassName() const override { return "TReportImage"; }

    ui::TPicture& Picture() { return picture_; }
    const ui::TPicture& Picture() const { return picture_; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch) { stretch_ = stretch; }

    void Print(TPrintContext& context, QPointF origin) override;

private:
    ui::TPicture picture_;
    bool stretch_ = false;
};

enum TReportShapeType {
    rsRectangle, ///< the outline of the area, filled with the brush colour unless clNone
    rsHorLine,   ///< a line across the area at half its height
    rsVertLine   ///< a line down the area at half its width
};

class TReportShape : public TReportPrintable {
public:
    explicit TReportShape(ui::TComponent* owner) : TReportPrintable(owner) { SetTransparent(true); }

    std::string ClassName() const override { return "TReportShape"; }

    TReportShapeType Shape() const { return shape_; }
    void SetShape(TReportShapeType shape) { shape_ = shape; }
    /// Width of the lines in report pixels.
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int width) { penWidth_ = width; }
    ui::TColor PenColor() const { return penColor_; }
    void SetPenColor(ui::TColor color) { penColor_ = color; }
    ui::TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(ui::TColor color) { brushColor_ = color; }

    void Print(TPrintContext& context, QPointF origin) override;

private:
    TReportShapeType shape_ = rsRectangle;
    int penWidth_ = 1;
    ui::TColor penColor_ = ui::clBlack;
    ui::TColor brushColor_ = ui::clNone;
};

} // namespace korvu::report
