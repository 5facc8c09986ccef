#include "platform/db/drivers/sqlite/StepTime.h"

#include <sqlite3.h>

#include <chrono>
#include <optional>

namespace korvu::db::sqlite {
namespace {

using Clock = std::chrono::steady_clock;

// Whether a bounded step runs on this thread, and when the engine first looked at the clock
// during it: the clock is read only once a step has run kInstructionsBetweenLooks instructions,
// never for the many steps that end sooner (a row of a list), so the bound counts from there.
thread_local bool inBoundedStep = false;
thread_local std::optional<Clock::time_point> stepBegan;

// How many of the engine's instructions run between two looks at the clock.
constexpr int kInstructionsBetweenLooks = 10000;

int PastItsBound(void* data) {
    const auto& context = *static_cast<const SessionContext*>(data);
    if (!inBoundedStep)
        return 0;
    if (!stepBegan) {
        stepBegan = Clock::now();
        return 0;
    }
    const std::chrono::duration<double> spent = Clock::now() - *stepBegan;
    return spent.count() > context.statementTimeout ? 1 : 0;
}

} // namespace

void BoundSteps(sqlite3* db, const SessionContext& context) {
    if (context.statementTimeout > 0)
        sqlite3_progress_handler(db, kInstructionsBetweenLooks, PastItsBound,
                                 const_cast<SessionContext*>(&context));
}

int TimedStep(sqlite3_stmt* statement, bool bounded) {
    if (inBoundedStep || !bounded || !sqlite3_stmt_readonly(statement))
        return sqlite3_step(statement); // a step inside a step: the outer one is timed
    inBoundedStep = true;
    const int rc = sqlite3_step(statement);
    inBoundedStep = false;
    stepBegan.reset();
    return rc;
}

} // namespace korvu::db::sqlite
