#include "platform/db/sql/SecretMask.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/sql/Lexer.h"

#include <vector>

namespace korvu::db {
namespace {

constexpr std::string_view kMask = "********";

bool IsWord(const Token& token, std::string_view word) {
    return token.kind == TokenKind::Identifier && SameText(token.text, word);
}

} // namespace

std::string MaskStatementSecrets(std::string_view sql) {
    std::vector<Token> tokens;
    try {
        tokens = Tokenize(sql);
    } catch (const EDatabaseError&) {
        const std::string upper = UpperCase(sql);
        const std::size_t at = upper.find("IDENTIFIED");
        if (at == std::string::npos)
            return std::string(sql);
        return std::string(sql.substr(0, at)) + "IDENTIFIED BY " + std::string(kMask);
    }
    std::string out;
    out.reserve(sql.size());
    // The significant tokens seen last: IDENTIFIED, then BY, then the secret.
    int state = 0;
    for (const Token& token : tokens) {
        if (token.IsTrivia()) {
            out += token.text;
            continue;
        }
        if (state == 2) {
            out += kMask;
            state = 0;
            continue;
        }
        state = IsWord(token, "IDENTIFIED") ? 1 : (state == 1 && IsWord(token, "BY") ? 2 : 0);
        out += token.text;
    }
    return out;
}

} // namespace korvu::db
