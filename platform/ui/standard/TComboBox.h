#pragma once
// Combo boxes: a drop-down list of items, optionally with an edit for free text.

#include "platform/ui/controls/TWinControl.h"
#include "platform/ui/core/Styles.h"
#include "platform/ui/core/TStrings.h"

#include <memory>

class QComboBox;

namespace korvu::ui {

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };

/// A combo box.
class TCustomComboBox : public TWinControl {
public:
    explicit TCustomComboBox(TComponent* owner);
    ~TCustomComboBox() override;

    std::string ClassName() const override { return "TCustomComboBox"; }

    /// csDropDownList only picks from the list; csDropDown also accepts typed text.
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    /// The items of the list.
    TStrings& Items() { return *items_; }
    const TStrings& Items() const { return *items_; }
    /// Position of the chosen item; -1 when none is.
    int ItemIndex() const;
    void SetItemIndex(int index);
    /// The text shown; for a list-only combo, setting it chooses the item with that text.
    std::string Text() const;
    void SetText(const std::string& text);
    /// Keeps the items sorted (ignoring case).
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int count);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase charCase) { charCase_ = charCase; }
    /// True while the list is dropped down.
    bool DroppedDown() const { return droppedDown_; }

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    /// Fires each time the drop-down list closes, chosen or not; after a choice made in the
    /// list it follows the choice (OnClick, OnSelect), so the combo already shows the item.
    TNotifyEvent OnCloseUp;

    /// Fires OnChange.
    virtual void Change();
    /// The user picked an item: OnClick, then OnSelect (or OnChange when none is set).
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();

    bool HasOwnContextMenu() const override { return style_ != csDropDownList; }

protected:
    QComboBox* Combo() const;

private:
    friend class ComboItems;
    friend class ComboView;

    std::unique_ptr<TStrings> items_;
    TComboBoxStyle style_ = csDropDown;
    bool sorted_ = false;
    int dropDownCount_ = 8;
    TEditCharCase charCase_ = ecNormal;
    bool droppedDown_ = false;
};

class TComboBox : public TCustomComboBox {
public:
    explicit TComboBox(TComponent* owner) : TCustomComboBox(owner) {}
    std::string ClassName() const override { return "TComboBox"; }
};

} // namespace korvu::ui
