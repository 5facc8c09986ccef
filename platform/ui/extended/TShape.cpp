#include "platform/ui/extended/TShape.h"

#include "platform/ui/controls/PaintedView.h"

#include <QPainter>

namespace korvu::ui {

namespace {

Qt::BrushStyle QtBrushStyle(TBrushStyle style) {
    switch (style) {
    case bsClear:
        return Qt::NoBrush;
    case bsHorizontal:
        return Qt::HorPattern;
    case bsVertical:
        return Qt::VerPattern;
    case bsFDiagonal:
        return Qt::FDiagPattern;
    case bsBDiagonal:
        return Qt::BDiagPattern;
    case bsCross:
        return Qt::CrossPattern;
    case bsDiagCross:
        return Qt::DiagCrossPattern;
    case bsSolid:
        break;
    }
    return Qt::SolidPattern;
}

Qt::PenStyle QtPenStyle(TPenStyle style) {
    switch (style) {
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    case psSolid:
        break;
    }
    return Qt::SolidLine;
}

} // namespace

void TBrush::SetColor(TColor color) {
    color_ = color;
    if (OnChange)
        OnChange();
}

void TBrush::SetStyle(TBrushStyle style) {
    style_ = style;
    if (OnChange)
        OnChange();
}

void TPen::SetColor(TColor color) {
    color_ = color;
    if (OnChange)
        OnChange();
}

void TPen::SetWidth(int width) {
    width_ = width;
    if (OnChange)
        OnChange();
}

void TPen::SetStyle(TPenStyle style) {
    style_ = style;
    if (OnChange)
        OnChange();
}

TShape::TShape(TComponent* owner) : TGraphicControl(owner) {
    auto* view =
        new PaintedView([this](QPainter& p, const QRect& r) { Paint(p, r); }, QAccessible::Graphic);
    view->setFocusPolicy(Qt::NoFocus);
    SetWidget(view);
    SetBounds(0, 0, 65, 65);
    brush_.OnChange = [this] { Widget()->update(); };
    pen_.OnChange = [this] { Widget()->update(); };
}

void TShape::SetShape(TShapeType shape) {
    shape_ = shape;
    Widget()->update();
}

void TShape::Paint(QPainter& painter, const QRect& area) {
    QPen pen(ToQColor(pen_.Color()), pen_.Width(), QtPenStyle(pen_.Style()));
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(QBrush(ToQColor(brush_.Color()), QtBrushStyle(brush_.Style())));
    const int half = pen_.Style() == psClear ? 0 : pen_.Width() / 2;
    QRect rect = area.adjusted(half, half, -half - 1, -half - 1);
    if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
        const int side = std::min(rect.width(), rect.height());
        rect = QRect(rect.left() + (rect.width() - side) / 2,
                     rect.top() + (rect.height() - side) / 2, side, side);
    }
    switch (shape_) {
    case stRectangle:
    case stSquare:
        painter.drawRect(rect);
        break;
    case stRoundRect:
    case stRoundSquare: {
        const int radius = std::min(rect.width(), rect.height()) / 4;
        painter.drawRoundedRect(rect, radius, radius);
        break;
    }
    case stEllipse:
    case stCircle:
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(rect);
        break;
    }
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    auto* view =
        new PaintedView([this](QPainter& p, const QRect& r) { Paint(p, r); }, QAccessible::Graphic);
    view->setFocusPolicy(Qt::NoFocus);
    SetWidget(view);
    SetBounds(0, 0, 105, 105);
    picture_.OnChange = [this] { PictureChanged(); };
}

void TImage::SetStretch(bool stretch) {
    stretch_ = stretch;
    Widget()->update();
}

void TImage::SetCenter(bool center) {
    center_ = center;
    Widget()->update();
}

void TImage::SetProportional(bool proportional) {
    proportional_ = proportional;
    Widget()->update();
}

void TImage::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    PictureChanged();
}

void TImage::PictureChanged() {
    if (autoSize_ && !picture_.Empty())
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    Widget()->update();
}

void TImage::Paint(QPainter& painter, const QRect& area) {
    if (picture_.Empty())
        return;
    const QImage& image = picture_.Image();
    QRect target(QPoint(0, 0), image.size());
    if (stretch_) {
        target = area;
        if (proportional_) {
            const QSize scaled = image.size().scaled(area.size(), Qt::KeepAspectRatio);
            target = QRect(QPoint(0, 0), scaled);
        }
    }
    if (center_)
        target.moveCenter(area.center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}

} // namespace korvu::ui
