#include "platform/db/dialect/OuterJoins.h"

#include "platform/core/Exceptions.h"

namespace korvu::db::dialect {
namespace {

using namespace ast;

// The conditions joined by AND, those in parentheses too. Goes as deep as the nesting, which
// the parser limits.
void SplitConjuncts(const Expr* expr, std::vector<const Expr*>& out) {
    if (!expr)
        return;
    if (IsChainOf(*expr, "AND")) {
        for (const ExprPtr& conjunct : expr->args)
            SplitConjuncts(conjunct.get(), out);
        return;
    }
    out.push_back(expr);
}

bool HasOuterJoinMark(const Expr& expr) {
    if (expr.kind == ExprKind::Column && expr.outerJoin)
        return true;
    for (const ExprPtr& arg : expr.args)
        if (HasOuterJoinMark(*arg))
            return true;
    return false;
}

// Walks a conjunct (not its subqueries), noting the marked and the other FROM items.
void Visit(const Expr& e, bool underOr, const LocalSourceOf& localSourceOf, ConjunctUse& use) {
    if (e.kind == ExprKind::Column) {
        const int source = localSourceOf(e);
        if (e.outerJoin) {
            if (underOr)
                throw EDatabaseError("ORA-01719: outer join operator (+) not allowed in operand "
                                     "of OR or IN");
            if (source < 0)
                throw EDatabaseError("ORA-00904: \"" + e.names.back().text +
                                     "\": outer-joined column not found in the FROM list");
            if (use.optionalSource >= 0 && use.optionalSource != source)
                throw EDatabaseError(
                    "ORA-01468: a predicate may reference only one outer-joined table");
            use.optionalSource = source;
        } else if (source >= 0) {
            use.otherSources.push_back(source);
        }
        return;
    }
    const bool isOr = IsChainOf(e, "OR");
    for (const ExprPtr& arg : e.args)
        Visit(*arg, underOr || isOr, localSourceOf, use);
}

} // namespace

OuterJoins ReadOuterJoins(const Select& select, const LocalSourceOf& localSourceOf) {
    OuterJoins joins;
    SplitConjuncts(select.where.get(), joins.conjuncts);
    for (const Expr* conjunct : joins.conjuncts)
        joins.marked = joins.marked || HasOuterJoinMark(*conjunct);
    if (!joins.marked)
        return joins;
    for (const FromItem& item : select.from)
        if (item.join != JoinKind::Comma)
            throw EDatabaseError("ORA-25156: old style outer join (+) cannot be used with ANSI "
                                 "joins");
    std::vector<ConjunctUse> uses;
    uses.reserve(joins.conjuncts.size());
    for (const Expr* conjunct : joins.conjuncts) {
        ConjunctUse use;
        Visit(*conjunct, false, localSourceOf, use);
        uses.push_back(std::move(use));
    }
    joins.plan = PlanOuterJoins(static_cast<int>(select.from.size()), uses);
    return joins;
}

} // namespace korvu::db::dialect
