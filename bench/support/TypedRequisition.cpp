/*
 * Drives the requisition list and its detail screen from code, without user input. The list stays
 * shown for the object's lifetime, and each round takes a number with New and hands it to Type,
 * which leaves the row unposted.
 */
#include "bench/support/TypedRequisition.h"

#include "platform/core/DateTime.h"
#include "platform/db/dataset/TQuery.h"

namespace korvu::bench {

SavingScreens::SavingScreens() : list_(ui::Create<TF_Solicitacao_Compra2_Novo>(nullptr)) {
    list_->Show();
    detail_ = list_->Detalhe;
    // The detail screen works on the list's own query, so the row Type inserts there is the one it
    // edits.
    detail_->MainTable = list_->Q_Solicitacao_Compra;
}

SavingScreens::~SavingScreens() {
    list_->Free();
}

double SavingScreens::New() {
    // Closing first makes Open run the query again and fetch a fresh number.
    detail_->Q_Numero_Solicitacao->Close();
    detail_->Q_Numero_Solicitacao->Open();
    return detail_->Q_Numero_Solicitacao->FieldByName("NUMERO").AsFloat();
}

void SavingScreens::Type(double number, double material) {
    db::TQuery& row = *list_->Q_Solicitacao_Compra;
    list_->situacao.assign(1, 'N');
    row.Insert();
    // Runs with the row already inserted and before the values are set, so the values below
    // replace anything it fills in for those fields.
    detail_->FormShow(detail_);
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
