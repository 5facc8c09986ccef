#include "platform/ui/grids/TDBGrid.h"

#include "platform/core/Exceptions.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace korvu::ui {

void TColumn::SetFieldName(const std::string& name) {
    fieldName_ = name;
    grid_.ColumnsChanged();
}

void TColumn::SetTitleCaption(const std::string& caption) {
    titleCaption_ = caption;
    grid_.ColumnsChanged();
}

void TColumn::SetWidth(int width) {
    width_ = width;
    grid_.ColumnsChanged();
}

void TColumn::SetVisible(bool visible) {
    visible_ = visible;
    grid_.ColumnsChanged();
}

int TColumn::Index() const {
    return grid_.Columns().IndexOf(this);
}

TColumn& TDBGridColumns::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw EInvalidOperation("Column index out of bounds (" + std::to_string(index) + ")");
    return *columns_[static_cast<std::size_t>(index)];
}

TColumn& TDBGridColumns::Add() {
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

TCustomDBGrid::TCustomDBGrid(TComponent* owner)
    : TWinControl(owner), columns_(*this), model_(std::make_unique<QStandardItemModel>()) {
    auto* view = new QTableView();
    view->setFocusPolicy(Qt::StrongFocus);
    view->setModel(model_.get());
    view->setTabKeyNavigation(true);
    SetWidget(view);
    SetDefaultColor(clWindow, false);
    SetTabStop(true);
    SetBounds(0, 0, 320, 120);
}

TCustomDBGrid::~TCustomDBGrid() {
    if (View() != nullptr)
        View()->setModel(nullptr);
}

QTableView* TCustomDBGrid::View() const {
    return static_cast<QTableView*>(Widget());
}

int TCustomDBGrid::FieldCount() const {
    int count = 0;
    for (int i = 0; i < columns_.Count(); ++i)
        if (columns_[i].Visible())
            ++count;
    return count;
}

void TCustomDBGrid::SetSelectedIndex(int index) {
    if (index < 0 || index >= columns_.Count())
        return;
    selectedIndex_ = index;
    const QModelIndex current = View()->currentIndex();
    if (model_->rowCount() > 0)
        View()->setCurrentIndex(model_->index(current.isValid() ? current.row() : 0, index));
}

void TCustomDBGrid::SelectNextColumn() {
    const int count = columns_.Count();
    int next = selectedIndex_;
    for (int step = 0; step < count; ++step) {
        next = (next + 1) % count;
        if (columns_[next].Visible())
            break;
    }
    if (count > 0)
        SetSelectedIndex(next);
}

void TCustomDBGrid::SetOptions(TDBGridOptions options) {
    options_ = options;
    View()->setTabKeyNavigation(options.Contains(dgTabs));
    View()->horizontalHeader()->setVisible(options.Contains(dgTitles));
    View()->verticalHeader()->setVisible(options.Contains(dgIndicator));
    View()->setShowGrid(options.Contains(dgColLines) || options.Contains(dgRowLines));
    View()->setSelectionBehavior(options.Contains(dgRowSelect) ? QAbstractItemView::SelectRows
                                                               : QAbstractItemView::SelectItems);
    View()->setSelectionMode(options.Contains(dgMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                             : QAbstractItemView::SingleSelection);
}

bool TCustomDBGrid::WantsKey(TKey key, TShiftState shift) const {
    if (key == VK_TAB)
        return options_.Contains(dgTabs);
    return TWinControl::WantsKey(key, shift);
}

void TCustomDBGrid::ColumnsChanged() {
    model_->setColumnCount(columns_.Count());
    for (int i = 0; i < columns_.Count(); ++i) {
        const TColumn& column = columns_[i];
        const std::string& title =
            column.TitleCaption().empty() ? column.FieldName() : column.TitleCaption();
        model_->setHorizontalHeaderItem(i, new QStandardItem(QString::fromStdString(title)));
        View()->setColumnWidth(i, column.Width());
        View()->setColumnHidden(i, !column.Visible());
    }
    if (selectedIndex_ >= columns_.Count())
        selectedIndex_ = 0;
}

void TCustomDBGrid::ApplyColor() {
    if (Widget() == nullptr)
        return;
    QPalette palette = Widget()->palette();
    palette.setColor(QPalette::Base, ToQColor(Color()));
    Widget()->setPalette(palette);
}

} // namespace korvu::ui
