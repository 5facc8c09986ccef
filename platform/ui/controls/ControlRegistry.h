#pragma once
// Which control a Qt widget is the view of, so that events arriving at widgets reach the
// component model.

class QObject;
class QWidget;

namespace korvu::ui {

class TControl;

/// Records `widget` as the view of `control`.
void RegisterWidget(QWidget* widget, TControl* control);
/// Forgets the widget.
void UnregisterWidget(QWidget* widget);
/// The control whose view is exactly this object; null for other objects.
TControl* ControlOfWidget(const QObject* object);
/// The control whose view is this widget or its nearest enclosing widget; null outside.
TControl* FindControl(const QWidget* widget);

} // namespace korvu::ui
