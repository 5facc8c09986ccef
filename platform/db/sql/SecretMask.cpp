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

// Calls `secret(first, last)` for each run of tokens written as a password: every token after
// IDENTIFIED BY up to the next blank, comment, ';' or ',' (a password such as 12345S3cr3t_N
// is several tokens written together). Indexes are into `tokens`.
template <typename Secret> void FindSecrets(const std::vector<Token>& tokens, Secret secret) {
    std::size_t i = 0;
    const auto nextSignificant = [&](std::size_t from) {
        while (from < tokens.size() && tokens[from].IsTrivia())
            ++from;
        return from;
    };
    while (i < tokens.size()) {
        if (!IsWord(tokens[i], "IDENTIFIED")) {
            ++i;
            continue;
        }
        const std::size_t by = nextSignificant(i + 1);
        if (by == tokens.size() || !IsWord(tokens[by], "BY")) {
            i = by;
            continue;
        }
        const std::size_t first = nextSignificant(by + 1);
        std::size_t last = first;
        while (last < tokens.size() && !tokens[last].IsTrivia() && !tokens[last].Is(";") &&
               !tokens[last].Is(","))
            ++last;
        if (last > first)
            secret(first, last);
        i = last;
    }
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
    std::vector<bool> masked(tokens.size(), false);
    FindSecrets(tokens, [&](std::size_t first, std::size_t last) {
        for (std::size_t k = first; k < last; ++k)
            masked[k] = tokens[k].kind != TokenKind::Parameter;
    });
    std::string out;
    out.reserve(sql.size());
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (!masked[k])
            out += tokens[k].text;
        else if (k == 0 || !masked[k - 1])
            out += kMask;
    }
    return out;
}

std::vector<std::string> SecretParameterNames(std::string_view sql) {
    std::vector<std::string> names;
    std::vector<Token> tokens;
    try {
        tokens = Tokenize(sql);
    } catch (const EDatabaseError&) {
        return names;
    }
    FindSecrets(tokens, [&](std::size_t first, std::size_t last) {
        for (std::size_t k = first; k < last; ++k)
            if (tokens[k].kind == TokenKind::Parameter)
                names.push_back(AnsiUpperCase(ParameterName(tokens[k])));
    });
    return names;
}

} // namespace korvu::db
