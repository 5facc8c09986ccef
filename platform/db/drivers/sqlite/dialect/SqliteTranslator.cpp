#include "platform/db/drivers/sqlite/dialect/SqliteTranslator.h"

#include "platform/core/Exceptions.h"
#include "platform/db/drivers/sqlite/dialect/SqliteEmitter.h"
#include "platform/db/sql/Parser.h"

namespace korvu::db::sqlite {

Translation TranslateOracleToSqlite(std::string_view oracleSql, Catalog& catalog) {
    try {
        const ParsedStatement parsed = ParseStatement(oracleSql);
        Translation translation;
        const auto emit = [&](const ast::Statement& statement) {
            SqliteEmitter emitter(parsed, catalog);
            return emitter.Emit(statement);
        };
        if (parsed.statement.kind == ast::StatementKind::Block) {
            translation.isBlock = true;
            for (const ast::Statement& statement : parsed.statement.body)
                translation.statements.push_back(emit(statement));
        } else {
            translation.statements.push_back(emit(parsed.statement));
        }
        return translation;
    } catch (const EDatabaseError& error) {
        if (!error.Statement().empty())
            throw;
        throw EDatabaseError(error.Message(), std::string(oracleSql));
    }
}

} // namespace korvu::db::sqlite
