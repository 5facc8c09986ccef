#pragma once
// The server's functions that change something besides giving their result (the session's
// state, rows). A statement that calls one is a statement that writes: where only reading is
// allowed (driver::Connection::OpenReadOnlyCursor) it is refused before anything runs, on
// every engine, as one that takes a sequence value is, whether or not a row would call it.
// The server declares its own as the library loads.

#include "platform/db/sql/Ast.h"

#include <string_view>
#include <vector>

namespace korvu::db::dialect {

/// Declares the function written [schema.][package.]function (in any case) as one that
/// changes something.
void DeclareChangingFunction(std::string_view name);

/// True when `names` ([schema.][package.]function, as a statement writes it) call a function
/// declared by DeclareChangingFunction.
bool IsChangingFunction(const std::vector<ast::Name>& names);

} // namespace korvu::db::dialect
