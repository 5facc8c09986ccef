#pragma once
// Oracle's (+) outer joins read from a SELECT's WHERE: the conjuncts, and whether and how the
// FROM items are to be joined instead (which become LEFT JOINed, which conjuncts go to their
// ON clauses).

#include "platform/db/dialect/OuterJoinPlan.h"
#include "platform/db/sql/Ast.h"

#include <functional>
#include <vector>

namespace korvu::db::dialect {

struct OuterJoins {
    /// The WHERE's conjuncts (a AND b AND (c AND d) gives a, b, c, d).
    std::vector<const ast::Expr*> conjuncts;
    /// True when some conjunct carries a (+) mark; then `plan` says how to join.
    bool marked = false;
    JoinPlan plan;
};

/// The FROM item (index in the FROM list) a column of this SELECT belongs to, or -1.
using LocalSourceOf = std::function<int(const ast::Expr& column)>;

/// Reads the (+) marks of `select`'s WHERE. Throws EDatabaseError with the database's words for
/// marks it does not allow (with ANSI joins, under OR, on two tables of one conjunct, on a
/// column not in the FROM list, two tables outer-joined to each other).
OuterJoins ReadOuterJoins(const ast::Select& select, const LocalSourceOf& localSourceOf);

} // namespace korvu::db::dialect
