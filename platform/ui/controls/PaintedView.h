#pragma once
// A plain widget drawn by its control (labels, bevels, shapes, images, panels).

#include <QAccessible>
#include <QString>
#include <QWidget>
#include <functional>

class QPainter;

namespace korvu::ui {

/// Widget whose painting is done by a function of its control. What assistive technology is
/// told of it (its role and the text it shows) is its control's to say: a label is static
/// text named by its caption, a bevel a separator, and so on (see Accessibility.h).
class PaintedView : public QWidget {
public:
    using Painter = std::function<void(QPainter& painter, const QRect& area)>;
    using Text = std::function<QString()>;
    explicit PaintedView(Painter painter, QAccessible::Role role = QAccessible::Pane,
                         Text text = {})
        : painter_(std::move(painter)), role_(role), text_(std::move(text)) {}

    /// What the view is to assistive technology.
    QAccessible::Role AccessibleRole() const { return role_; }
    /// The text it shows ("" when it shows none).
    QString AccessibleText() const { return text_ ? text_() : QString(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter painter_;
    QAccessible::Role role_;
    Text text_;
};

/// Draws a 3D frame: `topLeft` colour on the top and left edges, `bottomRight` on the others.
void DrawFrame3D(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight,
                 int width);

} // namespace korvu::ui
