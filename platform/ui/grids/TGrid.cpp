#include "platform/ui/grids/TGrid.h"

namespace korvu::ui {

TGrid::~TGrid() {
    SetView(nullptr);
}

void TGrid::SetView(TGridTableView* view) {
    if (view == view_)
        return;
    if (view_ != nullptr)
        view_->grid_ = nullptr;
    if (view != nullptr && view->grid_ != nullptr)
        view->grid_->SetView(nullptr);
    view_ = view;
    if (view_ != nullptr)
        view_->grid_ = this;
    SetModel(view_);
}

void TGrid::DblClick() {
    TCustomDataGrid::DblClick();
    if (view_ != nullptr && view_->OnDblClick)
        view_->OnDblClick(view_);
}

} // namespace korvu::ui
