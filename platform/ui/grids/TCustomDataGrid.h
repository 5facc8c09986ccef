#pragma once
// The control that draws a data grid: titles (with bands), an indicator column, the rows of
// the dataset behind its model, a footer, scroll bars; keys and mouse move the current record
// and column, select rows, click titles, toggle check boxes and edit cells in place.
//
// Rows are read only as far as they are shown, all rows have the same height, and drawing a
// row makes the dataset's fields read that row (the current record does not move, no scroll
// event runs), so a drawing handler reads the row through the fields. TDBGrid (its own model)
// and TGrid (the model is the table view it shows) are the two grids built on it.

#include "platform/ui/controls/TWinControl.h"
#include "platform/ui/core/FontMeasure.h"
#include "platform/ui/grids/GridModel.h"
#include "platform/ui/grids/GridRows.h"
#include "platform/ui/grids/TGridCanvas.h"

#include <exception>
#include <string>
#include <vector>

class QPainter;

namespace korvu::ui {

class GridSurface;
class GridEditor;

class TCustomDataGrid : public TWinControl {
public:
    explicit TCustomDataGrid(TComponent* owner);
    ~TCustomDataGrid() override;

    std::string ClassName() const override { return "TCustomDataGrid"; }

    /// What the grid shows; null while it shows nothing.
    GridModel* Model() const { return model_; }

    /// Position of the selected column among the model's columns.
    int SelectedIndex() const { return selectedIndex_; }
    /// Selects a column (a hidden one or one out of range is refused).
    void SetSelectedIndex(int index);
    /// Selects the next visible column, from the last one back to the first.
    void SelectNextColumn();
    /// When true nothing is edited in the grid.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    /// The font of the titles.
    TFont& TitleFont() { return titleFont_; }

    /// The first row drawn (index among the records read).
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);
    /// Number of rows that fit wholly between the titles and the footer.
    int VisibleRowCount() const;
    /// Height of every row in pixels.
    int RowHeight() const;
    /// Width of a title text in the title font.
    int TitleWidth(const std::string& title) const;
    /// Width of the digit 0 in the grid's font.
    int DigitWidth() const;
    /// The rectangle of a data cell in the control (empty when not in view).
    TRect CellRect(int column, int row) const;
    /// The rectangle of a column's title in the control (empty when not in view or without
    /// titles).
    TRect TitleRect(int column) const;
    /// The columns shown, as positions among the model's columns, left to right.
    std::vector<int> ShownColumns() const;
    /// The text the data cell of a column shows in read record `row` (a check-box column: the
    /// words its state stands for); "" when there is no such cell.
    std::string CellText(int column, int row) const;
    /// The data cell at a point of the control; false when the point is on no data cell.
    bool CellAt(int x, int y, int& column, int& row) const;
    /// The width that shows the whole title and the texts of the rows read so far (at least
    /// a screenful is read).
    int BestFitWidth(int column);
    /// The width a column's title has for its text: the column as laid out, less the title's
    /// margins.
    int TitleTextWidth(int column) const;

    /// The canvas of the cell being drawn (valid inside drawing events).
    TGridCanvas& Canvas() { return canvas_; }
    /// The standard drawing of a data cell with the canvas as the event left it.
    void DefaultDrawCell(const TRect& rect, int column, TGridDrawState state);

    /// True while a cell is being edited in place.
    bool EditorMode() const;
    /// Starts editing the selected cell (the dataset goes into edit state); false when it
    /// cannot be edited.
    bool ShowEditor();
    /// Writes the edited text into the field (a text the field refuses raises and keeps the
    /// editor open).
    void CommitEditor();
    /// Stops editing without writing.
    void HideEditor();
    /// The edited text.
    std::string EditorText() const;
    void SetEditorText(const std::string& text);

    /// Columns, options or texts of the model changed: lay out and draw again.
    void LayoutChanged();
    /// Draws the grid again.
    void InvalidateGrid();

    bool WantsKey(TKey key, TShiftState shift) const override;
    void KeyDown(TKey& key, TShiftState shift) override;
    void KeyPress(TChar& key) override;
    /// Writes a pending edit first; a refused text keeps the focus in the grid.
    void DoExit() override;
    void DoEnter() override;
    QWidget* FocusWidget() const override;

protected:
    /// Shows another model (null: nothing).
    void SetModel(GridModel* model);
    void ApplyColor() override;
    void ApplyFont() override;
    void ApplyEnabled() override;

private:
    friend class GridSurface;
    friend class GridEditor;

    struct Span {
        int column;
        int left;
        int width;
    };
    struct Geometry {
        int groupBoxTop = 0, bandTop = 0, titleTop = 0, dataTop = 0, dataBottom = 0;
        int footerTop = 0, dataLeft = 0, dataRight = 0;
    };

    Geometry Layout() const;
    std::vector<Span> Spans(const Geometry& geometry) const;
    /// The part of a column's span inside the data area; false when none of it is.
    bool ColumnInView(const Geometry& geometry, int column, int& left, int& right) const;
    int TotalColumnWidth() const;
    bool ColumnShown(int column) const;
    bool CanEditColumn(int column) const;
    void EnsureCurrentVisible();
    void EnsureColumnVisible(int column);
    void UpdateScrollBars();
    void ReadRows();
    void MoveToColumn(int column);
    void MoveRows(int distance, TShiftState shift);
    void ToggleCheck(int column);
    void ReportPaintError(std::exception_ptr error);
    void HandleRowsChange(GridRowsChange change);

    // From the view.
    void Paint(QPainter& painter, const QRect& area);
    void PaintTitles(QPainter& painter, const Geometry& geometry, const std::vector<Span>& spans);
    void PaintRows(QPainter& painter, const Geometry& geometry, const std::vector<Span>& spans);
    void PaintFooter(QPainter& painter, const Geometry& geometry, const std::vector<Span>& spans);
    /// The indicator cells of the rows drawn (`column` covers them all), marking the current
    /// row's (at `currentTop`; -1 when it is not drawn).
    void PaintIndicators(QPainter& painter, const QRect& column, int rowHeight, int currentTop);
    void MousePress(int x, int y, TShiftState shift);
    void MouseMove(int x, int y, bool pressed);
    void MouseRelease(int x, int y);
    void Scrolled(int vertical, int horizontal);
    void Resized();
    void EditorEdited() { editorModified_ = true; }

    GridModel* model_ = nullptr;
    GridSurface* surface_ = nullptr;
    GridEditor* editor_ = nullptr;
    TGridCanvas canvas_;
    TFont titleFont_;
    // Layout asks for the fonts' heights at every change of the rows.
    mutable FontMeasure fontMeasure_;
    mutable FontMeasure titleMeasure_;
    int selectedIndex_ = 0;
    int topRow_ = 0;
    int leftOffset_ = 0;
    bool readOnly_ = false;
    bool editorModified_ = false;
    int anchorRow_ = -1;
    // Title interaction: the column whose edge is dragged, or whose title was pressed.
    int resizing_ = -1;
    int resizeStartX_ = 0;
    int resizeStartWidth_ = 0;
    int pressedTitle_ = -1;
    bool painting_ = false;
    std::string lastPaintError_;
};

} // namespace korvu::ui
