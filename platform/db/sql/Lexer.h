#pragma once
// Cuts a statement of the Oracle dialect into tokens, keeping comments, literals and quoted
// names intact, so that nothing downstream ever has to look at raw text.

#include "platform/db/sql/Token.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvu::db {

/// Cuts `sql` into tokens covering every byte, in order. Bytes of UTF-8 sequences outside
/// ASCII count as letters, so accented names stay whole. Throws EDatabaseError (carrying the
/// statement) for a literal, quoted name or block comment that is never closed.
std::vector<Token> Tokenize(std::string_view sql);

/// The value of a string literal token: the text between the quotes with '' read as '.
std::string StringLiteralValue(const Token& token);

/// The name inside a quoted identifier token, with "" read as ".
std::string QuotedIdentifierName(const Token& token);

/// The name of a parameter token as written, without the colon (and without the quotes of
/// a quoted parameter name).
std::string ParameterName(const Token& token);

} // namespace korvu::db
