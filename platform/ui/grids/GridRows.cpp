/*
 * Presents a dataset to a grid as numbered rows, with moving, editing and a selection of several
 * rows kept as bookmarks. The nested Link receives the dataset's events, brings the selection up
 * to date where needed and passes them on through OnChange, or through OnUpdateData when pending
 * input is to be stored. Count covers only the rows fetched so far, and ReadUpTo fetches more.
 * While the link is inactive DataSet gives null, which the other methods turn into plain answers
 * such as 0 rows or current row -1.
 */
#include "platform/ui/grids/GridRows.h"

#include <algorithm>

namespace korvu::ui {

class GridRows::Link : public db::TDataLink {
public:
    explicit Link(GridRows& rows) : rows_(rows) {}

protected:
    void ActiveChanged() override {
        // Emptied before the notice goes out, so that a handler that redraws finds no bookmarks
        // from before the dataset opened or closed.
        rows_.ClearSelection();
        rows_.Notify(GridRowsChange::Active);
    }
    void DataSetChanged() override {
        rows_.DropGoneSelections();
        rows_.Notify(GridRowsChange::Records);
    }
    void DataSetScrolled(int) override { rows_.Notify(GridRowsChange::Scrolled); }
    void RecordChanged(db::TField*) override { rows_.Notify(GridRowsChange::Record); }
    void EditingChanged() override { rows_.Notify(GridRowsChange::Editing); }
    void UpdateData() override {
        if (rows_.OnUpdateData)
            rows_.OnUpdateData();
    }

private:
    GridRows& rows_;
};

GridRows::GridRows() : link_(std::make_unique<Link>(*this)) {}

GridRows::~GridRows() {
    // The link is destroyed after this body; with the callbacks cleared, a notice it sends on its
    // way out reaches no handler.
    OnChange = nullptr;
    OnUpdateData = nullptr;
}

db::TDataSource* GridRows::DataSource() const {
    return link_->DataSource();
}

void GridRows::SetDataSource(db::TDataSource* source) {
    link_->SetDataSource(source);
}

db::TDataSet* GridRows::DataSet() const {
    return link_->Active() ? link_->DataSet() : nullptr;
}

bool GridRows::Active() const {
    return link_->Active();
}

int GridRows::Count() const {
    const db::TDataSet* dataSet = DataSet();
    return dataSet != nullptr ? dataSet->FetchedRowCount() : 0;
}

bool GridRows::AllRead() const {
    const db::TDataSet* dataSet = DataSet();
    // No dataset counts as fully read, so a caller that reads on until this is true comes to an
    // end.
    return dataSet == nullptr || dataSet->AllRowsFetched();
}

void GridRows::ReadUpTo(int rows) {
    db::TDataSet* dataSet = DataSet();
    if (dataSet == nullptr)
        return;
    // `rows` is a total, not an addition: with 60 rows fetched, ReadUpTo(100) asks for 40 more and
    // ReadUpTo(50) for none.
    const int missing = rows - dataSet->FetchedRowCount();
    if (missing > 0 && !dataSet->AllRowsFetched())
        dataSet->FetchMore(missing);
}

int GridRows::Current() const {
    const db::TDataSet* dataSet = DataSet();
    return dataSet != nullptr ? dataSet->ActiveRowIndex() : -1;
}

void GridRows::MoveTo(int row) {
    db::TDataSet* dataSet = DataSet();
    if (dataSet == nullptr || row < 0)
        return;
    const int current = dataSet->ActiveRowIndex();
    // The dataset moves by a distance: from row 5, row 12 is a move by 7 and row 2 a move by -3.
    if (row != current)
        dataSet->MoveBy(row - current);
}

bool GridRows::Editing() const {
    const db::TDataSet* dataSet = DataSet();
    return dataSet != nullptr &&
           (dataSet->State() == db::dsEdit || dataSet->State() == db::dsInsert);
}

bool GridRows::StartEdit() {
    db::TDataSet* dataSet = DataSet();
    if (dataSet == nullptr || !dataSet->CanModify())
        return false;
    if (!Editing())
        dataSet->Edit();
    // Read back from the dataset's state, so the caller learns whether editing really began. An
    // edit or insert already under way is kept.
    return Editing();
}

bool GridRows::IsSelected(int row) const {
    // Saves looking up a bookmark for each row asked about when nothing is selected.
    if (selected_.empty())
        return false;
    const db::TDataSet* dataSet = DataSet();
    return dataSet != nullptr && selectedSet_.count(dataSet->RowBookmark(row)) > 0;
}

void GridRows::SetSelected(int row, bool selected) {
    const db::TDataSet* dataSet = DataSet();
    const db::TBookmark bookmark = dataSet != nullptr ? dataSet->RowBookmark(row) : nullptr;
    // Returning when the row is already in the wanted state keeps duplicates out of selected_,
    // which holds the order of selection, while selectedSet_ holds the same bookmarks for quick
    // lookup.
    if (bookmark == nullptr || (selectedSet_.count(bookmark) > 0) == selected)
        return;
    if (selected) {
        selected_.push_back(bookmark);
        selectedSet_.insert(bookmark);
    } else {
        selected_.erase(std::remove(selected_.begin(), selected_.end(), bookmark), selected_.end());
        selectedSet_.erase(bookmark);
    }
}

void GridRows::ClearSelection() {
    selected_.clear();
    selectedSet_.clear();
}

void GridRows::DropGoneSelections() {
    const db::TDataSet* dataSet = DataSet();
    if (selected_.empty())
        return;
    if (dataSet == nullptr) {
        ClearSelection();
        return;
    }
    std::vector<db::TBookmark> kept;
    // A negative row means that the record is gone. If one of three selected records was deleted,
    // the other two stay selected in their old order.
    for (db::TBookmark bookmark : selected_)
        if (dataSet->RowOfBookmark(bookmark) >= 0)
            kept.push_back(bookmark);
    if (kept.size() == selected_.size())
        return;
    selected_ = std::move(kept);
    // Built from selected_, because `kept` has just been moved from.
    selectedSet_ = std::unordered_set<db::TBookmark>(selected_.begin(), selected_.end());
}

void GridRows::Notify(GridRowsChange change) {
    if (OnChange)
        OnChange(change);
}

} // namespace korvu::ui
