#pragma once
// Oracle's built-in functions as a table: each engine's emitter keeps one entry per name (the
// number of arguments Oracle takes, whether it is an aggregate, and the function that writes
// the call in the engine's SQL). A call's name is looked up once; its arguments are checked
// against the entry before the entry's writer runs, so every engine refuses a call alike.

#include "platform/core/Exceptions.h"
#include "platform/db/dialect/DialectColumns.h"
#include "platform/db/sql/Ast.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvu::db::dialect {

/// One built-in as the emitter `E` writes it.
template <class E> struct Builtin {
    /// Writes `call` (already checked against `entry`) to `out`; returns the result's kind.
    using Writer = ColumnKind (*)(E& emitter, const ast::Expr& call, const Builtin& entry,
                                  std::string& out);

    std::string_view name; // Oracle's, in capitals
    std::size_t minArguments;
    std::size_t maxArguments;
    bool aggregate; // DISTINCT allowed
    Writer write;
    /// For entries written as a call of one of the engine's functions: its name, the kind of
    /// its result (Unknown: the first argument's) and the kind each argument is made first
    /// (Unknown: as it is).
    std::string_view engineName = {};
    ColumnKind kind = ColumnKind::Unknown;
    ColumnKind wanted = ColumnKind::Unknown;
    bool star = false; // COUNT(*)
};

/// Shorthands for the kinds in the engines' tables, and the most arguments a call over a list
/// of values (COALESCE, GREATEST, DECODE) takes.
namespace builtin_table {
inline constexpr ColumnKind N = ColumnKind::Number;
inline constexpr ColumnKind T = ColumnKind::Text;
inline constexpr ColumnKind D = ColumnKind::Date;
inline constexpr ColumnKind U = ColumnKind::Unknown;
inline constexpr std::size_t kMany = 1000;
} // namespace builtin_table

/// The entry of `table` named `name` (in capitals), or nullptr.
template <class E, std::size_t N>
const Builtin<E>* FindBuiltin(const Builtin<E> (&table)[N], std::string_view name) {
    for (const Builtin<E>& entry : table)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

/// Throws EDatabaseError unless `call` fits `entry`: ORA-00909 for a number of arguments outside
/// its range or a * where the entry takes none, ORA-30482 for DISTINCT outside an aggregate.
template <class E> void CheckBuiltinCall(const ast::Expr& call, const Builtin<E>& entry) {
    const std::size_t count = call.args.size();
    if (call.star ? !entry.star : count < entry.minArguments || count > entry.maxArguments)
        throw EDatabaseError("ORA-00909: invalid number of arguments");
    if (call.distinct && !entry.aggregate)
        throw EDatabaseError("ORA-30482: DISTINCT option not allowed for this function");
}

/// The day of the week (0 = Sunday) NEXT_DAY reads from `name`: the library's long or short
/// name of the day or the English one (SUNDAY, SUN), in any letter case, blanks around it
/// ignored; -1 when it names no day.
int WeekDayOfName(std::string_view name);
/// Every spelling WeekDayOfName reads, in capitals (accented letters in capitals and as they
/// are, for a server whose upper case leaves them), each with its day.
std::vector<std::pair<std::string, int>> WeekDayNames();

} // namespace korvu::db::dialect
