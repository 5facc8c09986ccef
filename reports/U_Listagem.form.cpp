// Form definition of TF_Listagem.

#include "reports/U_Listagem.h"

#include "reports/ReportParts.h"

namespace korvu {

using namespace report;
using namespace ui;

void TF_Listagem::DefineForm() {
    SetName("F_Listagem");

    QRBand2->SetHeight(49);
    QRImage1->SetHeight(41);
    QRShape1->SetEnabled(false);

    QRBand4->SetFrameTop(true);
    QRShape2->SetEnabled(false);
    QRLabel4->SetLeft(-2);
    QRLabel5->SetLeft(435);
    QRSysData1->SetLeft(496);
    QRLabel6->SetLeft(624);
    QRSysData2->SetAlignToBand(false);
    QRSysData2->SetBounds(676, QRSysData2->Top(), 42, QRSysData2->Height());

    ColumnHeaderBand1 = NewBand(this, "ColumnHeaderBand1", rbColumnHeader, 18);
    ColumnHeaderBand1->SetColor(clSilver);
    DetailBand1 = NewBand(this, "DetailBand1", rbDetail, 14);
    DetailBand1->Font().SetPixelHeight(12);
}

} // namespace korvu
