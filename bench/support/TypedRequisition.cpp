#include "bench/support/TypedRequisition.h"

#include "platform/core/DateTime.h"
#include "platform/db/dataset/TQuery.h"

namespace korvu::bench {

void TypeNewRequisition(TF_Solicitacao_Compra2_Novo& list,
                        TF_Detalhe_Solicitacao_Compra2_Novo& detail, double number,
                        double material) {
    db::TQuery& row = *list.Q_Solicitacao_Compra;
    list.situacao.assign(1, 'N');
    row.Insert();
    detail.FormShow(&detail);
    row.FieldByName("ANO_SOLICITACAO").SetAsFloat(2099);
    row.FieldByName("NUMERO_SOLICITACAO").SetAsFloat(number);
    row.FieldByName("TIPO").SetAsFloat(1);
    row.FieldByName("FORMA").SetAsFloat(1);
    row.FieldByName("DATA").SetAsDateTime(Now());
    row.FieldByName("PREVISAO_ENTREGA").SetAsDateTime(Today() + 10);
    row.FieldByName("CODIGO_ALMOXARIFADO").SetAsFloat(1);
    row.FieldByName("CODIGO_MATERIAL").SetAsFloat(material);
    row.FieldByName("QUANTIDADE").SetAsFloat(12);
}

} // namespace korvu::bench
