#pragma once
// What every server function promises, on both engines: its name as the screens call it, the
// kind of each argument and of its result. It is the one list of them: the embedded engine
// refuses to register a function that is not in it, or with another number of arguments, and
// tests/server checks the PostgreSQL functions (server/sql/postgres) against it, argument types
// and result included. A function's rule is in server/README.md.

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
};

/// Every server function, the internal ones the engines' own scripts call included.
std::span<const FunctionContract> FunctionContracts();

/// The function's name on the embedded engine ("korvu__pkg_korvu__set_empresa") and on
/// PostgreSQL ("korvu.pkg_korvu__set_empresa").
std::string SqliteFunctionName(const FunctionContract& contract);
std::string PostgresFunctionName(const FunctionContract& contract);

/// The contract of the embedded engine's function `sqliteName` (case ignored), or null.
const FunctionContract* FindSqliteFunction(std::string_view sqliteName);

} // namespace korvu::server
