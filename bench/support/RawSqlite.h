#pragma once
// What the benchmarks that compare a screen with the raw sqlite3 API share: the raw side's
// reading of rows, its error check, and the process's resident memory.

#include <sqlite3.h>

namespace korvu::bench {

/// Raises std::runtime_error with sqlite3's message when `rc` is neither SQLITE_OK,
/// SQLITE_ROW nor SQLITE_DONE; `what` names the step.
void Check(sqlite3* db, int rc, const char* what);

/// Steps `statement` for at most `limit` rows and reads every column into a C++ value of its
/// kind, as a caller of the raw API does. Returns the rows read.
int ReadRawRows(sqlite3_stmt* statement, int limit);

/// Resident memory of the process in kilobytes.
long ResidentKilobytes();

} // namespace korvu::bench
