/*
 * Drives a top-level window on a QWidget: it is built hidden, sized from outer bounds that include
 * the frame, and then shown, run modally, closed and released. Show and ShowModal both go through
 * ShowWindow, which makes sure OnCreate has run, fires OnShow and only then places and shows the
 * window. Closing a modal form just stores a result and ends the nested loop; ShowModal then lets
 * CloseModal ask the handlers, which can refuse by having the result put back to mrNone.
 * modalLoop_ is set while ShowModal runs and is what makes Close and Hide take the modal path.
 */
#include "platform/ui/forms/TCustomForm.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/application/TApplication.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QWidget>
#include <algorithm>

namespace korvu::ui {

namespace {

bool HasFixedSize(TFormBorderStyle style) {
    return style != bsSizeable && style != bsSizeToolWin;
}

// For these positions PlaceOnScreen works out the bounds before the form is shown, and
// ApplyGeometry moves the window there.
bool IsCentred(TPosition position) {
    return position == poScreenCenter || position == poDesktopCenter ||
           position == poMainFormCenter || position == poOwnerFormCenter;
}

} // namespace

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
    auto* window = new QWidget(nullptr, Qt::Window);
    window->setFocusPolicy(Qt::NoFocus);
    // The form decides when its window goes away; a window that Qt deleted on closing could not be
    // shown again.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    SetWidget(window);
    // The base version is called because the form's own SetVisible would go through Hide and fire
    // the hide events.
    TControl::SetVisible(false);
    SetDefaultColor(clBtnFace, false);
    focused_ = this;
    lastFocused_ = this;
    ApplyWindowFlags();
    // The bounds include the frame: with the default bsSizeable a client area of 320 by 240 gives
    // a form of 336 by 279.
    SetBounds(0, 0, 320 + FrameWidth(), 240 + FrameHeight());
}

TCustomForm::~TCustomForm() {
    MarkDestroying();
    Application().FormGone(this);
    if (modalLoop_ != nullptr)
        modalLoop_->quit();
    // Widgets must not be used once the application object is gone, which can happen to a form
    // that is destroyed very late.
    if (Widget() != nullptr && QCoreApplication::instance() != nullptr)
        Widget()->hide();
    activeControl_ = nullptr;
    focused_ = nullptr;
    lastFocused_ = nullptr;
}

// Each suffix is added to the original name, so "Main" becomes "Main_1" and then "Main_2", not
// "Main_1_2". An empty name is accepted without a check.
void TCustomForm::SetName(const std::string& name) {
    std::string candidate = name;
    for (int suffix = 1; !candidate.empty() && NameTakenBySibling(candidate); ++suffix)
        candidate = name + "_" + std::to_string(suffix);
    SetNameUnchecked(candidate);
}

void TCustomForm::AfterConstruction() {
    TWinControl::AfterConstruction();
    EnsureCreated();
}

void TCustomForm::EnsureCreated() {
    if (created_)
        return;
    // Set before OnCreate fires, because a handler that shows the form comes back here through
    // ShowWindow and would otherwise fire OnCreate again.
    created_ = true;
    DoCreate();
}

void TCustomForm::BeforeDestruction() {
    // Dispatched so that an OnHide that throws is reported and OnDestroy still gets its turn.
    Application().Dispatch(this, [this] { HideWindow(); });
    DoDestroy();
    TWinControl::BeforeDestruction();
    Application().FormGone(this);
}

void TCustomForm::DoCreate() {
    // A failing OnCreate is reported and the form is still created, as users expect of a
    // screen that opens with a warning.
    Application().Dispatch(this, [this] {
        if (OnCreate)
            OnCreate(this);
    });
}

void TCustomForm::DoDestroy() {
    Application().Dispatch(this, [this] {
        if (OnDestroy)
            OnDestroy(this);
    });
}

void TCustomForm::DoShow() {
    if (OnShow)
        OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide)
        OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose)
        OnClose(this, action);
}

// The outer size stays as it is while the frame changes, so the client area has to be worked out
// again: 336 by 279 outside is 320 by 240 inside for bsSizeable, but all 336 by 279 for bsNone.
void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    ApplyWindowFlags();
    ApplyGeometry();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
    borderIcons_ = icons;
    ApplyWindowFlags();
}

// While the form is hidden the state is only remembered; ShowWindow applies it later.
void TCustomForm::SetWindowState(TWindowState state) {
    windowState_ = state;
    if (Widget() == nullptr || !Visible())
        return;
    if (state == wsMinimized)
        Widget()->showMinimized();
    else if (state == wsMaximized)
        Widget()->showMaximized();
    else
        Widget()->showNormal();
}

// The frame sizes are fixed amounts per border style, not measured from the window. ClientWidth,
// SetClientWidth, ApplyGeometry and WidgetResized all rely on the same figures, so that converting
// there and back gives the same size.
int TCustomForm::FrameWidth() const {
    return borderStyle_ == bsNone ? 0 : 16;
}

int TCustomForm::FrameHeight() const {
    switch (borderStyle_) {
    case bsNone:
        return 0;
    case bsToolWindow:
    case bsSizeToolWin:
        return 31;
    default:
        return 39;
    }
}

int TCustomForm::ClientWidth() const {
    // An outer width smaller than the frame gives 0 rather than a negative size: 10 - 16 would be
    // -6.
    return std::max(0, Width() - FrameWidth());
}

int TCustomForm::ClientHeight() const {
    return std::max(0, Height() - FrameHeight());
}

void TCustomForm::SetClientWidth(int width) {
    SetWidth(width + FrameWidth());
}

void TCustomForm::SetClientHeight(int height) {
    SetHeight(height + FrameHeight());
}

void TCustomForm::ApplyCaption() {
    if (Widget() != nullptr)
        Widget()->setWindowTitle(QString::fromStdString(Caption()));
}

void TCustomForm::ApplyGeometry() {
    QWidget* window = Widget();
    if (window == nullptr)
        return;
    const int width = ClientWidth();
    const int height = ClientHeight();
    if (HasFixedSize(borderStyle_)) {
        window->setFixedSize(width, height);
    } else {
        // A fixed-size style leaves equal minimum and maximum sizes behind; unless they are
        // lifted, the window could not be resized after a change to a sizeable style.
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window->resize(width, height);
    }
    // For the other positions the window is not moved, which leaves its place to the platform.
    if (position_ == poDesigned || IsCentred(position_))
        window->move(Left(), Top());
}

// Qt reports the client size, so the frame is added back to get the outer size that the form's
// bounds hold.
void TCustomForm::WidgetResized(int width, int height) {
    TWinControl::WidgetResized(width + FrameWidth(), height + FrameHeight());
}

void TCustomForm::BoundsChanged() {
    TWinControl::BoundsChanged();
    if (OnResize && Visible())
        OnResize(this);
}

void TCustomForm::ApplyWindowFlags() {
    QWidget* window = Widget();
    if (window == nullptr)
        return;
    Qt::WindowFlags flags = Qt::Window;
    if (borderStyle_ == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        // CustomizeWindowHint turns off Qt's default title bar buttons, so each one wanted has to
        // be asked for below.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (borderStyle_ == bsDialog)
            flags |= Qt::Dialog;
        if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin)
            flags |= Qt::Tool;
        if (borderIcons_.Contains(biSystemMenu))
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (borderStyle_ == bsSingle || borderStyle_ == bsSizeable) {
            if (borderIcons_.Contains(biMinimize))
                flags |= Qt::WindowMinimizeButtonHint;
            if (borderIcons_.Contains(biMaximize))
                flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    // Changing the flags makes Qt hide the window. Unchanged flags therefore return early, and a
    // window that was visible is shown again afterwards.
    if (window->windowFlags() == flags)
        return;
    const bool wasVisible = window->isVisible();
    window->setWindowFlags(flags);
    if (wasVisible)
        window->show();
}

void TCustomForm::PlaceOnScreen() {
    if (!IsCentred(position_))
        return;
    QRect area;
    auto* ownerForm = dynamic_cast<TCustomForm*>(Owner());
    // An owner that is not a visible form gives no area to centre on, so the primary screen is
    // used, as it is for the other centred positions.
    if (position_ == poOwnerFormCenter && ownerForm != nullptr && ownerForm->Visible())
        area = ownerForm->Widget()->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    const int left = area.left() + (area.width() - Width()) / 2;
    const int top = area.top() + (area.height() - Height()) / 2;
    // In an area of 1920 by 1040 at 0,0 a form of 336 by 279 lands at 792,380. One larger than the
    // area would get a negative offset; the limit keeps its top left corner, and so its title bar,
    // within reach.
    SetBounds(std::max(area.left(), left), std::max(area.top(), top), Width(), Height());
}

void TCustomForm::SetVisible(bool visible) {
    if (visible)
        Show();
    else
        Hide();
}

void TCustomForm::Show() {
    // Read before ShowWindow, which sets showing_.
    const bool wasShowing = showing_;
    ShowWindow();
    if (wasShowing)
        Widget()->raise(); // a new window comes up in front anyway
    Widget()->activateWindow();
}

void TCustomForm::ShowWindow() {
    EnsureCreated();
    if (showing_)
        return;
    TControl::SetVisible(true); // OnShow sees the form as visible, so it can set the focus
    try {
        DoShow();
    } catch (...) {
        // The form must not count as visible when OnShow failed, or ShowModal would refuse it from
        // then on.
        TControl::SetVisible(false);
        throw;
    }
    // OnShow may have hidden the form again, and then no window may appear.
    if (!Visible())
        return;
    showing_ = true;
    // The order matters: new flags can hide the window, PlaceOnScreen settles the bounds of a
    // centred form, and ApplyGeometry hands the result to Qt before the window appears.
    ApplyWindowFlags();
    PlaceOnScreen();
    ApplyGeometry();
    QWidget* window = Widget();
    if (windowState_ == wsMaximized)
        window->showMaximized();
    else if (windowState_ == wsMinimized)
        window->showMinimized();
    else
        window->show();
    window->activateWindow();
    // A window shown again can still be the platform's focus window from before it was hidden
    // (the offscreen platform leaves it so), and the platform then never reports it active.
    if (QGuiApplication::focusWindow() == window->windowHandle() &&
        QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
    Application().Dispatch(this, [this] { FocusOnShow(); });
}

void TCustomForm::Hide() {
    // A modal form is not hidden directly. The Cancel result ends its loop, and OnCloseQuery and
    // OnClose can still refuse.
    if (Modal()) {
        SetModalResult(mrCancel);
        return;
    }
    HideWindow();
}

void TCustomForm::HideWindow() {
    if (!Visible())
        return;
    // Cleared first, so that a call back into HideWindow from FormHidden or OnHide returns at once
    // and OnHide fires once.
    TControl::SetVisible(false);
    showing_ = false;
    if (Widget() != nullptr)
        Widget()->hide();
    Application().FormHidden(this);
    DoHide();
}

bool TCustomForm::Active() const {
    return Application().ActiveForm() == this;
}

void TCustomForm::SetFocus() {
    if (!Visible())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    Widget()->raise();
    Widget()->activateWindow();
}

void TCustomForm::Activated() {
    if (OnActivate)
        OnActivate(this);
}

void TCustomForm::Deactivated() {
    if (OnDeactivate)
        OnDeactivate(this);
}

void TCustomForm::SetModalResult(TModalResult result) {
    modalResult_ = result;
    // mrNone means that the form keeps running, so it does not end the loop.
    if (modalLoop_ != nullptr && result != mrNone)
        modalLoop_->quit();
}

TModalResult TCustomForm::ShowModal() {
    if (Visible() || Modal())
        throw EInvalidOperation("Cannot make a visible window modal");
    // Either window may be deleted while the nested loop runs; a QPointer then becomes null
    // instead of dangling.
    QPointer<QWidget> previous = QApplication::activeWindow();
    QPointer<QWidget> window = Widget();
    QEventLoop loop;
    modalResult_ = mrNone;
    // Points to a local object, so `finish` has to clear it on the normal way out and after an
    // exception alike.
    modalLoop_ = &loop;
    // Qt needs the modality set before the window is shown for it to take effect.
    window->setWindowModality(Qt::ApplicationModal);
    auto finish = [&] {
        modalLoop_ = nullptr;
        if (window != nullptr)
            window->setWindowModality(Qt::NonModal);
        if (previous != nullptr && previous->isVisible())
            previous->activateWindow();
    };
    try {
        ShowWindow();
        while (true) {
            // Tested before the loop is entered, because OnShow may already have set a result.
            // Quitting a loop that is not running has no effect, and exec would then wait for a
            // result that had already come.
            if (modalResult_ != mrNone) {
                CloseModal();
                // CloseModal puts mrNone back when a handler refuses; the form then stays open and
                // the loop runs again.
                if (modalResult_ != mrNone)
                    break;
            }
            // A form hidden without a result can no longer get one from the user, so it ends as
            // cancelled.
            if (!Visible()) {
                modalResult_ = mrCancel;
                break;
            }
            loop.exec(QEventLoop::DialogExec);
        }
        HideWindow();
    } catch (...) {
        Application().Dispatch(this, [this] { HideWindow(); });
        finish();
        throw;
    }
    finish();
    return modalResult_;
}

void TCustomForm::CloseModal() {
    try {
        // Starting from caNone makes a refusal by OnCloseQuery end the same way as caNone from
        // OnClose.
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            DoClose(action);
        }
        if (action == caNone)
            modalResult_ = mrNone;
        else if (action == caFree)
            Release();
    } catch (...) {
        // A handler that throws counts as a refusal: the error is reported and the form stays
        // open.
        modalResult_ = mrNone;
        Application().HandleException(this, std::current_exception());
    }
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    if (Modal()) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery())
        return;
    // Without an OnClose handler a closed form is hidden, not freed.
    TCloseAction action = caHide;
    DoClose(action);
    switch (action) {
    case caNone:
        break;
    case caHide:
        HideWindow();
        break;
    case caMinimize:
        SetWindowState(wsMinimized);
        break;
    case caFree:
        Release();
        break;
    }
}

void TCustomForm::Release() {
    // The ticket is deleted by the event loop once control returns to the loop that called
    // Release (never inside a nested loop opened later), and takes the form with it.
    auto* ticket = new QObject();
    // The reference turns false if the form is freed before the ticket goes, so neither an earlier
    // Free nor a second Release frees it twice.
    ComponentRef<TCustomForm> form(this);
    QObject::connect(ticket, &QObject::destroyed, [form] {
        if (form)
            form->Free();
    });
    ticket->deleteLater();
}

} // namespace korvu::ui
