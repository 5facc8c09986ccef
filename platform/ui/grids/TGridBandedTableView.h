#pragma once
// The banded table view: a table view whose columns sit under bands (captioned groups drawn
// above their titles). A column of a hidden band is not shown.

#include "platform/ui/grids/TGridTableView.h"

namespace korvu::ui {

class TGridBandedTableView : public TGridTableView {
public:
    explicit TGridBandedTableView(TComponent* owner) : TGridTableView(owner) {}

    std::string ClassName() const override { return "TGridBandedTableView"; }

    /// Adds a band and returns its index.
    int AddBand(const std::string& caption);
    int BandCount() const override { return static_cast<int>(bands_.size()); }
    GridBand Band(int index) const override;
    void SetBandCaption(int index, const std::string& caption);
    void SetBandVisible(int index, bool visible);
    int ColumnBand(int column) const override { return Columns(column).BandIndex(); }
    /// True when the column and its band are visible.
    bool ColumnShown(int column) const;

private:
    GridBand& BandAt(int index);
    std::vector<GridBand> bands_;
};

} // namespace korvu::ui
