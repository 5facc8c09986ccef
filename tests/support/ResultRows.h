#pragma once
// Results of the two engines side by side: rows read from a query as texts that compare values
// (numbers to 12 significant digits, dates to the second, so that the engines' own number and
// date types compare alike), sorted, and printed when they differ.

#include "platform/core/Variant.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace korvu::db {
class TQuery;
}

namespace korvu::testing {

/// One value as the comparison sees it, with its moment in seconds for a date.
struct Cell {
    std::string text;
    std::optional<double> seconds;
};
using Row = std::vector<Cell>;

/// A result: its column names and its rows, sorted (the engines may return rows with equal
/// sort keys in any order).
struct ResultRows {
    std::vector<std::string> columns;
    std::vector<Row> rows;
};

Cell Normalized(const Variant& value);
/// Reads an open query to its end.
ResultRows ReadRows(db::TQuery& query);
/// The same columns and rows; dates within `clockSeconds` of each other count as the same
/// (values read from the clock on each engine a moment apart).
bool SameRows(const ResultRows& a, const ResultRows& b, double clockSeconds = 0);
std::ostream& operator<<(std::ostream& out, const ResultRows& rows);

} // namespace korvu::testing
