// KORVU.PKG_ERRO.MENSAGEM_ERRO: the text a user reads for an error message.

#include "platform/core/Strings.h"
#include "platform/db/drivers/sqlite/SqliteRefusals.h"
#include "server/detail/FunctionRegistry.h"
#include "server/detail/Sql.h"
#include "server/functions/ErrorTranslation.h"
#include "server/functions/Packages.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdlib>

namespace korvu::server::detail {
namespace {

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// True when `sql` declares the constraint `name` as a whole word.
bool Declares(std::string_view sql, std::string_view name) {
    for (auto at = sql.find(name); at != std::string_view::npos; at = sql.find(name, at + 1)) {
        const bool startsWord = at == 0 || !IsNameCharacter(sql[at - 1]);
        const auto end = at + name.size();
        const bool endsWord = end == sql.size() || !IsNameCharacter(sql[end]);
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

// The length in "VARCHAR2(60)" or "CHAR(1)"; 0 for other types.
int DeclaredLength(std::string_view type) {
    const auto open = type.find('(');
    if (open == std::string_view::npos)
        return 0;
    return std::atoi(std::string(type.substr(open + 1)).c_str());
}

// Finds the table that declares a constraint and, for a CK_LEN_<TABLE>_<COLUMN> length
// constraint, its column and declared length, for a unique key its columns.
std::optional<ConstraintInfo> LookupConstraint(sqlite3* db, std::string_view name) {
    if (auto key = db::sqlite::FindUniqueKey(db, name))
        return ConstraintInfo{key->table, "", 0, std::move(key->columns)};
    Statement tables(db, "SELECT name, sql FROM sqlite_schema WHERE type = 'table'"
                         " UNION ALL SELECT name, sql FROM sqlite_temp_schema"
                         " WHERE type = 'table'");
    while (tables.Step()) {
        const std::string table = tables.Text(0);
        if (!Declares(tables.Text(1), name))
            continue;
        ConstraintInfo info{table, "", 0, {}};
        if (name.starts_with("CK_LEN_")) {
            const auto split = table.find("__");
            const std::string bare = split == std::string::npos ? table : table.substr(split + 2);
            Statement columns(db, "SELECT name, type FROM pragma_table_xinfo(?1)");
            columns.Bind(1, table);
            while (columns.Step())
                if ("CK_LEN_" + UpperCase(bare) + "_" + UpperCase(columns.Text(0)) == name) {
                    info.column = columns.Text(0);
                    info.maxLength = DeclaredLength(columns.Text(1));
                }
        }
        return info;
    }
    return std::nullopt;
}

// MENSAGEM_ERRO(texto): the Portuguese wording of the message; NULL for NULL.
void MensagemErro(sqlite3_context* context, ServerSession&, int, sqlite3_value** argv) {
    const auto message = TextArgument(argv[0]);
    if (!message) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3* db = ConnectionOf(context);
    const auto text = TranslateErrorMessage(
        *message, [db](std::string_view name) { return LookupConstraint(db, name); });
    sqlite3_result_text(context, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

} // namespace

void RegisterPkgErro(sqlite3* db, const Session& session) {
    RegisterFunction(db, "korvu.pkg_erro.mensagem_erro", session, MensagemErro);
}

} // namespace korvu::server::detail
