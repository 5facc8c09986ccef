#pragma once
// The embedded engine's refusals in the dialect's words, the same as the server's driver gives
// for them: a unique key (ORA-00001), a NULL in a mandatory column (ORA-01400, ORA-01407 on an
// UPDATE), a foreign key (ORA-02291 on the child's side, ORA-02292 on the parent's), a check
// rule (ORA-02290), and a text longer than its column allows (ORA-12899), which the embedded
// schema enforces with a rule of the form length(COLUMN) <= n. A table named schema__table is
// table of schema: the names are written SCHEMA.NAME, as the server's are.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace korvu::db::sqlite {

/// A named rule of a CREATE TABLE text: CONSTRAINT name PRIMARY KEY | UNIQUE | FOREIGN KEY |
/// CHECK (...). Columns in upper case, without quotes.
struct DeclaredRule {
    enum class Kind { Key, ForeignKey, Check } kind = Kind::Key;
    std::string name;
    std::vector<std::string> columns; ///< of a key or a foreign key
    std::string parent;               ///< of a foreign key: the table it references, as written
    std::string condition;            ///< of a check rule, as written
};

/// The named rules that `createTable` declares, in the order it declares them.
std::vector<DeclaredRule> DeclaredRules(std::string_view createTable);

/// The columns of the unique key `name` (a named PRIMARY KEY or UNIQUE rule, a unique index,
/// or <TABLE>_PKEY for a primary key that has no name) and the table it belongs to; nullopt
/// when the database has no such key.
struct KeyColumns {
    std::string table;
    std::vector<std::string> columns;
};
std::optional<KeyColumns> FindUniqueKey(sqlite3* connection, std::string_view name);

/// The dialect's words for the refusal the connection's last statement (`statement`, when
/// known, tells the action and the table) met; nullopt when the failure is not a refusal of a
/// rule. Reads the engine's message first: call it before anything else runs on `connection`.
std::optional<std::string> RefusalMessage(sqlite3* connection, sqlite3_stmt* statement);

} // namespace korvu::db::sqlite
