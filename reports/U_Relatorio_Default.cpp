#include "reports/U_Relatorio_Default.h"

#include "host/DatabaseRoutines.h"
#include "platform/ui/extended/TPicture.h"

namespace korvu {

TF_Relatorio_Default::TF_Relatorio_Default(ui::TComponent* Owner) : report::TReport(Owner) {
    DefineForm();
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(report::TReport&, bool&) {
    CarregaLogotipo();
}

void TF_Relatorio_Default::CarregaLogotipo() {
    korvu::CarregaLogotipo(*QRImage1);
}

void CarregaLogotipo(report::TReportImage& image) {
    if (!image.Enabled() || image.Tag() != 0)
        return;
    image.SetTag(1);
    if (const std::unique_ptr<ui::TPicture> logo = LogotipoEmpresa())
        image.Picture().Assign(logo->Image());
}

} // namespace korvu
