#pragma once
// Native SQL that fills the demo database's requisition table up to a number of rows with copies
// of the demo's requisitions under new numbers (years from 1990, numbers from 100,000), so the
// added rows belong to every status class and company, then refreshes the planner's figures.

#include <string>

namespace korvu::bench {

/// For the embedded engine's file (run on its SQLite connection).
std::string SqliteRequisitionCopies(int total);
/// For PostgreSQL (run as the administrator).
std::string PostgresRequisitionCopies(int total);

} // namespace korvu::bench
