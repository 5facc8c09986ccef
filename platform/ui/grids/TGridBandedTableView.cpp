#include "platform/ui/grids/TGridBandedTableView.h"

#include "platform/core/Exceptions.h"

namespace korvu::ui {

int TGridBandedTableView::AddBand(const std::string& caption) {
    bands_.push_back(GridBand{caption, true, taCenter});
    LayoutChanged();
    return BandCount() - 1;
}

GridBand& TGridBandedTableView::BandAt(int index) {
    if (index < 0 || index >= BandCount())
        throw EInvalidOperation("Band index out of bounds (" + std::to_string(index) + ")");
    return bands_[static_cast<std::size_t>(index)];
}

GridBand TGridBandedTableView::Band(int index) const {
    return const_cast<TGridBandedTableView*>(this)->BandAt(index);
}

void TGridBandedTableView::SetBandCaption(int index, const std::string& caption) {
    BandAt(index).Caption = caption;
    LayoutChanged();
}

void TGridBandedTableView::SetBandVisible(int index, bool visible) {
    BandAt(index).Visible = visible;
    LayoutChanged();
}

bool TGridBandedTableView::ColumnShown(int column) const {
    const TGridColumn& col = Columns(column);
    if (!col.Visible())
        return false;
    const int band = col.BandIndex();
    return band < 0 || band >= BandCount() || bands_[static_cast<std::size_t>(band)].Visible;
}

} // namespace korvu::ui
