#pragma once
// What a data grid control draws and asks: the model behind it (the data-aware grid itself,
// or the table view a grid shows) gives the rows, the columns, the options, the texts of the
// footer and the bands, and decides how a data cell is drawn (its drawing events).

#include "platform/ui/controls/TWinControl.h"
#include "platform/ui/grids/TGridCanvas.h"

#include <string>

namespace korvu::ui {

class GridRows;
enum class GridRowsChange;
class TGridColumnBase;
class TCustomDataGrid;

/// How a grid looks and behaves.
struct GridOptions {
    bool Titles = true;                ///< a row of column titles
    bool Indicator = true;             ///< a narrow column marking the current row
    bool ColLines = true;              ///< lines between columns
    bool RowLines = true;              ///< lines between rows
    bool RowSelect = false;            ///< the whole current row is selected, not one cell
    bool CellFocus = false;            ///< with RowSelect, the current cell is outlined too
    bool MultiSelect = false;          ///< Ctrl+click adds rows to the selection
    bool AlwaysShowSelection = false;  ///< the selection shows while the grid lacks the focus
    TColor InactiveSelection = clNone; ///< selection colour while unfocused (clNone: highlight)
    bool Editing = false;              ///< cells can be edited in the grid
    bool Tabs = true;                  ///< Tab moves between columns
    bool TitleClick = false;           ///< clicking a title tells the model
    bool ColumnResize = true;          ///< titles' edges can be dragged
    bool Footer = false;               ///< a footer row with the model's texts
    bool AutoWidth = false;            ///< the visible columns share the grid's width
    bool GroupByBox = false;           ///< the strip above the titles
    bool EmptyText = false;            ///< an empty grid says so
    bool NextCellOnEnter = false;      ///< Enter moves to the next cell
    bool FirstCellOnInsert = false;    ///< a new record selects the first column
};

/// A band over columns (banded views).
struct GridBand {
    std::string Caption;
    bool Visible = true;
    TAlignment Alignment = taCenter;
};

class GridModel {
public:
    virtual ~GridModel() = default;

    virtual GridRows& Rows() = 0;
    virtual int ColumnCount() const = 0;
    virtual TGridColumnBase& ColumnAt(int index) const = 0;
    virtual GridOptions ViewOptions() const = 0;
    /// Draws the data cell of column `column` in row `row`, which the dataset's fields read
    /// now; the grid's canvas is prepared for the state. The standard drawing is
    /// grid.DefaultDrawCell(rect, column, state).
    virtual void DrawDataCell(TCustomDataGrid& grid, const TRect& rect, int row, int column,
                              TGridDrawState state) = 0;
    /// The footer text under a column.
    virtual std::string FooterText(int) { return {}; }
    /// The bands (none for plain grids) and the band of a column (-1 for none).
    virtual int BandCount() const { return 0; }
    virtual GridBand Band(int) const { return {}; }
    virtual int ColumnBand(int) const { return -1; }
    /// A title was clicked.
    virtual void TitleClicked(int) {}
    /// A data cell was clicked (after the current record and column moved there).
    virtual void CellClicked(int) {}
    /// The grid's dataset opened, closed or changed its records (the model may rebuild its
    /// default columns or forget cached sums).
    virtual void RowsChanged(GridRowsChange) {}
};

} // namespace korvu::ui
