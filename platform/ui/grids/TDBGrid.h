#pragma once
// The data-aware grid: columns over the records of a data source, with titles, an indicator,
// whole-row and multi-row selection (Ctrl+click adds a row, Shift+click a range; the selected
// records are read back as bookmarks and can be taken out of the rows shown), a selected
// column, title clicks, a cell-drawing event in which the screen chooses colours and asks for
// the standard drawing, in-place editing, and the popup menu and double click every control
// has. Without columns of its own it shows one column per visible field of the dataset.

#include "platform/core/Variant.h"
#include "platform/ui/core/TSet.h"
#include "platform/ui/grids/TCustomDataGrid.h"
#include "platform/ui/grids/TGridColumnBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvu::ui {

class TCustomDBGrid;

/// One column of a data grid.
class TColumn : public TGridColumnBase {
public:
    explicit TColumn(TCustomDBGrid& grid) : grid_(grid) {}

    /// The title shown above the column (the field's label or name when none is set).
    std::string TitleCaption() const { return Title(); }
    void SetTitleCaption(const std::string& caption) { SetTitleText(caption); }
    /// Position in the grid's columns.
    int Index() const;
    /// True for a column the grid made from a field of the dataset.
    bool IsDefault() const { return default_; }

protected:
    void Changed() override;
    const db::TDataSet* ColumnDataSet() const override;

private:
    friend class TDBGridColumns;
    TCustomDBGrid& grid_;
    bool default_ = false;
};

/// The columns of a data grid, in display order.
class TDBGridColumns {
public:
    explicit TDBGridColumns(TCustomDBGrid& grid) : grid_(grid) {}

    int Count() const { return static_cast<int>(columns_.size()); }
    TColumn& operator[](int index) const;
    /// Appends a column and returns it (the columns made from the fields go first).
    TColumn& Add();
    void Delete(int index);
    void Clear();
    int IndexOf(const TColumn* column) const;
    /// True while the columns are the ones made from the dataset's fields.
    bool AreDefault() const;

private:
    friend class TCustomDBGrid;
    /// Makes one column per visible field, unless the grid has columns of its own.
    void MakeDefault(const db::TDataSet& dataSet);
    /// Gives each column without a width of its own the width of its field or title.
    void FitUnsetWidths();

    TCustomDBGrid& grid_;
    std::vector<std::unique_ptr<TColumn>> columns_;
};

/// The rows selected in a grid, as bookmarks of their records.
class TBookmarkList {
public:
    explicit TBookmarkList(TCustomDBGrid& grid) : grid_(grid) {}

    int Count() const;
    db::TBookmark Items(int index) const;
    const std::vector<db::TBookmark>& Bookmarks() const;
    int IndexOf(db::TBookmark bookmark) const;
    /// True when the current record is selected.
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool selected);
    void Clear();
    /// Takes the selected records out of the rows the dataset shows, without deleting them
    /// in the database or in its cache of changes (TDataSet::HideRecords).
    void RemoveFromDisplay();

private:
    TCustomDBGrid& grid_;
};

enum TDBGridOption {
    dgEditing,
    dgAlwaysShowEditor,
    dgTitles,
    dgIndicator,
    dgColumnResize,
    dgColLines,
    dgRowLines,
    dgTabs,
    dgRowSelect,
    dgAlwaysShowSelection,
    dgConfirmDelete,
    dgCancelOnExit,
    dgMultiSelect,
    dgTitleClick,
    dgTitleHotTrack
};
using TDBGridOptions = TSet<TDBGridOption>;

/// Cell drawing: the screen sets Canvas() colours and calls DefaultDrawColumnCell.
using TDrawColumnCellEvent = std::function<void(TObject* Sender, const TRect& Rect, int DataCol,
                                                TColumn& Column, TGridDrawState State)>;
/// A click on a title or a cell, with its column.
using TDBGridClickEvent = std::function<void(TColumn& Column)>;

/// A grid over the records of a data source.
class TCustomDBGrid : public TCustomDataGrid, public GridModel {
public:
    explicit TCustomDBGrid(TComponent* owner);
    ~TCustomDBGrid() override;

    std::string ClassName() const override { return "TCustomDBGrid"; }

    db::TDataSource* DataSource() const { return rows_.DataSource(); }
    void SetDataSource(db::TDataSource* source) { rows_.SetDataSource(source); }
    /// The dataset while it is open.
    db::TDataSet* DataSet() const { return rows_.DataSet(); }

    TDBGridColumns& Columns() { return columns_; }
    const TDBGridColumns& Columns() const { return columns_; }
    /// Number of columns shown.
    int FieldCount() const;
    /// The field of the selected column (nullptr when none).
    db::TField* SelectedField() const;
    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions options);
    /// The selected rows (with dgMultiSelect).
    TBookmarkList& SelectedRows() { return selectedRows_; }
    /// When true (the default) each cell gets the standard drawing before OnDrawColumnCell.
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool defaultDrawing) { defaultDrawing_ = defaultDrawing; }
    /// The standard drawing of a cell with the canvas as the screen left it.
    void DefaultDrawColumnCell(const TRect& rect, int dataCol, TColumn& column,
                               TGridDrawState state);

    TDrawColumnCellEvent OnDrawColumnCell;
    TDBGridClickEvent OnTitleClick;
    TDBGridClickEvent OnCellClick;

    /// The columns changed: lay out and draw again.
    void ColumnsChanged();

    // The grid is its own model.
    GridRows& Rows() override { return rows_; }
    int ColumnCount() const override { return columns_.Count(); }
    TGridColumnBase& ColumnAt(int index) const override { return columns_[index]; }
    GridOptions ViewOptions() const override;
    void DrawDataCell(TCustomDataGrid& grid, const TRect& rect, int row, int column,
                      TGridDrawState state) override;
    void TitleClicked(int column) override;
    void CellClicked(int column) override;
    void RowsChanged(GridRowsChange change) override;

private:
    GridRows rows_;
    TDBGridColumns columns_;
    TBookmarkList selectedRows_;
    TDBGridOptions options_{dgEditing,  dgTitles, dgIndicator,     dgColumnResize, dgColLines,
                            dgRowLines, dgTabs,   dgConfirmDelete, dgCancelOnExit, dgTitleClick};
    bool defaultDrawing_ = true;
};

class TDBGrid : public TCustomDBGrid {
public:
    explicit TDBGrid(TComponent* owner) : TCustomDBGrid(owner) {}
    std::string ClassName() const override { return "TDBGrid"; }
};

} // namespace korvu::ui
