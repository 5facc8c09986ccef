#pragma once
// TWinControl: a control that can hold the focus and contain other controls. It keeps its
// children in the order they were placed, the windowed ones also in tab order, lays out the
// aligned ones, and takes part in the form's key and focus handling.
//
// Freeing a windowed control first frees the controls it contains, last placed first (their
// views live inside its view); what it owns besides goes afterwards, last created first.

#include "platform/ui/controls/TControl.h"

#include <vector>

namespace korvu::ui {

/// Rectangle in a control's client coordinates.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

/// A control that can take the focus and contain other controls.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    std::string ClassName() const override { return "TWinControl"; }

    /// Number of controls placed directly in this one.
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    /// The child at the position, in the order they were placed.
    TControl* Controls(int index) const;
    /// True when `control` is this one or lies inside it.
    bool ContainsControl(const TControl* control) const;

    /// Position among the parent's windowed children in tab order; -1 without parent.
    int TabOrder() const;
    /// Moves the control to that position of its parent's tab order.
    void SetTabOrder(int order);
    /// When true, Tab and Enter stop at this control.
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }

    /// True when the control is visible, enabled and on a shown form, all the way up.
    virtual bool CanFocus() const;
    /// Gives the control the focus (firing the exits and enters on the way); refuses a control
    /// that cannot take it.
    virtual void SetFocus();
    /// True while the control holds the form's focus.
    bool Focused() const;

    /// Moves the focus to the control after (or before) `current` in tab order.
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
    /// The windowed controls inside this one, depth first, in tab order.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    /// The control after (or before) `current` in tab order among those inside this one;
    /// with `checkTabStop` only tab stops, with `checkParent` only direct children; null when
    /// there is none. Starts at the beginning when `current` is null.
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                 bool checkParent) const;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

    /// The focus arrives: fires OnEnter.
    virtual void DoEnter();
    /// The focus leaves (also when the form's active control is set to none). Fires OnExit;
    /// a control that must store what was typed (a data-aware edit) overrides this, stores
    /// first and then calls the base.
    virtual void DoExit();
    /// A key goes down while the control has the focus: fires OnKeyDown; key 0 swallows it.
    virtual void KeyDown(TKey& key, TShiftState shift);
    /// A character is typed into the control: fires OnKeyPress; 0 swallows it.
    virtual void KeyPress(TChar& key);
    /// True when the control uses the key itself, so the form does not treat it as a dialog
    /// key (Tab to move on, arrows to move between buttons, Enter for the default button,
    /// Esc for the cancel button).
    virtual bool WantsKey(TKey key, TShiftState shift) const;

    /// The widget that takes Qt's focus for this control.
    virtual QWidget* FocusWidget() const { return Widget(); }
    /// The widget children's views are placed in.
    virtual QWidget* ClientWidget() const { return Widget(); }
    /// The area aligned children share (inside borders and captions).
    virtual TRect AlignRect() const;
    /// Lays the aligned children out again.
    virtual void AlignControls();

protected:
    /// Takes the view of a control the user types into or picks from (edit, memo, list box,
    /// combo box): a tab stop that takes the focus by Tab and by click, its colour (the window
    /// colour until set) painted behind its text, `width` x `height` until sized.
    void SetInputWidget(QWidget* widget, int width, int height);
    /// Places a new child's view inside this control's view.
    virtual void PlaceChild(TControl* child);
    /// A child's align, bounds or visibility changed.
    virtual void ChildLayoutChanged(TControl* child);
    void BoundsChanged() override;
    void ApplyFont() override;
    void ApplyColor() override;
    void ApplyHint() override;

private:
    friend class TControl;
    void InsertChild(TControl* child);
    void RemoveChild(TControl* child);
    void InheritIntoChildren();

    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    bool tabStop_ = false;
    bool aligning_ = false;
};

} // namespace korvu::ui
