#pragma once
// List boxes: a list of items, sorted or not, with one or several chosen.

#include "platform/ui/controls/TWinControl.h"
#include "platform/ui/core/TStrings.h"

#include <memory>

class QListWidget;

namespace korvu::ui {

/// A list box; OnClick fires when the user moves the current item (not when a program sets
/// ItemIndex).
class TCustomListBox : public TWinControl {
public:
    explicit TCustomListBox(TComponent* owner);
    ~TCustomListBox() override;

    std::string ClassName() const override { return "TCustomListBox"; }

    /// The items; in a sorted list Add puts each item in its place (ignoring case).
    TStrings& Items() { return *items_; }
    const TStrings& Items() const { return *items_; }
    /// Position of the current item; -1 when none is.
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    /// Several items may be chosen at once.
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool multiSelect);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    /// Number of chosen items.
    int SelCount() const;

protected:
    QListWidget* List() const;

private:
    friend class ListBoxItems;
    std::unique_ptr<TStrings> items_;
    bool sorted_ = false;
    bool multiSelect_ = false;
};

class TListBox : public TCustomListBox {
public:
    explicit TListBox(TComponent* owner) : TCustomListBox(owner) {}
    std::string ClassName() const override { return "TListBox"; }
};

} // namespace korvu::ui
