// Installs the server's package functions and private tables on every connection.

#include "platform/core/Strings.h"
#include "platform/db/drivers/sqlite/ConnectionHooks.h"
#include "platform/db/drivers/sqlite/SessionContext.h"
#include "server/EmbeddedServer.h"
#include "server/detail/EmbeddedSql.h"
#include "server/detail/Sql.h"
#include "server/functions/Packages.h"

namespace korvu::server {

void InstallServerFunctions(sqlite3* db, const db::sqlite::SessionContext& context) {
    auto session = std::make_shared<detail::ServerSession>();
    session->user = UpperCase(context.userName);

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
const db::sqlite::ConnectionHookRegistration kInstallOnEveryConnection{
    [](sqlite3* db, const db::sqlite::SessionContext& context) {
        InstallServerFunctions(db, context);
    }};
} // namespace

} // namespace korvu::server
