#pragma once
// The registration of each package of the embedded server on one connection.

#include "server/detail/ServerSession.h"

#include <memory>

struct sqlite3;

namespace korvu::server::detail {

using Session = std::shared_ptr<ServerSession>;

void RegisterPkgKorvu(sqlite3* db, const Session& session);
void RegisterPkgErro(sqlite3* db, const Session& session);
void RegisterPkgInconsistenciaContabil(sqlite3* db, const Session& session);
void RegisterPkgContaContabil(sqlite3* db, const Session& session);
void RegisterEstoque(sqlite3* db, const Session& session);
void RegisterPkgSolicitacaoCompra(sqlite3* db, const Session& session);
void RegisterPkgOrdemCompra(sqlite3* db, const Session& session);

} // namespace korvu::server::detail
