#pragma once
// Panels and bevels: containers and lines with a raised or lowered edge.

#include "platform/ui/controls/TWinControl.h"
#include "platform/ui/core/Styles.h"

class QPainter;
class QRect;

namespace korvu::ui {

/// A container with bevelled edges and an optional centred caption.
class TCustomPanel : public TWinControl {
public:
    explicit TCustomPanel(TComponent* owner);

    std::string ClassName() const override { return "TCustomPanel"; }

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut cut);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut cut);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

    TRect AlignRect() const override;

protected:
    void ApplyCaption() override;

private:
    void Paint(QPainter& painter, const QRect& area);
    void Relayout();

    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TBorderStyle borderStyle_ = bsNone;
    TAlignment alignment_ = taCenter;
};

class TPanel : public TCustomPanel {
public:
    explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
    std::string ClassName() const override { return "TPanel"; }
};

/// A line or frame with a 3D look.
class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* owner);

    std::string ClassName() const override { return "TBevel"; }

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape shape);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle style);

private:
    void Paint(QPainter& painter, const QRect& area);

    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

} // namespace korvu::ui
