#include "platform/ui/extended/TPanel.h"

#include "platform/ui/application/Accessibility.h"
#include "platform/ui/controls/PaintedView.h"

#include <QPainter>

namespace korvu::ui {

namespace {

int BevelSize(TBevelCut cut, int width) {
    return cut == bvNone ? 0 : width;
}

void DrawBevel(QPainter& painter, QRect& rect, TBevelCut cut, int width) {
    if (cut == bvNone)
        return;
    if (cut == bvSpace) {
        rect.adjust(width, width, -width, -width);
        return;
    }
    const QColor light = ToQColor(clBtnHighlight);
    const QColor shadow = ToQColor(clBtnShadow);
    if (cut == bvRaised)
        DrawFrame3D(painter, rect, light, shadow, width);
    else
        DrawFrame3D(painter, rect, shadow, light, width);
}

} // namespace

TCustomPanel::TCustomPanel(TComponent* owner) : TWinControl(owner) {
    auto* view = new PaintedView([this](QPainter& p, const QRect& r) { Paint(p, r); },
                                 QAccessible::Pane, [this] { return CaptionText(*this); });
    view->setFocusPolicy(Qt::NoFocus);
    SetWidget(view);
    SetDefaultColor(clBtnFace, false);
    SetBounds(0, 0, 185, 41);
}

void TCustomPanel::SetBevelOuter(TBevelCut cut) {
    bevelOuter_ = cut;
    Relayout();
}

void TCustomPanel::SetBevelInner(TBevelCut cut) {
    bevelInner_ = cut;
    Relayout();
}

void TCustomPanel::SetBevelWidth(int width) {
    bevelWidth_ = width;
    Relayout();
}

void TCustomPanel::SetBorderWidth(int width) {
    borderWidth_ = width;
    Relayout();
}

void TCustomPanel::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    Relayout();
}

void TCustomPanel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Widget()->update();
}

void TCustomPanel::Relayout() {
    AlignControls();
    Widget()->update();
}

void TCustomPanel::ApplyCaption() {
    Widget()->update();
    AccessibleNameChanged(Widget());
}

TRect TCustomPanel::AlignRect() const {
    const int inset = borderWidth_ + BevelSize(bevelOuter_, bevelWidth_) +
                      BevelSize(bevelInner_, bevelWidth_) + (borderStyle_ == bsSingle ? 1 : 0);
    return TRect{inset, inset, ClientWidth() - inset, ClientHeight() - inset};
}

void TCustomPanel::Paint(QPainter& painter, const QRect& area) {
    QRect rect = area;
    if (borderStyle_ == bsSingle) {
        painter.setPen(ToQColor(clWindowFrame));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        rect.adjust(1, 1, -1, -1);
    }
    DrawBevel(painter, rect, bevelOuter_, bevelWidth_);
    rect.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    DrawBevel(painter, rect, bevelInner_, bevelWidth_);
    if (Caption().empty())
        return;
    const int horizontal = alignment_ == taLeftJustify    ? Qt::AlignLeft
                           : alignment_ == taRightJustify ? Qt::AlignRight
                                                          : Qt::AlignHCenter;
    painter.setFont(ToQFont(Font()));
    painter.setPen(ToQColor(Enabled() ? Font().Color() : clGrayText));
    painter.drawText(rect, horizontal | Qt::AlignVCenter | Qt::TextShowMnemonic,
                     QString::fromStdString(Caption()));
}

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
    auto* view = new PaintedView([this](QPainter& p, const QRect& r) { Paint(p, r); },
                                 QAccessible::Separator);
    view->setFocusPolicy(Qt::NoFocus);
    SetWidget(view);
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape shape) {
    shape_ = shape;
    Widget()->update();
}

void TBevel::SetStyle(TBevelStyle style) {
    style_ = style;
    Widget()->update();
}

void TBevel::Paint(QPainter& painter, const QRect& area) {
    const QColor first = ToQColor(style_ == bsLowered ? clBtnShadow : clBtnHighlight);
    const QColor second = ToQColor(style_ == bsLowered ? clBtnHighlight : clBtnShadow);
    const QRect r = area.adjusted(0, 0, -1, -1);
    auto line = [&](int x1, int y1, int x2, int y2, const QColor& color) {
        painter.setPen(color);
        painter.drawLine(x1, y1, x2, y2);
    };
    switch (shape_) {
    case bsBox: {
        QRect rect = area;
        DrawFrame3D(painter, rect, first, second, 1);
        break;
    }
    case bsFrame:
        painter.setPen(first);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.setPen(second);
        painter.drawRect(r.adjusted(1, 1, 0, 0));
        break;
    case bsTopLine:
        line(r.left(), r.top(), r.right(), r.top(), first);
        line(r.left(), r.top() + 1, r.right(), r.top() + 1, second);
        break;
    case bsBottomLine:
        line(r.left(), r.bottom() - 1, r.right(), r.bottom() - 1, first);
        line(r.left(), r.bottom(), r.right(), r.bottom(), second);
        break;
    case bsLeftLine:
        line(r.left(), r.top(), r.left(), r.bottom(), first);
        line(r.left() + 1, r.top(), r.left() + 1, r.bottom(), second);
        break;
    case bsRightLine:
        line(r.right() - 1, r.top(), r.right() - 1, r.bottom(), first);
        line(r.right(), r.top(), r.right(), r.bottom(), second);
        break;
    case bsSpacer:
        break;
    }
}

} // namespace korvu::ui
