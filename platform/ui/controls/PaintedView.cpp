/*
 * Runs a control's paint function inside Qt's paint event, and draws bevelled frames ring by ring.
 */
#include "platform/ui/controls/PaintedView.h"

#include <QPainter>

namespace korvu::ui {

void PaintedView::paintEvent(QPaintEvent*) {
    if (!painter_)
        return;
    QPainter painter(this);
    painter_(painter, rect());
}

// Shrinks the caller's `rect` to the interior: 10x10 at (0,0) with width 2 becomes 6x6 at (2,2).
// `bottomRight` is drawn second, so it takes the shared corner pixels.
void DrawFrame3D(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight,
                 int width) {
    for (int i = 0; i < width; ++i) {
        painter.setPen(topLeft);
        painter.drawLine(rect.left(), rect.bottom(), rect.left(), rect.top());
        painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
        painter.setPen(bottomRight);
        painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        painter.drawLine(rect.right(), rect.bottom(), rect.left(), rect.bottom());
        rect.adjust(1, 1, -1, -1);
    }
}

} // namespace korvu::ui
