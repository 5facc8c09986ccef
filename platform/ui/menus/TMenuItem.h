#pragma once
// Menu items: caption ("-" for a separator), shortcut, visibility, enabling, check mark and
// sub-items. An item belongs to its owner (the form) like any component and sits in the item
// list of its menu; freeing an item frees its sub-items and takes it out of its menu.

#include "platform/ui/core/Events.h"
#include "platform/ui/core/TComponent.h"

#include <string>
#include <vector>

namespace korvu::ui {

/// One entry of a menu.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    std::string ClassName() const override { return "TMenuItem"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    /// True for a separator line (caption "-").
    bool IsLine() const { return caption_ == "-"; }
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut) { shortCut_ = shortCut; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }
    /// The item drawn in bold, chosen by a double click where the menu offers one.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault) { default_ = isDefault; }

    /// Number of sub-items.
    int Count() const { return static_cast<int>(items_.size()); }
    /// The sub-item at the position.
    TMenuItem* Items(int index) const;
    /// Appends a sub-item (taking it out of any other item).
    void Add(TMenuItem* item);
    /// Inserts a sub-item at the position.
    void Insert(int index, TMenuItem* item);
    /// Takes a sub-item out without freeing it.
    void Remove(TMenuItem* item);
    /// Position of a sub-item; -1 when it is not one.
    int IndexOf(const TMenuItem* item) const;
    /// The item this one is a sub-item of; null at the top.
    TMenuItem* Parent() const { return parent_; }

    TNotifyEvent OnClick;
    /// Fires OnClick when the item is enabled.
    virtual void Click();
    /// Clicks the first visible, enabled item (this one or below) with the shortcut; true
    /// when one was clicked.
    bool ClickShortCut(TShortCut shortCut);

private:
    std::string caption_;
    TShortCut shortCut_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    bool checked_ = false;
    bool default_ = false;
    std::string hint_;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
};

} // namespace korvu::ui
