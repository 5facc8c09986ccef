#pragma once
// The filter dialog's answer for tests of the lists built on the entry grid form, so a test can
// stand in for the dialog without showing it.

#include "framework/C_EntryGrid2.h"
#include "platform/db/dataset/TQuery.h"

#include <string>

namespace korvu::testing {

/// What the dialog answers when the user confirms `criterio` (and `ordem`) on the list's base
/// SQL `baseSql` (as the list asked, ending with its line break): the base SQL wrapped in a
/// sub-select, the criterion and the order each after its marker, and the query's parameters
/// as they stood.
inline TRespostaFiltro FilterAnswer(const std::string& baseSql, db::TQuery& query,
                                    const std::string& criterio, const std::string& ordem = "") {
    TRespostaFiltro resposta;
    resposta.SQL = "SELECT * FROM (\n" + baseSql + ") X\n";
    if (!criterio.empty())
        resposta.SQL += "/* Clausula WHERE */\nWHERE " + criterio + "\n";
    if (!ordem.empty())
        resposta.SQL += "/* Clausula ORDER BY */\nORDER BY " + ordem + "\n";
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
