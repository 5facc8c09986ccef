/*
 * Builds the SQL that tops a requisition table up to a total by cycling through the rows already
 * in it. Both engines share the insert and supply only their own generator of the copy numbers g.
 */
#include "bench/support/RequisitionCopies.h"

namespace korvu::bench {
namespace {

// Serves as both insert and select list, so the values stay aligned; ID_SOLICITACAO_COMPRA is left
// out, so the table must supply it.
constexpr const char* kColumns =
    "CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, QUANTIDADE, "
    "CODIGO_UNIDADE_MEDIDA, DATA, PREVISAO_ENTREGA, TIPO, APROVADO, DATA_APROVACAO, "
    "AUTORIZANTE, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO_ORCAMENTO, CODIGO_OBJETO_CUSTO, "
    "CODIGO_FUNCIONARIO, CODIGO_USUARIO, PRIORIDADE, MARCA, OBSERVACAO, USO_INTERNO, "
    "FORMA, SEQUENCIAL_ORDEM_SERVICO, ANO_PROCESSO, NUMERO_PROCESSO, ID_ITEM_COMPRA, "
    "DATA_BAIXA, USUARIO_BAIXA";

// `numbers` is a table expression of the copies' numbers g (0, 1, ...) named `g`.
std::string Copies(const std::string& table, const std::string& numbers, const char* refresh) {
    // k counts from 0 to match the remainder: with 40 rows present, g = 5003 copies row 3 as year
    // 1991, number 105003.
    return "WITH demo AS (SELECT row_number() OVER (ORDER BY ID_SOLICITACAO_COMPRA) - 1 AS k, * "
           "FROM " +
           table + "), n AS (SELECT count(*) AS c FROM demo), " + numbers + " INSERT INTO " +
           table + " (ANO_SOLICITACAO, NUMERO_SOLICITACAO, " + kColumns +
           ") SELECT 1990 + g / 5000, 100000 + g, " + kColumns +
           " FROM g JOIN demo ON demo.k = g % (SELECT c FROM n); " + refresh;
}

} // namespace

std::string SqliteRequisitionCopies(int total) {
    const std::string table = "korvu_mat__solicitacao_compra";
    // The WHERE stops g = 0 from being produced when the table is already full. With total 1000
    // and 40 rows present, g runs from 0 to 959.
    return Copies(table,
                  "g(g) AS (SELECT 0 WHERE " + std::to_string(total) +
                      " > (SELECT c FROM n) UNION ALL SELECT g + 1 FROM g WHERE g + 1 < " +
                      std::to_string(total) + " - (SELECT c FROM n))",
                  "ANALYZE");
}

std::string PostgresRequisitionCopies(int total) {
    // An end below 0 makes generate_series return no rows, so a full table gains nothing.
    return Copies("korvu_mat.solicitacao_compra",
                  "g AS (SELECT generate_series(0, " + std::to_string(total) +
                      " - (SELECT c FROM n) - 1) AS g)",
                  "ANALYZE");
}

} // namespace korvu::bench
