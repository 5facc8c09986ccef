#include "platform/ui/forms/EventRouter.h"

#include "platform/ui/application/TApplication.h"
#include "platform/ui/controls/ControlRegistry.h"
#include "platform/ui/controls/QtKeys.h"
#include "platform/ui/forms/TCustomForm.h"
#include "platform/ui/menus/TPopupMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace korvu::ui {

namespace {

/// The form a widget of ours belongs to, with the control the widget is (part of).
TCustomForm* FormOf(const QWidget* widget, TControl** control = nullptr) {
    TControl* found = FindControl(widget);
    if (control != nullptr)
        *control = found;
    return found != nullptr ? GetParentForm(found) : nullptr;
}

} // namespace

bool EventRouter::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Keys of our windows go through the forms' own chain; Qt's shortcut map (mnemonics of
        // button captions) must not take them first.
        if (FormOf(widget) != nullptr) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress:
        return RouteKey(widget, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        RouteFocusIn(widget);
        return false;
    case QEvent::ContextMenu:
        return RouteContextMenu(widget, event);
    case QEvent::Close:
        return RouteClose(widget, event);
    case QEvent::WindowActivate:
        RouteActivation(widget);
        return false;
    case QEvent::Resize:
        RouteResize(widget);
        return false;
    case QEvent::Move:
        if (widget->isWindow())
            RouteMove(widget);
        return false;
    case QEvent::MouseButtonDblClick:
        RouteDoubleClick(widget, event);
        return false;
    default:
        return false;
    }
}

bool EventRouter::RouteKey(QWidget* widget, QKeyEvent* event) {
    if (delivering_ || widget != QApplication::focusWidget())
        return false;
    TControl* control = nullptr;
    TCustomForm* form = FormOf(widget, &control);
    if (form == nullptr)
        return false;
    auto* focused = dynamic_cast<TWinControl*>(control);
    const TKey key = VirtualKeyFromQt(event->key(), event->modifiers());
    const TShiftState shift = ShiftFromQt(event->modifiers());
    const TChar ch = CharFromKeyEvent(*event);
    QPointer<QWidget> target = widget;

    TKeyOutcome outcome{true, key, ch}; // a handler that fails consumes the key
    Application().Dispatch(form, [&] { outcome = form->ProcessKey(focused, key, shift, ch); });
    if (outcome.Consumed)
        return true;
    if (outcome.Key == key && outcome.Char == ch)
        return false;
    if (target == nullptr)
        return true;
    // A handler changed the key or the character: the widget receives the changed one.
    const int qtKey = outcome.Key == key ? event->key() : QtKeyFromVirtualKey(outcome.Key);
    const QString text = outcome.Char == ch  ? event->text()
                         : outcome.Char != 0 ? QString(QChar(outcome.Char))
                                             : QString();
    QKeyEvent replacement(QEvent::KeyPress, qtKey, event->modifiers(), text, event->isAutoRepeat(),
                          static_cast<quint16>(event->count()));
    delivering_ = true;
    QCoreApplication::sendEvent(target, &replacement);
    delivering_ = false;
    return true;
}

void EventRouter::RouteFocusIn(QWidget* widget) {
    TControl* control = nullptr;
    TCustomForm* form = FormOf(widget, &control);
    if (form == nullptr)
        return;
    form->FocusArrived(control == form ? nullptr : dynamic_cast<TWinControl*>(control));
}

bool EventRouter::RouteContextMenu(QWidget* widget, QEvent* event) {
    TControl* control = FindControl(widget);
    if (control == nullptr)
        return false;
    if (control->PopupMenu() == nullptr && control->HasOwnContextMenu())
        return false;
    TControl* holder = control;
    while (holder != nullptr && holder->PopupMenu() == nullptr)
        holder = holder->Parent();
    if (holder == nullptr)
        return false;
    TPopupMenu* menu = holder->PopupMenu();
    const QPoint position = static_cast<QContextMenuEvent*>(event)->globalPos();
    Application().Dispatch(control, [&] {
        menu->SetPopupComponent(control);
        menu->Popup(position.x(), position.y());
    });
    return true;
}

bool EventRouter::RouteClose(QWidget* widget, QEvent* event) {
    auto* form = dynamic_cast<TCustomForm*>(ControlOfWidget(widget));
    if (form == nullptr || form->Destroying())
        return false;
    // The window's close button: the form decides (OnCloseQuery, OnClose, modal result).
    event->ignore();
    Application().Dispatch(form, [form] { form->Close(); });
    return true;
}

void EventRouter::RouteActivation(QWidget* widget) {
    if (auto* form = dynamic_cast<TCustomForm*>(ControlOfWidget(widget)))
        Application().FormActivated(form);
}

void EventRouter::RouteResize(QWidget* widget) {
    TControl* control = ControlOfWidget(widget);
    if (control == nullptr || control->Destroying())
        return;
    Application().Dispatch(
        control, [control, widget] { control->WidgetResized(widget->width(), widget->height()); });
}

void EventRouter::RouteMove(QWidget* widget) {
    TControl* control = ControlOfWidget(widget);
    if (control == nullptr || control->Destroying())
        return;
    control->WidgetMoved(widget->x(), widget->y());
}

void EventRouter::RouteDoubleClick(QWidget* widget, QEvent* event) {
    const auto time = static_cast<QInputEvent*>(event)->timestamp();
    if (event == lastDoubleClick_ && time == lastDoubleClickTime_)
        return; // the same click passed on to a parent widget
    TControl* control = FindControl(widget);
    if (control == nullptr)
        return;
    lastDoubleClick_ = event;
    lastDoubleClickTime_ = time;
    Application().Dispatch(control, [control] { control->DblClick(); });
}

} // namespace korvu::ui
