// The dialect layer of the PostgreSQL driver: the screens' statements parsed once and written
// for the server, with what it knows of the database's catalog.

#include "platform/core/Exceptions.h"
#include "platform/db/drivers/postgres/PgTranslation.h"
#include "platform/db/drivers/postgres/dialect/PgCatalog.h"
#include "platform/db/drivers/postgres/dialect/PgEmitter.h"
#include "platform/db/sql/Parser.h"

namespace korvu::db::postgres {
namespace {

class DialectTranslator : public PgTranslator {
public:
    explicit DialectTranslator(CatalogQuery query) : catalog_(std::move(query)) {}

    PgTranslation Translate(std::string_view text, const ParameterKinds& kinds) override {
        try {
            const ParsedStatement parsed = ParseStatement(text);
            PgTranslation translation;
            const auto emit = [&](const ast::Statement& statement) {
                PgEmitter emitter(parsed, catalog_, kinds);
                return emitter.Emit(statement);
            };
            if (parsed.statement.kind == ast::StatementKind::Block) {
                translation.isBlock = true;
                for (const ast::Statement& statement : parsed.statement.body)
                    if (statement.kind != ast::StatementKind::Null)
                        translation.statements.push_back(emit(statement));
            } else {
                translation.statements.push_back(emit(parsed.statement));
            }
            return translation;
        } catch (const EDatabaseError& error) {
            if (!error.Statement().empty())
                throw;
            throw EDatabaseError(error.Message(), std::string(text));
        }
    }

    void Invalidate() override { catalog_.Invalidate(); }

private:
    PgCatalog catalog_;
};

} // namespace

std::unique_ptr<PgTranslator> MakeTranslator(CatalogQuery catalog) {
    return std::make_unique<DialectTranslator>(std::move(catalog));
}

} // namespace korvu::db::postgres
