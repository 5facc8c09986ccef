#pragma once
// How names of the Oracle dialect become SQLite names: schema.table is "schema__table",
// schema.package.function is schema__package__function, every other name is quoted
// (dialect::AppendQuotedName).

#include "platform/db/sql/Ast.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvu::db::sqlite {

/// The SQLite name of a table or view written as [schema.]name: "vendas__pedido".
std::string SqliteTableName(const std::vector<ast::Name>& parts);

/// The SQLite name of a function written as [schema.][package.]function:
/// "vendas__pkg_pedido__total".
std::string SqliteFunctionName(const std::vector<ast::Name>& parts);

/// Appends `value` as a single-quoted SQLite text literal (a text holding a zero byte as its
/// bytes, cast to text).
void AppendStringLiteral(std::string& out, std::string_view value);

} // namespace korvu::db::sqlite
