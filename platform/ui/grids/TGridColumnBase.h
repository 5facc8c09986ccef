#pragma once
// What every grid column has, whichever grid shows it: the field it shows, its title, width,
// visibility, alignment of the cells and of the title, whether it can be edited, and for a
// check-box column the field values for checked and unchecked.

#include "platform/ui/controls/TControl.h"

#include <string>

namespace korvu::db {
class TDataSet;
class TField;
} // namespace korvu::db

namespace korvu::ui {

class TGridColumnBase {
public:
    TGridColumnBase() = default;
    virtual ~TGridColumnBase() = default;
    TGridColumnBase(const TGridColumnBase&) = delete;
    TGridColumnBase& operator=(const TGridColumnBase&) = delete;

    /// The name of the field the column shows.
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(const std::string& name);
    /// The title; the field's display label (or the field name) until one is set (an empty
    /// one included).
    std::string Title() const;
    void SetTitleText(const std::string& title);
    /// Width in pixels: the one set, or until one is set the grid's default for the column
    /// (64, or what the grid works out from the field it shows).
    int Width() const { return width_; }
    void SetWidth(int width);
    /// True once a width was set.
    bool WidthSet() const { return widthSet_; }
    /// The grid's default width for the column; kept only while no width was set.
    void SetDefaultWidth(int width);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    /// Alignment of the cells; unless set, numbers are right-aligned and the rest left.
    TAlignment Alignment() const;
    void SetAlignment(TAlignment alignment);
    /// Alignment of the title.
    TAlignment TitleAlignment() const { return titleAlignment_; }
    void SetTitleAlignment(TAlignment alignment);
    /// A read-only column is never edited in the grid.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    /// True for a column of check boxes.
    bool IsCheckBox() const { return checkBox_; }
    /// Makes the column show check boxes: checked while the field holds `checked`,
    /// unchecked while it holds `unchecked` (several values separated by ';').
    void SetCheckBox(const std::string& checked, const std::string& unchecked);
    const std::string& ValueChecked() const { return valueChecked_; }
    const std::string& ValueUnchecked() const { return valueUnchecked_; }
    /// A click on a check box posts the record at once.
    bool ImmediatePost() const { return immediatePost_; }
    void SetImmediatePost(bool immediatePost) { immediatePost_ = immediatePost; }
    /// The text a check box stands for where text is shown (listings); the grid texts
    /// GridCheckChecked / GridCheckUnchecked unless set.
    std::string DisplayChecked() const;
    void SetDisplayChecked(const std::string& text) { displayChecked_ = text; }
    std::string DisplayUnchecked() const;
    void SetDisplayUnchecked(const std::string& text) { displayUnchecked_ = text; }
    /// For a check-box column: true when the value counts as checked.
    bool IsChecked(const std::string& value) const;
    /// For a check-box column: true when the value counts as unchecked.
    bool IsUnchecked(const std::string& value) const;

    /// The field in the dataset the grid shows (nullptr when absent or closed), found again
    /// only when the dataset's fields changed.
    db::TField* Field() const;

protected:
    /// Something that changes the grid's layout or drawing changed.
    virtual void Changed() {}
    /// The dataset the column's grid shows (nullptr when none is open).
    virtual const db::TDataSet* ColumnDataSet() const = 0;

private:
    std::string fieldName_;
    std::string title_;
    bool titleSet_ = false;
    int width_ = 64;
    bool widthSet_ = false;
    bool visible_ = true;
    bool alignmentSet_ = false;
    TAlignment alignment_ = taLeftJustify;
    TAlignment titleAlignment_ = taLeftJustify;
    bool readOnly_ = false;
    bool checkBox_ = false;
    std::string valueChecked_ = "True";
    std::string valueUnchecked_ = "False";
    bool immediatePost_ = false;
    std::string displayChecked_;
    std::string displayUnchecked_;
    // The field found last, with where it was: checked against the dataset without reading
    // the field itself, which may be gone.
    mutable const db::TDataSet* fieldDataSet_ = nullptr;
    mutable db::TField* field_ = nullptr;
    mutable int fieldIndex_ = -1;
};

} // namespace korvu::ui
