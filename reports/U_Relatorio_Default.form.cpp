// Form definition of TF_Relatorio_Default.

#include "reports/U_Relatorio_Default.h"

#include "reports/ReportParts.h"

namespace korvu {

using namespace report;
using namespace ui;

void TF_Relatorio_Default::DefineForm() {
    SetName("F_Relatorio_Default");
    SetPrintIfEmpty(false);

    QRBand2 = NewBand(this, "QRBand2", rbPageHeader, 56);
    QRImage1 = NewPrintable<TReportImage>(this, "QRImage1", QRBand2, 2, 2, 146, 47);
    QRImage1->SetStretch(true);
    QRLabel1 = NewPrintable<TReportLabel>(this, "QRLabel1", QRBand2, 560, 20, 158, 23);
    QRLabel1->SetCaption(kTituloPadrao);
    QRLabel1->SetAlignment(taRightJustify);
    QRLabel1->SetAlignToBand(true);
    QRLabel1->Font().SetName("Tahoma");
    QRLabel1->Font().SetSize(14);
    QRShape1 = NewRule(this, "QRShape1", QRBand2, 49);

    QRBand4 = NewBand(this, "QRBand4", rbPageFooter, 34);
    QRShape2 = NewRule(this, "QRShape2", QRBand4, -1);
    QRLabel4 = NewPrintable<TReportLabel>(this, "QRLabel4", QRBand4, 2, 10, 200, 17);
    QRLabel4->SetCaption(kNomeSistema);
    QRLabel5 = NewPrintable<TReportLabel>(this, "QRLabel5", QRBand4, 425, 10, 55, 17);
    QRLabel5->SetCaption("Emissão:");
    QRSysData1 = NewPrintable<TReportSysData>(this, "QRSysData1", QRBand4, 484, 10, 120, 17);
    QRSysData1->SetData(sdDateTime);
    QRLabel6 = NewPrintable<TReportLabel>(this, "QRLabel6", QRBand4, 632, 10, 50, 17);
    QRLabel6->SetCaption("Página:");
    QRSysData2 = NewPrintable<TReportSysData>(this, "QRSysData2", QRBand4, 688, 10, 30, 17);
    QRSysData2->SetData(sdPageNumber);
    QRSysData2->SetAlignment(taRightJustify);
    QRSysData2->SetAlignToBand(true);

    BeforePrint = ui::Bind(this, &TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint);
}

} // namespace korvu
