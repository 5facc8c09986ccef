#pragma once
// Hides the secrets a statement may carry in its own text before the text is written to a
// trace or a log: the password after IDENTIFIED BY (SET ROLE, ALTER USER, CREATE USER).

#include <string>
#include <string_view>

namespace korvu::db {

/// `sql` with each password written after IDENTIFIED BY replaced by "********"; everything
/// else (comments, literals, layout) is kept. Text that cannot be cut into tokens is masked
/// whole from the first IDENTIFIED on, so that nothing leaks.
std::string MaskStatementSecrets(std::string_view sql);

} // namespace korvu::db
