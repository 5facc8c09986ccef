/*
 * Turns Qt events on the painted view into calls on the grid. Presses, moves and releases call it
 * directly, while bar, wheel and size changes go through the application's Dispatch. In the other
 * direction SetBars gives the bars their ranges and values, and a flag keeps those settings from
 * coming back as scrolling by the user.
 */
#include "platform/ui/grids/GridSurface.h"

#include "platform/ui/application/TApplication.h"
#include "platform/ui/grids/GridScrollBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace korvu::ui {

GridSurface::GridSurface(TCustomDataGrid& grid) : grid_(grid) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    vertical_ = new GridScrollBar(Qt::Vertical, this);
    horizontal_ = new GridScrollBar(Qt::Horizontal, this);
    for (QScrollBar* bar : {vertical_, horizontal_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        QObject::connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (!settingBars_)
                Application().Dispatch(
                    &grid_, [this] { grid_.Scrolled(vertical_->value(), horizontal_->value()); });
        });
    }
}

QRect GridSurface::Client() const {
    // One pixel on each side is left for the frame. In a 320 by 120 view with a vertical bar 16
    // wide, right() goes from 318 to 302. isVisibleTo answers for the bar itself, even before the
    // view is on screen.
    QRect area = rect().adjusted(1, 1, -1, -1);
    if (vertical_->isVisibleTo(this))
        area.setRight(area.right() - vertical_->sizeHint().width());
    if (horizontal_->isVisibleTo(this))
        area.setBottom(area.bottom() - horizontal_->sizeHint().height());
    return area;
}

bool GridSurface::SetBars(int verticalMax, int verticalPage, int verticalValue, int horizontalMax,
                          int horizontalPage, int horizontalValue) {
    settingBars_ = true;
    // The range must come before the value, because Qt clamps a value to the range in force. A
    // negative maximum becomes 0 here and hides the bar below.
    vertical_->setRange(0, std::max(0, verticalMax));
    vertical_->setPageStep(std::max(1, verticalPage));
    vertical_->setValue(verticalValue);
    horizontal_->setRange(0, std::max(0, horizontalMax));
    horizontal_->setPageStep(std::max(1, horizontalPage));
    horizontal_->setSingleStep(20);
    horizontal_->setValue(horizontalValue);
    settingBars_ = false;
    const bool showVertical = verticalMax > 0;
    const bool showHorizontal = horizontalMax > 0;
    // Compared before setVisible, since afterwards old and new states would be equal and the
    // caller would not learn that Client() has changed.
    const bool changed = showVertical != vertical_->isVisibleTo(this) ||
                         showHorizontal != horizontal_->isVisibleTo(this);
    vertical_->setVisible(showVertical);
    horizontal_->setVisible(showHorizontal);
    PlaceBars();
    return changed;
}

void GridSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    grid_.Paint(painter, event->rect());
}

void GridSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceBars();
    Application().Dispatch(&grid_, [this] { grid_.Resized(); });
}

void GridSurface::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    TShiftState shift;
    if (event->modifiers() & Qt::ControlModifier)
        shift.Include(ssCtrl);
    if (event->modifiers() & Qt::ShiftModifier)
        shift.Include(ssShift);
    const QPoint at = event->position().toPoint();
    grid_.MousePress(at.x(), at.y(), shift);
}

void GridSurface::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    grid_.MouseMove(at.x(), at.y(), (event->buttons() & Qt::LeftButton) != 0);
}

void GridSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    grid_.MouseRelease(at.x(), at.y());
}

void GridSurface::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void GridSurface::wheelEvent(QWheelEvent* event) {
    // One notch of a common wheel reports 120, so +120 takes 3 from the top row and -240 adds 6.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        Application().Dispatch(&grid_,
                               [this, steps] { grid_.SetTopRow(grid_.TopRow() - 3 * steps); });
    event->accept();
}

void GridSurface::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

void GridSurface::PlaceBars() {
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    const int barWidth = vertical_->sizeHint().width();
    const int barHeight = horizontal_->sizeHint().height();
    const bool both = vertical_->isVisibleTo(this) && horizontal_->isVisibleTo(this);
    // QRect::right() is the last pixel inside, hence the + 1: with right 318 and a bar 16 wide it
    // starts at 303, just after Client(). When both bars show, each stops short of the corner.
    vertical_->setGeometry(inside.right() - barWidth + 1, inside.top(), barWidth,
                           inside.height() - (both ? barHeight : 0));
    horizontal_->setGeometry(inside.left(), inside.bottom() - barHeight + 1,
                             inside.width() - (both ? barWidth : 0), barHeight);
}

GridEditor::GridEditor(TCustomDataGrid& grid, QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    hide();
    // textEdited fires for the user's typing but not for setText, so text the program puts in does
    // not mark the editor as modified.
    QObject::connect(this, &QLineEdit::textEdited, this, [&grid] { grid.EditorEdited(); });
}

} // namespace korvu::ui
