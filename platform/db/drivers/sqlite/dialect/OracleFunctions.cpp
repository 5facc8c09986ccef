#include "platform/db/drivers/sqlite/dialect/OracleValues.h"
#include "platform/db/drivers/sqlite/dialect/SqliteTranslator.h"

#include "platform/core/Strings.h"

namespace korvu::db::sqlite {
namespace {

// USER: the connection's database user, in upper case.
void User(sqlite3_context* context, int, sqlite3_value**) {
    const auto* session = static_cast<const SessionContext*>(sqlite3_user_data(context));
    if (!session)
        return sqlite3_result_null(context);
    ResultText(context, AnsiUpperCase(session->userName));
}

} // namespace

void RegisterOracleFunctions(sqlite3* db, const SessionContext* context) {
    // Translated statements quote every name; a quoted name that matches no column must be
    // an error, not a text literal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    Register<&User>(db, "korvu_user", 0, false,
                    const_cast<void*>(static_cast<const void*>(context)));
    RegisterOracleTextFunctions(db);
    RegisterOracleNumberFunctions(db);
    RegisterOracleDateFunctions(db);
    RegisterTextOrder(db);
}

} // namespace korvu::db::sqlite
