#include "platform/ui/grids/TCustomDataGrid.h"

#include "platform/db/field/TField.h"
#include "platform/ui/application/TApplication.h"
#include "platform/ui/grids/GridTexts.h"
#include "platform/ui/grids/TGridColumnBase.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

namespace korvu::ui {
namespace {

constexpr int kIndicatorWidth = 12;
constexpr int kResizeMargin = 3;

QRect ToQRect(const TRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

/// Draws a raised cell (titles, indicator, footer background).
void DrawFixedCell(QPainter& painter, const QRect& rect) {
    painter.fillRect(rect, ToQColor(clBtnFace));
    painter.setPen(ToQColor(clBtnHighlight));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(ToQColor(clBtnShadow));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

int QtAlignment(TAlignment alignment) {
    return alignment == taRightJustify ? Qt::AlignRight
           : alignment == taCenter     ? Qt::AlignHCenter
                                       : Qt::AlignLeft;
}

std::string FirstValue(const std::string& values) {
    return values.substr(0, values.find(';'));
}

} // namespace

/// The view of a data grid: draws through its control and hands mouse and size changes over.
class GridSurface : public QWidget {
public:
    explicit GridSurface(TCustomDataGrid& grid) : grid_(grid) {
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
        vertical_ = new QScrollBar(Qt::Vertical, this);
        horizontal_ = new QScrollBar(Qt::Horizontal, this);
        for (QScrollBar* bar : {vertical_, horizontal_}) {
            bar->setFocusPolicy(Qt::NoFocus);
            bar->hide();
            QObject::connect(bar, &QScrollBar::valueChanged, this, [this] {
                if (!settingBars_)
                    Application().Dispatch(&grid_, [this] {
                        grid_.Scrolled(vertical_->value(), horizontal_->value());
                    });
            });
        }
    }

    /// The area inside the frame and the scroll bars.
    QRect Client() const {
        QRect area = rect().adjusted(1, 1, -1, -1);
        if (vertical_->isVisibleTo(this))
            area.setRight(area.right() - vertical_->sizeHint().width());
        if (horizontal_->isVisibleTo(this))
            area.setBottom(area.bottom() - horizontal_->sizeHint().height());
        return area;
    }

    /// Shows the scroll bars with their ranges; true when their visibility changed.
    bool SetBars(int verticalMax, int verticalPage, int verticalValue, int horizontalMax,
                 int horizontalPage, int horizontalValue) {
        settingBars_ = true;
        vertical_->setRange(0, std::max(0, verticalMax));
        vertical_->setPageStep(std::max(1, verticalPage));
        vertical_->setValue(verticalValue);
        horizontal_->setRange(0, std::max(0, horizontalMax));
        horizontal_->setPageStep(std::max(1, horizontalPage));
        horizontal_->setSingleStep(20);
        horizontal_->setValue(horizontalValue);
        settingBars_ = false;
        const bool showVertical = verticalMax > 0;
        const bool showHorizontal = horizontalMax > 0;
        const bool changed = showVertical != vertical_->isVisibleTo(this) ||
                             showHorizontal != horizontal_->isVisibleTo(this);
        vertical_->setVisible(showVertical);
        horizontal_->setVisible(showHorizontal);
        PlaceBars();
        return changed;
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        grid_.Paint(painter, event->rect());
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        PlaceBars();
        Application().Dispatch(&grid_, [this] { grid_.Resized(); });
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        TShiftState shift;
        if (event->modifiers() & Qt::ControlModifier)
            shift.Include(ssCtrl);
        if (event->modifiers() & Qt::ShiftModifier)
            shift.Include(ssShift);
        const QPoint at = event->position().toPoint();
        grid_.MousePress(at.x(), at.y(), shift);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        grid_.MouseMove(at.x(), at.y(), (event->buttons() & Qt::LeftButton) != 0);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        const QPoint at = event->position().toPoint();
        grid_.MouseRelease(at.x(), at.y());
    }
    // The second press of a double click is no click of its own (OnDblClick comes from the
    // application's event routing).
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override {
        const int steps = event->angleDelta().y() / 120;
        if (steps != 0)
            Application().Dispatch(&grid_,
                                   [this, steps] { grid_.SetTopRow(grid_.TopRow() - 3 * steps); });
        event->accept();
    }
    // Keys reach the grid through its form's key chain; what is left does nothing here.
    void keyPressEvent(QKeyEvent* event) override { event->accept(); }
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    void PlaceBars() {
        const QRect inside = rect().adjusted(1, 1, -1, -1);
        const int barWidth = vertical_->sizeHint().width();
        const int barHeight = horizontal_->sizeHint().height();
        const bool both = vertical_->isVisibleTo(this) && horizontal_->isVisibleTo(this);
        vertical_->setGeometry(inside.right() - barWidth + 1, inside.top(), barWidth,
                               inside.height() - (both ? barHeight : 0));
        horizontal_->setGeometry(inside.left(), inside.bottom() - barHeight + 1,
                                 inside.width() - (both ? barWidth : 0), barHeight);
    }

    TCustomDataGrid& grid_;
    QScrollBar* vertical_ = nullptr;
    QScrollBar* horizontal_ = nullptr;
    bool settingBars_ = false;
};

/// The in-place editor of a cell.
class GridEditor : public QLineEdit {
public:
    GridEditor(TCustomDataGrid& grid, QWidget* parent) : QLineEdit(parent) {
        setFrame(false);
        hide();
        QObject::connect(this, &QLineEdit::textEdited, this, [&grid] { grid.EditorEdited(); });
    }
};

TCustomDataGrid::TCustomDataGrid(TComponent* owner) : TWinControl(owner) {
    surface_ = new GridSurface(*this);
    SetWidget(surface_);
    editor_ = new GridEditor(*this, surface_);
    SetDefaultColor(clWindow, false);
    SetTabStop(true);
    titleFont_.OnChange = [this] { LayoutChanged(); };
    SetBounds(0, 0, 320, 120);
}

TCustomDataGrid::~TCustomDataGrid() {
    titleFont_.OnChange = nullptr;
}

void TCustomDataGrid::SetModel(GridModel* model) {
    if (model == model_)
        return;
    HideEditor();
    if (model_ != nullptr) {
        model_->Rows().OnChange = nullptr;
        model_->Rows().OnUpdateData = nullptr;
    }
    model_ = model;
    if (model_ != nullptr) {
        model_->Rows().OnChange = [this](GridRowsChange change) { HandleRowsChange(change); };
        model_->Rows().OnUpdateData = [this] { CommitEditor(); };
    }
    topRow_ = 0;
    leftOffset_ = 0;
    selectedIndex_ = 0;
    LayoutChanged();
}

// --- Layout ----------------------------------------------------------------------------------

int TCustomDataGrid::RowHeight() const {
    return QFontMetrics(ToQFont(Font())).height() + 4;
}

TCustomDataGrid::Geometry TCustomDataGrid::Layout() const {
    const QRect client = surface_->Client();
    const GridOptions options = model_ != nullptr ? model_->ViewOptions() : GridOptions{};
    const int rowHeight = RowHeight();
    const int titleHeight = std::max(rowHeight, QFontMetrics(ToQFont(titleFont_)).height() + 4);
    Geometry g;
    int y = client.top();
    g.groupBoxTop = y;
    if (options.GroupByBox)
        y += 2 * rowHeight;
    g.bandTop = y;
    if (options.Titles && model_ != nullptr && model_->BandCount() > 0)
        y += titleHeight;
    g.titleTop = y;
    if (options.Titles)
        y += titleHeight;
    g.dataTop = y;
    g.footerTop = client.bottom() + 1 - (options.Footer ? rowHeight + 4 : 0);
    g.dataBottom = std::max(g.dataTop, g.footerTop);
    g.dataLeft = client.left() + (options.Indicator ? kIndicatorWidth : 0);
    g.dataRight = std::max(g.dataLeft, client.right() + 1);
    return g;
}

bool TCustomDataGrid::ColumnShown(int column) const {
    if (model_ == nullptr || column < 0 || column >= model_->ColumnCount())
        return false;
    if (!model_->ColumnAt(column).Visible())
        return false;
    const int band = model_->ColumnBand(column);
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
    int x = g.dataLeft - (autoWidth ? 0 : leftOffset_);
    int placed = 0;
    for (int c = 0; c < model_->ColumnCount(); ++c) {
        if (!ColumnShown(c))
            continue;
        int width = model_->ColumnAt(c).Width();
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
    if (row < topRow_ || y >= g.dataBottom)
        return {};
    for (const Span& span : Spans(g)) {
        if (span.column != column)
            continue;
        const int left = std::max(span.left, g.dataLeft);
        const int right = std::min(span.left + span.width, g.dataRight);
        if (left >= right)
            return {};
        return TRect{left, y, right, std::min(y + rowHeight, g.dataBottom)};
    }
    return {};
}

bool TCustomDataGrid::CellAt(int x, int y, int& column, int& row) const {
    if (model_ == nullptr)
        return false;
    const Geometry g = Layout();
    if (y < g.dataTop || y >= g.dataBottom || x < g.dataLeft || x >= g.dataRight)
        return false;
    row = topRow_ + (y - g.dataTop) / RowHeight();
    if (row >= model_->Rows().Count())
        return false;
    for (const Span& span : Spans(g)) {
        if (x >= span.left && x < span.left + span.width) {
            column = span.column;
            return true;
        }
    }
    return false;
}

int TCustomDataGrid::BestFitWidth(int column) {
    if (model_ == nullptr || column < 0 || column >= model_->ColumnCount())
        return 0;
    const TGridColumnBase& col = model_->ColumnAt(column);
    int width =
        QFontMetrics(ToQFont(titleFont_)).horizontalAdvance(QString::fromStdString(col.Title()));
    if (col.IsCheckBox()) {
        width = std::max(width, 16);
    } else if (db::TField* field = col.Field()) {
        GridRows& rows = model_->Rows();
        rows.ReadUpTo(std::max(topRow_ + VisibleRowCount() + 1, 1));
        const QFontMetrics metrics(ToQFont(Font()));
        for (int row = 0; row < rows.Count(); ++row) {
            const GridRowView view(rows.DataSet(), row);
            width = std::max(
                width, metrics.horizontalAdvance(QString::fromStdString(field->DisplayText())));
        }
    }
    return width + 8;
}

void TCustomDataGrid::LayoutChanged() {
    if (surface_ == nullptr || Destroying())
        return;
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
            verticalMax = std::max(0, rows.Count() - visible) + (rows.AllRead() ? 0 : 1);
        }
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
    const int visible = std::max(1, VisibleRowCount());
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
    int left = 0;
    for (int c = 0; c < column; ++c)
        if (ColumnShown(c))
            left += model_->ColumnAt(c).Width();
    const int right = left + model_->ColumnAt(column).Width();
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
    if (vertical != topRow_)
        SetTopRow(vertical);
    else
        InvalidateGrid();
}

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

void TCustomDataGrid::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    if (readOnly)
        HideEditor();
}

// --- Editing ---------------------------------------------------------------------------------

bool TCustomDataGrid::CanEditColumn(int column) const {
    if (model_ == nullptr || readOnly_ || !model_->ViewOptions().Editing || !ColumnShown(column))
        return false;
    const TGridColumnBase& col = model_->ColumnAt(column);
    const db::TField* field = col.Field();
    const db::TDataSet* dataSet = model_->Rows().DataSet();
    return !col.ReadOnly() && field != nullptr && !field->ReadOnly() && dataSet != nullptr &&
           dataSet->CanModify();
}

bool TCustomDataGrid::EditorMode() const {
    return editor_ != nullptr && editor_->isVisibleTo(surface_);
}

bool TCustomDataGrid::ShowEditor() {
    if (EditorMode())
        return true;
    if (!CanEditColumn(selectedIndex_) || model_->ColumnAt(selectedIndex_).IsCheckBox())
        return false;
    GridRows& rows = model_->Rows();
    if (rows.Current() < 0 || !rows.StartEdit())
        return false;
    db::TField* field = model_->ColumnAt(selectedIndex_).Field();
    if (field == nullptr)
        return false;
    EnsureCurrentVisible();
    EnsureColumnVisible(selectedIndex_);
    const TRect rect = CellRect(selectedIndex_, rows.Current());
    editor_->setGeometry(ToQRect(rect).adjusted(2, 0, -1, -1));
    editor_->setFont(ToQFont(Font()));
    editor_->setAlignment(Qt::Alignment(QtAlignment(model_->ColumnAt(selectedIndex_).Alignment()) |
                                        Qt::AlignVCenter));
    editor_->setText(QString::fromStdString(field->Text()));
    editorModified_ = false;
    editor_->show();
    editor_->setFocus();
    editor_->selectAll();
    return true;
}

void TCustomDataGrid::CommitEditor() {
    if (!EditorMode() || !editorModified_ || model_ == nullptr)
        return;
    db::TField* field = model_->ColumnAt(selectedIndex_).Field();
    if (field == nullptr || !model_->Rows().Editing())
        return;
    field->SetText(editor_->text().toStdString());
    editorModified_ = false;
}

void TCustomDataGrid::HideEditor() {
    if (!EditorMode())
        return;
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    editorModified_ = false;
    if (hadFocus)
        surface_->setFocus();
    InvalidateGrid();
}

std::string TCustomDataGrid::EditorText() const {
    return editor_->text().toStdString();
}

void TCustomDataGrid::SetEditorText(const std::string& text) {
    editor_->setText(QString::fromStdString(text));
    editorModified_ = true;
}

void TCustomDataGrid::ToggleCheck(int column) {
    if (!CanEditColumn(column))
        return;
    const TGridColumnBase& col = model_->ColumnAt(column);
    GridRows& rows = model_->Rows();
    if (rows.Current() < 0 || !rows.StartEdit())
        return;
    db::TField* field = col.Field();
    const std::string value = field->IsNull() ? std::string() : field->AsString();
    field->SetAsString(col.IsChecked(value) ? FirstValue(col.ValueUnchecked())
                                            : FirstValue(col.ValueChecked()));
    if (col.ImmediatePost())
        rows.DataSet()->Post();
}

// --- Notifications ---------------------------------------------------------------------------

void TCustomDataGrid::HandleRowsChange(GridRowsChange change) {
    if (model_ != nullptr)
        model_->RowsChanged(change);
    switch (change) {
    case GridRowsChange::Active:
        HideEditor();
        topRow_ = 0;
        anchorRow_ = -1;
        LayoutChanged();
        return;
    case GridRowsChange::Records:
        if (!model_->Rows().Editing())
            HideEditor();
        if (model_->ViewOptions().FirstCellOnInsert && model_->Rows().DataSet() != nullptr &&
            model_->Rows().DataSet()->State() == db::dsInsert)
            for (int c = 0; c < model_->ColumnCount(); ++c)
                if (ColumnShown(c)) {
                    MoveToColumn(c);
                    break;
                }
        EnsureCurrentVisible();
        LayoutChanged();
        return;
    case GridRowsChange::Scrolled:
        HideEditor();
        EnsureCurrentVisible();
        UpdateScrollBars();
        InvalidateGrid();
        return;
    case GridRowsChange::Record:
        InvalidateGrid();
        return;
    case GridRowsChange::Editing:
        if (!model_->Rows().Editing())
            HideEditor();
        InvalidateGrid();
        return;
    }
}

// --- Keys and focus --------------------------------------------------------------------------

bool TCustomDataGrid::WantsKey(TKey key, TShiftState shift) const {
    const GridOptions options = model_ != nullptr ? model_->ViewOptions() : GridOptions{};
    switch (key) {
    case VK_TAB:
        return options.Tabs;
    case VK_ESCAPE:
        return EditorMode() || (model_ != nullptr && model_->Rows().Editing());
    case VK_RETURN:
        return EditorMode() || options.NextCellOnEnter;
    default:
        return TWinControl::WantsKey(key, shift);
    }
}

void TCustomDataGrid::KeyDown(TKey& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    if (key == 0 || model_ == nullptr)
        return;
    const GridOptions options = model_->ViewOptions();
    GridRows& rows = model_->Rows();
    const bool editing = EditorMode();
    const int count = model_->ColumnCount();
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
        MoveRows((key == VK_PRIOR ? -1 : 1) * std::max(1, VisibleRowCount()), shift);
        break;
    case VK_HOME:
    case VK_END:
        if (editing)
            return;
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
            CommitEditor();
            HideEditor();
        }
        if (options.NextCellOnEnter) {
            if (const int c = nextShown(selectedIndex_, 1); c >= 0)
                MoveToColumn(c);
        } else if (!editing) {
            return;
        }
        break;
    case VK_ESCAPE:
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
    if (key < 32 || model_ == nullptr || EditorMode() || !CanEditColumn(selectedIndex_) ||
        model_->ColumnAt(selectedIndex_).IsCheckBox())
        return;
    // A typed character starts editing the cell with that character.
    if (ShowEditor()) {
        SetEditorText(QString(QChar(static_cast<char16_t>(key))).toStdString());
        editor_->deselect();
        key = 0;
    }
}

void TCustomDataGrid::DoEnter() {
    TWinControl::DoEnter();
    InvalidateGrid();
}

void TCustomDataGrid::DoExit() {
    try {
        CommitEditor();
    } catch (...) {
        if (CanFocus())
            SetFocus();
        throw;
    }
    HideEditor();
    TWinControl::DoExit();
    InvalidateGrid();
}

QWidget* TCustomDataGrid::FocusWidget() const {
    return EditorMode() ? static_cast<QWidget*>(editor_) : surface_;
}

void TCustomDataGrid::ApplyColor() {
    InvalidateGrid();
}

void TCustomDataGrid::ApplyFont() {
    TWinControl::ApplyFont();
    LayoutChanged();
}

void TCustomDataGrid::ApplyEnabled() {
    TWinControl::ApplyEnabled();
    InvalidateGrid();
}

// --- Mouse -----------------------------------------------------------------------------------

void TCustomDataGrid::MousePress(int x, int y, TShiftState shift) {
    Application().Dispatch(this, [&] {
        if (model_ == nullptr)
            return;
        const GridOptions options = model_->ViewOptions();
        const Geometry g = Layout();
        if (options.Titles && y >= g.titleTop && y < g.dataTop) {
            for (const Span& span : Spans(g)) {
                const int right = span.left + span.width;
                if (options.ColumnResize && std::abs(x - right) <= kResizeMargin) {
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
            if (!Focused())
                return;
        }
        int column = -1;
        int row = -1;
        if (!CellAt(x, y, column, row))
            return;
        GridRows& rows = model_->Rows();
        const bool wasCurrentCell = row == rows.Current() && column == selectedIndex_;
        if (EditorMode() && !wasCurrentCell) {
            CommitEditor();
            HideEditor();
        }
        rows.MoveTo(row);
        if (rows.Current() != row)
            return;
        MoveToColumn(column);
        if (options.MultiSelect) {
            if (shift.Contains(ssCtrl)) {
                rows.SetSelected(row, !rows.IsSelected(row));
                anchorRow_ = row;
            } else if (shift.Contains(ssShift) && anchorRow_ >= 0) {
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
        if (y >= g.titleTop && y < g.dataTop)
            for (const Span& span : Spans(g))
                onEdge = onEdge || std::abs(x - (span.left + span.width)) <= kResizeMargin;
    }
    if (onEdge)
        surface_->setCursor(Qt::SplitHCursor);
    else
        surface_->unsetCursor();
}

void TCustomDataGrid::MouseRelease(int x, int y) {
    if (resizing_ >= 0) {
        resizing_ = -1;
        return;
    }
    const int pressed = pressedTitle_;
    pressedTitle_ = -1;
    if (pressed < 0 || model_ == nullptr || !model_->ViewOptions().TitleClick)
        return;
    const Geometry g = Layout();
    if (y < g.titleTop || y >= g.dataTop)
        return;
    for (const Span& span : Spans(g))
        if (span.column == pressed && x >= span.left && x < span.left + span.width)
            Application().Dispatch(this, [&] { model_->TitleClicked(pressed); });
}

// --- Drawing ---------------------------------------------------------------------------------

void TCustomDataGrid::Paint(QPainter& painter, const QRect& area) {
    painter.fillRect(area, ToQColor(Color()));
    const QRect frame = surface_->rect();
    if (model_ != nullptr && !painting_) {
        painting_ = true;
        ReadRows();
        const Geometry g = Layout();
        const std::vector<Span> spans = Spans(g);
        const GridOptions options = model_->ViewOptions();
        if (options.GroupByBox) {
            const QRect box(g.dataLeft - (options.Indicator ? kIndicatorWidth : 0), g.groupBoxTop,
                            g.dataRight - g.dataLeft + (options.Indicator ? kIndicatorWidth : 0),
                            g.bandTop - g.groupBoxTop);
            painter.fillRect(box, ToQColor(clBtnShadow));
            painter.setPen(ToQColor(clBtnFace));
            painter.setFont(ToQFont(Font()));
            painter.drawText(box.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdString(GridText("GridGroupByBoxCaption")));
        }
        if (options.Titles)
            PaintTitles(painter, g, spans);
        PaintRows(painter, g, spans);
        if (options.Footer)
            PaintFooter(painter, g, spans);
        painting_ = false;
    }
    painter.setClipping(false);
    painter.setPen(ToQColor(clBtnShadow));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

void TCustomDataGrid::PaintTitles(QPainter& painter, const Geometry& g,
                                  const std::vector<Span>& spans) {
    const QFont font = ToQFont(titleFont_);
    painter.setFont(font);
    const int titleHeight = g.dataTop - g.titleTop;
    const QRect titles(g.dataLeft, g.bandTop, g.dataRight - g.dataLeft, g.dataTop - g.bandTop);
    if (g.dataLeft > surface_->Client().left())
        DrawFixedCell(painter, QRect(surface_->Client().left(), g.bandTop, kIndicatorWidth,
                                     g.dataTop - g.bandTop));
    painter.setClipRect(titles);
    for (int band = 0; band < model_->BandCount(); ++band) {
        const GridBand info = model_->Band(band);
        int left = g.dataRight;
        int right = g.dataLeft;
        for (const Span& span : spans) {
            if (model_->ColumnBand(span.column) != band)
                continue;
            left = std::min(left, span.left);
            right = std::max(right, span.left + span.width);
        }
        if (!info.Visible || left >= right)
            continue;
        const QRect cell(left, g.bandTop, right - left, g.titleTop - g.bandTop);
        DrawFixedCell(painter, cell);
        painter.setPen(ToQColor(titleFont_.Color()));
        painter.drawText(cell.adjusted(3, 0, -3, 0), QtAlignment(info.Alignment) | Qt::AlignVCenter,
                         QString::fromStdString(info.Caption));
    }
    for (const Span& span : spans) {
        const QRect cell(span.left, g.titleTop, span.width, titleHeight);
        if (!cell.intersects(titles))
            continue;
        DrawFixedCell(painter, cell);
        const TGridColumnBase& column = model_->ColumnAt(span.column);
        painter.setPen(ToQColor(titleFont_.Color()));
        painter.drawText(cell.adjusted(3, 0, -3, 0),
                         QtAlignment(column.TitleAlignment()) | Qt::AlignVCenter,
                         QString::fromStdString(column.Title()));
    }
    painter.setClipping(false);
}

void TCustomDataGrid::PaintRows(QPainter& painter, const Geometry& g,
                                const std::vector<Span>& spans) {
    GridRows& rows = model_->Rows();
    db::TDataSet* dataSet = rows.DataSet();
    const GridOptions options = model_->ViewOptions();
    const int rowHeight = RowHeight();
    const int count = rows.Count();
    const int current = rows.Current();
    const bool focused = Focused();
    const QRect dataArea(g.dataLeft, g.dataTop, g.dataRight - g.dataLeft, g.dataBottom - g.dataTop);
    const QColor lines = ToQColor(clSilver);
    std::exception_ptr error;
    bool handlersFailed = false;

    for (int row = topRow_, y = g.dataTop; row < count && y < g.dataBottom; ++row, y += rowHeight) {
        const GridRowView view(dataSet, row);
        const bool rowSelected = options.MultiSelect && rows.IsSelected(row);
        for (const Span& span : spans) {
            if (span.left + span.width <= g.dataLeft || span.left >= g.dataRight)
                continue;
            const TRect cell{span.left, y, span.left + span.width - (options.ColLines ? 1 : 0),
                             y + rowHeight - (options.RowLines ? 1 : 0)};
            TGridDrawState state;
            const bool currentCell = row == current && span.column == selectedIndex_;
            if ((row == current && (options.RowSelect || currentCell)) || rowSelected)
                state.Include(gdSelected);
            if (currentCell && focused)
                state.Include(gdFocused);
            TColor text = Font().Color();
            TColor brush = Color();
            if (state.Contains(gdSelected)) {
                if (focused || rowSelected) {
                    text = clHighlightText;
                    brush = clHighlight;
                } else if (options.InactiveSelection != clNone) {
                    text = clWindowText;
                    brush = options.InactiveSelection;
                } else if (options.AlwaysShowSelection) {
                    text = clHighlightText;
                    brush = clHighlight;
                }
            }
            painter.setClipRect(dataArea.intersected(ToQRect(cell)));
            canvas_.Begin(&painter, Font(), text, brush);
            if (!handlersFailed) {
                try {
                    model_->DrawDataCell(*this, cell, row, span.column, state);
                } catch (...) {
                    error = std::current_exception();
                    handlersFailed = true;
                }
            }
            if (handlersFailed) {
                canvas_.Begin(&painter, Font(), text, brush);
                try {
                    DefaultDrawCell(cell, span.column, state);
                } catch (...) {
                }
            }
            if (state.Contains(gdFocused) && (!options.RowSelect || options.CellFocus) &&
                !EditorMode()) {
                painter.setPen(QPen(ToQColor(clHighlightText), 1, Qt::DotLine));
                painter.drawRect(ToQRect(cell).adjusted(0, 0, -1, -1));
            }
        }
        painter.setClipRect(dataArea);
        painter.setPen(lines);
        if (options.RowLines)
            painter.drawLine(g.dataLeft, y + rowHeight - 1, g.dataRight - 1, y + rowHeight - 1);
        if (options.ColLines)
            for (const Span& span : spans)
                painter.drawLine(span.left + span.width - 1, y, span.left + span.width - 1,
                                 y + rowHeight - 1);
        painter.setClipping(false);
        if (options.Indicator) {
            const QRect indicator(g.dataLeft - kIndicatorWidth, y, kIndicatorWidth, rowHeight);
            DrawFixedCell(painter, indicator);
            if (row == current) {
                painter.setPen(Qt::black);
                painter.setBrush(Qt::black);
                const QPoint c = indicator.center();
                if (rows.Editing()) {
                    painter.drawLine(c.x(), c.y() - 4, c.x(), c.y() + 4);
                    painter.drawLine(c.x() - 2, c.y() - 4, c.x() + 2, c.y() - 4);
                    painter.drawLine(c.x() - 2, c.y() + 4, c.x() + 2, c.y() + 4);
                } else {
                    const QPoint arrow[3] = {
                        {c.x() - 2, c.y() - 4}, {c.x() + 2, c.y()}, {c.x() - 2, c.y() + 4}};
                    painter.drawPolygon(arrow, 3);
                }
                painter.setBrush(Qt::NoBrush);
            }
        }
    }
    if (count == 0 && options.EmptyText) {
        painter.setFont(ToQFont(Font()));
        painter.setPen(ToQColor(clGrayText));
        painter.drawText(QRect(g.dataLeft, g.dataTop + 4, g.dataRight - g.dataLeft, rowHeight),
                         Qt::AlignHCenter | Qt::AlignVCenter,
                         QString::fromStdString(GridText("GridNoDataInfoText")));
    }
    if (error)
        ReportPaintError(error);
    else
        lastPaintError_.clear();
}

void TCustomDataGrid::PaintFooter(QPainter& painter, const Geometry& g,
                                  const std::vector<Span>& spans) {
    const QRect client = surface_->Client();
    const QRect band(client.left(), g.footerTop, client.width(), client.bottom() + 1 - g.footerTop);
    painter.fillRect(band, ToQColor(clBtnFace));
    painter.setFont(ToQFont(Font()));
    painter.setClipRect(QRect(g.dataLeft, band.top(), g.dataRight - g.dataLeft, band.height()));
    for (const Span& span : spans) {
        const std::string text = model_->FooterText(span.column);
        const QRect cell(span.left + 1, band.top() + 2, span.width - 2, band.height() - 4);
        painter.setPen(ToQColor(clBtnShadow));
        painter.drawLine(cell.topLeft(), cell.topRight());
        painter.drawLine(cell.topLeft(), cell.bottomLeft());
        painter.setPen(ToQColor(clBtnHighlight));
        painter.drawLine(cell.bottomLeft(), cell.bottomRight());
        painter.drawLine(cell.topRight(), cell.bottomRight());
        if (text.empty())
            continue;
        painter.setPen(ToQColor(Font().Color()));
        painter.drawText(cell.adjusted(3, 0, -3, 0),
                         QtAlignment(model_->ColumnAt(span.column).Alignment()) | Qt::AlignVCenter,
                         QString::fromStdString(text));
    }
    painter.setClipping(false);
}

void TCustomDataGrid::DefaultDrawCell(const TRect& rect, int column, TGridDrawState) {
    canvas_.FillRect(rect);
    if (model_ == nullptr || column < 0 || column >= model_->ColumnCount())
        return;
    const TGridColumnBase& col = model_->ColumnAt(column);
    const db::TField* field = col.Field();
    if (field == nullptr)
        return;
    if (!col.IsCheckBox()) {
        canvas_.TextRect(TRect{rect.Left + 2, rect.Top, rect.Right - 2, rect.Bottom},
                         field->DisplayText(), col.Alignment());
        return;
    }
    QPainter* painter = canvas_.Painter();
    if (painter == nullptr)
        return;
    const std::string value = field->IsNull() ? std::string() : field->AsString();
    const bool checked = col.IsChecked(value);
    const bool unchecked = col.IsUnchecked(value);
    const QRect box(rect.Left + (rect.Width() - 13) / 2, rect.Top + (rect.Height() - 13) / 2, 13,
                    13);
    painter->fillRect(box, (checked || unchecked) ? Qt::white : ToQColor(clBtnFace));
    painter->setPen(ToQColor(clBtnShadow));
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    if (checked) {
        painter->setPen(QPen(Qt::black, 2));
        painter->drawLine(box.left() + 3, box.top() + 6, box.left() + 5, box.top() + 9);
        painter->drawLine(box.left() + 5, box.top() + 9, box.left() + 10, box.top() + 3);
    }
}

void TCustomDataGrid::ReportPaintError(std::exception_ptr error) {
    std::string message = "?";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    // The same failure on every repaint is told once.
    if (message == lastPaintError_)
        return;
    lastPaintError_ = message;
    QTimer::singleShot(0, surface_, [this, error] { Application().HandleException(this, error); });
}

} // namespace korvu::ui
