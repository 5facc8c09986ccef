#include "platform/ui/extended/TToolBar.h"

#include "platform/ui/controls/PaintedView.h"

#include <QPainter>
#include <QToolButton>

namespace korvu::ui {

/// A tool button's view: a button, or the line of a divider.
class ToolButtonView : public QToolButton {
public:
    explicit ToolButtonView(const TToolButton& button) : button_(button) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        if (button_.style_ == tbsButton || button_.style_ == tbsCheck ||
            button_.style_ == tbsDropDown) {
            QToolButton::paintEvent(event);
            return;
        }
        if (button_.style_ != tbsDivider)
            return;
        QPainter painter(this);
        const int x = width() / 2 - 1;
        painter.setPen(ToQColor(clBtnShadow));
        painter.drawLine(x, 1, x, height() - 2);
        painter.setPen(ToQColor(clBtnHighlight));
        painter.drawLine(x + 1, 1, x + 1, height() - 2);
    }

private:
    const TToolButton& button_;
};

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
    auto* view = new PaintedView({}, QAccessible::ToolBar);
    view->setFocusPolicy(Qt::NoFocus);
    SetWidget(view);
    SetDefaultColor(clBtnFace, false);
    SetBounds(0, 0, 150, 29);
}

void TToolBar::SetButtonWidth(int width) {
    buttonWidth_ = width;
    AlignControls();
}

void TToolBar::SetButtonHeight(int height) {
    buttonHeight_ = height;
    AlignControls();
}

void TToolBar::SetIndent(int indent) {
    indent_ = indent;
    AlignControls();
}

void TToolBar::ChildLayoutChanged(TControl*) {
    AlignControls();
}

void TToolBar::AlignControls() {
    if (arranging_ || Destroying())
        return;
    arranging_ = true;
    int x = indent_;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (!control->Visible())
            continue;
        int width = control->Width();
        int height = control->Height();
        if (auto* tool = dynamic_cast<TToolButton*>(control)) {
            const bool gap = tool->Style() == tbsSeparator || tool->Style() == tbsDivider;
            width = gap ? control->Width() : buttonWidth_;
            height = buttonHeight_;
        }
        control->SetBoundsFromLayout(x, 0, width, height);
        x += width;
    }
    arranging_ = false;
}

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) {
    auto* view = new ToolButtonView(*this);
    view->setFocusPolicy(Qt::NoFocus);
    view->setAutoRaise(true);
    SetWidget(view);
    SetBounds(0, 0, 23, 22);
    QObject::connect(view, &QToolButton::clicked, view, [this] {
        if (style_ != tbsSeparator && style_ != tbsDivider)
            Dispatch([this] { Click(); });
    });
}

void TToolButton::SetStyle(TToolButtonStyle style) {
    style_ = style;
    auto* view = static_cast<QToolButton*>(Widget());
    const bool gap = style == tbsSeparator || style == tbsDivider;
    view->setEnabled(!gap && Enabled());
    view->setCheckable(style == tbsCheck);
    if (gap)
        SetWidth(8);
    view->update();
}

void TToolButton::SetDown(bool down) {
    down_ = down;
    static_cast<QToolButton*>(Widget())->setChecked(down);
}

bool TToolButton::HandleAccelerator(TChar ch) {
    if (style_ == tbsSeparator || style_ == tbsDivider || !IsAccel(ch, Caption()) || !Showing() ||
        !Enabled())
        return false;
    Click();
    return true;
}

void TToolButton::ApplyCaption() {
    static_cast<QToolButton*>(Widget())->setText(QString::fromStdString(Caption()));
}

} // namespace korvu::ui
