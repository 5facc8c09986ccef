#include "platform/ui/grids/TDBGrid.h"

#include "platform/core/Exceptions.h"
#include "platform/db/field/TField.h"

#include <algorithm>

namespace korvu::ui {
namespace {

/// Characters a field's column is wide enough for when the grid makes it.
int DefaultCharacters(const db::TField& field) {
    if (field.DisplayWidth() > 0)
        return field.DisplayWidth();
    switch (field.DataType()) {
    case db::ftString:
        return std::clamp(field.Size(), 4, 40);
    case db::ftDateTime:
    case db::ftDate:
        return 10;
    case db::ftMemo:
    case db::ftBlob:
        return 20;
    default:
        return 10;
    }
}

/// The width a column gets from its field when the screen sets none: the field's characters
/// (as wide as a digit each, so numbers and dates fit) or its title, whichever is wider, and a
/// margin.
int DefaultWidth(const TCustomDBGrid& grid, const db::TField& field, const std::string& title) {
    return std::max(grid.DigitWidth() * DefaultCharacters(field), grid.TitleWidth(title)) + 8;
}

} // namespace

// --- Columns ---------------------------------------------------------------------------------

int TColumn::Index() const {
    return grid_.Columns().IndexOf(this);
}

void TColumn::Changed() {
    grid_.ColumnsChanged();
}

const db::TDataSet* TColumn::ColumnDataSet() const {
    return grid_.DataSet();
}

TColumn& TDBGridColumns::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw EInvalidOperation("Column index out of bounds (" + std::to_string(index) + ")");
    return *columns_[static_cast<std::size_t>(index)];
}

TColumn& TDBGridColumns::Add() {
    // A column of the screen's own replaces the ones made from the fields.
    if (AreDefault())
        columns_.clear();
    columns_.push_back(std::make_unique<TColumn>(grid_));
    grid_.ColumnsChanged();
    return *columns_.back();
}

void TDBGridColumns::Delete(int index) {
    (void)(*this)[index];
    columns_.erase(columns_.begin() + index);
    grid_.ColumnsChanged();
}

void TDBGridColumns::Clear() {
    columns_.clear();
    grid_.ColumnsChanged();
}

int TDBGridColumns::IndexOf(const TColumn* column) const {
    for (int i = 0; i < Count(); ++i)
        if (columns_[static_cast<std::size_t>(i)].get() == column)
            return i;
    return -1;
}

bool TDBGridColumns::AreDefault() const {
    return !columns_.empty() && columns_.front()->default_;
}

void TDBGridColumns::MakeDefault(const db::TDataSet& dataSet) {
    if (!columns_.empty() && !AreDefault())
        return;
    std::vector<const db::TField*> fields;
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        if (dataSet.Fields(i).Visible())
            fields.push_back(&dataSet.Fields(i));
    // Reopened on the same fields: the columns (and their widths) stay.
    bool same = fields.size() == columns_.size();
    for (std::size_t i = 0; same && i < fields.size(); ++i)
        same = columns_[i]->FieldName() == fields[i]->FieldName();
    if (same)
        return;
    columns_.clear();
    for (const db::TField* field : fields) {
        auto column = std::make_unique<TColumn>(grid_);
        column->default_ = true;
        column->SetFieldName(field->FieldName());
        columns_.push_back(std::move(column));
    }
}

void TDBGridColumns::FitUnsetWidths() {
    for (const auto& column : columns_) {
        if (column->WidthSet())
            continue;
        if (const db::TField* field = column->Field())
            column->SetDefaultWidth(DefaultWidth(grid_, *field, column->Title()));
    }
}

// --- Selected rows ---------------------------------------------------------------------------

int TBookmarkList::Count() const {
    return static_cast<int>(grid_.Rows().Selected().size());
}

db::TBookmark TBookmarkList::Items(int index) const {
    const auto& selected = grid_.Rows().Selected();
    if (index < 0 || index >= Count())
        throw EInvalidOperation("Selected row index out of bounds (" + std::to_string(index) + ")");
    return selected[static_cast<std::size_t>(index)];
}

const std::vector<db::TBookmark>& TBookmarkList::Bookmarks() const {
    return grid_.Rows().Selected();
}

int TBookmarkList::IndexOf(db::TBookmark bookmark) const {
    const auto& selected = grid_.Rows().Selected();
    const auto found = std::find(selected.begin(), selected.end(), bookmark);
    return found == selected.end() ? -1 : static_cast<int>(found - selected.begin());
}

bool TBookmarkList::CurrentRowSelected() const {
    const GridRows& rows = grid_.Rows();
    return rows.Current() >= 0 && rows.IsSelected(rows.Current());
}

void TBookmarkList::SetCurrentRowSelected(bool selected) {
    GridRows& rows = grid_.Rows();
    if (rows.Current() < 0)
        return;
    rows.SetSelected(rows.Current(), selected);
    grid_.InvalidateGrid();
}

void TBookmarkList::Clear() {
    grid_.Rows().ClearSelection();
    grid_.InvalidateGrid();
}

void TBookmarkList::RemoveFromDisplay() {
    GridRows& rows = grid_.Rows();
    db::TDataSet* dataSet = rows.DataSet();
    if (dataSet == nullptr || rows.Selected().empty())
        return;
    const std::vector<db::TBookmark> doomed = rows.Selected();
    dataSet->HideRecords(doomed);
    rows.ClearSelection();
    grid_.InvalidateGrid();
}

// --- The grid --------------------------------------------------------------------------------

TCustomDBGrid::TCustomDBGrid(TComponent* owner)
    : TCustomDataGrid(owner), columns_(*this), selectedRows_(*this) {
    SetModel(this);
}

TCustomDBGrid::~TCustomDBGrid() {
    SetModel(nullptr);
}

int TCustomDBGrid::FieldCount() const {
    int count = 0;
    for (int i = 0; i < columns_.Count(); ++i)
        if (columns_[i].Visible())
            ++count;
    return count;
}

db::TField* TCustomDBGrid::SelectedField() const {
    if (SelectedIndex() < 0 || SelectedIndex() >= columns_.Count())
        return nullptr;
    return columns_[SelectedIndex()].Field();
}

void TCustomDBGrid::SetOptions(TDBGridOptions options) {
    options_ = options;
    if (!options.Contains(dgMultiSelect))
        rows_.ClearSelection();
    LayoutChanged();
}

GridOptions TCustomDBGrid::ViewOptions() const {
    GridOptions view;
    view.Titles = options_.Contains(dgTitles);
    view.Indicator = options_.Contains(dgIndicator);
    view.ColLines = options_.Contains(dgColLines);
    view.RowLines = options_.Contains(dgRowLines);
    view.RowSelect = options_.Contains(dgRowSelect);
    view.MultiSelect = options_.Contains(dgMultiSelect);
    view.AlwaysShowSelection = options_.Contains(dgAlwaysShowSelection);
    view.Editing = options_.Contains(dgEditing);
    view.Tabs = options_.Contains(dgTabs);
    view.TitleClick = options_.Contains(dgTitleClick);
    view.ColumnResize = options_.Contains(dgColumnResize);
    return view;
}

void TCustomDBGrid::ColumnsChanged() {
    if (SelectedIndex() >= columns_.Count())
        SetSelectedIndex(0);
    LayoutChanged();
}

void TCustomDBGrid::DrawDataCell(TCustomDataGrid&, const TRect& rect, int, int column,
                                 TGridDrawState state) {
    if (defaultDrawing_)
        DefaultDrawCell(rect, column, state);
    if (OnDrawColumnCell)
        OnDrawColumnCell(this, rect, column, columns_[column], state);
}

void TCustomDBGrid::DefaultDrawColumnCell(const TRect& rect, int, TColumn& column,
                                          TGridDrawState state) {
    DefaultDrawCell(rect, column.Index(), state);
}

void TCustomDBGrid::TitleClicked(int column) {
    if (OnTitleClick)
        OnTitleClick(columns_[column]);
}

void TCustomDBGrid::CellClicked(int column) {
    if (OnCellClick)
        OnCellClick(columns_[column]);
}

void TCustomDBGrid::RowsChanged(GridRowsChange change) {
    if (change != GridRowsChange::Active && change != GridRowsChange::Records)
        return;
    // Closed, the columns made from the fields stay, so that reopening on the same fields
    // keeps what the screen set on them.
    if (const db::TDataSet* dataSet = rows_.DataSet()) {
        columns_.MakeDefault(*dataSet);
        columns_.FitUnsetWidths();
    }
}

} // namespace korvu::ui
