#include "apps/korvu-sql/ScriptSplitter.h"

#include "platform/core/Strings.h"
#include "platform/db/sql/Lexer.h"

#include <cstddef>
#include <optional>

namespace korvu::sqltool {
namespace {

using db::Token;
using db::TokenKind;

bool IsWord(const Token& token, std::string_view word) {
    return token.kind == TokenKind::Identifier && SameText(token.text, word);
}

bool EndsLine(const Token& token) {
    return token.kind == TokenKind::Whitespace && token.text.find('\n') != std::string_view::npos;
}

/// True for a "/" that stands alone on its line.
bool IsSlashLine(const std::vector<Token>& tokens, std::size_t index) {
    if (!tokens[index].Is("/"))
        return false;
    const bool lineStart = index == 0 || EndsLine(tokens[index - 1]) ||
                           (tokens[index - 1].kind == TokenKind::Whitespace &&
                            (index == 1 || EndsLine(tokens[index - 2])));
    const bool lineEnd = index + 1 == tokens.size() || EndsLine(tokens[index + 1]) ||
                         tokens[index + 1].kind == TokenKind::LineComment;
    return lineStart && lineEnd;
}

/// The next token after `index` that is not blank space or a comment, or nullptr.
const Token* NextMeaningful(const std::vector<Token>& tokens, std::size_t index) {
    for (std::size_t next = index + 1; next < tokens.size(); ++next)
        if (!tokens[next].IsTrivia())
            return &tokens[next];
    return nullptr;
}

// The statements `script` ends, the text after the last of them and, when that text holds the
// start of a statement, the statement as far as it goes.
struct Split {
    EndedStatements ended;
    std::optional<std::string> unended;
};

Split SplitScript(std::string_view script) {
    const std::vector<Token> tokens = db::Tokenize(script);
    std::vector<std::string> statements;
    std::size_t ended = 0; // where the text after the last ended statement starts

    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t start = kNone;
    bool block = false;  // the statement is an anonymous block
    bool opened = false; // the block's BEGIN was seen
    int depth = 0;       // BEGIN and CASE not yet closed by END
    bool skipCase = false;

    const auto finish = [&](std::size_t end) {
        if (start != kNone) {
            std::string text = TrimRight(script.substr(start, end - start));
            if (!text.empty())
                statements.push_back(std::move(text));
        }
        start = kNone;
        block = opened = skipCase = false;
        depth = 0;
    };

    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.IsTrivia())
            continue;
        if (IsSlashLine(tokens, i)) {
            finish(token.offset);
            ended = token.offset + token.text.size();
            continue;
        }
        if (start == kNone) {
            start = token.offset;
            block = IsWord(token, "BEGIN") || IsWord(token, "DECLARE");
        }
        if (block) {
            if (IsWord(token, "BEGIN") || (IsWord(token, "CASE") && !skipCase)) {
                ++depth;
                opened = true;
            } else if (IsWord(token, "END")) {
                const Token* next = NextMeaningful(tokens, i);
                // END IF and END LOOP close what was never counted; END CASE closes a CASE.
                if (!next || !(IsWord(*next, "IF") || IsWord(*next, "LOOP")))
                    --depth;
                skipCase = next && IsWord(*next, "CASE");
                continue;
            }
            skipCase = false;
            if (token.Is(";") && opened && depth <= 0) {
                finish(token.offset + token.text.size());
                ended = token.offset + token.text.size();
            }
        } else if (token.Is(";")) {
            finish(token.offset);
            ended = token.offset + token.text.size();
        }
    }
    const std::size_t endedCount = statements.size();
    std::string rest(script.substr(ended));
    finish(script.size());
    Split split;
    if (statements.size() > endedCount) {
        split.unended = std::move(statements.back());
        statements.pop_back();
    }
    split.ended = {std::move(statements), std::move(rest)};
    return split;
}

} // namespace

EndedStatements SplitEndedStatements(std::string_view script) {
    return SplitScript(script).ended;
}

std::vector<std::string> SplitStatements(std::string_view script) {
    Split split = SplitScript(script);
    if (split.unended)
        split.ended.statements.push_back(std::move(*split.unended));
    return std::move(split.ended.statements);
}

} // namespace korvu::sqltool
