#include "platform/ui/data/TDBDateEdit.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/field/TField.h"
#include "platform/ui/grids/GridTexts.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvu::ui {
namespace {

/// The small calendar drawn on the drop-down button.
QIcon CalendarIcon() {
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(60, 60, 60));
    painter.drawRect(1, 2, 11, 10);
    painter.fillRect(2, 3, 10, 3, QColor(0, 0, 128));
    for (int x = 3; x <= 9; x += 3)
        for (int y = 7; y <= 10; y += 3)
            painter.drawPoint(x, y);
    return QIcon(pixmap);
}

std::string InvalidDate(const std::string& text) {
    std::string message = GridText("DateEditInvalidDate");
    const auto at = message.find("%s");
    if (at != std::string::npos)
        message.replace(at, 2, text);
    return message;
}

} // namespace

TDBDateEdit::TDBDateEdit(TComponent* owner) : TCustomDBEdit(owner) {
    SetEditMask("!99/99/0000;1;_");
    QAction* button = LineEdit()->addAction(CalendarIcon(), QLineEdit::TrailingPosition);
    QObject::connect(button, &QAction::triggered, LineEdit(),
                     [this] { Dispatch([this] { DropDown(); }); });
}

std::string TDBDateEdit::FieldText(bool) const {
    const db::TField* field = Field();
    if (field == nullptr || field->IsNull())
        return {};
    return FormatDateTime(FormatSettings().ShortDateFormat, DateOf(field->AsDateTime()));
}

Variant TDBDateEdit::EditValue() const {
    const std::string text = Text();
    if (text.empty())
        return Variant::Null();
    TDateTime date = 0;
    if (!TryStrToDate(text, date))
        throw EConvertError(InvalidDate(EditText()));
    return Variant::FromDateTime(DateOf(date));
}

void TDBDateEdit::WriteField() {
    ValidateEdit();
    Field()->SetValue(EditValue());
}

void TDBDateEdit::Choose(const std::string& text) {
    if (!BeginTyping())
        return;
    SetText(text);
    Link().SetModified();
    Link().UpdateRecord();
}

void TDBDateEdit::SelectDate(TDateTime date) {
    Choose(FormatDateTime(FormatSettings().ShortDateFormat, DateOf(date)));
}

void TDBDateEdit::ClearDate() {
    Choose({});
}

void TDBDateEdit::DropDown() {
    if (ReadOnly() || !Enabled())
        return;
    auto* popup = new QFrame(Widget(), Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    auto* calendar = new QCalendarWidget(popup);
    calendar->setGridVisible(true);
    int year = 0, month = 0, day = 0;
    const Variant shown = [this] {
        try {
            return EditValue();
        } catch (const EConvertError&) {
            return Variant::Null();
        }
    }();
    DecodeDate(shown.IsNull() ? Today() : shown.AsDateTime(), year, month, day);
    calendar->setSelectedDate(QDate(year, month, day));
    auto* today = new QPushButton(QString::fromStdString(GridText("DateEditToday")), popup);
    auto* clear = new QPushButton(QString::fromStdString(GridText("DateEditClear")), popup);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(today);
    buttons->addWidget(clear);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(calendar);
    layout->addLayout(buttons);
    const auto pick = [this, popup](std::function<void()> action) {
        popup->close();
        Dispatch(action);
    };
    QObject::connect(calendar, &QCalendarWidget::clicked, popup, [this, pick](const QDate& date) {
        pick([this, date] { SelectDate(EncodeDate(date.year(), date.month(), date.day())); });
    });
    QObject::connect(today, &QPushButton::clicked, popup,
                     [this, pick] { pick([this] { SelectDate(Today()); }); });
    QObject::connect(clear, &QPushButton::clicked, popup,
                     [this, pick] { pick([this] { ClearDate(); }); });
    popup->move(Widget()->mapToGlobal(QPoint(0, Widget()->height())));
    popup->show();
}

void TDBDateEdit::KeyDown(TKey& key, TShiftState shift) {
    TCustomDBEdit::KeyDown(key, shift);
    if (key == VK_DOWN && shift.Contains(ssAlt)) {
        key = 0;
        DropDown();
    }
}

} // namespace korvu::ui
