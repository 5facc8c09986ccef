#pragma once
// A plain widget drawn by its control (labels, bevels, shapes, images, panels).

#include <QWidget>
#include <functional>

class QPainter;

namespace korvu::ui {

/// Widget whose painting is done by a function of its control.
class PaintedView : public QWidget {
public:
    using Painter = std::function<void(QPainter& painter, const QRect& area)>;
    explicit PaintedView(Painter painter) : painter_(std::move(painter)) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter painter_;
};

/// Draws a 3D frame: `topLeft` colour on the top and left edges, `bottomRight` on the others.
void DrawFrame3D(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight,
                 int width);

} // namespace korvu::ui
