// Form definition of TF_Listagem5.

#include "reports/U_Listagem5.h"

#include "reports/ReportParts.h"

#include <initializer_list>

namespace korvu {

using namespace report;
using namespace ui;

void TF_Listagem5::DefineForm() {
    SetName("F_Listagem5");

    QRBand2->SetHeight(66);
    QRImage1->SetHeight(61);
    QRLabel1->SetTop(40);
    QRShape2->SetEnabled(false);

    QRBand4->SetFrameTop(true);
    ShapeRodape->SetEnabled(false);
    for (TReportPrintable* texto : std::initializer_list<TReportPrintable*>{
             QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        texto->SetTop(4);
    QRLabel5->SetLeft(393);
    QRSysData1->SetLeft(451);

    ColumnHeaderBand1 = NewBand(this, "ColumnHeaderBand1", rbColumnHeader, 20);
    ColumnHeaderBand1->SetColor(clSilver);
    DetailBand1 = NewBand(this, "DetailBand1", rbDetail, 17);
}

} // namespace korvu
