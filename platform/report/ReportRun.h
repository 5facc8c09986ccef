#pragma once
// One printing of a report: fires the report's BeforePrint, lets the printables take what stays
// the same for the run, and lays out and draws pages. The rows are read from the data set as
// pages are laid out (fetched as far as needed, read through row views), so a run holds no copy
// of them: a page is known by its first row.

#include "platform/core/DateTime.h"

#include <QPainter>
#include <vector>

class QPagedPaintDevice;

namespace korvu::db {
class TDataSet;
}

namespace korvu::report {

class TReport;
class TReportBand;
struct TPrintContext;

class ReportRun {
public:
    explicit ReportRun(TReport& report);

    /// Starts the run: the report's BeforePrint, then every printable's BeginPrint. False when
    /// BeforePrint refused the printing.
    bool Begin();

    /// First row of every page, laying the pages out without drawing them (reads every row).
    /// Empty when nothing prints (no rows and PrintIfEmpty off).
    std::vector<int> Paginate();

    /// Draws the page numbered `pageNumber` (from 1) whose first row is `firstRow` with a
    /// painter in report pixels. Returns the first row of the next page.
    int DrawPage(QPainter& painter, int pageNumber, int firstRow);

    /// Draws every page on `device` (A4 in the report's orientation, no margins of its own),
    /// a new page for each, reading rows as pages fill. Returns the number of pages (0: nothing
    /// printed, nothing drawn on the device).
    int PrintOn(QPagedPaintDevice& device);

    /// The painter's scale from report pixels to the device's pixels.
    static void ScaleToReportPixels(QPainter& painter, const QPaintDevice& device);

private:
    /// Lays out (and, with a painter in the context, draws) the page beginning at `firstRow`;
    /// returns the first row of the next page, or -1 after the last page.
    int LayPage(TPrintContext& context, int firstRow);
    double PrintBand(TPrintContext& context, TReportBand* band, double top);
    bool HasRow(int row);
    bool PrintsAnything();

    TReport& report_;
    db::TDataSet* dataSet_ = nullptr;
    TDateTime emitted_ = 0;
};

} // namespace korvu::report
