#pragma once
// The limits of the Oracle dialect that every driver keeps, so that no statement text and no
// single value can make the engine crash or work without bound.

#include <cstddef>

namespace korvu::db {

/// How deep a statement may nest: parentheses, subqueries, function calls, signs, NOT and
/// blocks within each other. Deeper text is refused with an error rather than read at the cost
/// of the stack (the embedded engine allows expressions 1,000 levels deep, too). Runs of one
/// operator (a AND b AND ..., a + b + ...) do not nest: they are read at any length.
inline constexpr int kMaxNestingDepth = 1000;

/// How many tables (and derived tables) all the FROM lists of one statement may name
/// together, subqueries' included: each engine's planner works harder than linearly with their
/// number, and the embedded engine joins no more than 64. More is refused before anything is
/// sent to the engine.
inline constexpr int kMaxTablesPerStatement = 64;

/// The longest text, in bytes, that a string literal may hold and that a built-in function
/// may return: the database's limit for text in SQL (ORA-01704 for a literal, ORA-01489 for
/// a concatenation).
inline constexpr std::size_t kMaxTextBytes = 4000;

} // namespace korvu::db
