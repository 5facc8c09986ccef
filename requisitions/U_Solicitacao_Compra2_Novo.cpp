#include "requisitions/U_Solicitacao_Compra2_Novo.h"

#include "platform/ui/forms/FormDefinition.h"
#include "platform/ui/grids/TDBGrid.h"

namespace korvu {

using namespace ui;

TF_Solicitacao_Compra2_Novo* F_Solicitacao_Compra2_Novo = nullptr;

TF_Solicitacao_Compra2_Novo::TF_Solicitacao_Compra2_Novo(TComponent* Owner) : TForm(Owner) {
    DefineForm();
}

void TF_Solicitacao_Compra2_Novo::DefineForm() {
    SetName("F_Solicitacao_Compra2_Novo");
    SetCaption("Solicitação de Compra");
    SetClientWidth(849);
    SetClientHeight(480);
    SetPosition(poScreenCenter);

    DBGrid1 = NewControl<TDBGrid>(this, "DBGrid1", this);
    DBGrid1->SetAlign(alClient);
    DBGrid1->SetReadOnly(true);
}

} // namespace korvu
