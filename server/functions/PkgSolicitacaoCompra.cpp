// KORVU_MAT.PKG_SOLICITACAO_COMPRA: consumption, pending requisitions and last price of a
// material, as the requisition screen's stock panel shows them.

#include "platform/core/DateTime.h"
#include "server/detail/FunctionRegistry.h"
#include "server/detail/Sql.h"
#include "server/functions/Packages.h"
#include "server/functions/StockQueries.h"

#include <sqlite3.h>

#include <cmath>

namespace korvu::server::detail {
namespace {

// CONSUMO_MEDIO_TRIMESTRE(material, data, empresa): the monthly average of the exits in
// the three whole calendar months before the month of `data`.
void ConsumoMedioTrimestre(sqlite3_context* context, ServerSession&, int, sqlite3_value** argv) {
    const auto material = IntegerArgument(argv[0], "material");
    const auto date = RealArgument(argv[1], "data");
    const auto company = IntegerArgument(argv[2], "empresa");
    if (!material || !date) {
        sqlite3_result_null(context);
        return;
    }
    int year = 0, month = 0, day = 0;
    DecodeDate(*date, year, month, day);
    const TDateTime monthStart = EncodeDate(year, month, 1);
    const double exits =
        Exits(ConnectionOf(context), *material, IncMonth(monthStart, -3), monthStart - 1, company);
    sqlite3_result_double(context, exits / 3.0);
}

// QUANTIDADE_SOLICITACAO(material, almoxarifado, empresa, data, ano, numero): the quantity
// still requested by requisitions of the material dated up to the day of `data`: approved
// or waiting ('S', 'P'), not yet a purchase item, not covered by a purchase order, not
// written off by that day; warehouse and company 0 or NULL mean any; the requisition
// (ano, numero) itself is left out.
void QuantidadeSolicitacao(sqlite3_context* context, ServerSession&, int, sqlite3_value** argv) {
    const auto material = IntegerArgument(argv[0], "material");
    const auto warehouse = IntegerArgument(argv[1], "almoxarifado");
    const auto company = IntegerArgument(argv[2], "empresa");
    const auto date = RealArgument(argv[3], "data");
    const auto year = IntegerArgument(argv[4], "ano");
    const auto number = IntegerArgument(argv[5], "número");
    if (!material || !date) {
        sqlite3_result_null(context);
        return;
    }
    Statement query(ConnectionOf(context),
                    "SELECT COALESCE(SUM(S.QUANTIDADE), 0)"
                    "  FROM korvu_mat__solicitacao_compra S"
                    " WHERE S.CODIGO_MATERIAL = ?1"
                    "   AND (?2 IS NULL OR ?2 = 0 OR S.CODIGO_ALMOXARIFADO = ?2)"
                    "   AND (?3 IS NULL OR ?3 = 0 OR S.CODIGO_EMPRESA = ?3)"
                    "   AND S.DATA < ?4"
                    "   AND S.APROVADO IN ('S', 'P')"
                    "   AND S.ID_ITEM_COMPRA IS NULL"
                    "   AND (S.DATA_BAIXA IS NULL OR S.DATA_BAIXA >= ?4)"
                    "   AND NOT (S.ANO_SOLICITACAO IS ?5 AND S.NUMERO_SOLICITACAO IS ?6)"
                    "   AND NOT EXISTS (SELECT 1 FROM korvu_mat__ordem_compra OC"
                    "                    WHERE OC.ANO_ORDEM_COMPRA = S.ANO_PROCESSO"
                    "                      AND OC.NUMERO_ORDEM_COMPRA = S.NUMERO_PROCESSO)");
    query.Bind(1, *material)
        .Bind(2, warehouse)
        .Bind(3, company)
        .Bind(4, std::floor(*date) + 1)
        .Bind(5, year)
        .Bind(6, number);
    query.Step();
    sqlite3_result_double(context, query.Real(0));
}

// VALOR_ULTIMA_COMPRA(material, data, empresa): the unit price of the material in the
// latest purchase order (not cancelled) issued up to the day of `data` by the company
// (0 or NULL: any company); NULL when it was never bought.
void ValorUltimaCompra(sqlite3_context* context, ServerSession&, int, sqlite3_value** argv) {
    const auto material = IntegerArgument(argv[0], "material");
    const auto date = RealArgument(argv[1], "data");
    const auto company = IntegerArgument(argv[2], "empresa");
    if (!material || !date) {
        sqlite3_result_null(context);
        return;
    }
    Statement query(ConnectionOf(context),
                    "SELECT I.VALOR_UNITARIO"
                    "  FROM korvu_mat__item_ordem_compra I"
                    "  JOIN korvu_mat__ordem_compra O"
                    "    ON O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA"
                    "   AND O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA"
                    " WHERE I.CODIGO_MATERIAL = ?1 AND O.SITUACAO <> 'C' AND O.DATA_EMISSAO < ?2"
                    "   AND (?3 IS NULL OR ?3 = 0 OR O.CODIGO_EMPRESA = ?3)"
                    " ORDER BY O.DATA_EMISSAO DESC, O.ANO_ORDEM_COMPRA DESC,"
                    "          O.NUMERO_ORDEM_COMPRA DESC, I.ID_ITEM_COMPRA DESC"
                    " LIMIT 1");
    query.Bind(1, *material).Bind(2, std::floor(*date) + 1).Bind(3, company);
    ResultFirstValue(context, query);
}

} // namespace

void RegisterPkgSolicitacaoCompra(sqlite3* db, const Session& session) {
    RegisterFunction(db, "korvu_mat.pkg_solicitacao_compra.consumo_medio_trimestre", session,
                     ConsumoMedioTrimestre);
    RegisterFunction(db, "korvu_mat.pkg_solicitacao_compra.quantidade_solicitacao", session,
                     QuantidadeSolicitacao);
    RegisterFunction(db, "korvu_mat.pkg_solicitacao_compra.valor_ultima_compra", session,
                     ValorUltimaCompra);
}

} // namespace korvu::server::detail
