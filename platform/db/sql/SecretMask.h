#pragma once
// Hides the secrets a statement may carry in its own text before the text is written to a
// trace or a log: the password after IDENTIFIED BY (SET ROLE, ALTER USER, CREATE USER), and
// tells which parameters carry one (IDENTIFIED BY :pw).

#include <string>
#include <string_view>
#include <vector>

namespace korvu::db {

/// `sql` with each password written after IDENTIFIED BY replaced by "********": everything up
/// to the next blank, comment, ';' or ',' (12345S3cr3t_N is masked whole, though it reads as a
/// number and a name); a parameter there stays, its value is what SecretParameterNames tells
/// to hide. Everything else (comments, literals, layout) is kept. Text that cannot be cut into
/// tokens is masked whole from the first IDENTIFIED on, so that nothing leaks.
std::string MaskStatementSecrets(std::string_view sql);

/// The parameters (upper case, without the colon) whose values `sql` uses as a password: those
/// written after IDENTIFIED BY.
std::vector<std::string> SecretParameterNames(std::string_view sql);

} // namespace korvu::db
