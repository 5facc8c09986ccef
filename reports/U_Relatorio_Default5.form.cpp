// Form definition of TF_Relatorio_Default5.

#include "reports/U_Relatorio_Default5.h"

#include "reports/ReportParts.h"
#include "reports/U_Relatorio_Default.h"

namespace korvu {

using namespace report;
using namespace ui;

void TF_Relatorio_Default5::DefineForm() {
    SetName("F_Relatorio_Default5");
    SetReportTitle("Visualização");

    QRBand2 = NewBand(this, "QRBand2", rbPageHeader, 56);
    QRBand2->BeforePrint = ui::Bind(this, &TF_Relatorio_Default5::QRBand2BeforePrint);
    QRImage1 = NewPrintable<TReportImage>(this, "QRImage1", QRBand2, 4, 2, 145, 47);
    QRImage1->SetStretch(true);
    QRLabel1 = NewPrintable<TReportLabel>(this, "QRLabel1", QRBand2, 560, 26, 158, 23);
    QRLabel1->SetCaption(kTituloPadrao);
    QRLabel1->SetAlignment(taRightJustify);
    QRLabel1->SetAlignToBand(true);
    QRLabel1->Font().SetSize(14);
    QRShape2 = NewRule(this, "QRShape2", QRBand2, 49);

    QRBand4 = NewBand(this, "QRBand4", rbPageFooter, 33);
    ShapeRodape = NewRule(this, "ShapeRodape", QRBand4, 4);
    QRLabel4 = NewPrintable<TReportLabel>(this, "QRLabel4", QRBand4, 0, 10, 200, 17);
    QRLabel4->SetCaption(std::string(" ") + kNomeSistema);
    QRLabel4->SetAlignToBand(true);
    QRLabel5 = NewPrintable<TReportLabel>(this, "QRLabel5", QRBand4, 388, 10, 55, 17);
    QRLabel5->SetCaption("Emissão:");
    QRSysData1 = NewPrintable<TReportSysData>(this, "QRSysData1", QRBand4, 446, 10, 68, 17);
    QRSysData1->SetData(sdDateTime);
    QRLabel6 = NewPrintable<TReportLabel>(this, "QRLabel6", QRBand4, 624, 10, 50, 17);
    QRLabel6->SetCaption("Página:");
    QRSysData2 = NewPrintable<TReportSysData>(this, "QRSysData2", QRBand4, 672, 10, 46, 17);
    QRSysData2->SetData(sdPageNumber);
    QRSysData2->SetAlignment(taRightJustify);
    QRSysData2->SetAlignToBand(true);

    BeforePrint = ui::Bind(this, &TF_Relatorio_Default5::QuickRepBeforePrint);
}

} // namespace korvu
