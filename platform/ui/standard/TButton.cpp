#include "platform/ui/standard/TButton.h"

#include "platform/ui/forms/TCustomForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace korvu::ui {

namespace {

/// A check box or radio button that toggles wherever it is clicked, not only on its text.
template <class Base> class WholeAreaButton : public Base {
protected:
    bool hitButton(const QPoint& position) const override {
        return this->rect().contains(position);
    }
};

} // namespace

bool TButtonControl::WantsKey(TKey key, TShiftState shift) const {
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN)
        return false;
    return TWinControl::WantsKey(key, shift);
}

QAbstractButton* TButtonControl::Button() const {
    return static_cast<QAbstractButton*>(Widget());
}

void TButtonControl::ApplyCaption() {
    Button()->setText(QString::fromStdString(Caption()));
}

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
    auto* button = new QPushButton();
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    SetWidget(button);
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
    QObject::connect(button, &QPushButton::clicked, button,
                     [this] { Dispatch([this] { Click(); }); });
}

void TButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    static_cast<QPushButton*>(Widget())->setDefault(isDefault);
}

void TButton::Click() {
    if (TCustomForm* form = GetParentForm(this))
        form->SetModalResult(modalResult_);
    TButtonControl::Click();
}

bool TButton::HandleDialogKey(TKey key, bool focused) {
    const bool acts = (key == VK_RETURN && (focused || default_)) || (key == VK_ESCAPE && cancel_);
    if (!acts || !Showing() || !Enabled())
        return false;
    Click();
    return true;
}

bool TButton::HandleAccelerator(TChar ch) {
    if (!IsAccel(ch, Caption()) || !CanFocus())
        return false;
    Click();
    return true;
}

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) {
    auto* box = new WholeAreaButton<QCheckBox>();
    box->setFocusPolicy(Qt::StrongFocus);
    SetWidget(box);
    SetTabStop(true);
    SetBounds(0, 0, 97, 17);
    QObject::connect(box, &QCheckBox::clicked, box, [this] { Dispatch([this] { Click(); }); });
}

void TCustomCheckBox::ApplyFont() {
    TButtonControl::ApplyFont();
    if (Widget() == nullptr)
        return;
    QPalette palette = Widget()->palette();
    const QPalette standard = QApplication::palette(Widget());
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Text, standard.color(group, QPalette::Text));
    Widget()->setPalette(palette);
}

TCheckBoxState TCustomCheckBox::State() const {
    switch (static_cast<QCheckBox*>(Widget())->checkState()) {
    case Qt::Checked:
        return cbChecked;
    case Qt::PartiallyChecked:
        return cbGrayed;
    case Qt::Unchecked:
        break;
    }
    return cbUnchecked;
}

void TCustomCheckBox::SetState(TCheckBoxState state) {
    if (state == State())
        return;
    auto* box = static_cast<QCheckBox*>(Widget());
    {
        const QSignalBlocker blocker(box);
        box->setCheckState(state == cbChecked  ? Qt::Checked
                           : state == cbGrayed ? Qt::PartiallyChecked
                                               : Qt::Unchecked);
    }
    Click();
}

void TCustomCheckBox::SetAllowGrayed(bool allow) {
    allowGrayed_ = allow;
    static_cast<QCheckBox*>(Widget())->setTristate(allow);
}

void TCustomCheckBox::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Widget()->setLayoutDirection(alignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TCustomCheckBox::Toggle() {
    switch (State()) {
    case cbUnchecked:
        SetState(allowGrayed_ ? cbGrayed : cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbChecked);
        break;
    }
}

bool TCustomCheckBox::HandleAccelerator(TChar ch) {
    if (!IsAccel(ch, Caption()) || !CanFocus())
        return false;
    SetFocus();
    if (Focused())
        Toggle();
    return true;
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
    auto* button = new WholeAreaButton<QRadioButton>();
    button->setFocusPolicy(Qt::StrongFocus);
    SetWidget(button);
    SetTabStop(true);
    SetBounds(0, 0, 113, 17);
    QObject::connect(button, &QRadioButton::toggled, button, [this](bool on) {
        if (on && !settingChecked_)
            Dispatch([this] { Click(); });
    });
}

bool TRadioButton::Checked() const {
    return Button()->isChecked();
}

void TRadioButton::SetChecked(bool checked) {
    if (checked == Checked())
        return;
    settingChecked_ = true;
    // Qt keeps one button of a group checked; unchecking needs the group rule off for a moment.
    Button()->setAutoExclusive(checked);
    Button()->setChecked(checked);
    Button()->setAutoExclusive(true);
    settingChecked_ = false;
    if (checked)
        Click();
}

bool TRadioButton::WantsKey(TKey key, TShiftState shift) const {
    return TWinControl::WantsKey(key, shift);
}

bool TRadioButton::HandleAccelerator(TChar ch) {
    if (!IsAccel(ch, Caption()) || !CanFocus())
        return false;
    SetFocus();
    if (Focused())
        SetChecked(true);
    return true;
}

} // namespace korvu::ui
