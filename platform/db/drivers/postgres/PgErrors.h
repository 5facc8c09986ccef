#pragma once
// The server's refusals in the words the screens and the server's error translation know:
// what the database of the Oracle dialect says for a broken key, a missing value, a value too
// long, a refused rule, a deadlock or a lock that could not be had. Other errors keep the
// server's own message.

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct pg_result;

namespace korvu::db::postgres {

/// What was being done when the server refused, for messages that depend on it.
struct FailureContext {
    enum class Action { Other, Insert, Update, Delete } action = Action::Other;
    /// The table written ("schema", "table" as the database names them; the table for any
    /// refusal of an INSERT or UPDATE) and, for a value too long, each text the statement
    /// assigned to a column with the column's limit.
    std::string schema;
    std::string table;
    struct AssignedText {
        std::string column;
        std::string text;
        int maxLength = 0; // characters; 0 when the column has no limit
    };
    std::vector<AssignedText> assigned;
    /// Each column of the table that has a limit, with its limit (characters): when the text
    /// is not known, the one column of the limit the server names is the one.
    std::vector<std::pair<std::string, int>> limits;
    /// The server ran a read-only query: a write it refused is the query's write.
    bool readOnlyQuery = false;
};

/// The message for a refused command.
std::string FailureMessage(const pg_result* result, const FailureContext& context = {});

/// The server's error code (SQLSTATE) of a refused command, "" when there is none.
std::string ErrorCode(const pg_result* result);

} // namespace korvu::db::postgres
