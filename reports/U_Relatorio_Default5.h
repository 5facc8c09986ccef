#pragma once
// TF_Relatorio_Default5: the frame of the newer generation of printed reports: the same page as
// TF_Relatorio_Default (logo at the left and title at the right of the header, system name,
// emission and page number in the footer) in Arial, titled "Visualização" in the preview, and
// printing its frame even without rows. The logo is read once per report, before the first
// printing.

#include "platform/report/TReport.h"
#include "platform/report/TReportBand.h"
#include "platform/report/TReportGraphics.h"
#include "platform/report/TReportText.h"

namespace korvu {

class TF_Relatorio_Default5 : public report::TReport {
public:
    explicit TF_Relatorio_Default5(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_Relatorio_Default5"; }

    report::TReportBand* QRBand2 = nullptr;
    report::TReportImage* QRImage1 = nullptr;
    report::TReportLabel* QRLabel1 = nullptr;
    report::TReportShape* QRShape2 = nullptr;
    report::TReportBand* QRBand4 = nullptr;
    report::TReportShape* ShapeRodape = nullptr;
    report::TReportLabel* QRLabel4 = nullptr;
    report::TReportLabel* QRLabel5 = nullptr;
    report::TReportSysData* QRSysData1 = nullptr;
    report::TReportLabel* QRLabel6 = nullptr;
    report::TReportSysData* QRSysData2 = nullptr;

    /// Load the logo (once per report); printing goes on whatever happens.
    void QuickRepBeforePrint(report::TReport& Sender, bool& PrintReport);
    void QRBand2BeforePrint(report::TReportBand& Sender, bool& PrintBand);

protected:
    /// Puts the current company's logo into QRImage1 (see CarregaLogotipo of
    /// U_Relatorio_Default.h).
    void CarregaLogotipo();

private:
    void DefineForm();
};

} // namespace korvu
