#pragma once
// The grid control of the grid suite: shows one table view (TGridTableView, or the banded
// TGridBandedTableView) and is what screens enable, disable and focus. A double click fires
// the control's OnDblClick and then the view's.

#include "platform/ui/grids/TCustomDataGrid.h"
#include "platform/ui/grids/TGridTableView.h"

namespace korvu::ui {

class TGrid : public TCustomDataGrid {
public:
    explicit TGrid(TComponent* owner) : TCustomDataGrid(owner) {}
    ~TGrid() override;

    std::string ClassName() const override { return "TGrid"; }

    /// The view shown (null: none).
    TGridTableView* View() const { return view_; }
    /// Shows a view (taken from the grid that showed it before).
    void SetView(TGridTableView* view);

    void DblClick() override;

private:
    TGridTableView* view_ = nullptr;
};

} // namespace korvu::ui
