#pragma once
// A banded report: a page (A4, orientation, margins), bands of printables and a data set whose
// rows the detail band prints. The same drawing goes to three places: the preview window, the
// printer and a PDF file; the rows are read from the data set as the pages are drawn, through
// row views (the data set's current record does not move and no scroll event fires).
//
//   TReport report(nullptr);
//   auto* detail = ui::Create<TReportBand>(&report);
//   detail->SetReport(&report);
//   auto* field = detail->AddPrintable<TReportDBText>();
//   field->SetDataSet(&query);
//   field->SetDataField("NOME");
//   report.SetDataSet(&query);
//   report.Preview();
//
// A page: page header, column header, as many detail rows as fit above the page footer (a row
// taller than a whole page is cut), page footer at the bottom margin. Every band prints on
// every page. With no rows the report prints one page with its frame, or nothing at all when
// PrintIfEmpty is off. A closed data set, or none, has no rows.

#include "platform/report/ReportPage.h"
#include "platform/report/TReportBand.h"
#include "platform/ui/core/TComponent.h"
#include "platform/ui/core/TFont.h"

#include <functional>
#include <string>
#include <vector>

namespace korvu::db {
class TDataSet;
}

namespace korvu::report {

class TReport;

/// Runs once before each printing; setting PrintReport to false prints nothing.
using TReportBeforePrintEvent = std::function<void(TReport& Sender, bool& PrintReport)>;

class TReport : public ui::TComponent {
public:
    /// A4 portrait, margins of 10 mm, Arial 10 points.
    explicit TReport(ui::TComponent* owner);
    /// Lets go of its bands (they stay with their owner, in no report).
    ~TReport() override;

    std::string ClassName() const override { return "TReport"; }

    TReportPage& Page() { return page_; }
    const TReportPage& Page() const { return page_; }
    /// Turns the page; the bands take the new width at once.
    void SetOrientation(TPrinterOrientation orientation) { page_.SetOrientation(orientation); }
    /// Width of the bands on the page.
    int BandWidth() const { return page_.BandWidth(); }

    /// The rows the detail band prints; not owned, it must outlive the printing.
    db::TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(db::TDataSet* dataSet) { dataSet_ = dataSet; }
    /// When false a report without rows prints nothing at all.
    bool PrintIfEmpty() const { return printIfEmpty_; }
    void SetPrintIfEmpty(bool printIfEmpty) { printIfEmpty_ = printIfEmpty; }
    /// The title of the preview window and the printer's job name.
    const std::string& ReportTitle() const { return reportTitle_; }
    void SetReportTitle(const std::string& title) { reportTitle_ = title; }
    /// What a PDF file the user saves and the printer's job are named after (a listing's
    /// printed title); empty: the report title, else the component's name.
    const std::string& DocumentTitle() const { return documentTitle_; }
    void SetDocumentTitle(const std::string& title) { documentTitle_ = title; }
    /// The base font of the bands.
    ui::TFont& Font() { return font_; }
    const ui::TFont& Font() const { return font_; }

    int BandCount() const { return static_cast<int>(bands_.size()); }
    TReportBand* Bands(int index) const;
    /// The first enabled band of that type, or null.
    TReportBand* BandOfType(TReportBandType type) const;

    TReportBeforePrintEvent BeforePrint;

    /// Shows the report in the preview window and returns when the user closes it. Where the
    /// printer prints previews at once (a PDF printer for scripts) the report is printed
    /// instead.
    void Preview();
    /// Prints on the system's default printer without asking anything. With no printer
    /// installed, says so and offers to save a PDF file instead (see ReportOutput.h).
    void Print();
    /// Writes the report to a PDF file (replacing it); returns the number of pages written
    /// (0: nothing printed, no file written). Raises Exception when the file cannot be
    /// written.
    int ExportToPdf(const std::string& path);

private:
    friend class TReportBand;
    TReportPage page_;
    db::TDataSet* dataSet_ = nullptr;
    bool printIfEmpty_ = true;
    std::string reportTitle_;
    std::string documentTitle_;
    ui::TFont font_;
    std::vector<TReportBand*> bands_;
};

} // namespace korvu::report
