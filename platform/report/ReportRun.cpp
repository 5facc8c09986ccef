#include "platform/report/ReportRun.h"

#include "platform/core/Exceptions.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/report/PrintContext.h"
#include "platform/report/TReport.h"
#include "platform/report/TReportBand.h"
#include "platform/report/TReportPrintable.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace korvu::report {

namespace {

// Rows read from the cursor at a time while pages are laid out.
constexpr int kFetchBatch = 64;

// The fields read `row` while the guard lives.
class RowView {
public:
    RowView(db::TDataSet& dataSet, int row) : dataSet_(dataSet) {
        if (!dataSet_.BeginRowView(row))
            throw EInvalidOperation("The report cannot read the rows of " + dataSet_.Name() +
                                    " while they are being saved");
    }
    ~RowView() { dataSet_.EndRowView(); }
    RowView(const RowView&) = delete;
    RowView& operator=(const RowView&) = delete;

private:
    db::TDataSet& dataSet_;
};

} // namespace

void TPrintContext::UseFont(const QFont& font, const QColor& color) {
    if (font_ != &font) {
        Painter->setFont(font);
        font_ = &font;
    }
    if (!colorSet_ || color_ != color) {
        Painter->setPen(color);
        color_ = color;
        colorSet_ = true;
    }
}

ReportRun::ReportRun(TReport& report) : report_(report) {}

bool ReportRun::Begin() {
    emitted_ = Now();
    bool print = true;
    if (report_.BeforePrint)
        report_.BeforePrint(report_, print);
    if (!print)
        return false;
    dataSet_ = report_.DataSet();
    for (int b = 0; b < report_.BandCount(); ++b) {
        TReportBand* band = report_.Bands(b);
        for (int p = 0; p < band->PrintableCount(); ++p)
            band->Printables(p)->BeginPrint();
    }
    return true;
}

bool ReportRun::HasRow(int row) {
    if (dataSet_ == nullptr || !dataSet_->Active())
        return false;
    while (row >= dataSet_->FetchedRowCount() && !dataSet_->AllRowsFetched())
        if (dataSet_->FetchMore(kFetchBatch) == 0)
            break;
    return row < dataSet_->FetchedRowCount();
}

bool ReportRun::PrintsAnything() {
    return report_.PrintIfEmpty() || (report_.BandOfType(rbDetail) != nullptr && HasRow(0));
}

double ReportRun::PrintBand(TPrintContext& context, TReportBand* band, double top) {
    if (band == nullptr)
        return 0;
    bool print = true;
    if (band->BeforePrint)
        band->BeforePrint(*band, print);
    if (!print)
        return 0;
    const double height = band->PrintHeight(context);
    if (context.Painter != nullptr)
        band->Print(context, QPointF(report_.Page().BandLeft(), top), height);
    return height;
}

int ReportRun::LayPage(TPrintContext& context, int firstRow) {
    const TReportPage& page = report_.Page();
    context.BandWidth = page.BandWidth();
    double top = page.BandTop();
    top += PrintBand(context, report_.BandOfType(rbPageHeader), top);
    top += PrintBand(context, report_.BandOfType(rbColumnHeader), top);
    TReportBand* footer = report_.BandOfType(rbPageFooter);
    const double footerTop = page.BandBottom() - (footer != nullptr ? footer->Height() : 0);

    int row = firstRow;
    TReportBand* detail = report_.BandOfType(rbDetail);
    for (; detail != nullptr && HasRow(row); ++row) {
        const RowView view(*dataSet_, row);
        bool print = true;
        if (detail->BeforePrint)
            detail->BeforePrint(*detail, print);
        if (!print)
            continue;
        const double height = detail->PrintHeight(context);
        // A page takes at least one row, however tall (it is cut at the page's end).
        if (top + height > footerTop && row > firstRow)
            break;
        if (context.Painter != nullptr)
            detail->Print(context, QPointF(page.BandLeft(), top), height);
        top += height;
    }
    PrintBand(context, footer, footerTop);
    return detail != nullptr && HasRow(row) ? row : -1;
}

std::vector<int> ReportRun::Paginate() {
    std::vector<int> firstRows;
    if (!PrintsAnything())
        return firstRows;
    TPrintContext context;
    context.Emitted = emitted_;
    for (int row = 0; row >= 0; ++context.PageNumber) {
        firstRows.push_back(row);
        row = LayPage(context, row);
    }
    return firstRows;
}

int ReportRun::DrawPage(QPainter& painter, int pageNumber, int firstRow) {
    TPrintContext context;
    context.Painter = &painter;
    context.PageNumber = pageNumber;
    context.Emitted = emitted_;
    return LayPage(context, firstRow);
}

void ReportRun::ScaleToReportPixels(QPainter& painter, const QPaintDevice& device) {
    painter.scale(device.logicalDpiX() / kReportPixelsPerInch,
                  device.logicalDpiY() / kReportPixelsPerInch);
}

int ReportRun::PrintOn(QPagedPaintDevice& device) {
    if (!PrintsAnything())
        return 0;
    QPainter painter;
    if (!painter.begin(&device))
        throw Exception("Não foi possível iniciar a impressão do relatório");
    ScaleToReportPixels(painter, device);
    TPrintContext context;
    context.Painter = &painter;
    context.Emitted = emitted_;
    for (int row = 0;; ++context.PageNumber) {
        row = LayPage(context, row);
        if (row < 0)
            break;
        device.newPage();
    }
    painter.end();
    return context.PageNumber;
}

} // namespace korvu::report
