// What keys and the mouse do in a data grid.

#include "platform/ui/grids/TCustomDataGrid.h"

#include "platform/ui/application/TApplication.h"
#include "platform/ui/grids/GridSurface.h"
#include "platform/ui/grids/TGridColumnBase.h"

#include <algorithm>
#include <cstdlib>

namespace korvu::ui {

// --- Keys --------------------------------------------------------------------------------

bool TCustomDataGrid::WantsKey(TKey key, TShiftState shift) const {
    const GridOptions options = model_ != nullptr ? model_->ViewOptions() : GridOptions{};
    switch (key) {
    case VK_TAB:
        return options.Tabs;
    case VK_ESCAPE:
        // Escape is claimed while there is an editor to close or a row edit to cancel; otherwise
        // it is left to others.
        return EditorMode() || (model_ != nullptr && model_->Rows().Editing());
    case VK_RETURN:
        return EditorMode() || options.NextCellOnEnter;
    default:
        return TWinControl::WantsKey(key, shift);
    }
}

void TCustomDataGrid::KeyDown(TKey& key, TShiftState shift) {
    // The base class goes first and may use up the key, which it shows by setting it to 0. This
    // method does the same at its end, so a plain return from the switch means the key was not
    // used.
    TWinControl::KeyDown(key, shift);
    if (key == 0 || model_ == nullptr)
        return;
    const GridOptions options = model_->ViewOptions();
    GridRows& rows = model_->Rows();
    // Taken once before the switch, because Return closes the editor and still needs to know
    // afterwards that it was open.
    const bool editing = EditorMode();
    const int count = model_->ColumnCount();
    // The start column itself is not tested, so nextShown(-1, 1) finds the first shown column and
    // nextShown(count, -1) the last. The result is -1 when no shown column lies that way.
    const auto nextShown = [&](int from, int step) {
        for (int c = from + step; c >= 0 && c < count; c += step)
            if (ColumnShown(c))
                return c;
        return -1;
    };
    switch (key) {
    case VK_UP:
    case VK_DOWN:
        MoveRows(key == VK_UP ? -1 : 1, shift);
        break;
    case VK_PRIOR:
    case VK_NEXT:
        // At least one row, so paging still moves when the data area is lower than a full row.
        MoveRows((key == VK_PRIOR ? -1 : 1) * std::max(1, VisibleRowCount()), shift);
        break;
    case VK_HOME:
    case VK_END:
        // While the editor is open, Home and End belong to its caret.
        if (editing)
            return;
        // From row 12, Home moves by -12. End goes through the data set, because the rows read so
        // far may stop short of the last record.
        if (shift.Contains(ssCtrl) || options.RowSelect) {
            if (key == VK_HOME)
                MoveRows(-rows.Current(), {});
            else if (rows.DataSet() != nullptr)
                rows.DataSet()->Last();
        } else if (const int c = key == VK_HOME ? nextShown(-1, 1) : nextShown(count, -1); c >= 0) {
            MoveToColumn(c);
        }
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (editing)
            return;
        // With whole rows selected there is no cell to move to, so the arrows scroll sideways by
        // 20 pixels; UpdateScrollBars brings the offset back into range.
        if (options.RowSelect) {
            leftOffset_ += key == VK_LEFT ? -20 : 20;
            UpdateScrollBars();
            InvalidateGrid();
        } else if (const int c = nextShown(selectedIndex_, key == VK_LEFT ? -1 : 1); c >= 0) {
            MoveToColumn(c);
        }
        break;
    case VK_TAB: {
        if (!options.Tabs)
            return;
        const bool back = shift.Contains(ssShift);
        if (const int c = nextShown(selectedIndex_, back ? -1 : 1); c >= 0) {
            // Past the last shown column Tab goes on to the first one of the next row, and
            // Shift+Tab mirrors this. If the row did not change, as at the end of the data, the
            // column stays too, but the key still counts as used.
            MoveToColumn(c);
        } else if (const int wrap = back ? nextShown(count, -1) : nextShown(-1, 1); wrap >= 0) {
            const int before = rows.Current();
            MoveRows(back ? -1 : 1, {});
            if (rows.Current() != before)
                MoveToColumn(wrap);
        }
        break;
    }
    case VK_RETURN:
        if (editing) {
            // Commit first: HideEditor drops the modified flag, and CommitEditor does nothing once
            // the editor is hidden.
            CommitEditor();
            HideEditor();
        }
        if (options.NextCellOnEnter) {
            // Stays within the row: on the last shown column the selection does not move.
            if (const int c = nextShown(selectedIndex_, 1); c >= 0)
                MoveToColumn(c);
        } else if (!editing) {
            return;
        }
        break;
    case VK_ESCAPE:
        // Escape works in two steps: the first press closes the editor without writing its text,
        // the next cancels the edit of the row.
        if (editing)
            HideEditor();
        else if (rows.Editing())
            rows.DataSet()->Cancel();
        else
            return;
        break;
    case VK_F2:
        if (!ShowEditor())
            return;
        break;
    case VK_SPACE:
        if (editing || !ColumnShown(selectedIndex_) ||
            !model_->ColumnAt(selectedIndex_).IsCheckBox())
            return;
        ToggleCheck(selectedIndex_);
        break;
    default:
        return;
    }
    key = 0;
}

void TCustomDataGrid::KeyPress(TChar& key) {
    TWinControl::KeyPress(key);
    // Codes below 32 are control characters such as Tab, Return and Escape, which KeyDown deals
    // with.
    if (key < 32 || model_ == nullptr || EditorMode() || !CanEditColumn(selectedIndex_) ||
        model_->ColumnAt(selectedIndex_).IsCheckBox())
        return;
    // A typed character starts editing the cell with that character.
    if (ShowEditor()) {
        // Replaces the cell's old text and marks the editor as modified, so even a single typed
        // character is written on commit. Nothing stays selected, so the next character is added
        // after it.
        SetEditorText(QString(QChar(static_cast<char16_t>(key))).toStdString());
        editor_->deselect();
        key = 0;
    }
}

// --- Mouse -----------------------------------------------------------------------------------

void TCustomDataGrid::MousePress(int x, int y, TShiftState shift) {
    Application().Dispatch(this, [&] {
        if (model_ == nullptr)
            return;
        const GridOptions options = model_->ViewOptions();
        const Geometry g = Layout();
        // Covers the column titles but not the bands above them. A press here returns before the
        // focus, the current row or the editor is touched.
        if (options.Titles && y >= g.titleTop && y < g.dataTop) {
            for (const Span& span : Spans(g)) {
                const int right = span.left + span.width;
                // Tested before the title itself, so a press near an edge resizes instead of
                // clicking. Spans run from left to right, so just right of an edge the column on
                // its left is the one resized.
                if (options.ColumnResize && std::abs(x - right) <= kGridResizeMargin) {
                    resizing_ = span.column;
                    resizeStartX_ = x;
                    resizeStartWidth_ = model_->ColumnAt(span.column).Width();
                    return;
                }
                if (x >= span.left && x < right)
                    pressedTitle_ = span.column;
            }
            return;
        }
        if (!Focused() && CanFocus()) {
            SetFocus();
            // If the focus could not be taken, the press ends here and the current cell stays.
            if (!Focused())
                return;
        }
        int column = -1;
        int row = -1;
        if (!CellAt(x, y, column, row))
            return;
        GridRows& rows = model_->Rows();
        // Worked out before the moves below make it true for any cell. It is what makes a click on
        // the cell that was already current open the editor.
        const bool wasCurrentCell = row == rows.Current() && column == selectedIndex_;
        if (EditorMode() && !wasCurrentCell) {
            CommitEditor();
            HideEditor();
        }
        rows.MoveTo(row);
        // When the row move did not succeed, the column and the selection are left alone.
        if (rows.Current() != row)
            return;
        MoveToColumn(column);
        if (options.MultiSelect) {
            if (shift.Contains(ssCtrl)) {
                rows.SetSelected(row, !rows.IsSelected(row));
                // The anchor is the fixed end of a later Shift range.
                anchorRow_ = row;
            } else if (shift.Contains(ssShift) && anchorRow_ >= 0) {
                // With the anchor at 7, a Shift click on row 4 selects rows 4 to 7. The anchor
                // does not move, so the next Shift click measures from 7 again.
                rows.ClearSelection();
                for (int r = std::min(anchorRow_, row); r <= std::max(anchorRow_, row); ++r)
                    rows.SetSelected(r, true);
            } else {
                rows.ClearSelection();
                rows.SetSelected(row, true);
                anchorRow_ = row;
            }
        }
        InvalidateGrid();
        model_->CellClicked(column);
        // Checked again because the click handler may have taken the model away or hidden the
        // column.
        if (model_ != nullptr && ColumnShown(column) && model_->ColumnAt(column).IsCheckBox())
            ToggleCheck(column);
        else if (wasCurrentCell)
            ShowEditor();
    });
}

void TCustomDataGrid::MouseMove(int x, int y, bool pressed) {
    if (model_ == nullptr)
        return;
    if (resizing_ >= 0 && pressed) {
        Application().Dispatch(this, [&] {
            // Measured from where the drag began, not from the last move, so going below the
            // minimum and back loses nothing. With a start width of 80 at x 200, x 230 gives 110,
            // while x 100 would give -20 and is held at 8.
            model_->ColumnAt(resizing_).SetWidth(
                std::max(8, resizeStartWidth_ + x - resizeStartX_));
            LayoutChanged();
        });
        return;
    }
    const GridOptions options = model_->ViewOptions();
    bool onEdge = false;
    if (options.Titles && options.ColumnResize) {
        const Geometry g = Layout();
        // The same edge test as in MousePress, so the split cursor shows where a press would start
        // a resize.
        if (y >= g.titleTop && y < g.dataTop)
            for (const Span& span : Spans(g))
                onEdge = onEdge || std::abs(x - (span.left + span.width)) <= kGridResizeMargin;
    }
    if (onEdge)
        surface_->setCursor(Qt::SplitHCursor);
    else
        surface_->unsetCursor();
}

void TCustomDataGrid::MouseRelease(int x, int y) {
    // The end of a resize is not a click on a title.
    if (resizing_ >= 0) {
        resizing_ = -1;
        return;
    }
    const int pressed = pressedTitle_;
    // Cleared before the checks below can return, so a press does not carry over to a later
    // release.
    pressedTitle_ = -1;
    if (pressed < 0 || model_ == nullptr || !model_->ViewOptions().TitleClick)
        return;
    const Geometry g = Layout();
    if (y < g.titleTop || y >= g.dataTop)
        return;
    // The click counts only if the button is released over the title where it was pressed.
    for (const Span& span : Spans(g))
        if (span.column == pressed && x >= span.left && x < span.left + span.width)
            Application().Dispatch(this, [&] { model_->TitleClicked(pressed); });
}

} // namespace korvu::ui
