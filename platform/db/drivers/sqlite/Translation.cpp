// Stand-in for the dialect translator until it joins the build: turns :name parameters into
// ?N and splits BEGIN ... END; blocks into their statements; everything else passes unchanged.

#include "platform/db/drivers/sqlite/Translation.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/drivers/sqlite/SessionContext.h"
#include "platform/db/sql/Lexer.h"

namespace korvu::db::sqlite {

struct Translator::State {};

Translator::Translator(sqlite3*) : state_(std::make_unique<State>()) {}
Translator::~Translator() = default;
void Translator::Invalidate() {}

namespace {

TranslatedStatement Emit(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
    TranslatedStatement statement;
    bool first = true;
    for (std::size_t i = begin; i < end; ++i) {
        const Token& token = tokens[i];
        if (token.kind == TokenKind::Parameter) {
            const std::string name = UpperCase(ParameterName(token));
            std::size_t index = 0;
            while (index < statement.parameters.size() && statement.parameters[index] != name)
                ++index;
            if (index == statement.parameters.size())
                statement.parameters.push_back(name);
            statement.sql += "?" + std::to_string(index + 1);
            continue;
        }
        if (first && !token.IsTrivia()) {
            first = false;
            statement.returnsRows = SameText(token.text, "SELECT") ||
                                    SameText(token.text, "WITH") || SameText(token.text, "VALUES");
        }
        statement.sql += token.text;
    }
    return statement;
}

} // namespace

TranslatedText Translator::Translate(std::string_view text) {
    const std::vector<Token> tokens = Tokenize(text);
    std::size_t firstWord = 0;
    while (firstWord < tokens.size() && tokens[firstWord].IsTrivia())
        ++firstWord;
    TranslatedText translated;
    if (firstWord < tokens.size() && SameText(tokens[firstWord].text, "BEGIN")) {
        translated.isBlock = true;
        std::size_t start = firstWord + 1;
        for (std::size_t i = start; i < tokens.size(); ++i) {
            if (tokens[i].Is(";")) {
                TranslatedStatement statement = Emit(tokens, start, i);
                if (!Trim(statement.sql).empty() && !SameText(Trim(statement.sql), "END") &&
                    !SameText(Trim(statement.sql), "NULL"))
                    translated.statements.push_back(std::move(statement));
                start = i + 1;
            }
        }
        return translated;
    }
    translated.statements.push_back(Emit(tokens, 0, tokens.size()));
    return translated;
}

void RegisterDialectFunctions(sqlite3*, const SessionContext*) {}

} // namespace korvu::db::sqlite
