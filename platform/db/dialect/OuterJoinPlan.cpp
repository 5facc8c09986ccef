#include "platform/db/dialect/OuterJoinPlan.h"

#include "platform/core/Exceptions.h"

#include <algorithm>

namespace korvu::db::dialect {

JoinPlan PlanOuterJoins(int sourceCount, const std::vector<ConjunctUse>& conjuncts) {
    JoinPlan plan;
    plan.onClause.resize(static_cast<std::size_t>(sourceCount));
    std::vector<bool> isOptional(static_cast<std::size_t>(sourceCount), false);
    std::vector<std::vector<int>> needs(static_cast<std::size_t>(sourceCount));

    for (int c = 0; c < static_cast<int>(conjuncts.size()); ++c) {
        const ConjunctUse& use = conjuncts[static_cast<std::size_t>(c)];
        if (use.optionalSource < 0) {
            plan.where.push_back(c);
            continue;
        }
        const auto source = static_cast<std::size_t>(use.optionalSource);
        isOptional[source] = true;
        plan.onClause[source].push_back(c);
        for (int other : use.otherSources)
            if (other != use.optionalSource)
                needs[source].push_back(other);
    }

    for (int s = 0; s < sourceCount; ++s)
        if (!isOptional[static_cast<std::size_t>(s)])
            plan.required.push_back(s);

    if (plan.required.empty()) {
        if (sourceCount == 1) {
            // A lone table marked (+) has nothing to be outer-joined to: the marks are moot.
            for (int c : plan.onClause[0])
                plan.where.push_back(c);
            std::sort(plan.where.begin(), plan.where.end());
            plan.onClause[0].clear();
            plan.required.push_back(0);
            return plan;
        }
        throw EDatabaseError("ORA-01416: two tables cannot be outer-joined to each other");
    }

    std::vector<bool> placed(static_cast<std::size_t>(sourceCount), false);
    for (int s : plan.required)
        placed[static_cast<std::size_t>(s)] = true;
    std::size_t remaining = static_cast<std::size_t>(sourceCount) - plan.required.size();
    while (remaining > 0) {
        bool progressed = false;
        for (int s = 0; s < sourceCount; ++s) {
            const auto index = static_cast<std::size_t>(s);
            if (placed[index])
                continue;
            const bool ready = std::all_of(needs[index].begin(), needs[index].end(), [&](int n) {
                return placed[static_cast<std::size_t>(n)];
            });
            if (!ready)
                continue;
            plan.optional.push_back(s);
            placed[index] = true;
            --remaining;
            progressed = true;
            break; // restart so that the earliest ready item in FROM order goes next
        }
        if (!progressed)
            throw EDatabaseError("ORA-01416: two tables cannot be outer-joined to each other");
    }

    std::vector<int> order = plan.required;
    order.insert(order.end(), plan.optional.begin(), plan.optional.end());
    for (int i = 0; i < sourceCount; ++i)
        if (order[static_cast<std::size_t>(i)] != i)
            plan.reordered = true;
    return plan;
}

} // namespace korvu::db::dialect
