// The data grid's current column and the rows it moves over and selects.

#include "platform/ui/grids/GridAccessible.h"
#include "platform/ui/grids/TCustomDataGrid.h"

#include "platform/ui/grids/GridSurface.h"
#include "platform/ui/grids/TGridColumnBase.h"

#include <algorithm>

namespace korvu::ui {

// --- Current column and rows -----------------------------------------------------------------

void TCustomDataGrid::SetSelectedIndex(int index) {
    if (model_ == nullptr || index < 0 || index >= model_->ColumnCount())
        return;
    MoveToColumn(index);
}

void TCustomDataGrid::SelectNextColumn() {
    if (model_ == nullptr)
        return;
    const int count = model_->ColumnCount();
    int next = selectedIndex_;
    for (int step = 0; step < count; ++step) {
        next = (next + 1) % count;
        if (model_->ColumnAt(next).Visible())
            break;
    }
    if (count > 0)
        SetSelectedIndex(next);
}

void TCustomDataGrid::MoveToColumn(int column) {
    if (column == selectedIndex_)
        return;
    if (EditorMode()) {
        CommitEditor();
        HideEditor();
    }
    selectedIndex_ = column;
    EnsureColumnVisible(column);
    InvalidateGrid();
    GridAccessibleCurrentChanged(*this);
}

void TCustomDataGrid::MoveRows(int distance, TShiftState shift) {
    GridRows& rows = model_->Rows();
    if (!rows.Active())
        return;
    const int current = rows.Current();
    int target = std::max(0, current + distance);
    if (distance > 0) {
        rows.ReadUpTo(target + 1);
        target = std::min(target, rows.Count() - 1);
    }
    if (EditorMode()) {
        CommitEditor();
        HideEditor();
    }
    rows.MoveTo(target);
    if (model_->ViewOptions().MultiSelect) {
        const int reached = rows.Current();
        if (shift.Contains(ssShift)) {
            if (anchorRow_ < 0)
                anchorRow_ = current;
            rows.ClearSelection();
            for (int row = std::min(anchorRow_, reached); row <= std::max(anchorRow_, reached);
                 ++row)
                rows.SetSelected(row, true);
        } else {
            rows.ClearSelection();
            anchorRow_ = reached;
        }
    }
    InvalidateGrid();
}

} // namespace korvu::ui
