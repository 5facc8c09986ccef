/*
 * Paints a scroll bar along one of two paths: while the mouse is involved QScrollBar draws it
 * live, otherwise a stored pixmap is copied, redrawn only when the look taken from the style
 * option differs from the one stored with it.
 */
#include "platform/ui/grids/GridScrollBar.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace korvu::ui {

GridScrollBar::GridScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

void GridScrollBar::paintEvent(QPaintEvent* event) {
    // Hovered or pressed parts are drawn by the bar itself (it alone knows which part).
    if (underMouse() || isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton) {
        // Dropping the picture makes the next paint at rest draw it afresh, even if the look
        // matches the stored one.
        picture_ = QPixmap();
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const Look look{size(),
                    devicePixelRatioF(),
                    option.minimum,
                    option.maximum,
                    option.pageStep,
                    option.singleStep,
                    option.sliderPosition,
                    option.sliderValue,
                    option.upsideDown,
                    static_cast<int>(option.state),
                    static_cast<int>(option.direction),
                    option.palette.cacheKey(),
                    style()};
    if (picture_.isNull() || !(look == pictureLook_)) {
        // Sized in device pixels, so a 16 by 200 bar at ratio 1.5 gets 24 by 300; the ratio set on
        // it lets the style draw in logical coordinates.
        picture_ = QPixmap(size() * look.pixelRatio);
        picture_.setDevicePixelRatio(look.pixelRatio);
        picture_.fill(Qt::transparent);
        QPainter painter(&picture_);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        pictureLook_ = look;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

} // namespace korvu::ui
