#pragma once
// Finds the parameters (:name) of a statement, the way a query builds its parameter list.

#include <string>
#include <string_view>
#include <vector>

namespace korvu::db {

/// The distinct parameter names of `sql` in order of first occurrence, without the colon,
/// each as first written. Names compare case-insensitively (:Filial and :FILIAL are one
/// parameter). Literals, quoted names, comments and the PL/SQL assignment := are skipped.
/// Throws EDatabaseError for an unterminated literal, quoted name or comment.
std::vector<std::string> ScanParameterNames(std::string_view sql);

} // namespace korvu::db
