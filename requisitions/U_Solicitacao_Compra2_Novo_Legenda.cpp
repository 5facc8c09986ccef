/*
 * Builds the legend form, whose controls exist once the constructor returns.
 */
#include "requisitions/U_Solicitacao_Compra2_Novo_Legenda.h"

namespace korvu {

TF_Solicitacao_Compra2_Novo_Legenda::TF_Solicitacao_Compra2_Novo_Legenda(ui::TComponent* Owner)
    : TF_Single_Form5(Owner) {
    DefineForm();
}

} // namespace korvu
