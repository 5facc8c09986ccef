#pragma once
// Carries Qt's events for the views of our controls into the component model: keys through
// the form's key chain, focus arrivals, context menus, window closing, activation and
// resizing. Installed once on the Qt application by TApplication.

#include <QObject>

class QKeyEvent;
class QWidget;

namespace korvu::ui {

/// Application-wide Qt event filter feeding the toolkit's forms and controls.
class EventRouter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool RouteKey(QWidget* widget, QKeyEvent* event);
    bool RouteContextMenu(QWidget* widget, QEvent* event);
    bool RouteClose(QWidget* widget, QEvent* event);
    void RouteFocusIn(QWidget* widget);
    void RouteActivation(QWidget* widget);
    void RouteResize(QWidget* widget);
    void RouteMove(QWidget* widget);
    void RouteDoubleClick(QWidget* widget, QEvent* event);

    bool delivering_ = false;
    const QEvent* lastDoubleClick_ = nullptr;
    unsigned long long lastDoubleClickTime_ = 0;
};

} // namespace korvu::ui
