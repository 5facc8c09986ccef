/*
 * Words missing tables and columns the way the dialect does, and cuts the missing name out of an
 * engine's message.
 */
#include "platform/db/driver/UnknownNames.h"

#include "platform/core/Strings.h"

namespace korvu::db::driver {

// Quotes the name part by part, splitting at each dot; the last part, or a name without a dot, is
// taken whole because substr accepts npos as its length.
std::string QuotedDialectName(std::string_view name) {
    std::string quoted;
    while (true) {
        const auto dot = name.find('.');
        quoted += "\"" + UpperCase(std::string(name.substr(0, dot))) + "\"";
        if (dot == std::string_view::npos)
            return quoted;
        quoted += '.';
        name.remove_prefix(dot + 1);
    }
}

std::string TableOrViewDoesNotExist(std::string_view name) {
    return "ORA-00942: table or view " + QuotedDialectName(name) + " does not exist";
}

std::string InvalidIdentifier(std::string_view name) {
    return "ORA-00904: " + QuotedDialectName(name) + ": invalid identifier";
}

std::optional<std::string> NameAfter(std::string_view message, std::string_view before) {
    const auto at = message.find(before);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = message.substr(at + before.size());
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    if (!rest.empty() && rest.front() == '"') {
        rest.remove_prefix(1);
        // Without a closing quote, find gives npos and the rest of the message is returned.
        return std::string(rest.substr(0, rest.find('"')));
    }
    return std::string(rest.substr(0, rest.find_first_of(" \t\r\n")));
}

} // namespace korvu::db::driver
