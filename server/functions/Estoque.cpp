// KORVU_MAT.ESTOQUE_ATUAL_ALMOXARIFADO and KORVU_MAT.SAIDAS: stock and consumption from the
// stock movements.

#include "server/detail/FunctionRegistry.h"
#include "server/detail/Sql.h"
#include "server/functions/Packages.h"
#include "server/functions/StockQueries.h"

#include <sqlite3.h>

#include <cmath>

namespace korvu::server::detail {

double Exits(sqlite3* db, long long material, double firstDay, double lastDay,
             std::optional<long long> company) {
    Statement query(db, "SELECT COALESCE(SUM(MV.QUANTIDADE), 0)"
                        "  FROM korvu_mat__movimento_estoque MV"
                        "  JOIN korvu_mat__almoxarifado A"
                        "    ON A.CODIGO_ALMOXARIFADO = MV.CODIGO_ALMOXARIFADO"
                        " WHERE MV.CODIGO_MATERIAL = ?1 AND MV.TIPO_MOVIMENTO = 'S'"
                        "   AND MV.DATA >= ?2 AND MV.DATA < ?3"
                        "   AND (?4 IS NULL OR ?4 = 0 OR A.CODIGO_EMPRESA = ?4)");
    query.Bind(1, material)
        .Bind(2, std::floor(firstDay))
        .Bind(3, std::floor(lastDay) + 1)
        .Bind(4, company);
    query.Step();
    return query.Real(0);
}

namespace {

// ESTOQUE_ATUAL_ALMOXARIFADO(material, almoxarifado, data): entries less exits dated up to
// the moment `data`, in the warehouse (0 or NULL: every warehouse); NULL when the material
// or the date is NULL.
void EstoqueAtual(sqlite3_context* context, ServerSession&, int, sqlite3_value** argv) {
    const auto material = IntegerArgument(argv[0], "material");
    const auto warehouse = IntegerArgument(argv[1], "almoxarifado");
    const auto date = RealArgument(argv[2], "data");
    if (!material || !date) {
        sqlite3_result_null(context);
        return;
    }
    Statement query(ConnectionOf(context),
                    "SELECT COALESCE(SUM(CASE TIPO_MOVIMENTO WHEN 'E' THEN QUANTIDADE"
                    "                    ELSE -QUANTIDADE END), 0)"
                    "  FROM korvu_mat__movimento_estoque"
                    " WHERE CODIGO_MATERIAL = ?1 AND DATA <= ?2"
                    "   AND (?3 IS NULL OR ?3 = 0 OR CODIGO_ALMOXARIFADO = ?3)");
    query.Bind(1, *material).Bind(2, *date).Bind(3, warehouse);
    query.Step();
    sqlite3_result_double(context, query.Real(0));
}

// SAIDAS(material, data_inicial, data_final, empresa): exits on the days from the first
// date's day to the last date's day, both included, from the warehouses of the company
// (0 or NULL: every company); NULL when the material or a date is NULL.
void Saidas(sqlite3_context* context, ServerSession&, int, sqlite3_value** argv) {
    const auto material = IntegerArgument(argv[0], "material");
    const auto first = RealArgument(argv[1], "data inicial");
    const auto last = RealArgument(argv[2], "data final");
    const auto company = IntegerArgument(argv[3], "empresa");
    if (!material || !first || !last) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_double(context, Exits(ConnectionOf(context), *material, *first, *last, company));
}

} // namespace

void RegisterEstoque(sqlite3* db, const Session& session) {
    RegisterFunction(db, "korvu_mat.estoque_atual_almoxarifado", session, EstoqueAtual);
    RegisterFunction(db, "korvu_mat.saidas", session, Saidas);
}

} // namespace korvu::server::detail
