#pragma once
// Cuts a script of the Oracle dialect into the statements it holds, the way SQL scripts are
// written: a statement ends with ";" or with a line holding only "/"; an anonymous block
// (BEGIN ... END; or DECLARE ... BEGIN ... END;) keeps the semicolons inside it and its final
// "END;". Comments and literals are read as such, so a ";" inside them cuts nothing.

#include <string>
#include <string_view>
#include <vector>

namespace korvu::sqltool {

/// The statements of `script`, in order, each as written from its first word (comments in
/// front and the ending ";" of a plain statement left off). Throws EDatabaseError for a
/// literal, quoted name or comment that is never closed.
std::vector<std::string> SplitStatements(std::string_view script);

/// The statements `script` ends, as SplitStatements gives them, and the text after the last
/// end that no ";", "/" line or block "END;" ends yet (for a prompt that reads a statement a
/// line at a time). Throws as SplitStatements does.
struct EndedStatements {
    std::vector<std::string> statements;
    std::string rest;
};
EndedStatements SplitEndedStatements(std::string_view script);

} // namespace korvu::sqltool
