#include "platform/db/drivers/sqlite/Translation.h"

#include "platform/db/drivers/sqlite/dialect/SqliteTranslator.h"

namespace korvu::db::sqlite {
namespace {

TFieldType FieldTypeOf(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Number:
        return ftFloat;
    case ColumnKind::Text:
        return ftString;
    case ColumnKind::Date:
        return ftDateTime;
    case ColumnKind::Blob:
        return ftBlob;
    case ColumnKind::Memo:
        return ftMemo;
    case ColumnKind::Unknown:
        break;
    }
    return ftUnknown;
}

} // namespace

struct Translator::State {
    explicit State(sqlite3* connection) : catalog(connection) {}
    SqliteCatalog catalog;
};

Translator::Translator(sqlite3* connection) : state_(std::make_unique<State>(connection)) {}

Translator::~Translator() = default;

void Translator::Invalidate() {
    state_->catalog.Invalidate();
}

TranslatedText Translator::Translate(std::string_view statement) {
    Translation translation = TranslateOracleToSqlite(statement, state_->catalog);
    TranslatedText translated;
    translated.isBlock = translation.isBlock;
    translated.statements.reserve(translation.statements.size());
    for (SqliteStatement& source : translation.statements) {
        TranslatedStatement target;
        target.sql = std::move(source.sql);
        target.parameters = std::move(source.parameters);
        target.returnsRows = source.returnsRows;
        target.writes = source.writes;
        target.columns.reserve(source.columns.size());
        for (ResultColumn& column : source.columns)
            target.columns.push_back({std::move(column.name), FieldTypeOf(column.kind)});
        translated.statements.push_back(std::move(target));
    }
    return translated;
}

void RegisterDialectFunctions(sqlite3* connection, const SessionContext* context) {
    RegisterOracleFunctions(connection, context);
}

} // namespace korvu::db::sqlite
