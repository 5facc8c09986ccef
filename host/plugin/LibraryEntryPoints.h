#pragma once
// The library's outer shell: what happens when the host loads it, the three operations the
// host calls (behind the exported functions of LibraryExports.h) and what happens when the
// host is done. The library-wide objects live from loading to LibExit:
//
//   F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5
//                                 the look-up windows (dialogs/C_PesquisaGlobal*.h)
//   F_PesquisaGlobal5Report       the multi-select look-up; it outlives LibExit
//   F_Erro                        the error dialog (errors/U_Erro.h)
//   DataModule_Library            the shared data module (U_Datamodule_Library.h)
//   F_Solicitacao_Compra2_Novo    the requisition list most recently opened
//
// all owned by the library's application object.

#include "platform/core/DateTime.h"
#include "platform/db/connection/DatabaseHandle.h"

namespace korvu {

/// Start-up when the library is loaded: registers the web-service definitions and builds the
/// JSON field lists (webservices/), fills the framework's seams with the screens above it (the
/// listings), then creates the library-wide objects, owned by the application object, and sets
/// the short date format "dd/mm/yyyy". Touches no database and needs no display (the forms
/// among those objects are created by DBSync, with the GUI).
/// Never raises: a failure is kept and raised by the next entry point the host calls.
void LibraryLoad() noexcept;

/// Takes over the host's open connection: creates the application's GUI (a Qt application
/// when the host runs none; raises Exception naming what is missing when there is no display
/// to show screens on), installs the error dialog as the handler of exceptions that escape
/// the screens' events, adopts `handle`, consumes the host's session rows as the
/// connection's parameters and sets the language. Nothing is caught.
void DBSync(db::TDatabaseHandle handle);

/// Creates a new requisition list. Modal: shown only when the server's clock agrees with the
/// workstation's (otherwise a warning), then freed. Modeless: shown at once without a clock
/// check and left to live until the library is unloaded.
void executa_solicitacao2(bool modal);

/// Frees the library-wide objects: the look-up windows but the multi-select one, then the error
/// dialog, taken off the exception handler first, then the data module (the multi-select
/// look-up and the list forms stay with the application object until the library is unloaded).
void LibExit();

/// True when the server's clock lies within 0.125 day (3 hours) of the local clock, both
/// bounds included.
bool ServerClockAgrees(TDateTime server, TDateTime local);

} // namespace korvu
