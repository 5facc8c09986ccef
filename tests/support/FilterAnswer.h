#pragma once
// The filter dialog's answer for tests of the lists built on the entry grid form, so a test can
// stand in for the dialog without showing it. The statement is built by the dialog's own code.

#include "dialogs/C_FiltroGlobal.h"
#include "framework/C_EntryGrid2.h"
#include "platform/db/dataset/TQuery.h"

#include <string>

namespace korvu::testing {

/// What the dialog answers when the user confirms `criterio` and the ordering entries `ordem`
/// (comma text, as the dialog hands them back) on the list's base SQL `baseSql`: the statement
/// the dialog builds, and the query's parameters as they stood.
inline TRespostaFiltro FilterAnswer(const std::string& baseSql, db::TQuery& query,
                                    const std::string& criterio, const std::string& ordem = "") {
    TRespostaFiltro resposta;
    resposta.SQL =
        MontaComandoFiltro(baseSql, MontaCondicao(criterio, ""), AjustaOrderBy(ordem)).Resultado;
    for (const auto& param : query.Params())
        resposta.ParametersValues.push_back({param->Value(), param->Name(), param->DataType()});
    resposta.MemoWhere = criterio;
    resposta.ListFieldOrderSelect = ordem;
    return resposta;
}

/// What the dialog answers when the user cancels: the query's text as it stands and the
/// request's criterion, ordering and extra condition unchanged.
inline TRespostaFiltro CancelledFilterAnswer(db::TQuery& query, const TPedidoFiltro& pedido) {
    TRespostaFiltro resposta;
    resposta.SQL = query.SQL().Text();
    resposta.MemoWhere = pedido.MemoWhere;
    resposta.ListFieldOrderSelect = pedido.ListFieldOrderSelect;
    resposta.CONDICAO_EXTRA = pedido.CONDICAO_EXTRA;
    return resposta;
}

} // namespace korvu::testing
