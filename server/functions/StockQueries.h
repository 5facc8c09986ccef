#pragma once
// Figures shared by the stock and requisition packages.

#include <optional>

struct sqlite3;

namespace korvu::server::detail {

/// Exits of a material on the days firstDay..lastDay (whole days, both included) from the
/// warehouses of a company (nullopt or 0: every company).
double Exits(sqlite3* db, long long material, double firstDay, double lastDay,
             std::optional<long long> company);

} // namespace korvu::server::detail
