#pragma once
// What every server function promises, on both engines: its name as the screens call it, the
// kind of each argument and of its result. It is the one list of them: the embedded engine
// registers a function by its name here and takes its SQLite name and number of arguments from
// it, and tests/server checks the functions of both engines against it (on PostgreSQL,
// server/sql/postgres, the argument types and result too). A function's rule is in
// server/README.md.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvu::server {

enum class ValueKind { Number, Date, Text };

struct FunctionContract {
    /// "schema.package.function" or "schema.function", lower case.
    std::string_view name;
    std::vector<ValueKind> arguments;
    /// None for a procedure.
    std::optional<ValueKind> result;
    /// It changes the session's state or rows besides giving its result: no statement that
    /// may only read calls it (platform/db/dialect/ChangingFunctions.h).
    bool changes = false;
};

/// Every server function, the internal ones the engines' own scripts call included.
std::span<const FunctionContract> FunctionContracts();

/// The function's name on the embedded engine ("korvu__pkg_korvu__set_empresa") and on
/// PostgreSQL ("korvu.pkg_korvu__set_empresa").
std::string SqliteFunctionName(const FunctionContract& contract);
std::string PostgresFunctionName(const FunctionContract& contract);

/// The contract of the function `name` (as the screens call it, case ignored), or null.
const FunctionContract* FindFunctionContract(std::string_view name);

} // namespace korvu::server
