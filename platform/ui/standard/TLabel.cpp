#include "platform/ui/standard/TLabel.h"

#include "platform/ui/application/Accessibility.h"
#include "platform/ui/controls/PaintedView.h"

#include <QFontMetrics>
#include <QPainter>

namespace korvu::ui {

namespace {

int HorizontalFlag(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    auto* view = new PaintedView([this](QPainter& p, const QRect& r) { Paint(p, r); },
                                 QAccessible::StaticText, [this] { return CaptionText(*this); });
    view->setFocusPolicy(Qt::NoFocus);
    SetWidget(view);
    SetBounds(0, 0, 65, 13);
}

void TCustomLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Widget()->update();
}

void TCustomLabel::SetLayout(TTextLayout layout) {
    layout_ = layout;
    Widget()->update();
}

void TCustomLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void TCustomLabel::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    AdjustSize();
    Widget()->update();
}

void TCustomLabel::SetTransparent(bool transparent) {
    transparent_ = transparent;
    ApplyColor();
}

void TCustomLabel::SetShowAccelChar(bool show) {
    showAccelChar_ = show;
    AdjustSize();
    Widget()->update();
}

bool TCustomLabel::HandleAccelerator(TChar ch) {
    if (!showAccelChar_ || !IsAccel(ch, Caption()) || !focusControl_ || !focusControl_->CanFocus())
        return false;
    focusControl_->SetFocus();
    return true;
}

void TCustomLabel::ApplyCaption() {
    AdjustSize();
    if (Widget() != nullptr)
        Widget()->update();
    AccessibleNameChanged(Widget());
    NameFocusControl();
}

void TCustomLabel::SetFocusControl(TWinControl* control) {
    focusControl_ = control;
    NameFocusControl();
}

void TCustomLabel::NameFocusControl() {
    if (focusControl_ != nullptr && focusControl_->FocusWidget() != nullptr)
        focusControl_->FocusWidget()->setAccessibleName(CaptionText(*this));
}

void TCustomLabel::ApplyFont() {
    TGraphicControl::ApplyFont();
    AdjustSize();
}

void TCustomLabel::ApplyColor() {
    if (Widget() == nullptr)
        return;
    TGraphicControl::ApplyColor();
    if (transparent_)
        Widget()->setAutoFillBackground(false);
}

int TCustomLabel::TextFlags() const {
    int flags = HorizontalFlag(alignment_);
    flags |= layout_ == tlCenter   ? Qt::AlignVCenter
             : layout_ == tlBottom ? Qt::AlignBottom
                                   : Qt::AlignTop;
    if (wordWrap_)
        flags |= Qt::TextWordWrap;
    flags |= showAccelChar_ ? Qt::TextShowMnemonic : Qt::TextSingleLine;
    return flags;
}

void TCustomLabel::AdjustSize() {
    if (!autoSize_ || Widget() == nullptr)
        return;
    const QFontMetrics metrics(ToQFont(Font()));
    const QString text = QString::fromStdString(Caption());
    const int wrapWidth = wordWrap_ ? std::max(1, Width()) : 100000;
    const QRect bounds = metrics.boundingRect(QRect(0, 0, wrapWidth, 100000), TextFlags(), text);
    const int width = wordWrap_ ? Width() : std::max(1, bounds.width());
    SetBounds(Left(), Top(), width, std::max(metrics.height(), bounds.height()));
}

void TCustomLabel::Paint(QPainter& painter, const QRect& area) {
    painter.setFont(ToQFont(Font()));
    painter.setPen(ToQColor(Enabled() ? Font().Color() : clGrayText));
    painter.drawText(area, TextFlags(), QString::fromStdString(Caption()));
}

TStaticText::TStaticText(TComponent* owner) : TWinControl(owner) {
    auto* view = new PaintedView([this](QPainter& p, const QRect& r) { Paint(p, r); },
                                 QAccessible::StaticText, [this] { return CaptionText(*this); });
    view->setFocusPolicy(Qt::NoFocus);
    SetWidget(view);
    SetBounds(0, 0, 65, 17);
}

void TStaticText::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Widget()->update();
}

void TStaticText::SetBorderStyle(TStaticBorderStyle style) {
    borderStyle_ = style;
    AdjustSize();
    Widget()->update();
}

void TStaticText::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void TStaticText::ApplyCaption() {
    AdjustSize();
    if (Widget() != nullptr)
        Widget()->update();
    AccessibleNameChanged(Widget());
}

void TStaticText::ApplyFont() {
    TWinControl::ApplyFont();
    AdjustSize();
}

void TStaticText::AdjustSize() {
    if (!autoSize_ || Widget() == nullptr)
        return;
    const QFontMetrics metrics(ToQFont(Font()));
    const int border = borderStyle_ == sbsNone ? 0 : 2;
    const QRect bounds = metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::TextShowMnemonic,
                                              QString::fromStdString(Caption()));
    SetBounds(Left(), Top(), std::max(1, bounds.width()) + 2 * border,
              metrics.height() + 2 * border);
}

void TStaticText::Paint(QPainter& painter, const QRect& area) {
    QRect rect = area;
    if (borderStyle_ == sbsSingle) {
        painter.setPen(ToQColor(clWindowFrame));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        rect.adjust(1, 1, -1, -1);
    } else if (borderStyle_ == sbsSunken) {
        DrawFrame3D(painter, rect, ToQColor(clBtnShadow), ToQColor(clBtnHighlight), 1);
    }
    painter.setFont(ToQFont(Font()));
    painter.setPen(ToQColor(Enabled() ? Font().Color() : clGrayText));
    painter.drawText(rect, HorizontalFlag(alignment_) | Qt::AlignVCenter | Qt::TextShowMnemonic,
                     QString::fromStdString(Caption()));
}

} // namespace korvu::ui
