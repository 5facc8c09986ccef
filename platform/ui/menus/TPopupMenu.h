#pragma once
// Context menus: a list of items shown on a right click, whose shortcuts act while the control
// the menu belongs to (or a control inside it) has the focus.

#include "platform/ui/menus/TMenuItem.h"

#include <memory>

namespace korvu::ui {

/// Base of menus: the item tree and shortcut look-up.
class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    std::string ClassName() const override { return "TMenu"; }

    /// The invisible root item holding the menu's items.
    TMenuItem* Items() const { return items_.get(); }
    /// Clicks the first visible, enabled item with the shortcut; true when one was clicked.
    bool IsShortCut(TShortCut shortCut);

private:
    ComponentPtr<TMenuItem> items_;
};

/// A menu shown on a right click.
class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}

    std::string ClassName() const override { return "TPopupMenu"; }

    /// Shows the menu at the screen position and clicks the chosen item after it closes.
    void Popup(int x, int y);
    /// The component the menu was last shown for.
    TComponent* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TComponent* component) { popupComponent_ = component; }

    /// Fired before the menu is shown.
    TNotifyEvent OnPopup;

private:
    TComponent* popupComponent_ = nullptr;
};

} // namespace korvu::ui
