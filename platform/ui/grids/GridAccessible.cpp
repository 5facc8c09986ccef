/*
 * Presents a data grid to assistive tools as a Qt accessible table, with an interface for each
 * column title and cell made when first asked for. Table columns count just the shown columns,
 * while the grid works in model columns; ModelColumn and TableColumn convert between them. Titles
 * are row -1, and the lookups by index, position or focus all go through Cell, which checks the
 * place and caches its interface. A cell stores its place and reads the rest through the table, so
 * the table must outlive it. The two functions at the end announce changes of the current cell and
 * of the rows.
 */
#include "platform/ui/grids/GridAccessible.h"

#include "platform/ui/grids/GridRows.h"
#include "platform/ui/grids/GridSurface.h"
#include "platform/ui/grids/TCustomDataGrid.h"
#include "platform/ui/grids/TGridColumnBase.h"

#include <algorithm>

namespace korvu::ui {

namespace {

// A column's title (row -1) or a data cell of the table, found by its place; what it says is
// read from the grid whenever asked, so it never goes stale.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The table is kept as a plain pointer, but the view is kept in a QPointer, so a cell can tell
    // when the view is gone.
    GridCellAccessible(const GridAccessible& table, int row, int column)
        : table_(&table), surface_(static_cast<QWidget*>(table.object())), row_(row),
          column_(column) {}

    bool isValid() const override {
        // The view is tested first because the other two tests reach the grid through it. A place
        // can lapse and come back: row 5 is invalid while the table has 5 rows and valid again
        // with 6. Title row -1 passes the row test even in an empty table.
        return !surface_.isNull() && table_->ModelColumn(column_) >= 0 && row_ < table_->rowCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return table_->window(); }
    QAccessibleInterface* parent() const override { return const_cast<GridAccessible*>(table_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override {
        // Name and Value give the same text; other kinds of text are empty.
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        if (row_ < 0)
            return table_->columnDescription(column_);
        return QString::fromStdString(table_->Grid().CellText(table_->ModelColumn(column_), row_));
    }
    QAccessible::Role role() const override {
        return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        TCustomDataGrid& grid = table_->Grid();
        state.readOnly = grid.ReadOnly();
        if (row_ < 0)
            return state;
        state.selectable = true;
        state.focusable = true;
        state.selected = table_->isRowSelected(row_);
        // A valid data row implies a model, since rowCount is 0 without one, so the model needs no
        // null test here.
        const bool current = grid.Model()->Rows().Current() == row_ &&
                             grid.SelectedIndex() == table_->ModelColumn(column_);
        state.active = current;
        // The current cell stays active when the grid loses the focus, but is focused only while
        // the grid has it.
        state.focused = current && grid.Focused();
        return state;
    }
    QRect rect() const override {
        if (!isValid())
            return {};
        TCustomDataGrid& grid = table_->Grid();
        const int column = table_->ModelColumn(column_);
        const TRect r = row_ < 0 ? grid.TitleRect(column) : grid.CellRect(column, row_);
        if (r.Width() <= 0 || r.Height() <= 0)
            return {};
        // The grid's rectangles are relative to its view, while Qt's accessibility interfaces work
        // in screen coordinates.
        return QRect(surface_->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width(), r.Height()));
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return row_ >= 0 && table_->isRowSelected(row_); }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        if (row_ < 0)
            return {};
        return {table_->Cell(-1, column_)};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return const_cast<GridAccessible*>(table_); }

private:
    const GridAccessible* table_;
    QPointer<QWidget> surface_;
    int row_;
    int column_;
};

} // namespace

GridAccessible::GridAccessible(GridSurface* surface)
    : QAccessibleWidget(surface, QAccessible::Table) {}

GridAccessible::~GridAccessible() {
    // Registration handed the cells to Qt, which knows them by id. They point back to this table,
    // so they have to go before it does.
    for (const auto& [place, id] : cells_)
        QAccessible::deleteAccessibleInterface(id);
}

TCustomDataGrid& GridAccessible::Grid() const {
    return static_cast<GridSurface*>(widget())->Grid();
}

void* GridAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// With model columns 0, 2 and 3 shown, table column 1 is model column 2, and table column 3 gives
// -1.
int GridAccessible::ModelColumn(int column) const {
    const std::vector<int> shown = Grid().ShownColumns();
    return column >= 0 && column < static_cast<int>(shown.size())
               ? shown[static_cast<std::size_t>(column)]
               : -1;
}

// The inverse of ModelColumn: with 0, 2 and 3 shown, model column 2 gives 1 and the hidden column
// 1 gives -1.
int GridAccessible::TableColumn(int modelColumn) const {
    const std::vector<int> shown = Grid().ShownColumns();
    const auto at = std::find(shown.begin(), shown.end(), modelColumn);
    return at == shown.end() ? -1 : static_cast<int>(at - shown.begin());
}

// Takes a table column, and row -1 for a title; a place outside the table gives null.
QAccessibleInterface* GridAccessible::Cell(int row, int column) const {
    if (column < 0 || column >= columnCount() || row < -1 || row >= rowCount())
        return nullptr;
    const auto place = std::make_pair(row, column);
    // A cached cell stays right when the data changes, because it stands for a place and not for a
    // record.
    if (const auto found = cells_.find(place); found != cells_.end())
        return QAccessible::accessibleInterface(found->second);
    auto* cell = new GridCellAccessible(*this, row, column);
    // From here on Qt owns the cell; the id is kept to find it again and to delete it in the
    // destructor.
    cells_[place] = QAccessible::registerAccessibleInterface(cell);
    return cell;
}

int GridAccessible::columnCount() const {
    return static_cast<int>(Grid().ShownColumns().size());
}

int GridAccessible::rowCount() const {
    GridModel* model = Grid().Model();
    return model != nullptr ? model->Rows().Count() : 0;
}

QString GridAccessible::columnDescription(int column) const {
    const int modelColumn = ModelColumn(column);
    if (modelColumn < 0)
        return {};
    return QString::fromStdString(Grid().Model()->ColumnAt(modelColumn).Title());
}

// The title row comes first, then the records, each row's cells left to right.
int GridAccessible::childCount() const {
    // The extra row is the titles: 3 records in 4 columns make 16 children, and without records
    // the 4 titles remain.
    return (rowCount() + 1) * columnCount();
}

QAccessibleInterface* GridAccessible::child(int index) const {
    const int columns = columnCount();
    if (index < 0 || columns == 0)
        return nullptr;
    // With 4 columns, index 2 is the third title (row -1, column 2) and index 6 is row 0, column
    // 2. An index past the end is turned down by Cell.
    return Cell(index / columns - 1, index % columns);
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell =
        child != nullptr ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    // The parent test turns away cells of another table, whose row and column would otherwise pass
    // for a place in this one.
    if (cell == nullptr || child->parent() != this)
        return -1;
    // Undoes the arithmetic of child: row 0, column 2 of 4 columns gives 1 * 4 + 2 = 6. A title's
    // row -1 adds nothing.
    return (cell->rowIndex() + 1) * columnCount() + cell->columnIndex();
}

QAccessibleInterface* GridAccessible::focusChild() const {
    GridModel* model = Grid().Model();
    if (model == nullptr)
        return nullptr;
    // SelectedIndex is a model column. If that column is not shown, TableColumn gives -1 and the
    // result is null.
    return Cell(model->Rows().Current(), TableColumn(Grid().SelectedIndex()));
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const {
    const QPoint point = widget()->mapFromGlobal(QPoint(x, y));
    int column = -1;
    int row = -1;
    if (!Grid().CellAt(point.x(), point.y(), column, row))
        return nullptr;
    // CellAt reports a model column, so it is converted before the lookup.
    return Cell(row, TableColumn(column));
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const {
    // Cell would answer row -1 with a title, but this lookup covers data rows alone.
    return row >= 0 ? Cell(row, column) : nullptr;
}

QList<int> GridAccessible::selectedRows() const {
    QList<int> rows;
    GridModel* model = Grid().Model();
    if (model == nullptr)
        return rows;
    // Tests each row in turn, so the rows come out in ascending order and the cost grows with the
    // size of the table.
    for (int row = 0; row < rowCount(); ++row)
        if (isRowSelected(row))
            rows.append(row);
    return rows;
}

int GridAccessible::selectedRowCount() const {
    return static_cast<int>(selectedRows().size());
}

bool GridAccessible::isRowSelected(int row) const {
    GridModel* model = Grid().Model();
    if (model == nullptr || row < 0 || row >= rowCount())
        return false;
    const GridRows& rows = model->Rows();
    // The current row counts as selected even when it is not marked in the grid's own selection.
    return row == rows.Current() || rows.IsSelected(row);
}

QList<QAccessibleInterface*> GridAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    for (int row : selectedRows())
        for (int column = 0; column < columnCount(); ++column)
            cells.append(Cell(row, column));
    return cells;
}

int GridAccessible::selectedCellCount() const {
    // Whole rows are selected, so this matches the length of selectedCells: 2 rows of 4 columns
    // make 8.
    return selectedRowCount() * columnCount();
}

bool GridAccessible::selectRow(int row) {
    GridModel* model = Grid().Model();
    if (model == nullptr || row < 0 || row >= rowCount())
        return false;
    // Selecting moves the grid to that record, which isRowSelected then reports as selected
    // because it is the current one.
    model->Rows().MoveTo(row);
    return true;
}

namespace {

// The place of the grid's current cell among the table's children; -1 when there is none.
int CurrentChild(const TCustomDataGrid& grid) {
    GridModel* model = grid.Model();
    if (model == nullptr || grid.Widget() == nullptr)
        return -1;
    const std::vector<int> shown = grid.ShownColumns();
    const auto column = std::find(shown.begin(), shown.end(), grid.SelectedIndex());
    const int row = model->Rows().Current();
    if (column == shown.end() || row < 0)
        return -1;
    // Has to number the children as child and indexOfChild do, or the events would name the wrong
    // cell. Row 2 in the first of 4 shown columns is child 12.
    return (row + 1) * static_cast<int>(shown.size()) + static_cast<int>(column - shown.begin());
}

} // namespace

// Events name the grid's view and the child, so no interface is made unless someone listens.
void GridAccessibleCurrentChanged(TCustomDataGrid& grid) {
    const int child = CurrentChild(grid);
    if (child < 0)
        return;
    // The selection is announced whether or not the grid has the focus; the focus event follows
    // only when it has.
    QAccessibleEvent selection(grid.Widget(), QAccessible::Selection);
    selection.setChild(child);
    QAccessible::updateAccessibility(&selection);
    if (grid.Focused()) {
        QAccessibleEvent focus(grid.Widget(), QAccessible::Focus);
        focus.setChild(child);
        QAccessible::updateAccessibility(&focus);
    }
}

void GridAccessibleRowsChanged(TCustomDataGrid& grid) {
    if (grid.Widget() == nullptr)
        return;
    // A reset tells listeners to read the whole table again, not single rows. Cached cells are
    // kept, and those whose row no longer exists report themselves invalid.
    QAccessibleTableModelChangeEvent change(grid.Widget(),
                                            QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&change);
}

} // namespace korvu::ui
