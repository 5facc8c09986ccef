/*
 * Gives a control children, a tab order and a layout. The child list holds each child in order of
 * insertion, while the tab list holds just the windowed ones in tab order; TControl::SetParent
 * keeps both current through InsertChild and RemoveChild. A change of bounds first places the
 * aligned children and then moves the free ones by their anchors. Changes of font, colour and hint
 * are passed down the tree from parent to child. Focus requests go to the form at the root, which
 * also knows the focused control.
 */
#include "platform/ui/controls/TWinControl.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/forms/TCustomForm.h"

#include <QWidget>
#include <algorithm>

namespace korvu::ui {

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// The loop relies on each Free ending in ~TControl, whose RemoveChild call shortens controls_.
// MarkDestroying comes first so that RemoveChild skips notifying the form, detaching widgets and
// laying out again.
TWinControl::~TWinControl() {
    MarkDestroying();
    while (!controls_.empty())
        controls_.back()->Free();
}

TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount())
        throw EInvalidOperation("Control index out of bounds (" + std::to_string(index) + ")");
    return controls_[static_cast<std::size_t>(index)];
}

// A control counts as containing itself; null gives false.
bool TWinControl::ContainsControl(const TControl* control) const {
    for (const TControl* c = control; c != nullptr; c = c->Parent())
        if (c == this)
            return true;
    return false;
}

// Expects child->parent_ to be this container already. The widget is moved before geometry and
// visibility are applied, since its position is relative to the new Qt parent and
// QWidget::setParent hides it.
void TWinControl::InsertChild(TControl* child) {
    controls_.push_back(child);
    if (auto* windowed = dynamic_cast<TWinControl*>(child))
        tabList_.push_back(windowed);
    PlaceChild(child);
    child->InheritFromParent();
    child->ApplyGeometry();
    child->ApplyVisibility();
    ChildLayoutChanged(child);
}

// Also runs from ~TControl, when the subclass part of the child is gone. That is why the tab list
// is searched by pointer alone: a cast to TWinControl would no longer succeed.
void TWinControl::RemoveChild(TControl* child) {
    if (!Destroying()) {
        if (TCustomForm* form = GetParentForm(this); form != nullptr && !form->Destroying())
            form->ControlRemoved(child);
    }
    controls_.erase(std::remove(controls_.begin(), controls_.end(), child), controls_.end());
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), child), tabList_.end());
    // Detached so that the old container's widget neither shows nor deletes it.
    if (QWidget* view = child->Widget(); view != nullptr && !Destroying())
        view->setParent(nullptr);
    if (!Destroying() && child->Align() != alNone)
        AlignControls();
}

void TWinControl::PlaceChild(TControl* child) {
    if (QWidget* view = child->Widget(); view != nullptr && ClientWidget() != nullptr)
        view->setParent(ClientWidget());
}

void TWinControl::ChildLayoutChanged(TControl* child) {
    if (child->Align() != alNone)
        AlignControls();
}

int TWinControl::TabOrder() const {
    if (Parent() == nullptr)
        return -1;
    const auto& list = Parent()->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (Parent() == nullptr)
        return;
    auto& list = Parent()->tabList_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The control is already out of the list, so its size is the last valid place. Moving the
    // first of three to 5 leaves two entries, clamps 5 to 2 and puts it at the end.
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
}

bool TWinControl::CanFocus() const {
    const TCustomForm* form = GetParentForm(this);
    if (form == nullptr || !form->Visible() || !form->Enabled())
        return false;
    // Every container below the form must be visible and enabled too. VisibleInParent rather than
    // Visible is asked, so a container can count as hidden while its own flag is on.
    for (const TControl* c = this; c != form; c = c->Parent())
        if (!c->VisibleInParent() || !c->Enabled())
            return false;
    return true;
}

void TWinControl::SetFocus() {
    TCustomForm* form = GetParentForm(this);
    if (form == nullptr)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    form->FocusControl(this);
}

bool TWinControl::Focused() const {
    const TCustomForm* form = GetParentForm(this);
    return form != nullptr && form->FocusedControl() == this;
}

// Depth first: a container comes directly before its own children, and they come before its next
// sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* child : tabList_) {
        list.push_back(child);
        child->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty())
        return nullptr;
    const int count = static_cast<int>(list.size());
    int start = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
    // With four entries, forward starts at 3 so that the first one tried is (3 + 1) % 4 = 0;
    // backward starts at 0 and tries (0 + 4 - 1) % 4 = 3.
    if (start == count)
        start = goForward ? count - 1 : 0; // not in the list: begin at one end
    int index = start;
    // Goes once round the list and ends on the starting entry, so the search stops even when
    // nothing can take the focus.
    for (int step = 0; step < count; ++step) {
        index = goForward ? (index + 1) % count : (index + count - 1) % count;
        TWinControl* candidate = list[static_cast<std::size_t>(index)];
        if (candidate == current)
            continue;
        if (checkTabStop && !candidate->TabStop())
            continue;
        // The list holds all depths; this keeps only direct children of this container.
        if (checkParent && candidate->Parent() != this)
            continue;
        if (candidate->CanFocus())
            return candidate;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    // Honouring tab stops searches all depths; ignoring them limits the search to direct children.
    // Without a candidate the focus stays where it is.
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop))
        next->SetFocus();
}

void TWinControl::DoEnter() {
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit)
        OnExit(this);
}

void TWinControl::KeyDown(TKey& key, TShiftState shift) {
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(TChar& key) {
    if (OnKeyPress)
        OnKeyPress(this, key);
}

bool TWinControl::WantsKey(TKey key, TShiftState) const {
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

TRect TWinControl::AlignRect() const {
    return TRect{0, 0, ClientWidth(), ClientHeight()};
}

// Each group takes its strip from what the earlier ones left in rect. In 200 by 100 with a top
// child 20 high, a bottom child 10 high and a left child 50 wide, the left child gets height 70
// and a client child gets 150 by 70 at (50, 20). Requests arriving during a layout are dropped by
// aligning_.
void TWinControl::AlignControls() {
    if (aligning_ || Destroying())
        return;
    aligning_ = true;
    TRect rect = AlignRect();
    auto placeAll = [&](TAlign align, auto&& less, auto&& place) {
        std::vector<TControl*> group;
        for (TControl* c : controls_)
            if (c->Align() == align && c->Visible())
                group.push_back(c);
        // Sorting by current position lets a control change places by being moved; at equal
        // positions the order of insertion holds.
        std::stable_sort(group.begin(), group.end(), less);
        for (TControl* c : group)
            place(c);
    };
    placeAll(
        alTop, [](TControl* a, TControl* b) { return a->Top() < b->Top(); },
        [&](TControl* c) {
            c->SetBoundsFromLayout(rect.Left, rect.Top, rect.Width(), c->Height());
            rect.Top += c->Height();
        });
    placeAll(
        alBottom,
        [](TControl* a, TControl* b) { return a->Top() + a->Height() > b->Top() + b->Height(); },
        [&](TControl* c) {
            // Shrunk before placing, because the new bottom edge of rect is the child's top; the
            // right group does the same with its left.
            rect.Bottom -= c->Height();
            c->SetBoundsFromLayout(rect.Left, rect.Bottom, rect.Width(), c->Height());
        });
    placeAll(
        alLeft, [](TControl* a, TControl* b) { return a->Left() < b->Left(); },
        [&](TControl* c) {
            c->SetBoundsFromLayout(rect.Left, rect.Top, c->Width(), rect.Height());
            rect.Left += c->Width();
        });
    placeAll(
        alRight,
        [](TControl* a, TControl* b) { return a->Left() + a->Width() > b->Left() + b->Width(); },
        [&](TControl* c) {
            rect.Right -= c->Width();
            c->SetBoundsFromLayout(rect.Right, rect.Top, c->Width(), rect.Height());
        });
    // The comparison calls all equal, and rect is not reduced, so several client children get the
    // same area on top of each other.
    placeAll(
        alClient, [](TControl*, TControl*) { return false; },
        [&](TControl* c) {
            c->SetBoundsFromLayout(rect.Left, rect.Top, rect.Width(), rect.Height());
        });
    aligning_ = false;
}

// Children resized here run their own BoundsChanged, which carries the layout down the tree.
// FollowAnchors ignores the aligned ones.
void TWinControl::BoundsChanged() {
    AlignControls();
    for (TControl* child : controls_)
        child->FollowAnchors(ClientWidth(), ClientHeight());
}

void TWinControl::InheritIntoChildren() {
    for (TControl* child : controls_)
        child->InheritFromParent();
}

// Children are visited even when this control has no widget. Those that take the font apply it and
// so pass it to their own children.
void TWinControl::ApplyFont() {
    TControl::ApplyFont();
    InheritIntoChildren();
}

void TWinControl::SetInputWidget(QWidget* widget, int width, int height) {
    widget->setFocusPolicy(Qt::StrongFocus);
    SetWidget(widget);
    // Must be set before SetDefaultColor, whose ApplyColor call then colours the text background
    // instead of the window's.
    colorBehindText_ = true;
    SetDefaultColor(clWindow, false);
    SetTabStop(true);
    SetBounds(0, 0, width, height);
}

void TWinControl::ApplyColor() {
    TControl::ApplyColor();
    InheritIntoChildren();
}

// Reaches the children directly because their HintShown may depend on this control's setting.
void TWinControl::ApplyHint() {
    TControl::ApplyHint();
    for (TControl* child : controls_)
        child->ApplyHint();
}

} // namespace korvu::ui
