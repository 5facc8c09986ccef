#pragma once
// Reads one statement of the Oracle dialect (a query, INSERT, UPDATE, DELETE, CALL, an
// anonymous block BEGIN ... END;) into its parsed form.

#include "platform/db/sql/Ast.h"
#include "platform/db/sql/Limits.h"
#include "platform/db/sql/Token.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvu::db {

/// A parsed statement together with the tokens it was read from. Token texts view the
/// statement's text, which must outlive this object.
struct ParsedStatement {
    std::vector<Token> tokens;            // every token, trivia included
    std::vector<std::size_t> significant; // indexes into `tokens` of non-trivia tokens
    ast::Statement statement;
};

/// Parses `sql`. Throws EDatabaseError carrying the statement, with a message in the
/// database's wording and the place where reading stopped, when it is not a valid statement
/// or breaks a limit of Limits.h (nesting, the length of a literal).
ParsedStatement ParseStatement(std::string_view sql);

/// The name the database gives a select item without alias: the expression's text as written,
/// blanks and comments removed, in upper case (quoted names kept as written).
std::string ExpressionHeading(const ParsedStatement& parsed, const ast::Expr& expr);

} // namespace korvu::db
