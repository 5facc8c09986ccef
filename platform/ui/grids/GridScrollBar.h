#pragma once
// A scroll bar of the data grid. Every repaint of the grid repaints its scroll bars too, and
// the style draws a bar with gradients over its whole length, which costs as much as a
// screenful of cells; a bar at rest (no mouse over it, nothing pressed) looks the same until
// its size, range, position, state or palette change, so its picture is kept and copied.

#include <QPixmap>
#include <QScrollBar>

namespace korvu::ui {

class GridScrollBar : public QScrollBar {
public:
    GridScrollBar(Qt::Orientation orientation, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// What the kept picture was drawn from.
    struct Look {
        QSize size;
        qreal pixelRatio = 0;
        int minimum = 0, maximum = 0, pageStep = 0, singleStep = 0;
        int sliderPosition = 0, sliderValue = 0;
        bool upsideDown = false;
        int state = 0;
        int direction = 0;
        qint64 palette = 0;
        const QStyle* style = nullptr;
        bool operator==(const Look&) const = default;
    };

    QPixmap picture_;
    Look pictureLook_;
};

} // namespace korvu::ui
