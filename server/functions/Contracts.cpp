/*
 * Holds the table of server functions and answers lookups in it. The table stores only the dotted
 * name; both engine names are computed from it by the same EngineNames that rewrites the schema
 * scripts, so functions and the SQL that calls them agree. Entries are not changed after the table
 * is built, so the spans and pointers given out stay valid while the program runs.
 */
#include "server/functions/Contracts.h"

#include "platform/core/Strings.h"
#include "server/detail/SchemaDefinition.h"

namespace korvu::server {
namespace {

constexpr auto N = ValueKind::Number;
constexpr auto D = ValueKind::Date;
constexpr auto T = ValueKind::Text;
// An empty optional: the entry has no result kind.
constexpr std::optional<ValueKind> kProcedure;
constexpr bool kChanges = true;

// Built when first asked for: other units' static objects read it as the library loads.
const std::vector<FunctionContract>& Contracts() {
    // Names must be written in lower case, because the lookup lowers only the name it is asked
    // for. An entry that leaves out the last field counts as changing nothing. The length of the
    // argument list becomes the argument count SQLite enforces.
    static const std::vector<FunctionContract> contracts = {
        {"korvu.pkg_korvu.set_empresa", {N}, kProcedure, kChanges},
        {"korvu.pkg_korvu.get_empresa", {}, N},
        {"korvu.set_nls_parameters", {}, kProcedure, kChanges},
        {"korvu.pkg_korvu.get_no_insert", {}, N},
        {"korvu.pkg_korvu.get_no_update", {}, N},
        {"korvu.pkg_korvu.get_no_delete", {}, N},
        {"korvu.permissao_empresa", {N}, N},
        {"korvu.pkg_erro.mensagem_erro", {T}, T},
        {"korvu_fis.pkg_inconsistencia_contabil.grava_inconsistencia", {}, kProcedure, kChanges},
        {"korvu_fis.pkg_inconsistencia_contabil.zera_inconsistencia", {}, kProcedure, kChanges},
        // Internal: the online accounting check's rejection (company, date, key, kind, document,
        // description), called by the engines' triggers.
        {"korvu_fis.pkg_contabilizacao_online.rejeita", {N, D, N, T, T, T}, kProcedure, kChanges},
        {"korvu_fis.pkg_conta_contabil.possui_filhos", {N}, N},
        {"korvu_mat.estoque_atual_almoxarifado", {N, N, D}, N},
        {"korvu_mat.saidas", {N, D, D, N}, N},
        {"korvu_mat.pkg_solicitacao_compra.consumo_medio_trimestre", {N, D, N}, N},
        {"korvu_mat.pkg_solicitacao_compra.quantidade_solicitacao", {N, N, N, D, N, N}, N},
        {"korvu_mat.pkg_solicitacao_compra.valor_ultima_compra", {N, D, N}, N},
        {"korvu_mat.pkg_ordem_compra.quantidade_pendente", {N, N}, N},
    };
    return contracts;
}

} // namespace

std::span<const FunctionContract> FunctionContracts() {
    return Contracts();
}

std::string SqliteFunctionName(const FunctionContract& contract) {
    // A name without a package has one dot: korvu.permissao_empresa gives korvu__permissao_empresa
    // here and keeps its dot on PostgreSQL.
    return detail::EngineNames(contract.name, detail::Engine::Sqlite);
}

std::string PostgresFunctionName(const FunctionContract& contract) {
    return detail::EngineNames(contract.name, detail::Engine::Postgres);
}

const FunctionContract* FindFunctionContract(std::string_view name) {
    const std::string wanted = LowerCase(name);
    for (const FunctionContract& contract : Contracts())
        if (contract.name == wanted)
            return &contract;
    return nullptr;
}

} // namespace korvu::server
