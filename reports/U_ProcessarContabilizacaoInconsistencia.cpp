#include "reports/U_ProcessarContabilizacaoInconsistencia.h"

#include "host/DatabaseRoutines.h"

namespace korvu {

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(
    ui::TComponent* Owner)
    : TF_Single_Form5(Owner) {
    DefineForm();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(ui::TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().AsInteger());
    sPeriodoContabil = DateToStr(DataHoraServidor());
    sPeriodoContabil += " a " + DateToStr(DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(ui::TObject*) {
    Relatorio->Print();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::TReport&, bool&) {
    pplbEmpresa->SetCaption(sEmpresaContabil);
    pplbPeriodo->SetCaption(sPeriodoContabil);
}

} // namespace korvu
