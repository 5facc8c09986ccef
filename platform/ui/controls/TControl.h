#pragma once
// TControl: a visible component. The component is the model, a Qt widget its view: property
// setters forward to the widget, widget signals come back as events, and parent, child order,
// bounds, visibility and enabling are the component's.

#include "platform/ui/core/ComponentRef.h"
#include "platform/ui/core/Cursors.h"
#include "platform/ui/core/Events.h"
#include "platform/ui/core/TComponent.h"
#include "platform/ui/core/TFont.h"
#include "platform/ui/core/TSet.h"
#include "platform/ui/menus/TPopupMenu.h"

#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <string>

class QSize;

namespace korvu::ui {

class TWinControl;
class TCustomForm;

/// Where a control sits in its parent: free, or stuck to an edge or the whole client area.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
/// The edges of its parent a free (alNone) control keeps its distance to.
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

/// Base of every visible component.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    std::string ClassName() const override { return "TControl"; }

    /// The windowed control this one is drawn in; null until placed.
    TWinControl* Parent() const { return parent_; }
    /// Places the control in a container (appended to its children and, if windowed, to the
    /// end of its tab order); null takes it out.
    virtual void SetParent(TWinControl* parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    virtual void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    virtual void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
    /// Sets position (in the parent's client area) and size in pixels.
    void SetBounds(int left, int top, int width, int height);
    /// Size of the area inside the control's borders.
    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }
    virtual void SetClientWidth(int width) { SetWidth(width); }
    virtual void SetClientHeight(int height) { SetHeight(height); }
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    /// The edges of the parent whose distance the control keeps when the parent is resized
    /// ({akLeft, akTop} by default: it stays where it is). With akRight (akBottom) and akLeft
    /// (akTop) it stretches with the parent, with akRight (akBottom) alone it moves. The
    /// distances are the ones the control has when its anchors, bounds or parent are set.
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors);

    /// The control's own visibility flag.
    bool Visible() const { return visible_; }
    /// Shows or hides the control; hiding the control that holds the focus (or contains it)
    /// moves the focus to the form first.
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    /// True when the control and every container up to a shown form are visible.
    virtual bool Showing() const;
    /// True while the control is visible within its parent (a tab sheet only while active).
    virtual bool VisibleInParent() const { return visible_; }
    /// The control's own enabled flag.
    bool Enabled() const { return enabled_; }
    /// Enables or disables the control; disabling the control with the focus moves the focus
    /// to the form first.
    virtual void SetEnabled(bool enabled);

    /// Text of the control ("&Sair": the letter after & is its accelerator).
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    /// Tip shown under the mouse when hints are on ("short|long": the short part is shown).
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool showHint);
    /// When true (the default) the control shows hints exactly when its parent does.
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool parentShowHint);
    /// True when the control's hint is shown.
    bool HintShown() const;

    /// Background colour.
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    /// When true the control takes its parent's colour (and draws no background of its own).
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);

    /// The control's font; changing it stops taking the parent's font.
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font) { font_ = font; }
    /// When true (the default) the control uses its parent's font.
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    /// Context menu; its shortcuts act while this control (or one inside it) has the focus.
    TPopupMenu* PopupMenu() const { return popupMenu_.get(); }
    void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    /// Performs a click: fires OnClick (button-like controls do their action first).
    virtual void Click();
    /// Fires OnDblClick.
    virtual void DblClick();

    /// Brings the control in front of its siblings.
    void BringToFront();
    /// Puts the control behind its siblings.
    void SendToBack();

    /// The Qt widget that draws the control.
    QWidget* Widget() const { return widget_; }

    /// Handles Alt+`ch` when the caption marks it as accelerator; true when it acted.
    virtual bool HandleAccelerator(TChar ch);
    /// True when a right click on the control shows the widget's own menu (edits) rather than
    /// a context menu of the parents.
    virtual bool HasOwnContextMenu() const { return false; }

    /// The view reports a new size (a form resized by the user, a tab sheet laid out).
    virtual void WidgetResized(int width, int height);
    /// The view reports a new position (a window moved by the user or the window manager).
    void WidgetMoved(int left, int top);
    /// Sets bounds for a parent's layout, without asking the parent to lay out again.
    void SetBoundsFromLayout(int left, int top, int width, int height);
    /// A dialog key (Enter, Esc) reaches the control, first the focused one (`focused`), then
    /// every other control of the form; true when it acted (a default or cancel button).
    virtual bool HandleDialogKey(TKey key, bool focused);

protected:
    /// Takes the widget as the control's view (called once by the constructor of a subclass).
    void SetWidget(QWidget* widget);
    /// Shows the font on the widget.
    virtual void ApplyFont();
    /// Shows the colour on the widget.
    virtual void ApplyColor();
    /// Shows the caption on the widget.
    virtual void ApplyCaption() {}
    /// Shows or hides the widget from the visibility flag.
    virtual void ApplyVisibility();
    /// Moves the widget to the control's bounds.
    virtual void ApplyGeometry();
    /// Enables or disables the widget from the enabled flag.
    virtual void ApplyEnabled();
    /// Shows the hint as the widget's tool tip.
    virtual void ApplyHint();
    /// Runs after the bounds changed (containers lay their children out again).
    virtual void BoundsChanged() {}
    /// The parent's font, colour or hint setting changed: take them if inherited.
    virtual void InheritFromParent();
    /// Sets the control's default colour without stopping ParentColor.
    void SetDefaultColor(TColor color, bool parentColor);
    /// Runs an action of the widget inside the application's exception guard.
    void Dispatch(const std::function<void()>& action);
    /// Moves the focus out of this control if it holds it; returns what the exit handlers
    /// raised so the caller can finish its change first.
    std::exception_ptr ReleaseFocus();

private:
    friend class TWinControl;
    void FontChanged();
    void RequestParentLayout();
    /// Takes the distances to the parent's right and bottom edges that the anchors keep.
    void NoteAnchorDistances();
    /// Moves or stretches the control as its anchors ask in a parent of the given client size.
    void FollowAnchors(int parentWidth, int parentHeight);

    QPointer<QWidget> widget_;
    TWinControl* parent_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    TAlign align_ = alNone;
    TAnchors anchors_{akLeft, akTop};
    int rightDistance_ = 0;
    int bottomDistance_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TColor color_ = clBtnFace;
    bool parentColor_ = true;
    // The colour goes behind the text the control edits or lists (see
    // TWinControl::SetInputWidget), not on the window's background.
    bool colorBehindText_ = false;
    TFont font_;
    bool parentFont_ = true;
    bool inheritingFont_ = false;
    TCursor cursor_ = crDefault;
    ComponentRef<TPopupMenu> popupMenu_;
};

/// Base of controls that draw themselves and never take the focus (labels, shapes, images,
/// speed buttons).
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner) : TControl(owner) {}
    std::string ClassName() const override { return "TGraphicControl"; }
};

/// The form the control is placed on (the control itself when it is a form); null when it is
/// not on a form.
TCustomForm* GetParentForm(const TControl* control);

} // namespace korvu::ui
