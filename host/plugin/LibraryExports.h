/* The functions the plug-in library exports to its host, by name, with C linkage. On an i386
 * build they use the host's register convention (the first three arguments in EAX, EDX and
 * ECX); on x86-64 the plain C convention. The host calls them in this order: DBSync once its
 * own connection is open and its session rows are written, executa_solicitacao2 as often as
 * the user opens the module, LibExit before unloading the library.
 *
 * This header is shared by the plug-in and its hosts; it needs nothing of the library. */
#pragma once

#if defined(__i386__)
#define KORVU_HOST_CALL __attribute__((regparm(3)))
#else
#define KORVU_HOST_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Hands the host's open database connection over: `handle` is the host database's Handle;
 * the first and third arguments are ignored. */
typedef void(KORVU_HOST_CALL* DBSyncFunction)(int unused1, void* handle, int unused3);
/* Opens the purchase requisition list; `modal` (non-zero) waits until it is closed. The
 * first argument is ignored. */
typedef void(KORVU_HOST_CALL* ExecutaSolicitacao2Function)(int unused1, unsigned char modal);
/* Frees the library-wide objects; nothing but unloading may follow. */
typedef void(KORVU_HOST_CALL* LibExitFunction)(void);

#define KORVU_DBSYNC_NAME "DBSync"
#define KORVU_EXECUTA_SOLICITACAO2_NAME "executa_solicitacao2"
#define KORVU_LIBEXIT_NAME "LibExit"

#ifdef __cplusplus
}
#endif
