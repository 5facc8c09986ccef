#pragma once
// The Qt side of a data grid, shared by the files that make up TCustomDataGrid: the painted
// view that hands paint, mouse, wheel and size events to the grid, its scroll bars, the
// in-place editor, and the few measures and conversions the grid's parts have in common.

#include "platform/ui/grids/TCustomDataGrid.h"

#include <QLineEdit>
#include <QRect>
#include <QWidget>

class QScrollBar;

namespace korvu::ui {

/// Width of the indicator column.
constexpr int kGridIndicatorWidth = 12;
/// Space between the text of a title, band caption or footer cell and the sides of the cell.
constexpr int kGridTitleMargin = 3;
/// How near a column title's edge the mouse must be to resize the column.
constexpr int kGridResizeMargin = 3;

inline QRect ToQRect(const TRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

/// The Qt horizontal alignment of a text alignment.
inline int QtAlignment(TAlignment alignment) {
    return alignment == taRightJustify ? Qt::AlignRight
           : alignment == taCenter     ? Qt::AlignHCenter
                                       : Qt::AlignLeft;
}

/// The view of a data grid: draws through its control and hands mouse and size changes over.
class GridSurface : public QWidget {
public:
    explicit GridSurface(TCustomDataGrid& grid);

    /// The grid it shows.
    TCustomDataGrid& Grid() const { return grid_; }

    /// The area inside the frame and the scroll bars.
    QRect Client() const;
    /// Shows the scroll bars with their ranges; true when their visibility changed.
    bool SetBars(int verticalMax, int verticalPage, int verticalValue, int horizontalMax,
                 int horizontalPage, int horizontalValue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second press of a double click is no click of its own (OnDblClick comes from the
    // application's event routing).
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Keys reach the grid through its form's key chain; what is left does nothing here.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    void PlaceBars();

    TCustomDataGrid& grid_;
    QScrollBar* vertical_ = nullptr;
    QScrollBar* horizontal_ = nullptr;
    bool settingBars_ = false;
};

/// The in-place editor of a cell.
class GridEditor : public QLineEdit {
public:
    GridEditor(TCustomDataGrid& grid, QWidget* parent);
};

} // namespace korvu::ui
