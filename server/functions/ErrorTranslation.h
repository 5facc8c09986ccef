#pragma once
// The wording that KORVU.PKG_ERRO.MENSAGEM_ERRO gives to the engine's error messages.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvu::server::detail {

/// What the schema says of a named constraint.
struct ConstraintInfo {
    std::string table;                   ///< SQLite name of the table that declares it
    std::string column;                  ///< for a length constraint (CK_LEN_...): the column
    int maxLength = 0;                   ///< for a length constraint: the declared length
    std::vector<std::string> keyColumns; ///< for a unique key: its columns in key order
};

using ConstraintLookup = std::function<std::optional<ConstraintInfo>(std::string_view name)>;

/// Turns the engine's common constraint and locking messages, found anywhere in `message`,
/// into clear Portuguese (the dialect's refusals as the drivers word them, ORA-00001 and the
/// others, and SQLite's own), and so the messages of the engines, the data-access layer and the
/// workstation that reach users: an unknown column, a lost connection to the server, a
/// record another user deleted meanwhile, the system's reason a file could not be written.
/// Any other message comes back unchanged.
std::string TranslateErrorMessage(std::string_view message, const ConstraintLookup& lookup);

} // namespace korvu::server::detail
