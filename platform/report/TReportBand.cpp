#include "platform/report/TReportBand.h"

#include "platform/core/Exceptions.h"
#include "platform/report/PrintContext.h"
#include "platform/report/TReport.h"
#include "platform/report/TReportPrintable.h"

#include <QPainter>
#include <algorithm>

namespace korvu::report {

TReportBand::TReportBand(ui::TComponent* owner) : ui::TComponent(owner) {}

TReportBand::~TReportBand() {
    for (TReportPrintable* printable : printables_)
        printable->band_ = nullptr;
    printables_.clear();
    SetReport(nullptr);
}

void TReportBand::SetReport(TReport* report) {
    if (report == report_)
        return;
    if (report_ != nullptr)
        std::erase(report_->bands_, this);
    report_ = report;
    if (report_ != nullptr)
        report_->bands_.push_back(this);
}

int TReportBand::Width() const {
    return report_ != nullptr ? report_->BandWidth() : 0;
}

ui::TFont& TReportBand::Font() {
    if (parentFont_) {
        font_ = EffectiveFont();
        parentFont_ = false;
    }
    return font_;
}

const ui::TFont& TReportBand::EffectiveFont() const {
    return parentFont_ && report_ != nullptr ? report_->Font() : font_;
}

TReportPrintable* TReportBand::Printables(int index) const {
    if (index < 0 || index >= PrintableCount())
        throw EInvalidOperation("List index out of bounds (" + std::to_string(index) + ")");
    return printables_[static_cast<std::size_t>(index)];
}

int TReportBand::NextPrintableLeft() const {
    if (printables_.empty())
        return 0;
    int right = printables_.front()->Right();
    for (const TReportPrintable* printable : printables_)
        right = std::max(right, printable->Right());
    return right + kPrintableSpacing;
}

void TReportBand::Attach(TReportPrintable* printable) {
    printables_.push_back(printable);
}

void TReportBand::Detach(TReportPrintable* printable) {
    std::erase(printables_, printable);
}

double TReportBand::PrintHeight(const TPrintContext& context) const {
    double growth = 0;
    for (const TReportPrintable* printable : printables_)
        if (printable->Enabled())
            growth = std::max(growth, printable->PrintBottom(context) -
                                          (printable->Top() + printable->Height()));
    return height_ + growth;
}

void TReportBand::Print(TPrintContext& context, QPointF origin, double height) const {
    QPainter& painter = *context.Painter;
    const QRectF area(origin, QSizeF(context.BandWidth, height));
    if (color_ != ui::clWhite && color_ != ui::clNone)
        painter.fillRect(area, ui::ToQColor(color_));
    if (frameTop_) {
        painter.save();
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(area.topLeft(), area.topRight());
        painter.restore();
    }
    for (TReportPrintable* printable : printables_)
        if (printable->Enabled())
            printable->Print(context, origin);
}

} // namespace korvu::report
