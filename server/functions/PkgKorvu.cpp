// KORVU.PKG_KORVU, KORVU.SET_NLS_PARAMETERS and KORVU.PERMISSAO_EMPRESA: the session's
// company and the connected user's restrictions and company grants.

#include "server/detail/FunctionRegistry.h"
#include "server/detail/Sql.h"
#include "server/functions/Packages.h"

#include <sqlite3.h>

namespace korvu::server::detail {
namespace {

// SET_EMPRESA(codigo): makes the code the session's current company; NULL clears it.
void SetEmpresa(sqlite3_context* context, ServerSession& session, int, sqlite3_value** argv) {
    session.company = IntegerArgument(argv[0], "KORVU.PKG_KORVU.SET_EMPRESA");
    sqlite3_result_null(context);
}

// GET_EMPRESA: the session's current company, NULL until SET_EMPRESA ran.
void GetEmpresa(sqlite3_context* context, ServerSession& session, int, sqlite3_value**) {
    if (session.company)
        sqlite3_result_int64(context, *session.company);
    else
        sqlite3_result_null(context);
}

// SET_NLS_PARAMETERS: the embedded engine keeps dates and numbers in binary form and the
// client formats them, so there is no language or format setting to change; the call is
// accepted and remembered.
void SetNlsParameters(sqlite3_context* context, ServerSession& session, int, sqlite3_value**) {
    session.nlsParametersSet = true;
    sqlite3_result_null(context);
}

// One restriction flag of the user from KORVU.USUARIO_RESTRICAO; NULL without a row.
void ResultRestriction(sqlite3_context* context, const ServerSession& session, const char* column) {
    Statement query(ConnectionOf(context), std::string("SELECT ") + column +
                                               " FROM korvu__usuario_restricao"
                                               " WHERE USUARIO = ?1 COLLATE NOCASE");
    query.Bind(1, session.user);
    ResultFirstValue(context, query);
}

void GetNoInsert(sqlite3_context* context, ServerSession& session, int, sqlite3_value**) {
    ResultRestriction(context, session, "NO_INSERT");
}

void GetNoUpdate(sqlite3_context* context, ServerSession& session, int, sqlite3_value**) {
    ResultRestriction(context, session, "NO_UPDATE");
}

void GetNoDelete(sqlite3_context* context, ServerSession& session, int, sqlite3_value**) {
    ResultRestriction(context, session, "NO_DELETE");
}

// PERMISSAO_EMPRESA(codigo): 1 when KORVU.USUARIO_EMPRESA grants the company to the user,
// 0 otherwise, NULL for a NULL code.
void PermissaoEmpresa(sqlite3_context* context, ServerSession& session, int, sqlite3_value** argv) {
    const auto company = IntegerArgument(argv[0], "KORVU.PERMISSAO_EMPRESA");
    if (!company) {
        sqlite3_result_null(context);
        return;
    }
    Statement query(ConnectionOf(context),
                    "SELECT 1 FROM korvu__usuario_empresa"
                    " WHERE USUARIO = ?1 COLLATE NOCASE AND CODIGO_EMPRESA = ?2");
    query.Bind(1, session.user).Bind(2, *company);
    sqlite3_result_int(context, query.Step() ? 1 : 0);
}

} // namespace

void RegisterPkgKorvu(sqlite3* db, const Session& session) {
    RegisterFunction(db, "korvu.pkg_korvu.set_empresa", session, SetEmpresa);
    RegisterFunction(db, "korvu.pkg_korvu.get_empresa", session, GetEmpresa);
    RegisterFunction(db, "korvu.set_nls_parameters", session, SetNlsParameters);
    RegisterFunction(db, "korvu.pkg_korvu.get_no_insert", session, GetNoInsert);
    RegisterFunction(db, "korvu.pkg_korvu.get_no_update", session, GetNoUpdate);
    RegisterFunction(db, "korvu.pkg_korvu.get_no_delete", session, GetNoDelete);
    RegisterFunction(db, "korvu.permissao_empresa", session, PermissaoEmpresa);
}

} // namespace korvu::server::detail
