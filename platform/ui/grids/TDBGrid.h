#pragma once
// The data grid: columns over the rows of a data set. This part holds what the forms' key
// handling needs (the column collection and the selected column); the link to a data source
// and the drawing of rows belong to the data-aware layer.

#include "platform/ui/controls/TWinControl.h"
#include "platform/ui/core/TSet.h"

#include <memory>
#include <string>
#include <vector>

class QTableView;
class QStandardItemModel;

namespace korvu::ui {

class TCustomDBGrid;

/// One column of a data grid.
class TColumn {
public:
    explicit TColumn(TCustomDBGrid& grid) : grid_(grid) {}

    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(const std::string& name);
    /// The title shown above the column (the field name when none is set).
    const std::string& TitleCaption() const { return titleCaption_; }
    void SetTitleCaption(const std::string& caption);
    int Width() const { return width_; }
    void SetWidth(int width);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment) { alignment_ = alignment; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    /// Position in the grid's columns.
    int Index() const;

private:
    TCustomDBGrid& grid_;
    std::string fieldName_;
    std::string titleCaption_;
    int width_ = 64;
    bool visible_ = true;
    TAlignment alignment_ = taLeftJustify;
    bool readOnly_ = false;
};

/// The columns of a data grid, in display order.
class TDBGridColumns {
public:
    explicit TDBGridColumns(TCustomDBGrid& grid) : grid_(grid) {}

    int Count() const { return static_cast<int>(columns_.size()); }
    TColumn& operator[](int index) const;
    /// Appends a column and returns it.
    TColumn& Add();
    void Delete(int index);
    void Clear();
    int IndexOf(const TColumn* column) const;

private:
    TCustomDBGrid& grid_;
    std::vector<std::unique_ptr<TColumn>> columns_;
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

/// A grid of data rows and columns.
class TCustomDBGrid : public TWinControl {
public:
    explicit TCustomDBGrid(TComponent* owner);
    ~TCustomDBGrid() override;

    std::string ClassName() const override { return "TCustomDBGrid"; }

    TDBGridColumns& Columns() { return columns_; }
    const TDBGridColumns& Columns() const { return columns_; }
    /// Number of columns shown.
    int FieldCount() const;
    /// Position of the selected column in Columns.
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    /// Selects the next visible column, from the last one back to the first.
    void SelectNextColumn();
    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions options);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    bool WantsKey(TKey key, TShiftState shift) const override;

    /// The columns changed: the view shows them again.
    void ColumnsChanged();

protected:
    QTableView* View() const;
    void ApplyColor() override;

private:
    TDBGridColumns columns_;
    std::unique_ptr<QStandardItemModel> model_;
    int selectedIndex_ = 0;
    TDBGridOptions options_{dgEditing,  dgTitles, dgIndicator,     dgColumnResize, dgColLines,
                            dgRowLines, dgTabs,   dgConfirmDelete, dgCancelOnExit, dgTitleClick};
    bool readOnly_ = false;
};

class TDBGrid : public TCustomDBGrid {
public:
    explicit TDBGrid(TComponent* owner) : TCustomDBGrid(owner) {}
    std::string ClassName() const override { return "TDBGrid"; }
};

} // namespace korvu::ui
