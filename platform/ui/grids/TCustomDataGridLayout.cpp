// Where things are in a data grid: row height, title/data/footer bands, the columns' spans,
// the rows read ahead of the screen, scrolling and the scroll bars.

#include "platform/ui/grids/TCustomDataGrid.h"

#include "platform/db/field/TField.h"
#include "platform/ui/grids/GridSurface.h"
#include "platform/ui/grids/TGridColumnBase.h"

#include <QFontMetrics>
#include <algorithm>

namespace korvu::ui {

// --- Layout ----------------------------------------------------------------------------------

int TCustomDataGrid::RowHeight() const {
    // Adding a fixed 4 pixels to the font's line height makes every row equally high, which lets
    // the other methods turn rows into pixels and back by plain multiplication and division.
    return fontMeasure_.LineHeight(Font()) + 4;
}

int TCustomDataGrid::TitleWidth(const std::string& title) const {
    return titleMeasure_.TextWidth(titleFont_, title);
}

int TCustomDataGrid::DigitWidth() const {
    return fontMeasure_.TextWidth(Font(), "0");
}

TCustomDataGrid::Geometry TCustomDataGrid::Layout() const {
    const QRect client = surface_->Client();
    const GridOptions options = model_ != nullptr ? model_->ViewOptions() : GridOptions{};
    const int rowHeight = RowHeight();
    // A larger title font makes the titles higher, but a smaller one never makes them lower than a
    // data row.
    const int titleHeight = std::max(rowHeight, titleMeasure_.LineHeight(titleFont_) + 4);
    Geometry g;
    int y = client.top();
    g.groupBoxTop = y;
    if (options.GroupByBox)
        y += 2 * rowHeight;
    g.bandTop = y;
    // Bands take one more title height, and only when titles are on: with Titles off the band
    // strip vanishes too.
    if (options.Titles && model_ != nullptr && model_->BandCount() > 0)
        y += titleHeight;
    g.titleTop = y;
    if (options.Titles)
        y += titleHeight;
    g.dataTop = y;
    // QRect::bottom() is the last pixel inside, so 1 is added to get an exclusive edge. With a
    // client 200 high from 0, rows and titles of 20 and a footer, the data runs from 20 to 176 and
    // holds 7 whole rows.
    g.footerTop = client.bottom() + 1 - (options.Footer ? rowHeight + 4 : 0);
    // In a control too low for its titles and footer the data area becomes empty rather than
    // negative in height.
    g.dataBottom = std::max(g.dataTop, g.footerTop);
    g.dataLeft = client.left() + (options.Indicator ? kGridIndicatorWidth : 0);
    g.dataRight = std::max(g.dataLeft, client.right() + 1);
    return g;
}

bool TCustomDataGrid::ColumnShown(int column) const {
    if (model_ == nullptr || column < 0 || column >= model_->ColumnCount())
        return false;
    if (!model_->ColumnAt(column).Visible())
        return false;
    const int band = model_->ColumnBand(column);
    // A column whose band index matches no band counts as unbanded and stays shown; only an
    // existing hidden band hides it.
    return band < 0 || band >= model_->BandCount() || model_->Band(band).Visible;
}

int TCustomDataGrid::TotalColumnWidth() const {
    int total = 0;
    if (model_ != nullptr)
        for (int c = 0; c < model_->ColumnCount(); ++c)
            if (ColumnShown(c))
                total += model_->ColumnAt(c).Width();
    return total;
}

std::vector<TCustomDataGrid::Span> TCustomDataGrid::Spans(const Geometry& g) const {
    std::vector<Span> spans;
    if (model_ == nullptr)
        return spans;
    const bool autoWidth = model_->ViewOptions().AutoWidth;
    const int available = g.dataRight - g.dataLeft;
    const int total = TotalColumnWidth();
    // Scrolled columns start left of the data area, so a span's left may be less than dataLeft;
    // callers clip where it matters.
    int x = g.dataLeft - (autoWidth ? 0 : leftOffset_);
    int placed = 0;
    for (int c = 0; c < model_->ColumnCount(); ++c) {
        if (!ColumnShown(c))
            continue;
        int width = model_->ColumnAt(c).Width();
        // Cumulative edges keep rounding errors from adding up: three columns of 100 in 500 pixels
        // end at 166, 333 and 500, giving widths 166, 167 and 167. The check on total avoids a
        // division by zero when all widths are 0.
        if (autoWidth && total > 0) {
            placed += width;
            // Each column ends where its share of the total ends, so the last one meets the
            // right edge exactly.
            const int right =
                g.dataLeft + static_cast<int>(static_cast<long long>(available) * placed / total);
            width = right - x;
        }
        spans.push_back({c, x, width});
        x += width;
    }
    return spans;
}

int TCustomDataGrid::VisibleRowCount() const {
    const Geometry g = Layout();
    return std::max(0, (g.dataBottom - g.dataTop) / RowHeight());
}

TRect TCustomDataGrid::CellRect(int column, int row) const {
    const Geometry g = Layout();
    const int rowHeight = RowHeight();
    const int y = g.dataTop + (row - topRow_) * rowHeight;
    // Only the position is tested, not the number of records, so a row past the last one read
    // still gets a rectangle if it would fall in the data area.
    if (row < topRow_ || y >= g.dataBottom)
        return {};
    int left = 0;
    int right = 0;
    if (!ColumnInView(g, column, left, right))
        return {};
    // The last row may be cut by the footer, so its rectangle ends at dataBottom.
    return TRect{left, y, right, std::min(y + rowHeight, g.dataBottom)};
}

bool TCustomDataGrid::ColumnInView(const Geometry& g, int column, int& left, int& right) const {
    for (const Span& span : Spans(g)) {
        if (span.column != column)
            continue;
        // Cuts off what is scrolled out: with dataLeft 12, an offset of 30 and a first column of
        // 100, the span is -18 to 82 and the part in view 12 to 82.
        left = std::max(span.left, g.dataLeft);
        right = std::min(span.left + span.width, g.dataRight);
        return left < right;
    }
    return false;
}

TRect TCustomDataGrid::TitleRect(int column) const {
    if (model_ == nullptr || !model_->ViewOptions().Titles)
        return {};
    const Geometry g = Layout();
    int left = 0;
    int right = 0;
    if (!ColumnInView(g, column, left, right))
        return {};
    return TRect{left, g.titleTop, right, g.dataTop};
}

std::vector<int> TCustomDataGrid::ShownColumns() const {
    std::vector<int> shown;
    if (model_ != nullptr)
        for (int c = 0; c < model_->ColumnCount(); ++c)
            if (ColumnShown(c))
                shown.push_back(c);
    return shown;
}

std::string TCustomDataGrid::CellText(int column, int row) const {
    if (model_ == nullptr || column < 0 || column >= model_->ColumnCount())
        return {};
    GridRows& rows = model_->Rows();
    db::TDataSet* dataSet = rows.DataSet();
    const TGridColumnBase& col = model_->ColumnAt(column);
    const db::TField* field = col.Field();
    if (dataSet == nullptr || field == nullptr || row < 0 || row >= rows.Count())
        return {};
    // The fields read that row meanwhile; a dataset that cannot show another row now (it is
    // applying its changes) still tells its current one.
    const struct View {
        db::TDataSet* shown;
        // Runs on every way out of the function, exceptions included, and ends the row view only
        // if one was begun.
        ~View() {
            if (shown != nullptr)
                shown->EndRowView();
        }
    } view{dataSet->BeginRowView(row) ? dataSet : nullptr};
    if (view.shown == nullptr && row != rows.Current())
        return {};
    if (!col.IsCheckBox())
        return field->DisplayText();
    // A null is compared as an empty string, so a column can count it as checked or unchecked; a
    // value matching neither state gives "".
    const std::string value = field->IsNull() ? std::string() : field->AsString();
    if (col.IsChecked(value))
        return col.DisplayChecked();
    if (col.IsUnchecked(value))
        return col.DisplayUnchecked();
    return {};
}

bool TCustomDataGrid::CellAt(int x, int y, int& column, int& row) const {
    if (model_ == nullptr)
        return false;
    const Geometry g = Layout();
    if (y < g.dataTop || y >= g.dataBottom || x < g.dataLeft || x >= g.dataRight)
        return false;
    // A partly visible bottom row counts as hit. The row is stored before the remaining tests, so
    // callers must not use it when the result is false.
    row = topRow_ + (y - g.dataTop) / RowHeight();
    if (row >= model_->Rows().Count())
        return false;
    for (const Span& span : Spans(g)) {
        if (x >= span.left && x < span.left + span.width) {
            column = span.column;
            return true;
        }
    }
    // Reached when the columns end before the right edge and the point lies in the blank space
    // beside them.
    return false;
}

int TCustomDataGrid::BestFitWidth(int column) {
    if (model_ == nullptr || column < 0 || column >= model_->ColumnCount())
        return 0;
    const TGridColumnBase& col = model_->ColumnAt(column);
    int width = TitleWidth(col.Title());
    if (col.IsCheckBox()) {
        // Check-box columns need no rows read: their width depends on the title and a minimum of
        // 16 pixels.
        width = std::max(width, 16);
    } else if (db::TField* field = col.Field()) {
        GridRows& rows = model_->Rows();
        rows.ReadUpTo(std::max(topRow_ + VisibleRowCount() + 1, 1));
        const QFontMetrics& metrics = fontMeasure_.Metrics(Font());
        // Measures every row read so far, including those scrolled out of view, so the cost grows
        // with the rows read and a wider text in a later row is not yet counted.
        for (int row = 0; row < rows.Count(); ++row) {
            // The field is the same object for all rows; this view makes it read the given row
            // until the end of the loop body.
            const GridRowView view(rows.DataSet(), row);
            width = std::max(
                width, metrics.horizontalAdvance(QString::fromStdString(field->DisplayText())));
        }
    }
    return width + 8;
}

int TCustomDataGrid::TitleTextWidth(int column) const {
    if (model_ == nullptr || column < 0 || column >= model_->ColumnCount())
        return 0;
    // This width stands for columns that are not shown; for a shown one the span replaces it,
    // which differs under AutoWidth.
    int width = model_->ColumnAt(column).Width();
    for (const Span& span : Spans(Layout()))
        if (span.column == column)
            width = span.width;
    return width - 2 * kGridTitleMargin;
}

void TCustomDataGrid::LayoutChanged() {
    if (surface_ == nullptr || Destroying())
        return;
    // The order matters: the scroll bars are sized from the rows read, and updating them may
    // change topRow_ and leftOffset_, on which the editor's rectangle depends.
    ReadRows();
    UpdateScrollBars();
    if (EditorMode()) {
        const TRect rect = CellRect(selectedIndex_, model_->Rows().Current());
        editor_->setGeometry(ToQRect(rect).adjusted(2, 0, -1, -1));
    }
    InvalidateGrid();
}

void TCustomDataGrid::InvalidateGrid() {
    if (surface_ != nullptr)
        surface_->update();
}

void TCustomDataGrid::ReadRows() {
    // One row beyond the whole ones covers a partly visible last row: from top row 10 with 7
    // fitting, 18 records are asked for, indexes 10 to 17.
    if (model_ != nullptr)
        model_->Rows().ReadUpTo(topRow_ + VisibleRowCount() + 1);
}

void TCustomDataGrid::UpdateScrollBars() {
    if (surface_ == nullptr)
        return;
    // Showing or hiding a bar changes the room the other one measures: twice at most.
    for (int pass = 0; pass < 2; ++pass) {
        const Geometry g = Layout();
        const int visible = std::max(0, (g.dataBottom - g.dataTop) / RowHeight());
        int verticalMax = 0;
        if (model_ != nullptr) {
            const GridRows& rows = model_->Rows();
            // While records remain unread the range is one longer, so the bar can be moved past
            // the known end and SetTopRow reads on. With 18 read and 7 visible the maximum is 12
            // instead of 11.
            verticalMax = std::max(0, rows.Count() - visible) + (rows.AllRead() ? 0 : 1);
        }
        // Brings the top row back into range when there are fewer rows or more room than before.
        topRow_ = std::clamp(topRow_, 0, std::max(0, verticalMax));
        const int available = g.dataRight - g.dataLeft;
        const bool autoWidth = model_ != nullptr && model_->ViewOptions().AutoWidth;
        const int horizontalMax = autoWidth ? 0 : std::max(0, TotalColumnWidth() - available);
        leftOffset_ = std::clamp(leftOffset_, 0, horizontalMax);
        if (!surface_->SetBars(verticalMax, visible, topRow_, horizontalMax, available,
                               leftOffset_))
            break;
    }
}

void TCustomDataGrid::SetTopRow(int row) {
    if (model_ == nullptr)
        return;
    row = std::max(0, row);
    // Reading comes before limiting, otherwise a jump beyond the rows read so far would stop at
    // the old end.
    model_->Rows().ReadUpTo(row + VisibleRowCount() + 1);
    const int most = std::max(0, model_->Rows().Count() - VisibleRowCount());
    topRow_ = std::min(row, most);
    if (EditorMode())
        HideEditor();
    UpdateScrollBars();
    InvalidateGrid();
}

void TCustomDataGrid::EnsureCurrentVisible() {
    if (model_ == nullptr)
        return;
    const int current = model_->Rows().Current();
    if (current < 0)
        return;
    // Counts at least one row; with 0 the formula below would put the top row just after the
    // current one.
    const int visible = std::max(1, VisibleRowCount());
    // Scrolls by the least needed: with top row 5, 7 visible rows and current row 20, the top
    // becomes 14 and rows 14 to 20 show.
    if (current < topRow_)
        topRow_ = current;
    else if (current >= topRow_ + visible)
        topRow_ = current - visible + 1;
    ReadRows();
}

void TCustomDataGrid::EnsureColumnVisible(int column) {
    if (model_ == nullptr || model_->ViewOptions().AutoWidth || !ColumnShown(column))
        return;
    const Geometry g = Layout();
    const int available = g.dataRight - g.dataLeft;
    // Measured from the start of the first shown column, as leftOffset_ is, not in control
    // coordinates.
    int left = 0;
    for (int c = 0; c < column; ++c)
        if (ColumnShown(c))
            left += model_->ColumnAt(c).Width();
    const int right = left + model_->ColumnAt(column).Width();
    // With 300 pixels available, a column from 400 to 480 gives an offset of 180. One from 400 to
    // 800 cannot fit, so its left edge wins and the offset is 400.
    if (left < leftOffset_)
        leftOffset_ = left;
    else if (right > leftOffset_ + available)
        leftOffset_ = std::max(0, std::min(left, right - available));
    UpdateScrollBars();
}

void TCustomDataGrid::Resized() {
    ReadRows();
    EnsureCurrentVisible();
    LayoutChanged();
}

void TCustomDataGrid::Scrolled(int vertical, int horizontal) {
    leftOffset_ = horizontal;
    // A vertical change goes through SetTopRow, which may have to read more records and also
    // redraws; a purely horizontal one only needs drawing.
    if (vertical != topRow_)
        SetTopRow(vertical);
    else
        InvalidateGrid();
}

} // namespace korvu::ui
