/*
 * Keeps a tree of menu items whose two links, the parent's list and the child's parent pointer,
 * are changed together in Insert and Remove. A shortcut is searched from the item asked downwards,
 * passing by hidden or disabled branches.
 */
#include "platform/ui/menus/TMenuItem.h"

#include "platform/core/Exceptions.h"

#include <algorithm>

namespace korvu::ui {

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
    MarkDestroying();
    // Freeing a sub-item makes its own destructor remove it from items_, which is what ends this
    // loop.
    while (!items_.empty())
        items_.back()->Free();
    if (parent_ != nullptr)
        parent_->Remove(this);
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EInvalidOperation("Menu index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<std::size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) {
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (item == nullptr)
        return;
    for (const TMenuItem* p = this; p != nullptr; p = p->parent_)
        if (p == item)
            throw EInvalidOperation("A menu item cannot contain itself");
    if (item->parent_ != nullptr)
        item->parent_->Remove(item);
    // Limited after the removal, since that may have shortened this very list: adding A again to
    // A, B, C asks for 3, gets 2 and leaves B, C, A.
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return;
    items_.erase(it);
    item->parent_ = nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Click() {
    if (enabled_ && OnClick)
        OnClick(this);
}

bool TMenuItem::ClickShortCut(TShortCut shortCut) {
    if (shortCut == 0 || !visible_ || !enabled_)
        return false;
    if (shortCut_ == shortCut && !IsLine()) {
        Click();
        // Counts as handled even when no OnClick is set, so the search stops here.
        return true;
    }
    // A copy: a handler may change the menu.
    const std::vector<TMenuItem*> items = items_;
    for (TMenuItem* item : items)
        if (item->ClickShortCut(shortCut))
            return true;
    return false;
}

} // namespace korvu::ui
