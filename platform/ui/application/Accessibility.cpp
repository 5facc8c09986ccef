/*
 * Answers Qt's accessibility queries for painted widgets through one installed factory, which
 * picks a grid or a painted-view interface by the object's dynamic type. The two remaining
 * functions turn captions into spoken text and announce name changes.
 */
#include "platform/ui/application/Accessibility.h"

#include "platform/ui/controls/PaintedView.h"
#include "platform/ui/controls/TControl.h"
#include "platform/ui/grids/GridAccessible.h"
#include "platform/ui/grids/GridSurface.h"

#include <QAccessibleWidget>

namespace korvu::ui {

namespace {

// A painted view as its control describes it.
class PaintedAccessible : public QAccessibleWidget {
public:
    explicit PaintedAccessible(PaintedView* view)
        : QAccessibleWidget(view, view->AccessibleRole()) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString own = QAccessibleWidget::text(t); // an accessible name set on it
            return own.isEmpty() ? View().AccessibleText() : own;
        }
        return QAccessibleWidget::text(t);
    }

private:
    // The cast holds because the constructor accepts nothing but a PaintedView.
    const PaintedView& View() const { return *static_cast<const PaintedView*>(widget()); }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (auto* surface = dynamic_cast<GridSurface*>(object))
        return new GridAccessible(surface);
    if (auto* view = dynamic_cast<PaintedView*>(object))
        return new PaintedAccessible(view);
    // Null declines the object, so Qt goes on to its other factories.
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    // The static's initializer runs once, so repeated calls don't install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

QString CaptionText(const TControl& control) {
    const std::string& caption = control.Caption();
    std::string text;
    text.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Skipping the mark copies the next byte unexamined: "R&&D" gives "R&D", while a lone "&"
        // at the end stays.
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i; // "&x" reads "x", "&&" reads "&"
        text += caption[i];
    }
    return QString::fromStdString(text);
}

void AccessibleNameChanged(QWidget* widget) {
    if (widget == nullptr)
        return;
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace korvu::ui
