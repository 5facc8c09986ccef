#pragma once
// The dialect's words for a name the database does not know, so that both engines report a
// missing table or column alike: each driver reads the name from its engine's message and
// writes it as a name of the dialect (the schema and the object in upper case, each quoted).

#include <optional>
#include <string>
#include <string_view>

namespace korvu::db::driver {

/// `name` ("korvu_mat.nope", "D.NOPE") as the dialect quotes it: "KORVU_MAT"."NOPE".
std::string QuotedDialectName(std::string_view name);

/// "ORA-00942: table or view "KORVU_MAT"."NOPE" does not exist" for `name` (schema.name).
std::string TableOrViewDoesNotExist(std::string_view name);

/// "ORA-00904: "D"."NOPE": invalid identifier" for `name` ([qualifier.]column).
std::string InvalidIdentifier(std::string_view name);

/// The name in `message` after `before`: the quoted text when a quote follows, else the text
/// up to the next blank or the end of the line; nullopt when `before` is not in the message.
std::optional<std::string> NameAfter(std::string_view message, std::string_view before);

} // namespace korvu::db::driver
