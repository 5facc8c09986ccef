// KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL and the online accounting check that fills it.

#include "platform/core/Exceptions.h"
#include "server/detail/FunctionRegistry.h"
#include "server/detail/Sql.h"
#include "server/functions/Packages.h"

#include <sqlite3.h>

namespace korvu::server::detail {
namespace {

// Called by the accounting check's triggers when it rejects an operation: the
// inconsistency becomes the session's pending one and the statement fails with a message
// marked CTB_ONLINE. Arguments: company, date, key, kind, document, description.
void Rejeita(sqlite3_context*, ServerSession& session, int, sqlite3_value** argv) {
    PendingInconsistency inconsistency;
    inconsistency.company = IntegerArgument(argv[0], "empresa");
    inconsistency.date = RealArgument(argv[1], "data");
    inconsistency.key = IntegerArgument(argv[2], "chave");
    inconsistency.kind = TextArgument(argv[3]).value_or("");
    inconsistency.document = TextArgument(argv[4]).value_or("");
    inconsistency.description = TextArgument(argv[5]).value_or("");
    session.pendingInconsistencies = {inconsistency};
    throw Exception("CTB_ONLINE: Contabilização online rejeitada. " + inconsistency.description);
}

// GRAVA_INCONSISTENCIA: writes the pending inconsistencies as rows of
// KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO (this session's table). They stay pending until
// ZERA_INCONSISTENCIA.
void GravaInconsistencia(sqlite3_context* context, ServerSession& session, int, sqlite3_value**) {
    for (const auto& inconsistency : session.pendingInconsistencies) {
        Statement insert(ConnectionOf(context),
                         "INSERT INTO korvu_fis__inconsistencia_contabilizacao"
                         " (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO,"
                         " USUARIO) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        insert.Bind(1, inconsistency.company)
            .Bind(2, inconsistency.date)
            .Bind(3, inconsistency.key)
            .Bind(4, inconsistency.kind)
            .Bind(5, inconsistency.document)
            .Bind(6, inconsistency.description)
            .Bind(7, session.user);
        insert.Execute();
    }
    sqlite3_result_null(context);
}

// ZERA_INCONSISTENCIA: forgets the pending inconsistencies.
void ZeraInconsistencia(sqlite3_context* context, ServerSession& session, int, sqlite3_value**) {
    session.pendingInconsistencies.clear();
    sqlite3_result_null(context);
}

} // namespace

void RegisterPkgInconsistenciaContabil(sqlite3* db, const Session& session) {
    RegisterFunction(db, "korvu_fis.pkg_inconsistencia_contabil.grava_inconsistencia", session,
                     GravaInconsistencia);
    RegisterFunction(db, "korvu_fis.pkg_inconsistencia_contabil.zera_inconsistencia", session,
                     ZeraInconsistencia);
    RegisterFunction(db, "korvu_fis.pkg_contabilizacao_online.rejeita", session, Rejeita);
}

} // namespace korvu::server::detail
