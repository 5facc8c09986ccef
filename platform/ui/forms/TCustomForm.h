#pragma once
// Forms: top-level windows shown modelessly (Show) or modally (ShowModal, a nested event loop
// until ModalResult is set; closing gives Cancel). A form tracks which of its controls holds the
// focus, fires the exits and enters of a focus change exactly once, and runs the key chain:
//   1. menu shortcuts: the popup menus of the focused control and of its parents, nearest
//      first, ending with the form's own; the first visible, enabled item with the shortcut is
//      clicked and the key is consumed;
//   2. dialog keys the focused control does not use itself: Tab and Shift+Tab move in tab
//      order, arrows move between buttons, Enter and Esc reach default and cancel buttons;
//   3. OnKeyDown of the form (with KeyPreview) and then of the focused control;
//   4. for a typed character, OnKeyPress of the form (with KeyPreview) and then of the control;
//      Alt with a letter looks for a control whose caption has that accelerator instead;
//   5. the widget.
// A handler that sets the key to 0 stops the chain.

#include "platform/ui/controls/TWinControl.h"
#include "platform/ui/core/ModalResult.h"
#include "platform/ui/core/Styles.h"

class QEventLoop;

namespace korvu::ui {

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

/// What became of a key after the form's key chain.
struct TKeyOutcome {
    bool Consumed = false; ///< nothing further sees the key
    TKey Key = 0;          ///< the key code the widget receives (a handler may change it)
    TChar Char = 0;        ///< the character the widget receives (a handler may change it)
};

/// A top-level window holding controls.
class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    std::string ClassName() const override { return "TCustomForm"; }
    /// Names a form; a name already used by a sibling gets "_1", "_2" ... appended, so several
    /// instances of one screen can live side by side.
    void SetName(const std::string& name) override;
    /// Fires OnCreate (once the whole form definition has been built).
    void AfterConstruction() override;
    /// Hides the form and fires OnDestroy while everything still exists.
    void BeforeDestruction() override;

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state);

    /// Width and Height include the window frame; the client size is the area inside it.
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int width) override;
    void SetClientHeight(int height) override;
    /// Horizontal and vertical extent of the window frame for the border style.
    int FrameWidth() const;
    int FrameHeight() const;

    /// When true the form sees every key before the focused control.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool preview) { keyPreview_ = preview; }

    /// The control that has (or gets, when the form is shown) the focus; null for the form.
    TWinControl* ActiveControl() const { return activeControl_; }
    /// Moves the focus to the control; null moves it to the form itself, which fires the exit
    /// of the control that had it (a data-aware edit stores its text there).
    void SetActiveControl(TWinControl* control);
    /// The control the form's focus is on (the form itself when no control has it).
    TWinControl* FocusedControl() const { return focused_; }
    /// Gives the focus to the control and activates the form (what SetFocus does).
    void FocusControl(TWinControl* control);
    /// Moves the focus to the form when `control` is or contains the focused control.
    void DefocusControl(TControl* control);
    /// Forgets a control leaving the form (no focus events: it is going away).
    void ControlRemoved(TControl* control);
    /// Qt gave the focus to a control of the form (a click): fires the exits and enters.
    void FocusArrived(TWinControl* control);

    /// Result of a modal form; setting it closes the modal form (asking OnCloseQuery and
    /// OnClose first).
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result);
    /// True while the form runs modally.
    bool Modal() const { return modalLoop_ != nullptr; }
    /// True while the form is the application's active form.
    bool Active() const;

    void SetVisible(bool visible) override;
    bool Showing() const override { return Visible(); }
    /// Shows the form modelessly and brings it to the front.
    void Show();
    /// Hides the form (a modal form closes with Cancel).
    void Hide();
    /// Shows the form modally and returns when ModalResult is set; refuses a visible form.
    TModalResult ShowModal();
    /// Closes the form: a modal form ends with Cancel; otherwise OnCloseQuery and OnClose
    /// decide (caHide hides, caFree releases, caNone refuses).
    void Close();
    /// Asks OnCloseQuery whether the form may close.
    virtual bool CloseQuery();
    /// Frees the form once control is back in the event loop that called Release.
    void Release();
    /// Activates the form's window.
    void SetFocus() override;
    bool CanFocus() const override { return Visible() && Enabled(); }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnResize;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    /// Runs the key chain for a key pressed while `control` (null: the form) has the focus.
    TKeyOutcome ProcessKey(TWinControl* control, TKey key, TShiftState shift, TChar ch);

    /// The application made this form the active one, or another one.
    void Activated();
    void Deactivated();

protected:
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& action);

    void ApplyCaption() override;
    void ApplyVisibility() override {}
    void ApplyGeometry() override;
    void WidgetResized(int width, int height) override;
    void BoundsChanged() override;

private:
    void EnsureCreated();
    void ShowWindow();
    void HideWindow();
    void PlaceOnScreen();
    void ApplyWindowFlags();
    void FocusOnShow();
    void CloseModal();
    void ApplyQtFocus(TWinControl* control);
    void SetFocusedControl(TWinControl* control);
    bool TryMenuShortCut(TWinControl* control, TShortCut shortCut);
    bool TryDialogKey(TWinControl* control, TKey key, TShiftState shift);
    bool TryAccelerator(TChar ch);

    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
    TPosition position_ = poDesigned;
    TWindowState windowState_ = wsNormal;
    bool keyPreview_ = false;
    TWinControl* activeControl_ = nullptr;
    TWinControl* focused_ = nullptr;
    TWinControl* lastFocused_ = nullptr;
    int applyingQtFocus_ = 0;
    TModalResult modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
    bool created_ = false;
    bool showing_ = false;
};

/// The plain form class the screens derive from.
class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
    std::string ClassName() const override { return "TForm"; }
};

} // namespace korvu::ui
