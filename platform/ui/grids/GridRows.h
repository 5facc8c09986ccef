#pragma once
// The data side of a grid: the records of the dataset behind a data source, read from its
// cursor only as far as the grid shows them; the current record; the rows the user selected
// (kept as bookmarks, so they follow their records); and the notifications that make the grid
// draw again. Drawing a row makes the dataset's fields read that row without moving the
// current record (GridRowView), so a drawing handler reads the row it draws through the
// fields while no scroll event runs.

#include "platform/db/dataset/TDataSet.h"
#include "platform/db/dataset/TDataSource.h"

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace korvu::ui {

/// What changed in the rows.
enum class GridRowsChange {
    Active,   ///< the dataset opened or closed (or another one came)
    Records,  ///< records came, went or changed as a whole
    Scrolled, ///< the current record moved
    Record,   ///< a value of the current record changed
    Editing   ///< the dataset started or stopped editing
};

class GridRows {
public:
    GridRows();
    ~GridRows();
    GridRows(const GridRows&) = delete;
    GridRows& operator=(const GridRows&) = delete;

    db::TDataSource* DataSource() const;
    void SetDataSource(db::TDataSource* source);
    /// The dataset while it is open (nullptr otherwise).
    db::TDataSet* DataSet() const;
    bool Active() const;

    /// Number of records read so far.
    int Count() const;
    /// True when every record was read.
    bool AllRead() const;
    /// Reads records until `rows` were read or the cursor ends; nothing is notified.
    void ReadUpTo(int rows);
    /// Index of the current record (-1 when there is none).
    int Current() const;
    /// Makes the record at `row` current (the dataset's scroll events run).
    void MoveTo(int row);
    /// True while the dataset edits or inserts.
    bool Editing() const;
    /// Readies the dataset for a change from the grid (edit state); false when it cannot be
    /// changed.
    bool StartEdit();

    /// The selected records, in the order they were selected.
    const std::vector<db::TBookmark>& Selected() const { return selected_; }
    bool IsSelected(int row) const;
    void SetSelected(int row, bool selected);
    void ClearSelection();

    /// Told of every change (see GridRowsChange).
    std::function<void(GridRowsChange)> OnChange;
    /// The dataset asks for what the grid's editor holds (before a post).
    std::function<void()> OnUpdateData;

private:
    class Link;
    void Notify(GridRowsChange change);
    void DropGoneSelections();

    std::unique_ptr<Link> link_;
    std::vector<db::TBookmark> selected_;
    std::unordered_set<db::TBookmark> selectedSet_;
};

/// While it lives, the dataset's fields read one row (see TDataSet::BeginRowView).
class GridRowView {
public:
    GridRowView(db::TDataSet* dataSet, int row)
        : dataSet_(dataSet != nullptr && dataSet->BeginRowView(row) ? dataSet : nullptr) {}
    ~GridRowView() {
        if (dataSet_ != nullptr)
            dataSet_->EndRowView();
    }
    GridRowView(const GridRowView&) = delete;
    GridRowView& operator=(const GridRowView&) = delete;

private:
    db::TDataSet* dataSet_;
};

} // namespace korvu::ui
