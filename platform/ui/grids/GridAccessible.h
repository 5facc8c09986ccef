#pragma once
// A data grid as assistive technology reads it: a table whose columns are the columns shown
// (their titles the column headers), whose rows are the records read so far, each cell the
// text the grid draws in it; the current record is the selected row (with the rows the user
// selected, when there are any) and the current cell is the focused child. Moving the current
// record or column is announced as a focus change, and new records as a change of the table.

#include <QAccessibleWidget>
#include <QPointer>

#include <map>
#include <utility>

namespace korvu::ui {

class GridSurface;
class TCustomDataGrid;

/// The table interface of a grid's view.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(GridSurface* surface);
    ~GridAccessible() override;

    TCustomDataGrid& Grid() const;

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    /// Makes the row's record current (as a click on it does); the grid has no other selection
    /// a screen reader could set.
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    /// The interface of a column's title (`row` -1) or of a data cell, made once per place.
    QAccessibleInterface* Cell(int row, int column) const;
    /// The model's column shown at a table column (-1 when none).
    int ModelColumn(int column) const;
    /// The table column a model column is shown at (-1 when hidden).
    int TableColumn(int modelColumn) const;

private:
    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

/// The current record or column of the grid moved: assistive technology hears of its new
/// current cell.
void GridAccessibleCurrentChanged(TCustomDataGrid& grid);
/// The grid's records changed as a whole (opened, closed, read, inserted, deleted).
void GridAccessibleRowsChanged(TCustomDataGrid& grid);

} // namespace korvu::ui
