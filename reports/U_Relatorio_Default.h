#pragma once
// TF_Relatorio_Default: the frame every printed report of the first generation is drawn on. An
// A4 page whose header carries the company's logo at the left and the report's title at the
// right over a rule, and whose footer carries the system's name, the moment of emission and the
// page number. The logo is read once per report, before the first printing.
//
// Prints nothing when its data set has no rows.

#include "platform/report/TReport.h"
#include "platform/report/TReportBand.h"
#include "platform/report/TReportGraphics.h"
#include "platform/report/TReportText.h"

namespace korvu {

class TF_Relatorio_Default : public report::TReport {
public:
    explicit TF_Relatorio_Default(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_Relatorio_Default"; }

    report::TReportBand* QRBand2 = nullptr;
    report::TReportImage* QRImage1 = nullptr;
    report::TReportLabel* QRLabel1 = nullptr;
    report::TReportShape* QRShape1 = nullptr;
    report::TReportBand* QRBand4 = nullptr;
    report::TReportShape* QRShape2 = nullptr;
    report::TReportLabel* QRLabel4 = nullptr;
    report::TReportLabel* QRLabel5 = nullptr;
    report::TReportSysData* QRSysData1 = nullptr;
    report::TReportLabel* QRLabel6 = nullptr;
    report::TReportSysData* QRSysData2 = nullptr;

    /// Loads the logo; printing goes on whatever happens.
    void F_Relatorio_DefaultBeforePrint(report::TReport& Sender, bool& PrintReport);

protected:
    /// Puts the current company's logo into QRImage1 (see CarregaLogotipo below).
    void CarregaLogotipo();

private:
    void DefineForm();
};

/// Puts the current company's logo into `image`, once per image: nothing when the image is
/// disabled (a report switches its logo off this way) or its tag is already set; otherwise the
/// tag becomes 1 and the logo is read. No logo, or one that cannot be read: the image stays
/// empty.
void CarregaLogotipo(report::TReportImage& image);

/// The texts of the footer.
inline constexpr const char* kNomeSistema = "KORVU - Sistemas Corporativos";
inline constexpr const char* kTituloPadrao = "Título do Relatório";

} // namespace korvu
