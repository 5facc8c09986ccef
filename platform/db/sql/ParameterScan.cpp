#include "platform/db/sql/ParameterScan.h"

#include "platform/core/Strings.h"
#include "platform/db/sql/Lexer.h"

namespace korvu::db {

std::vector<std::string> ScanParameterNames(std::string_view sql) {
    std::vector<std::string> names;
    std::vector<std::string> upperNames;
    for (const Token& token : Tokenize(sql)) {
        if (token.kind != TokenKind::Parameter)
            continue;
        std::string name = ParameterName(token);
        std::string upper = AnsiUpperCase(name);
        bool seen = false;
        for (const std::string& known : upperNames) {
            if (known == upper) {
                seen = true;
                break;
            }
        }
        if (!seen) {
            upperNames.push_back(std::move(upper));
            names.push_back(std::move(name));
        }
    }
    return names;
}

} // namespace korvu::db
