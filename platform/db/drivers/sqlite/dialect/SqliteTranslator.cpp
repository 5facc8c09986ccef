#include "platform/db/drivers/sqlite/dialect/SqliteTranslator.h"

#include "platform/db/drivers/sqlite/dialect/SqliteEmitter.h"

namespace korvu::db::sqlite {

Translation TranslateOracleToSqlite(std::string_view oracleSql, Catalog& catalog) {
    Translation translation;
    translation.isBlock = dialect::ParseAndEmit(
        oracleSql, [&](const ParsedStatement& parsed, const ast::Statement& statement) {
            SqliteEmitter emitter(parsed, catalog);
            translation.statements.push_back(emitter.Emit(statement));
        });
    return translation;
}

} // namespace korvu::db::sqlite
