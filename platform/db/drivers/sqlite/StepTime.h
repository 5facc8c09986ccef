#pragma once
// The bound on how long one step of a query may run on the embedded engine (the connection's
// STATEMENT TIMEOUT): a step that runs longer is interrupted and fails with
// driver::Connection::kTimedOut. Steps are timed one by one, so a cursor the user reads slowly is
// never cut short; what a step runs inside itself (the server's functions) counts as the step.
// Only queries that write nothing are bounded: the engine undoes a whole transaction when a
// write in it is interrupted.

#include "platform/db/drivers/sqlite/SessionContext.h"

struct sqlite3;
struct sqlite3_stmt;

namespace korvu::db::sqlite {

/// Watches the steps on `db` against context.statementTimeout (none when it is 0). The context
/// must outlive the connection.
void BoundSteps(sqlite3* db, const SessionContext& context);

/// sqlite3_step, timed when `bounded` (a query that writes nothing, not even through what it
/// calls).
int TimedStep(sqlite3_stmt* statement, bool bounded);

} // namespace korvu::db::sqlite
