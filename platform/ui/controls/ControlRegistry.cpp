/*
 * Keeps one process-wide table from Qt objects to the controls they display, filled and emptied by
 * the registration calls. Lookups compare addresses without dereferencing them.
 */
#include "platform/ui/controls/ControlRegistry.h"

#include <QWidget>
#include <unordered_map>

namespace korvu::ui {

namespace {

std::unordered_map<const QObject*, TControl*>& Registry() {
    static std::unordered_map<const QObject*, TControl*> registry;
    return registry;
}

} // namespace

void RegisterWidget(QWidget* widget, TControl* control) {
    if (widget != nullptr)
        Registry()[widget] = control;
}

void UnregisterWidget(QWidget* widget) {
    Registry().erase(widget);
}

TControl* ControlOfWidget(const QObject* object) {
    auto it = Registry().find(object);
    return it == Registry().end() ? nullptr : it->second;
}

TControl* FindControl(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (TControl* control = ControlOfWidget(w))
            return control;
        // The window itself has been looked up by now; stopping here keeps a dialog's widgets from
        // resolving to its parent window.
        if (w->isWindow())
            break;
    }
    return nullptr;
}

} // namespace korvu::ui
