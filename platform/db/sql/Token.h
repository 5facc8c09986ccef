#pragma once
// The pieces a statement of the Oracle dialect is cut into.

#include <cstddef>
#include <string_view>

namespace korvu::db {

/// What a token is; every byte of a statement belongs to exactly one token.
enum class TokenKind {
    Identifier,       // NOME, vendas_sul, Código (letters, digits, _ $ #; accented letters too)
    QuotedIdentifier, // "Data" with "" standing for one quote inside
    StringLiteral,    // 'texto' with '' standing for one quote inside
    Number,           // 12, 3.5, .5, 1e10
    Parameter,        // :name, :1, :OLD_X, :"quoted name"
    Operator,         // punctuation and operators: ( ) , . ; + - * / || = <> != ^= < > <= >= :=
    LineComment,      // -- up to the end of the line
    BlockComment,     // /* ... */ (hints included)
    Whitespace,
};

/// One token: its kind, its text exactly as written, and the byte offset where it starts.
/// The text views the statement it was cut from and lives as long as that statement.
struct Token {
    TokenKind kind;
    std::string_view text;
    std::size_t offset = 0;

    /// True for whitespace and comments, which carry no meaning for the parser.
    bool IsTrivia() const {
        return kind == TokenKind::Whitespace || kind == TokenKind::LineComment ||
               kind == TokenKind::BlockComment;
    }
    /// True when this is the operator or punctuation written as `op`.
    bool Is(std::string_view op) const { return kind == TokenKind::Operator && text == op; }
};

} // namespace korvu::db
