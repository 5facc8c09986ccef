#pragma once
// The statements the screens send to the database, in the Oracle dialect they are written in:
// the translator's tests check that each translates, the server's tests that each runs on the
// demo database. A change to a screen's statement belongs here too.

#include <span>

namespace korvu::testing {

enum class StatementOrigin {
    /// The screen's own text, word for word (tag comments, blanks and line breaks included).
    Verbatim,
    /// Put together by a screen or a dialog from its parts (a filter, a search, the list
    /// query, an update object), as the screen builds it.
    Composed,
};

struct ScreenStatement {
    StatementOrigin origin;
    const char* sql;
};

/// Every statement, grouped by the screen or routine that sends it.
std::span<const ScreenStatement> ScreenStatements();

} // namespace korvu::testing
