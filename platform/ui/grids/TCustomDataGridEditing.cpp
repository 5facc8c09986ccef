// Editing a cell of the data grid in place, and toggling its check boxes.

#include "platform/ui/grids/TCustomDataGrid.h"

#include "platform/db/field/TField.h"
#include "platform/ui/grids/GridSurface.h"
#include "platform/ui/grids/TGridColumnBase.h"

namespace korvu::ui {

namespace {

// Opens a single edit box over the selected cell, writes its text back to the column's field, and
// flips check box columns without opening a box. CanEditColumn gates both ShowEditor and
// ToggleCheck, and each of them then puts the row into edit mode before touching the field. To
// keep typed text, CommitEditor has to run before HideEditor, because hiding clears
// editorModified_ and leaves the field as it was.
std::string FirstValue(const std::string& values) {
    // Without a ';' find returns npos and substr takes the whole string: "Y;Yes" gives "Y", "1"
    // gives "1".
    return values.substr(0, values.find(';'));
}

} // namespace

// --- Editing ---------------------------------------------------------------------------------

bool TCustomDataGrid::CanEditColumn(int column) const {
    // ColumnShown also checks the range, so it has to pass before ColumnAt is called; a column of
    // -1 ends here.
    if (model_ == nullptr || readOnly_ || !model_->ViewOptions().Editing || !ColumnShown(column))
        return false;
    const TGridColumnBase& col = model_->ColumnAt(column);
    const db::TField* field = col.Field();
    const db::TDataSet* dataSet = model_->Rows().DataSet();
    return !col.ReadOnly() && field != nullptr && !field->ReadOnly() && dataSet != nullptr &&
           dataSet->CanModify();
}

bool TCustomDataGrid::EditorMode() const {
    // isVisibleTo asks whether the box is shown within the surface, so the answer stays true while
    // the window itself is hidden.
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
    // Scrolling comes before CellRect, which works from topRow_ and leftOffset_ and gives an empty
    // rectangle for a cell that is off the screen.
    EnsureCurrentVisible();
    EnsureColumnVisible(selectedIndex_);
    const TRect rect = CellRect(selectedIndex_, rows.Current());
    editor_->setGeometry(ToQRect(rect).adjusted(2, 0, -1, -1));
    editor_->setFont(ToQFont(Font()));
    editor_->setAlignment(Qt::Alignment(QtAlignment(model_->ColumnAt(selectedIndex_).Alignment()) |
                                        Qt::AlignVCenter));
    editor_->setText(QString::fromStdString(field->Text()));
    // Cleared after setText, so an editor that is opened and left alone writes nothing back.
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
    // Read before hide(), since a hidden widget loses the focus.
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
    // Text set from code counts as typed, so CommitEditor will write it.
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
    // A value that is neither checked nor unchecked becomes checked. Where a list holds several
    // values, the first is the one stored.
    field->SetAsString(col.IsChecked(value) ? FirstValue(col.ValueUnchecked())
                                            : FirstValue(col.ValueChecked()));
    if (col.ImmediatePost())
        rows.DataSet()->Post();
}

} // namespace korvu::ui
