#pragma once
// Plans the rewrite of Oracle's (+) outer joins into LEFT JOINs: which FROM items become
// optional, which WHERE conjuncts move into their ON clauses, and in which order they join.

#include <vector>

namespace korvu::db::dialect {

/// What the planner needs of one top-level WHERE conjunct.
struct ConjunctUse {
    int optionalSource = -1;       // the FROM item whose columns carry (+) here, or -1
    std::vector<int> otherSources; // the other FROM items the conjunct refers to
};

/// The FROM order and the place of every conjunct after the rewrite.
struct JoinPlan {
    std::vector<int> required;              // comma-joined first, in FROM order
    std::vector<int> optional;              // LEFT JOINed after them, each after its needs
    std::vector<std::vector<int>> onClause; // per FROM item: the conjuncts of its ON clause
    std::vector<int> where;                 // conjuncts that stay in WHERE
    bool reordered = false;                 // the FROM items no longer follow the written order
};

/// Plans the joins of `sourceCount` FROM items. Throws EDatabaseError when the (+) marks
/// make two tables outer-join each other (directly or through a chain).
JoinPlan PlanOuterJoins(int sourceCount, const std::vector<ConjunctUse>& conjuncts);

} // namespace korvu::db::dialect
