#pragma once
// The table view of the grid suite: the columns, options, footer summaries and drawing event
// of a list, over the records of a data source (its data controller). A TGrid control shows
// it. Columns carry a caption, width, visibility, header alignment and read-only flag, and may
// be check-box columns whose click writes the checked or unchecked value (and posts at once
// when asked). The footer sums or counts a column's values over every record with a display
// format ("Total:,0", " ,0.00;- ,0.00"). Columns can share the view's width or be sized to
// their content.
//
// Role of the classes, as the screens name them: the grid control (cxGrid1) is TGrid, its
// table view (cxGrid1DBTableView1) TGridTableView, the banded view TGridBandedTableView.

#include "platform/ui/core/TComponent.h"
#include "platform/ui/grids/GridModel.h"
#include "platform/ui/grids/GridRows.h"
#include "platform/ui/grids/TGridColumnBase.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvu::ui {

class TGrid;
class TGridTableView;

/// A column of a table view.
class TGridColumn : public TGridColumnBase {
public:
    TGridColumn(TGridTableView& view, std::string name) : view_(view), name_(std::move(name)) {}

    /// The column's name in the screen ("cxGrid1DBTableView1DATA").
    const std::string& Name() const { return name_; }
    /// The header text (the field's label or name when none is set).
    std::string Caption() const { return Title(); }
    void SetCaption(const std::string& caption) { SetTitleText(caption); }
    TAlignment HeaderAlignment() const { return TitleAlignment(); }
    void SetHeaderAlignment(TAlignment alignment) { SetTitleAlignment(alignment); }
    /// Position among the view's columns.
    int Index() const;
    /// The band the column sits in (banded views; -1 for none).
    int BandIndex() const { return bandIndex_; }
    void SetBandIndex(int band);
    TGridTableView& View() const { return view_; }

protected:
    void Changed() override;
    const db::TDataSet* ColumnDataSet() const override;

private:
    TGridTableView& view_;
    std::string name_;
    int bandIndex_ = -1;
};

enum TGridSummaryKind { skCount, skSum, skMin, skMax, skAverage };

/// A footer summary: a kind of total of a column's values, shown under it with a format.
struct TGridSummaryItem {
    TGridColumn* Column = nullptr;
    TGridSummaryKind Kind = skCount;
    /// FormatFloat mask ("Total:,0"); empty: the plain number.
    std::string Format;
};

/// What a cell-drawing handler is told about the cell.
struct TGridCellViewInfo {
    int RecordIndex = -1; ///< the row among the records read
    TGridColumn* Column = nullptr;
    TRect Bounds;
    bool Selected = false; ///< in the focused or a selected row
    bool Focused = false;  ///< the focused cell of a grid with the focus
    /// The cell's text and value (the dataset's fields read the row while drawing).
    std::string Text() const;
    Variant Value() const;
};

using TGridCustomDrawCellEvent = std::function<void(TGridTableView& Sender, TGridCanvas& Canvas,
                                                    const TGridCellViewInfo& Info, bool& Done)>;
using TGridCellClickEvent = std::function<void(TGridTableView& Sender, TGridColumn& Column)>;

class TGridTableView : public TComponent, public GridModel {
public:
    explicit TGridTableView(TComponent* owner);
    ~TGridTableView() override;

    std::string ClassName() const override { return "TGridTableView"; }

    // --- Data controller ------------------------------------------------------------------
    db::TDataSource* DataSource() const { return rows_.DataSource(); }
    void SetDataSource(db::TDataSource* source) { rows_.SetDataSource(source); }
    /// The data controller's dataset, while it is open.
    db::TDataSet* DataSet() const { return rows_.DataSet(); }
    /// Number of records (reads them all).
    int RecordCount();
    /// The focused record's row (-1 when none); setting it moves the dataset there.
    int FocusedRecordIndex() const { return rows_.Current(); }
    void SetFocusedRecordIndex(int row);
    /// Deletes the focused record from the dataset.
    void DeleteFocused();
    /// The selected records (multi-select) as bookmarks.
    const std::vector<db::TBookmark>& SelectedRecords() const { return rows_.Selected(); }
    void ClearSelection();

    // --- Columns --------------------------------------------------------------------------
    TGridColumn& CreateColumn(const std::string& name = {});
    int ColumnCount() const override { return static_cast<int>(columns_.size()); }
    TGridColumn& Columns(int index) const;
    /// The first column showing the field (any case); nullptr when none does.
    TGridColumn* ColumnByFieldName(const std::string& fieldName) const;
    void DeleteColumn(int index);
    /// Sizes every column to its title and the texts of the rows read.
    void ApplyBestFit();

    // --- Options --------------------------------------------------------------------------
    bool GroupByBox() const { return groupByBox_; }
    void SetGroupByBox(bool shown);
    bool Footer() const { return footer_; }
    void SetFooter(bool shown);
    bool Header() const { return header_; }
    void SetHeader(bool shown);
    bool Indicator() const { return indicator_; }
    void SetIndicator(bool shown);
    /// The visible columns share the grid's width.
    bool ColumnAutoWidth() const { return columnAutoWidth_; }
    void SetColumnAutoWidth(bool autoWidth);
    /// Cells can be edited (columns may still be read-only).
    bool Editing() const { return editing_; }
    void SetEditing(bool editing);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool multiSelect);
    /// Enter moves to the next cell.
    bool GoToNextCellOnEnter() const { return nextCellOnEnter_; }
    void SetGoToNextCellOnEnter(bool next);
    /// A new record selects its first column.
    bool FocusFirstCellOnNewRecord() const { return firstCellOnInsert_; }
    void SetFocusFirstCellOnNewRecord(bool first) { firstCellOnInsert_ = first; }

    // --- Footer ---------------------------------------------------------------------------
    TGridSummaryItem& AddFooterSummary(TGridColumn& column, TGridSummaryKind kind,
                                       const std::string& format = {});
    int FooterSummaryCount() const { return static_cast<int>(summaries_.size()); }
    TGridSummaryItem& FooterSummary(int index);
    /// The summary's value over every record (reads them all); Null without records to sum.
    Variant FooterSummaryValue(int index);
    /// The text the footer shows under the column ("" when it has no summary).
    std::string FooterText(int column) override;

    /// The grid showing this view (null when none does).
    TGrid* Grid() const { return grid_; }

    TGridCustomDrawCellEvent OnCustomDrawCell;
    TGridCellClickEvent OnCellClick;
    /// A double click on the view's grid.
    TNotifyEvent OnDblClick;

    /// Columns or options changed: the grid lays out again.
    void LayoutChanged();

    // GridModel
    GridRows& Rows() override { return rows_; }
    TGridColumnBase& ColumnAt(int index) const override { return Columns(index); }
    GridOptions ViewOptions() const override;
    void DrawDataCell(TCustomDataGrid& grid, const TRect& rect, int row, int column,
                      TGridDrawState state) override;
    void CellClicked(int column) override;
    void RowsChanged(GridRowsChange change) override;

private:
    friend class TGrid;

    GridRows rows_;
    std::vector<std::unique_ptr<TGridColumn>> columns_;
    std::vector<TGridSummaryItem> summaries_;
    std::vector<std::optional<Variant>> summaryValues_;
    TGrid* grid_ = nullptr;
    bool groupByBox_ = false;
    bool footer_ = false;
    bool header_ = true;
    bool indicator_ = false;
    bool columnAutoWidth_ = false;
    bool editing_ = true;
    bool multiSelect_ = false;
    bool nextCellOnEnter_ = false;
    bool firstCellOnInsert_ = false;
};

} // namespace korvu::ui
