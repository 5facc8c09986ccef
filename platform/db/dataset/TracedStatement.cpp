#include "platform/db/dataset/TracedStatement.h"

#include "platform/core/Exceptions.h"
#include "platform/db/driver/Cursor.h"
#include "platform/db/param/TParams.h"
#include "platform/db/trace/SqlTrace.h"

namespace korvu::db {
namespace {

template <typename Run>
auto RunTraced(const std::string& statement, const TParams& params, Run run) -> decltype(run()) {
    if (!TraceActive())
        return run();
    try {
        auto result = run();
        TraceStatement(statement, params);
        return result;
    } catch (const std::exception& error) {
        TraceStatement(statement, params, error.what());
        throw;
    }
}

} // namespace

std::unique_ptr<driver::Cursor> OpenTraced(driver::Connection& connection,
                                           const std::string& statement, const TParams& params,
                                           bool readOnly) {
    return RunTraced(statement, params, [&] {
        return readOnly ? connection.OpenReadOnlyCursor(statement, params)
                        : connection.OpenCursor(statement, params);
    });
}

std::unique_ptr<driver::Cursor> OpenTracedAsHeld(driver::Connection& connection,
                                                 const std::string& statement,
                                                 const TParams& params) {
    return RunTraced(statement, params,
                     [&] { return connection.OpenCursorAsHeld(statement, params); });
}

std::int64_t ExecuteTraced(driver::Connection& connection, const std::string& statement,
                           const TParams& params) {
    return RunTraced(statement, params, [&] { return connection.Execute(statement, params); });
}

} // namespace korvu::db
