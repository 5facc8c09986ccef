#include "platform/report/TReportGraphics.h"

#include "platform/report/PrintContext.h"

#include <QPainter>

namespace korvu::report {

void TReportImage::Print(TPrintContext& context, QPointF origin) {
    if (picture_.Empty())
        return;
    const QRectF area = PlacedRect(context, Width(), Height()).translated(origin);
    QPainter& painter = *context.Painter;
    painter.save();
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(area, picture_.Image());
    } else {
        painter.setClipRect(area, Qt::IntersectClip);
        painter.drawImage(area.topLeft(), picture_.Image());
    }
    painter.restore();
}

void TReportShape::Print(TPrintContext& context, QPointF origin) {
    const QRectF area = PlacedRect(context, Width(), Height()).translated(origin);
    QPainter& painter = *context.Painter;
    painter.save();
    QPen pen(ui::ToQColor(penColor_));
    pen.setWidthF(penWidth_);
    painter.setPen(penWidth_ > 0 ? pen : QPen(Qt::NoPen));
    switch (shape_) {
    case rsHorLine: {
        const double y = area.top() + area.height() / 2;
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        break;
    }
    case rsVertLine: {
        const double x = area.left() + area.width() / 2;
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        break;
    }
    case rsRectangle: {
        painter.setBrush(brushColor_ == ui::clNone ? QBrush(Qt::NoBrush)
                                                   : QBrush(ui::ToQColor(brushColor_)));
        const double inset = penWidth_ / 2.0;
        painter.drawRect(area.adjusted(inset, inset, -inset, -inset));
        break;
    }
    }
    painter.restore();
}

} // namespace korvu::report
