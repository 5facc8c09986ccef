#include "platform/ui/standard/TGroupBox.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>

namespace korvu::ui {

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TWinControl(owner) {
    auto* box = new QGroupBox();
    box->setFocusPolicy(Qt::NoFocus);
    SetWidget(box);
    SetBounds(0, 0, 185, 105);
}

QGroupBox* TCustomGroupBox::Box() const {
    return static_cast<QGroupBox*>(Widget());
}

void TCustomGroupBox::ApplyCaption() {
    Box()->setTitle(QString::fromStdString(Caption()));
}

TRect TCustomGroupBox::AlignRect() const {
    const int captionHeight = QFontMetrics(ToQFont(Font())).height();
    return TRect{2, captionHeight + 2, std::max(2, ClientWidth() - 2),
                 std::max(captionHeight + 2, ClientHeight() - 2)};
}

TCustomRadioGroup::TCustomRadioGroup(TComponent* owner) : TCustomGroupBox(owner) {
    items_ = std::make_unique<TStringItems>();
    items_->OnChange = [this] { RebuildButtons(); };
    SetTabStop(true);
}

TCustomRadioGroup::~TCustomRadioGroup() = default;

void TCustomRadioGroup::RebuildButtons() {
    for (QRadioButton* button : buttons_)
        delete button;
    buttons_.clear();
    for (int i = 0; i < items_->Count(); ++i) {
        auto* button = new QRadioButton(QString::fromStdString(items_->Get(i)), Box());
        button->setFocusPolicy(Qt::StrongFocus);
        button->setChecked(i == itemIndex_);
        QObject::connect(button, &QRadioButton::toggled, button, [this, i](bool on) {
            if (!on || i == itemIndex_)
                return;
            itemIndex_ = i;
            Dispatch([this] { Click(); });
        });
        button->show();
        buttons_.push_back(button);
    }
    if (itemIndex_ >= items_->Count())
        itemIndex_ = -1;
    LayOutButtons();
    ItemsChanged();
}

void TCustomRadioGroup::LayOutButtons() {
    if (buttons_.empty())
        return;
    const TRect area = AlignRect();
    const int count = static_cast<int>(buttons_.size());
    const int columns = std::max(1, columns_);
    const int rows = (count + columns - 1) / columns;
    const int columnWidth = std::max(1, (area.Width() - 8) / columns);
    const int rowHeight = std::max(1, area.Height() / std::max(1, rows));
    for (int i = 0; i < count; ++i) {
        const int column = i / rows;
        const int row = i % rows;
        buttons_[static_cast<std::size_t>(i)]->setGeometry(area.Left + 6 + column * columnWidth,
                                                           area.Top + row * rowHeight, columnWidth,
                                                           rowHeight);
    }
}

void TCustomRadioGroup::BoundsChanged() {
    TCustomGroupBox::BoundsChanged();
    LayOutButtons();
}

void TCustomRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= items_->Count())
        index = -1;
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const QSignalBlocker blocker(buttons_[i]);
        buttons_[i]->setAutoExclusive(false);
        buttons_[i]->setChecked(static_cast<int>(i) == index);
        buttons_[i]->setAutoExclusive(true);
    }
    Click();
}

void TCustomRadioGroup::SetColumns(int columns) {
    columns_ = std::max(1, columns);
    LayOutButtons();
}

QWidget* TCustomRadioGroup::FocusWidget() const {
    if (itemIndex_ >= 0 && static_cast<std::size_t>(itemIndex_) < buttons_.size())
        return buttons_[static_cast<std::size_t>(itemIndex_)];
    if (!buttons_.empty())
        return buttons_.front();
    return Widget();
}

bool TCustomRadioGroup::HandleAccelerator(TChar ch) {
    if (!IsAccel(ch, Caption()) || !CanFocus())
        return false;
    SetFocus();
    return true;
}

} // namespace korvu::ui
