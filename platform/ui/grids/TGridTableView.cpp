/*
 * Ties a list's columns, options and footer totals to the rows of a dataset, and passes changes on
 * to the grid that shows them, if there is one. Columns find their dataset through the view and
 * report changes back to it, which ends in the grid's LayoutChanged(). Footer totals are computed
 * on demand over all records and cached in a list parallel to the summaries; RowsChanged() empties
 * that cache when the data may differ. Drawing and clicks arrive from the grid and are offered to
 * the view's event handlers.
 */
#include "platform/ui/grids/TGridTableView.h"

#include "platform/core/Exceptions.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Strings.h"
#include "platform/db/field/TField.h"
#include "platform/ui/grids/TGrid.h"

#include <algorithm>
#include <climits>

namespace korvu::ui {

// --- Columns ---------------------------------------------------------------------------------

int TGridColumn::Index() const {
    // Compares addresses, as names need not be unique; the position shifts when an earlier column
    // is deleted.
    for (int i = 0; i < view_.ColumnCount(); ++i)
        if (&view_.Columns(i) == this)
            return i;
    return -1;
}

void TGridColumn::SetBandIndex(int band) {
    bandIndex_ = band;
    Changed();
}

void TGridColumn::Changed() {
    view_.LayoutChanged();
}

const db::TDataSet* TGridColumn::ColumnDataSet() const {
    return view_.DataSet();
}

// Reads the field as the dataset stands now; RecordIndex plays no part, so the answer belongs to
// this cell only while its row is being drawn.
std::string TGridCellViewInfo::Text() const {
    const db::TField* field = Column != nullptr ? Column->Field() : nullptr;
    return field != nullptr ? field->DisplayText() : std::string();
}

Variant TGridCellViewInfo::Value() const {
    const db::TField* field = Column != nullptr ? Column->Field() : nullptr;
    return field != nullptr ? field->Value() : Variant::Null();
}

// --- The view --------------------------------------------------------------------------------

TGridTableView::TGridTableView(TComponent* owner) : TComponent(owner) {}

// Detaches the view from its grid, which would otherwise keep pointing at a destroyed view.
TGridTableView::~TGridTableView() {
    if (grid_ != nullptr)
        grid_->SetView(nullptr);
}

int TGridTableView::RecordCount() {
    rows_.ReadUpTo(INT_MAX);
    return rows_.Count();
}

void TGridTableView::SetFocusedRecordIndex(int row) {
    // Reads far enough for the row to exist before limiting it: with 10 records, row 25 becomes 9,
    // and with none the row passed on is -1.
    rows_.ReadUpTo(row + 1);
    rows_.MoveTo(std::min(row, rows_.Count() - 1));
}

void TGridTableView::DeleteFocused() {
    if (db::TDataSet* dataSet = rows_.DataSet(); dataSet != nullptr && !dataSet->IsEmpty())
        dataSet->Delete();
}

void TGridTableView::ClearSelection() {
    rows_.ClearSelection();
    LayoutChanged();
}

TGridColumn& TGridTableView::CreateColumn(const std::string& name) {
    // Columns are held by pointer, so the returned reference stays valid while others are added,
    // until this column is deleted.
    columns_.push_back(std::make_unique<TGridColumn>(*this, name));
    LayoutChanged();
    return *columns_.back();
}

TGridColumn& TGridTableView::Columns(int index) const {
    if (index < 0 || index >= ColumnCount())
        throw EInvalidOperation("Column index out of bounds (" + std::to_string(index) + ")");
    return *columns_[static_cast<std::size_t>(index)];
}

TGridColumn* TGridTableView::ColumnByFieldName(const std::string& fieldName) const {
    for (const auto& column : columns_)
        if (SameText(column->FieldName(), fieldName))
            return column.get();
    return nullptr;
}

void TGridTableView::DeleteColumn(int index) {
    // An index out of range throws here, before anything has changed. The summaries go before the
    // column because they hold plain pointers to it.
    TGridColumn* doomed = &Columns(index);
    summaries_.erase(
        std::remove_if(summaries_.begin(), summaries_.end(),
                       [doomed](const TGridSummaryItem& item) { return item.Column == doomed; }),
        summaries_.end());
    // Cached totals are matched to summaries by position, so the whole cache is emptied and
    // resized after an erase.
    summaryValues_.assign(summaries_.size(), std::nullopt);
    columns_.erase(columns_.begin() + index);
    LayoutChanged();
}

void TGridTableView::ApplyBestFit() {
    for (int c = 0; c < ColumnCount(); ++c) {
        // SetWidth marks the width as set, so the grid's later defaults no longer apply to a
        // fitted column.
        TGridColumn& column = Columns(c);
        if (grid_ != nullptr)
            column.SetWidth(grid_->BestFitWidth(c));
    }
}

void TGridTableView::SetGroupByBox(bool shown) {
    groupByBox_ = shown;
    LayoutChanged();
}

void TGridTableView::SetFooter(bool shown) {
    footer_ = shown;
    LayoutChanged();
}

void TGridTableView::SetHeader(bool shown) {
    header_ = shown;
    LayoutChanged();
}

void TGridTableView::SetIndicator(bool shown) {
    indicator_ = shown;
    LayoutChanged();
}

void TGridTableView::SetColumnAutoWidth(bool autoWidth) {
    columnAutoWidth_ = autoWidth;
    LayoutChanged();
}

void TGridTableView::SetEditing(bool editing) {
    editing_ = editing;
    if (!editing && grid_ != nullptr)
        grid_->HideEditor();
}

void TGridTableView::SetMultiSelect(bool multiSelect) {
    multiSelect_ = multiSelect;
    if (!multiSelect)
        ClearSelection();
}

void TGridTableView::SetGoToNextCellOnEnter(bool next) {
    nextCellOnEnter_ = next;
}

void TGridTableView::LayoutChanged() {
    if (grid_ != nullptr)
        grid_->LayoutChanged();
}

GridOptions TGridTableView::ViewOptions() const {
    GridOptions options;
    options.Titles = header_;
    options.Indicator = indicator_;
    options.RowSelect = true;
    options.CellFocus = true;
    options.MultiSelect = multiSelect_;
    options.AlwaysShowSelection = true;
    options.InactiveSelection = clBtnFace;
    options.Editing = editing_;
    options.Tabs = true;
    options.Footer = footer_;
    options.AutoWidth = columnAutoWidth_;
    options.GroupByBox = groupByBox_;
    options.EmptyText = true;
    options.NextCellOnEnter = nextCellOnEnter_;
    options.FirstCellOnInsert = firstCellOnInsert_;
    return options;
}

// --- Footer ----------------------------------------------------------------------------------

TGridSummaryItem& TGridTableView::AddFooterSummary(TGridColumn& column, TGridSummaryKind kind,
                                                   const std::string& format) {
    summaries_.push_back({&column, kind, format});
    // Gives the new summary an empty cache slot and drops the other totals too. The returned
    // reference lasts only until summaries are next added or erased, as the vector may move its
    // items.
    summaryValues_.assign(summaries_.size(), std::nullopt);
    LayoutChanged();
    return summaries_.back();
}

TGridSummaryItem& TGridTableView::FooterSummary(int index) {
    if (index < 0 || index >= FooterSummaryCount())
        throw EInvalidOperation("Summary index out of bounds (" + std::to_string(index) + ")");
    return summaries_[static_cast<std::size_t>(index)];
}

Variant TGridTableView::FooterSummaryValue(int index) {
    const TGridSummaryItem& item = FooterSummary(index);
    std::optional<Variant>& cached = summaryValues_[static_cast<std::size_t>(index)];
    if (cached)
        return *cached;
    db::TDataSet* dataSet = rows_.DataSet();
    const db::TField* field = item.Column != nullptr ? item.Column->Field() : nullptr;
    // This Null is not cached, so the total is worked out once the dataset is open and the field
    // is found.
    if (dataSet == nullptr || field == nullptr)
        return Variant::Null();
    // A summary covers every record: they are all read.
    rows_.ReadUpTo(INT_MAX);
    const int count = rows_.Count();
    Variant result = Variant::Null();
    // Counts rows whatever the column holds, nulls included: values 10, null and 20 give count 3,
    // but sum 30 and average 15.
    if (item.Kind == skCount) {
        result = Variant(static_cast<long long>(count));
    } else {
        double total = 0;
        double least = 0;
        double most = 0;
        int values = 0;
        for (int row = 0; row < count; ++row) {
            const Variant& value = dataSet->RowValue(row, field->Index());
            if (value.IsNullOrEmpty())
                continue;
            const double number = value.AsFloat();
            // The first number seeds both limits; starting from the initial 0 would give 0 as the
            // least of 5 and 8.
            least = values == 0 ? number : std::min(least, number);
            most = values == 0 ? number : std::max(most, number);
            total += number;
            ++values;
        }
        // With no usable value the result stays Null, which is cached like any other result.
        if (values > 0) {
            switch (item.Kind) {
            case skSum:
                result = Variant(total);
                break;
            case skMin:
                result = Variant(least);
                break;
            case skMax:
                result = Variant(most);
                break;
            case skAverage:
                result = Variant(total / values);
                break;
            case skCount:
                break;
            }
        }
    }
    cached = result;
    return result;
}

std::string TGridTableView::FooterText(int column) {
    for (int i = 0; i < FooterSummaryCount(); ++i) {
        const TGridSummaryItem& item = summaries_[static_cast<std::size_t>(i)];
        if (item.Column == nullptr || item.Column->Index() != column)
            continue;
        // The first summary on the column decides the text, even when its value is Null; later
        // ones on the same column are not shown.
        const Variant value = FooterSummaryValue(i);
        if (value.IsNull())
            return {};
        return item.Format.empty() ? FloatToStr(value.AsFloat())
                                   : FormatFloat(item.Format, value.AsFloat());
    }
    return {};
}

// --- Drawing and clicks ----------------------------------------------------------------------

void TGridTableView::DrawDataCell(TCustomDataGrid& grid, const TRect& rect, int row, int column,
                                  TGridDrawState state) {
    if (OnCustomDrawCell) {
        TGridCellViewInfo info;
        info.RecordIndex = row;
        info.Column = &Columns(column);
        info.Bounds = rect;
        info.Selected = state.Contains(gdSelected);
        info.Focused = state.Contains(gdFocused);
        bool done = false;
        // The handler may change the canvas's font and brush and leave `done` false, in which case
        // the standard drawing below uses them.
        OnCustomDrawCell(*this, grid.Canvas(), info, done);
        if (done)
            return;
    }
    grid.DefaultDrawCell(rect, column, state);
}

void TGridTableView::CellClicked(int column) {
    if (OnCellClick)
        OnCellClick(*this, Columns(column));
}

void TGridTableView::RowsChanged(GridRowsChange change) {
    // Scrolling and editing keep the totals; any other change drops them, and they are computed
    // when next asked for.
    if (change != GridRowsChange::Scrolled && change != GridRowsChange::Editing)
        summaryValues_.assign(summaries_.size(), std::nullopt);
}

} // namespace korvu::ui
