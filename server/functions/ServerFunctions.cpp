// Installs the server's package functions and private tables on every connection.

#include "platform/core/Strings.h"
#include "platform/db/dialect/ChangingFunctions.h"
#include "platform/db/drivers/sqlite/ConnectionHooks.h"
#include "platform/db/drivers/sqlite/SessionContext.h"
#include "server/EmbeddedServer.h"
#include "server/detail/EmbeddedSql.h"
#include "server/detail/Sql.h"
#include "server/functions/Contracts.h"
#include "server/functions/Packages.h"

namespace korvu::server {

void InstallServerFunctions(sqlite3* db, const db::sqlite::SessionContext& context) {
    // The workstation's readers share the state of its first connection.
    std::shared_ptr<void>& state = *context.hookState;
    if (!state) {
        auto made = std::make_shared<detail::ServerSession>();
        made->user = UpperCase(context.userName);
        state = made;
    }
    const auto session = std::static_pointer_cast<detail::ServerSession>(state);

    detail::Execute(db, "PRAGMA foreign_keys = ON");
    for (const auto& script : detail::EmbeddedSqlFolder("session/"))
        detail::RunScript(db, script);

    detail::RegisterPkgKorvu(db, session);
    detail::RegisterPkgErro(db, session);
    detail::RegisterPkgInconsistenciaContabil(db, session);
    detail::RegisterPkgContaContabil(db, session);
    detail::RegisterEstoque(db, session);
    detail::RegisterPkgSolicitacaoCompra(db, session);
    detail::RegisterPkgOrdemCompra(db, session);
}

namespace {

// No statement that may only read calls a function that changes something, on either engine.
const bool kChangingFunctionsDeclared = [] {
    for (const FunctionContract& contract : FunctionContracts())
        if (contract.changes)
            db::dialect::DeclareChangingFunction(contract.name);
    return true;
}();

const db::sqlite::ConnectionHookRegistration kInstallOnEveryConnection{
    [](sqlite3* db, const db::sqlite::SessionContext& context) {
        InstallServerFunctions(db, context);
    }};

// A table of each schema that a database of this system holds.
constexpr const char* kTablesOfTheSchema =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND lower(name) IN ("
    "'dual', 'korvu_sequence', 'korvu__config_korvu', 'korvu_fis__empresa', "
    "'korvu_ger__objeto_custo', 'korvu_rh__funcionario', 'korvu_man__ordem_servico', "
    "'korvu_mat__solicitacao_compra')";
constexpr int kTablesExpected = 8;

} // namespace

bool HoldsSystemSchema(sqlite3* db) {
    detail::Statement tables(db, kTablesOfTheSchema);
    return tables.Step() && tables.Integer(0) == kTablesExpected;
}

} // namespace korvu::server
