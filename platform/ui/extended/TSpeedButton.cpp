#include "platform/ui/extended/TSpeedButton.h"

#include "platform/ui/controls/TWinControl.h"

#include <QPixmap>
#include <QSignalBlocker>
#include <QToolButton>

namespace korvu::ui {

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
    auto* button = new QToolButton();
    button->setFocusPolicy(Qt::NoFocus);
    SetWidget(button);
    SetBounds(0, 0, 23, 22);
    glyph_.OnChange = [this] { ApplyGlyph(); };
    ApplyGlyph();
    QObject::connect(button, &QToolButton::clicked, button,
                     [this] { Dispatch([this] { Click(); }); });
}

QToolButton* TSpeedButton::Button() const {
    return static_cast<QToolButton*>(Widget());
}

void TSpeedButton::SetLayout(TButtonLayout layout) {
    layout_ = layout;
    ApplyGlyph();
}

void TSpeedButton::SetFlat(bool flat) {
    flat_ = flat;
    Button()->setAutoRaise(flat);
}

void TSpeedButton::SetGroupIndex(int index) {
    groupIndex_ = index;
    Button()->setCheckable(index > 0);
    Button()->setChecked(down_);
}

void TSpeedButton::SetDown(bool down) {
    if (down == down_)
        return;
    down_ = down;
    {
        const QSignalBlocker blocker(Button());
        Button()->setChecked(down && groupIndex_ > 0);
    }
    if (!down || groupIndex_ <= 0 || Parent() == nullptr)
        return;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
        if (other != nullptr && other != this && other->groupIndex_ == groupIndex_)
            other->SetDown(false);
    }
}

void TSpeedButton::Click() {
    if (groupIndex_ > 0)
        SetDown(allowAllUp_ ? !down_ : true);
    TGraphicControl::Click();
}

bool TSpeedButton::HandleAccelerator(TChar ch) {
    if (!IsAccel(ch, Caption()) || !Showing() || !Enabled())
        return false;
    Click();
    return true;
}

void TSpeedButton::ApplyCaption() {
    Button()->setText(QString::fromStdString(Caption()));
}

void TSpeedButton::ApplyGlyph() {
    QToolButton* button = Button();
    if (glyph_.Empty()) {
        button->setIcon(QIcon());
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(glyph_.Image());
    button->setIcon(QIcon(pixmap));
    button->setIconSize(pixmap.size());
    switch (layout_) {
    case blGlyphTop:
    case blGlyphBottom:
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        break;
    case blGlyphLeft:
    case blGlyphRight:
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        break;
    }
}

} // namespace korvu::ui
