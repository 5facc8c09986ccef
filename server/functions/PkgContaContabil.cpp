// KORVU_FIS.PKG_CONTA_CONTABIL: the ledger-account tree.

#include "server/detail/FunctionRegistry.h"
#include "server/detail/Sql.h"
#include "server/functions/Packages.h"

#include <sqlite3.h>

namespace korvu::server::detail {
namespace {

// POSSUI_FILHOS(codigo_conta_contabil): 1 when some account has it as parent, 0 for a leaf
// (or an unknown account), NULL for NULL.
void PossuiFilhos(sqlite3_context* context, ServerSession&, int, sqlite3_value** argv) {
    const auto account = IntegerArgument(argv[0], "KORVU_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS");
    if (!account) {
        sqlite3_result_null(context);
        return;
    }
    Statement query(ConnectionOf(context), "SELECT 1 FROM korvu_fis__conta_contabil"
                                           " WHERE CODIGO_CONTA_CONTABIL_PAI = ?1 LIMIT 1");
    query.Bind(1, *account);
    sqlite3_result_int(context, query.Step() ? 1 : 0);
}

} // namespace

void RegisterPkgContaContabil(sqlite3* db, const Session& session) {
    RegisterFunction(db, "korvu_fis.pkg_conta_contabil.possui_filhos", session, PossuiFilhos);
}

} // namespace korvu::server::detail
