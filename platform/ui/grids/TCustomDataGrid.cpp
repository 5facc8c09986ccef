// The data grid as a control: its model, what it does when the rows change, focus, colour
// and font. Layout, selection, editing, keys and mouse, and painting live in the
// TCustomDataGrid*.cpp files beside this one.

#include "platform/ui/grids/TCustomDataGrid.h"
#include "platform/ui/grids/GridAccessible.h"

#include "platform/ui/grids/GridSurface.h"

namespace korvu::ui {

TCustomDataGrid::TCustomDataGrid(TComponent* owner) : TWinControl(owner) {
    surface_ = new GridSurface(*this);
    SetWidget(surface_);
    // The editor is a child widget of the surface, so Qt destroys it together with the surface.
    editor_ = new GridEditor(*this, surface_);
    SetDefaultColor(clWindow, false);
    SetTabStop(true);
    titleFont_.OnChange = [this] { LayoutChanged(); };
    SetBounds(0, 0, 320, 120);
}

TCustomDataGrid::~TCustomDataGrid() {
    // Unhooked first, so no font change during teardown can call LayoutChanged on a half-destroyed
    // grid.
    titleFont_.OnChange = nullptr;
}

// The old model must still be alive here, because its Rows() is reached to unhook the callbacks.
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
        // Text still in the editor goes into the dataset before a post.
        model_->Rows().OnUpdateData = [this] { CommitEditor(); };
    }
    topRow_ = 0;
    leftOffset_ = 0;
    selectedIndex_ = 0;
    LayoutChanged();
}

void TCustomDataGrid::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    if (readOnly)
        HideEditor();
}

// --- Notifications ---------------------------------------------------------------------------

void TCustomDataGrid::HandleRowsChange(GridRowsChange change) {
    // The model hears first, since it may rebuild its default columns, which the layout below then
    // measures.
    if (model_ != nullptr)
        model_->RowsChanged(change);
    switch (change) {
    case GridRowsChange::Active:
        HideEditor();
        topRow_ = 0;
        anchorRow_ = -1;
        LayoutChanged();
        GridAccessibleRowsChanged(*this);
        return;
    case GridRowsChange::Records:
        // Records can also change while the dataset edits or inserts; the editor then stays open.
        if (!model_->Rows().Editing())
            HideEditor();
        // A new record starts at the first shown column: with columns 0 and 1 hidden, the loop
        // stops at 2.
        if (model_->ViewOptions().FirstCellOnInsert && model_->Rows().DataSet() != nullptr &&
            model_->Rows().DataSet()->State() == db::dsInsert)
            for (int c = 0; c < model_->ColumnCount(); ++c)
                if (ColumnShown(c)) {
                    MoveToColumn(c);
                    break;
                }
        EnsureCurrentVisible();
        LayoutChanged();
        GridAccessibleRowsChanged(*this);
        return;
    // Moving the current record leaves columns and measures alone, so scroll bars and a repaint
    // suffice.
    case GridRowsChange::Scrolled:
        HideEditor();
        EnsureCurrentVisible();
        UpdateScrollBars();
        InvalidateGrid();
        GridAccessibleCurrentChanged(*this);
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

void TCustomDataGrid::DoEnter() {
    TWinControl::DoEnter();
    InvalidateGrid();
}

// If the commit throws, the focus comes back and the exception travels on; hiding the editor and
// the inherited exit are skipped.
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
    // The cast gives both branches a common type, as GridEditor and GridSurface pointers don't
    // convert to each other.
    return EditorMode() ? static_cast<QWidget*>(editor_) : surface_;
}

void TCustomDataGrid::ApplyColor() {
    InvalidateGrid();
}

void TCustomDataGrid::ApplyFont() {
    TWinControl::ApplyFont();
    // Row and title heights can depend on the font, so a repaint alone isn't enough, unlike for
    // colour.
    LayoutChanged();
}

void TCustomDataGrid::ApplyEnabled() {
    TWinControl::ApplyEnabled();
    InvalidateGrid();
}

} // namespace korvu::ui
