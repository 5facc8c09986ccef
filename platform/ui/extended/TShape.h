#pragma once
// Shapes (coloured squares of a legend, frames, circles) and images.

#include "platform/ui/controls/TControl.h"
#include "platform/ui/core/Styles.h"
#include "platform/ui/extended/TPicture.h"

#include <functional>

class QPainter;
class QRect;

namespace korvu::ui {

/// How a shape is filled.
class TBrush {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);
    std::function<void()> OnChange;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

/// How a shape's outline is drawn.
class TPen {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Width() const { return width_; }
    void SetWidth(int width);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style);
    std::function<void()> OnChange;

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

/// A filled and outlined geometric shape.
class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* owner);

    std::string ClassName() const override { return "TShape"; }

    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType shape);
    TBrush& Brush() { return brush_; }
    const TBrush& Brush() const { return brush_; }
    TPen& Pen() { return pen_; }
    const TPen& Pen() const { return pen_; }

private:
    void Paint(QPainter& painter, const QRect& area);

    TShapeType shape_ = stRectangle;
    TBrush brush_;
    TPen pen_;
};

/// A picture drawn on the parent.
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);

    std::string ClassName() const override { return "TImage"; }

    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }
    /// Stretches the picture over the whole control.
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    /// Centres the picture in the control.
    bool Center() const { return center_; }
    void SetCenter(bool center);
    /// With Stretch, keeps the picture's proportions.
    bool Proportional() const { return proportional_; }
    void SetProportional(bool proportional);
    /// When true the control takes the picture's size.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

private:
    void Paint(QPainter& painter, const QRect& area);
    void PictureChanged();

    TPicture picture_;
    bool stretch_ = false;
    bool center_ = false;
    bool proportional_ = false;
    bool autoSize_ = false;
};

} // namespace korvu::ui
