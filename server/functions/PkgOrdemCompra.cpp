// KORVU_MAT.PKG_ORDEM_COMPRA: what purchase orders still have to deliver.

#include "server/detail/FunctionRegistry.h"
#include "server/detail/Sql.h"
#include "server/functions/Packages.h"

#include <sqlite3.h>

namespace korvu::server::detail {
namespace {

// QUANTIDADE_PENDENTE(material, empresa): ordered less received, over the open purchase
// orders (SITUACAO 'A') of the company (0 or NULL: every company); NULL for a NULL material.
void QuantidadePendente(sqlite3_context* context, ServerSession&, int, sqlite3_value** argv) {
    const auto material = IntegerArgument(argv[0], "material");
    const auto company = IntegerArgument(argv[1], "empresa");
    if (!material) {
        sqlite3_result_null(context);
        return;
    }
    Statement query(ConnectionOf(context),
                    "SELECT COALESCE(SUM(CASE WHEN I.QUANTIDADE > I.QUANTIDADE_RECEBIDA"
                    "                  THEN I.QUANTIDADE - I.QUANTIDADE_RECEBIDA ELSE 0 END), 0)"
                    "  FROM korvu_mat__item_ordem_compra I"
                    "  JOIN korvu_mat__ordem_compra O"
                    "    ON O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA"
                    "   AND O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA"
                    " WHERE I.CODIGO_MATERIAL = ?1 AND O.SITUACAO = 'A'"
                    "   AND (?2 IS NULL OR ?2 = 0 OR O.CODIGO_EMPRESA = ?2)");
    query.Bind(1, *material).Bind(2, company);
    query.Step();
    sqlite3_result_double(context, query.Real(0));
}

} // namespace

void RegisterPkgOrdemCompra(sqlite3* db, const Session& session) {
    RegisterFunction(db, "korvu_mat.pkg_ordem_compra.quantidade_pendente", session,
                     QuantidadePendente);
}

} // namespace korvu::server::detail
