#include "platform/db/sql/Lexer.h"

#include "platform/core/Exceptions.h"

#include <algorithm>

namespace korvu::db {
namespace {

bool IsAsciiLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
// Bytes of multi-byte UTF-8 sequences are taken as letters: names may hold accented letters.
bool IsNameStart(unsigned char c) {
    return IsAsciiLetter(c) || c == '_' || c >= 0x80;
}
bool IsNamePart(unsigned char c) {
    return IsNameStart(c) || IsDigit(c) || c == '$' || c == '#';
}
bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

class Lexer {
public:
    explicit Lexer(std::string_view sql) : sql_(sql) {}

    std::vector<Token> Run() {
        std::vector<Token> tokens;
        // Room for a statement of usual length; a long literal is one token however long.
        tokens.reserve(std::min<std::size_t>(sql_.size() / 3 + 4, 4096));
        while (pos_ < sql_.size()) {
            const std::size_t start = pos_;
            const TokenKind kind = Next();
            tokens.push_back(Token{kind, sql_.substr(start, pos_ - start), start});
        }
        return tokens;
    }

private:
    unsigned char At(std::size_t i) const {
        return i < sql_.size() ? static_cast<unsigned char>(sql_[i]) : 0;
    }

    TokenKind Next() {
        // A byte-order mark at the start (a statement read from a file) is blank space.
        if (pos_ == 0 && sql_.substr(0, 3) == "\xEF\xBB\xBF") {
            pos_ = 3;
            return TokenKind::Whitespace;
        }
        const unsigned char c = At(pos_);
        if (IsSpace(c)) {
            while (pos_ < sql_.size() && IsSpace(At(pos_)))
                ++pos_;
            return TokenKind::Whitespace;
        }
        if (c == '-' && At(pos_ + 1) == '-') {
            while (pos_ < sql_.size() && At(pos_) != '\n')
                ++pos_;
            return TokenKind::LineComment;
        }
        if (c == '/' && At(pos_ + 1) == '*') {
            const std::size_t end = sql_.find("*/", pos_ + 2);
            if (end == std::string_view::npos)
                Fail("ORA-01742: comment not properly terminated");
            pos_ = end + 2;
            return TokenKind::BlockComment;
        }
        if (c == '\'') {
            SkipQuoted('\'', "ORA-01756: quoted string not properly terminated");
            return TokenKind::StringLiteral;
        }
        if (c == '"') {
            SkipQuoted('"', "ORA-01740: missing double quote in identifier");
            return TokenKind::QuotedIdentifier;
        }
        if (IsDigit(c) || (c == '.' && IsDigit(At(pos_ + 1)))) {
            SkipNumber();
            return TokenKind::Number;
        }
        if (IsNameStart(c)) {
            while (pos_ < sql_.size() && IsNamePart(At(pos_)))
                ++pos_;
            return TokenKind::Identifier;
        }
        if (c == ':') {
            const unsigned char n = At(pos_ + 1);
            if (n == '"') {
                ++pos_;
                SkipQuoted('"', "ORA-01740: missing double quote in identifier");
                return TokenKind::Parameter;
            }
            if (IsNamePart(n)) {
                ++pos_;
                while (pos_ < sql_.size() && IsNamePart(At(pos_)))
                    ++pos_;
                return TokenKind::Parameter;
            }
        }
        SkipOperator();
        return TokenKind::Operator;
    }

    // A quoted run where the quote doubled stands for itself.
    void SkipQuoted(char quote, const char* unterminated) {
        ++pos_;
        for (;;) {
            const std::size_t end = sql_.find(quote, pos_);
            if (end == std::string_view::npos)
                Fail(unterminated);
            if (At(end + 1) == static_cast<unsigned char>(quote)) {
                pos_ = end + 2;
                continue;
            }
            pos_ = end + 1;
            return;
        }
    }

    void SkipNumber() {
        while (IsDigit(At(pos_)))
            ++pos_;
        if (At(pos_) == '.' && At(pos_ + 1) != '.') {
            ++pos_;
            while (IsDigit(At(pos_)))
                ++pos_;
        }
        if (At(pos_) == 'e' || At(pos_) == 'E') {
            std::size_t p = pos_ + 1;
            if (At(p) == '+' || At(p) == '-')
                ++p;
            if (IsDigit(At(p))) {
                pos_ = p;
                while (IsDigit(At(pos_)))
                    ++pos_;
            }
        }
    }

    void SkipOperator() {
        static constexpr std::string_view twoCharacter[] = {
            "||", "<>", "!=", "^=", ">=", "<=", ":=", "=>", "**", "::", ".."};
        const std::string_view rest = sql_.substr(pos_);
        for (std::string_view op : twoCharacter) {
            if (rest.substr(0, 2) == op) {
                pos_ += 2;
                return;
            }
        }
        ++pos_;
    }

    [[noreturn]] void Fail(const char* message) const {
        throw EDatabaseError(message, std::string(sql_));
    }

    std::string_view sql_;
    std::size_t pos_ = 0;
};

// The text between the outer quotes of `quoted`, with each doubled quote read as one.
std::string Unquote(std::string_view quoted, char quote) {
    std::string value;
    if (quoted.size() < 2)
        return value;
    const std::string_view inner = quoted.substr(1, quoted.size() - 2);
    value.reserve(inner.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
        value += inner[i];
        if (inner[i] == quote && i + 1 < inner.size() && inner[i + 1] == quote)
            ++i;
    }
    return value;
}

} // namespace

std::vector<Token> Tokenize(std::string_view sql) {
    return Lexer(sql).Run();
}

std::string StringLiteralValue(const Token& token) {
    return Unquote(token.text, '\'');
}

std::string QuotedIdentifierName(const Token& token) {
    return Unquote(token.text, '"');
}

std::string ParameterName(const Token& token) {
    const std::string_view name = token.text.substr(1);
    if (!name.empty() && name.front() == '"')
        return Unquote(name, '"');
    return std::string(name);
}

} // namespace korvu::db
