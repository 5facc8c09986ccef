/*
 * Measures and draws the text of report printables. BeginPrint must run first, because it stores
 * the font, colour and line height that PrintBottom and Print measure and draw with. Both ask
 * PrintText for the current text each time, so a field or page number is read afresh for every
 * band printed. Subclasses supply only that text, and TReportDBText also looks up its field in
 * BeginPrint.
 */
#include "platform/report/TReportText.h"

#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/field/TField.h"
#include "platform/report/PrintContext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace korvu::report {

namespace {

/// The narrowest a line of fixed width is condensed to (of its natural width) before it is cut.
constexpr double kLeastCondensing = 0.75;

Qt::Alignment HorizontalFlag(ui::TAlignment alignment) {
    switch (alignment) {
    case ui::taRightJustify:
        return Qt::AlignRight;
    case ui::taCenter:
        return Qt::AlignHCenter;
    case ui::taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

TReportText::TReportText(ui::TComponent* owner) : TReportPrintable(owner) {
    SetAutoSize(true);
}

void TReportText::BeginPrint() {
    qfont_ = ReportQFont(EffectiveFont());
    qcolor_ = ui::ToQColor(EffectiveFont().Color());
    lineHeight_ = QFontMetricsF(qfont_).height();
}

int TReportText::TextFlags() const {
    // In single-line mode Qt treats line breaks in the text as spaces, so a caption with several
    // lines still prints as one.
    return static_cast<int>(HorizontalFlag(Alignment()) | Qt::AlignTop) |
           (wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine);
}

double TReportText::TextHeight(const QString& text) const {
    // The width is the printable's own and the height is practically unlimited, so the result is
    // the full height of the wrapped lines.
    const QRectF room(0, 0, Width(), std::numeric_limits<int>::max());
    return QFontMetricsF(qfont_).boundingRect(room, TextFlags(), text).height();
}

double TReportText::PrintBottom(const TPrintContext& context) const {
    // Only text that both wraps and stretches can go below its set height; for the rest the stored
    // bounds are enough and the text need not be fetched.
    if (!stretch_ || !wordWrap_)
        return TReportPrintable::PrintBottom(context);
    const double height = TextHeight(QString::fromStdString(PrintText(context)));
    return Top() + std::max<double>(Height(), height);
}

void TReportText::Print(TPrintContext& context, QPointF origin) {
    const QString text = QString::fromStdString(PrintText(context));
    double height = std::max<double>(Height(), lineHeight_);
    if (wordWrap_)
        height = stretch_ ? std::max<double>(Height(), TextHeight(text)) : Height();
    const double contentWidth =
        AutoSize() && !wordWrap_ ? QFontMetricsF(qfont_).horizontalAdvance(text) : Width();
    const QRectF area = PlacedRect(context, contentWidth, height).translated(origin);
    FillBackground(context, area);
    if (text.isEmpty())
        return;
    context.UseFont(qfont_, qcolor_);
    // Zero for wrapped or automatically sized text sends it straight to the plain drawing below;
    // only a line of fixed width can be condensed.
    const double natural =
        wordWrap_ || AutoSize() ? 0 : QFontMetricsF(qfont_).horizontalAdvance(text);
    if (natural <= area.width()) {
        context.Painter->drawText(area, TextFlags(), text);
        return;
    }
    // In an area 100 wide, a line of 120 is scaled by 0.83 and just fits; a line of 200 would need
    // 0.5, is held at 0.75 and loses what goes beyond the edge.
    const double condensing = std::max(kLeastCondensing, area.width() / natural);
    QPainter& painter = *context.Painter;
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(condensing, 1);
    // The painter is scaled, so the rectangle is widened by the inverse: 100 / 0.75 is 133.3
    // units, which cover 100 on the page again.
    painter.drawText(QRectF(0, 0, area.width() / condensing, area.height()), TextFlags(), text);
    painter.restore();
}

void TReportDBText::BeginPrint() {
    TReportText::BeginPrint();
    // Looked up once per run and set anew each time, so no pointer from an earlier run is kept. A
    // missing or inactive data set leaves null, which prints as empty text.
    field_ = dataSet_ != nullptr && dataSet_->Active() ? dataSet_->FindField(dataField_) : nullptr;
}

std::string TReportDBText::PrintText(const TPrintContext&) const {
    return field_ != nullptr ? field_->DisplayText() : std::string();
}

std::string TReportSysData::PrintText(const TPrintContext& context) const {
    // Date and time come from context.Emitted and not from the clock, so they do not drift while
    // pages are drawn.
    const std::string time = FormatDateTime(FormatSettings().LongTimeFormat, context.Emitted);
    switch (data_) {
    case sdDateTime:
        return text_ + DateToStr(context.Emitted) + " " + time;
    case sdDate:
        return text_ + DateToStr(context.Emitted);
    case sdTime:
        return text_ + time;
    case sdPageNumber:
        break;
    }
    return text_ + IntToStr(context.PageNumber);
}

} // namespace korvu::report
