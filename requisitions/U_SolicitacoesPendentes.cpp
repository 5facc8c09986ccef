/*
 * Shows a material's open requisitions by rerunning one parameterised query. The constructor wires
 * query, data source and grid through DefineForm but opens nothing, so rows appear only after
 * atualiza_Grid. Opening the query triggers the AfterOpen handler, which formats the fields.
 */
#include "requisitions/U_SolicitacoesPendentes.h"

#include "platform/db/dataset/TQuery.h"

namespace korvu {

using namespace ui;

TF_SolicitacoesPendentes::TF_SolicitacoesPendentes(TComponent* Owner) : TF_Consult_Form5(Owner) {
    DefineForm();
}

void TF_SolicitacoesPendentes::atualiza_Grid(double p_codigo_material, double p_codigo_empresa,
                                             double p_codigo_almoxarifado, TDateTime p_data_base,
                                             double p_ano_solicitacao,
                                             double p_numero_solicitacao) {
    db::TQuery& query = *Q_SolicitacoesPendentes;
    // An earlier call may have left the query open; closing it makes the Open below run again with
    // the new values.
    query.Close();
    query.ParamByName("p_codigo_material").SetAsFloat(p_codigo_material);
    query.ParamByName("p_codigo_empresa").SetAsFloat(p_codigo_empresa);
    query.ParamByName("p_codigo_almoxarifado").SetAsFloat(p_codigo_almoxarifado);
    query.ParamByName("p_data_base").SetAsDate(DateOf(p_data_base));
    query.ParamByName("p_ano_solicitacao").SetAsFloat(p_ano_solicitacao);
    query.ParamByName("p_numero_solicitacao").SetAsFloat(p_numero_solicitacao);
    query.Open();
}

void TF_SolicitacoesPendentes::Q_SolicitacoesPendentesAfterOpen(db::TDataSet& DataSet) {
    DataSet.FieldByName("QUANTIDADE").SetDisplayFormat(kFormatoQuantidade);
    DataSet.FieldByName("DATA").SetDisplayFormat("dd/mm/yyyy");
}

} // namespace korvu
