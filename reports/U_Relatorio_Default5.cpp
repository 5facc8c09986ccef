#include "reports/U_Relatorio_Default5.h"

#include "reports/U_Relatorio_Default.h"

namespace korvu {

TF_Relatorio_Default5::TF_Relatorio_Default5(ui::TComponent* Owner) : report::TReport(Owner) {
    DefineForm();
}

void TF_Relatorio_Default5::QuickRepBeforePrint(report::TReport&, bool&) {
    CarregaLogotipo();
}

void TF_Relatorio_Default5::QRBand2BeforePrint(report::TReportBand&, bool&) {
    CarregaLogotipo();
}

void TF_Relatorio_Default5::CarregaLogotipo() {
    korvu::CarregaLogotipo(*QRImage1);
}

} // namespace korvu
