#pragma once
// A new requisition as the user leaves it on the detail screen, for the benchmarks that save one.

#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"

namespace korvu::bench {

/// Inserts a row into the list's query and fills it as the detail screen leaves it: stock
/// requisition `number` of 2099 for `material` in the central warehouse, 12 units due in ten
/// days, the detail screen prepared for it as its showing prepares it. Nothing is posted.
void TypeNewRequisition(TF_Solicitacao_Compra2_Novo& list,
                        TF_Detalhe_Solicitacao_Compra2_Novo& detail, double number,
                        double material);

} // namespace korvu::bench
