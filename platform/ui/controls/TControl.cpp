/*
 * Each property is stored in the component first and then pushed to the Qt widget by an Apply
 * method that does nothing while there is no widget. SetWidget registers the view and replays
 * font, colour, bounds, enabling, visibility and hint on it. SetParent moves a control between
 * containers through RemoveChild and InsertChild, and the container calls back to pass on its
 * font, colour and hint setting. Bounds take two routes: SetBounds notes new anchor distances and
 * asks the parent for a layout, while SetBoundsFromLayout does neither, so that a layout can place
 * children without starting another.
 */
#include "platform/ui/controls/TControl.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/application/TApplication.h"
#include "platform/ui/controls/ControlRegistry.h"
#include "platform/ui/controls/QtKeys.h"
#include "platform/ui/controls/TWinControl.h"
#include "platform/ui/forms/TCustomForm.h"

#include <QCoreApplication>
#include <QPalette>
#include <QWidget>
#include <algorithm>

namespace korvu::ui {

TControl::TControl(TComponent* owner) : TComponent(owner) {
    // Runs before the constructor body of any subclass, so before SetWidget; Qt needs its
    // application object before the first QWidget.
    Application().Initialize();
    font_.OnChange = [this] { FontChanged(); };
}

// The parent lets go of the control first. Unless the parent is itself being destroyed,
// RemoveChild also detaches the widget from the container's widget. widget_ is a QPointer, so it
// is already null here if Qt deleted the widget together with an enclosing one.
TControl::~TControl() {
    MarkDestroying();
    if (parent_ != nullptr) {
        TWinControl* parent = parent_;
        parent->RemoveChild(this);
        parent_ = nullptr;
    }
    if (widget_ != nullptr) {
        UnregisterWidget(widget_);
        // Without a Qt application (the host already tore it down) the widget is left alone.
        if (QCoreApplication::instance() != nullptr)
            delete widget_.data();
    }
}

void TControl::SetWidget(QWidget* widget) {
    widget_ = widget;
    RegisterWidget(widget, this);
    ApplyFont();
    ApplyColor();
    ApplyGeometry();
    ApplyEnabled();
    ApplyVisibility();
    ApplyHint();
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_)
        return;
    // Walks up from the new parent, so a control can be put neither into itself nor into one of
    // its descendants. A null parent skips the loop.
    for (const TControl* p = parent; p != nullptr; p = p->parent_)
        if (p == this)
            throw EInvalidOperation("A control cannot have itself as its parent");
    if (parent_ != nullptr) {
        TWinControl* old = parent_;
        old->RemoveChild(this);
        parent_ = nullptr;
        // With parent_ null this hides the widget; a visible widget without a Qt parent would be a
        // window of its own.
        ApplyVisibility();
    }
    // Set before InsertChild, because the InheritFromParent and ApplyVisibility calls made there
    // read parent_.
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->InsertChild(this);
        // Comes after InsertChild, whose layout may have changed the bounds of an aligned control.
        NoteAnchorDistances();
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    SetBoundsFromLayout(left, top, width, height);
    NoteAnchorDistances();
    RequestParentLayout();
}

void TControl::SetAnchors(TAnchors anchors) {
    anchors_ = anchors;
    NoteAnchorDistances();
}

// In a client area 400 wide, a control at left 300 with width 80 notes a right distance of 400 -
// 380 = 20.
void TControl::NoteAnchorDistances() {
    if (parent_ == nullptr)
        return;
    rightDistance_ = parent_->ClientWidth() - (left_ + width_);
    bottomDistance_ = parent_->ClientHeight() - (top_ + height_);
}

// With a noted right distance of 20, left 300 and width 80, a parent growing to 500 moves a
// control anchored only right to 500 - 20 - 80 = 400, and stretches one anchored left and right to
// 500 - 20 - 300 = 180.
void TControl::FollowAnchors(int parentWidth, int parentHeight) {
    if (align_ != alNone)
        return;
    int left = left_;
    int top = top_;
    int width = width_;
    int height = height_;
    if (anchors_.Contains(akRight)) {
        if (anchors_.Contains(akLeft))
            width = parentWidth - rightDistance_ - left;
        else
            left = parentWidth - rightDistance_ - width;
    }
    if (anchors_.Contains(akBottom)) {
        if (anchors_.Contains(akTop))
            height = parentHeight - bottomDistance_ - top;
        else
            top = parentHeight - bottomDistance_ - height;
    }
    // Goes through SetBoundsFromLayout so the noted distances stay as they were. A control
    // squeezed to width 0 by a small parent gets its size back when the parent grows.
    if (left != left_ || top != top_ || width != width_ || height != height_)
        SetBoundsFromLayout(left, top, width, height);
}

// The fields are stored before the widget moves, so if the widget reports this same size back,
// WidgetResized finds nothing changed and stops. Negative sizes become 0.
void TControl::SetBoundsFromLayout(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    ApplyGeometry();
    BoundsChanged();
}

// The widget already has this size, so only the model is updated and the geometry is not applied
// again.
void TControl::WidgetResized(int width, int height) {
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    BoundsChanged();
}

void TControl::WidgetMoved(int left, int top) {
    left_ = left;
    top_ = top;
}

void TControl::SetAlign(TAlign align) {
    if (align == align_)
        return;
    align_ = align;
    RequestParentLayout();
}

void TControl::RequestParentLayout() {
    if (parent_ != nullptr)
        parent_->ChildLayoutChanged(this);
}

// Without a parent this version is false, so the chain up the parents can only end in true at a
// class that overrides it.
bool TControl::Showing() const {
    return VisibleInParent() && parent_ != nullptr && parent_->Showing();
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_)
        return;
    std::exception_ptr exitError;
    // Focus leaves while the control is still visible. An exception from the exit handlers is held
    // back until the flag, the widget and the layout are updated, and only then reaches the
    // caller.
    if (!visible)
        exitError = ReleaseFocus();
    visible_ = visible;
    ApplyVisibility();
    RequestParentLayout();
    if (exitError)
        std::rethrow_exception(exitError);
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    std::exception_ptr exitError;
    if (!enabled)
        exitError = ReleaseFocus();
    enabled_ = enabled;
    ApplyEnabled();
    if (exitError)
        std::rethrow_exception(exitError);
}

// Does nothing for a control outside a form, for the form itself, or while the form is being
// destroyed.
std::exception_ptr TControl::ReleaseFocus() {
    TCustomForm* form = GetParentForm(this);
    if (form == nullptr || form == this || form->Destroying())
        return {};
    try {
        form->DefocusControl(this);
    } catch (...) {
        return std::current_exception();
    }
    return {};
}

void TControl::SetCaption(const std::string& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    ApplyCaption();
}

void TControl::SetHint(const std::string& hint) {
    hint_ = hint;
    ApplyHint();
}

void TControl::SetShowHint(bool showHint) {
    showHint_ = showHint;
    // Without this, HintShown would go on answering with the parent's setting.
    parentShowHint_ = false;
    ApplyHint();
}

void TControl::SetParentShowHint(bool parentShowHint) {
    parentShowHint_ = parentShowHint;
    ApplyHint();
}

// Climbs until a control with its own setting or without a parent is reached, and that control's
// showHint_ decides.
bool TControl::HintShown() const {
    if (parentShowHint_ && parent_ != nullptr)
        return parent_->HintShown();
    return showHint_;
}

void TControl::SetColor(TColor color) {
    color_ = color;
    parentColor_ = false;
    ApplyColor();
}

void TControl::SetParentColor(bool parentColor) {
    parentColor_ = parentColor;
    if (parentColor_ && parent_ != nullptr)
        color_ = parent_->Color();
    ApplyColor();
}

void TControl::SetDefaultColor(TColor color, bool parentColor) {
    color_ = color;
    parentColor_ = parentColor;
    ApplyColor();
}

// Switching off keeps the font last taken from the parent.
void TControl::SetParentFont(bool parentFont) {
    parentFont_ = parentFont;
    if (parentFont_)
        InheritFromParent();
}

void TControl::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    if (widget_ == nullptr)
        return;
    if (cursor == crDefault)
        widget_->unsetCursor();
    else
        widget_->setCursor(QtCursorShape(cursor));
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::BringToFront() {
    if (widget_ != nullptr)
        widget_->raise();
}

void TControl::SendToBack() {
    if (widget_ != nullptr)
        widget_->lower();
}

bool TControl::HandleAccelerator(TChar) {
    return false;
}

bool TControl::HandleDialogKey(TKey, bool) {
    return false;
}

// Changing the font directly ends inheritance; inheritingFont_ marks the changes that
// InheritFromParent makes, which must leave parentFont_ on.
void TControl::FontChanged() {
    if (!inheritingFont_)
        parentFont_ = false;
    ApplyFont();
}

void TControl::InheritFromParent() {
    if (parent_ == nullptr)
        return;
    if (parentFont_) {
        inheritingFont_ = true;
        font_ = parent_->Font();
        inheritingFont_ = false;
    }
    if (parentColor_ && color_ != parent_->Color()) {
        color_ = parent_->Color();
        ApplyColor();
    }
    ApplyHint();
}

void TControl::ApplyFont() {
    if (widget_ == nullptr)
        return;
    widget_->setFont(ToQFont(font_));
    QPalette palette = widget_->palette();
    const QColor text = ToQColor(font_.Color());
    // The Disabled group is left out, so disabled text keeps the palette's own colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::ButtonText, text);
    }
    widget_->setPalette(palette);
}

void TControl::ApplyColor() {
    if (widget_ == nullptr)
        return;
    if (colorBehindText_) {
        QPalette palette = widget_->palette();
        // Without a colour group this sets all three groups, which also clears the disabled shade
        // below once the colour is no longer clWindow.
        palette.setColor(QPalette::Base, ToQColor(color_));
        // Disabled, an edit of the window's colour is drawn on the button face: white reads as
        // a field the user may type into.
        if (color_ == clWindow)
            palette.setColor(QPalette::Disabled, QPalette::Base, ToQColor(clBtnFace));
        widget_->setPalette(palette);
        return;
    }
    if (parentColor_) {
        widget_->setAutoFillBackground(false);
        return;
    }
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, ToQColor(color_));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
}

void TControl::ApplyVisibility() {
    if (widget_ != nullptr)
        widget_->setVisible(visible_ && parent_ != nullptr);
}

void TControl::ApplyGeometry() {
    if (widget_ != nullptr)
        widget_->setGeometry(left_, top_, width_, height_);
}

void TControl::ApplyEnabled() {
    if (widget_ != nullptr)
        widget_->setEnabled(enabled_);
}

void TControl::ApplyHint() {
    if (widget_ == nullptr)
        return;
    // "Save|Save the file" gives "Save"; without a bar, find returns npos and substr keeps the
    // whole hint.
    const std::string shortHint = hint_.substr(0, hint_.find('|'));
    widget_->setToolTip(HintShown() ? QString::fromStdString(shortHint) : QString());
}

void TControl::Dispatch(const std::function<void()>& action) {
    Application().Dispatch(this, action);
}

// Climbs to the topmost parent and casts it, so a tree whose root is no form gives null, as does a
// null control.
TCustomForm* GetParentForm(const TControl* control) {
    const TControl* root = control;
    while (root != nullptr && root->Parent() != nullptr)
        root = root->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(root));
}

} // namespace korvu::ui
