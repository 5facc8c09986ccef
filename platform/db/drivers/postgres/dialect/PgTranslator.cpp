// The dialect layer of the PostgreSQL driver: the screens' statements parsed once and written
// for the server, with what it knows of the database's catalog.

#include "platform/db/drivers/postgres/PgTranslation.h"
#include "platform/db/drivers/postgres/dialect/PgCatalog.h"
#include "platform/db/drivers/postgres/dialect/PgEmitter.h"

namespace korvu::db::postgres {
namespace {

class DialectTranslator : public PgTranslator {
public:
    explicit DialectTranslator(CatalogQuery query) : catalog_(std::move(query)) {}

    PgTranslation Translate(std::string_view text, const ParameterKinds& kinds) override {
        PgTranslation translation;
        translation.isBlock = dialect::ParseAndEmit(
            text, [&](const ParsedStatement& parsed, const ast::Statement& statement) {
                PgEmitter emitter(parsed, catalog_, kinds);
                translation.statements.push_back(emitter.Emit(statement));
            });
        return translation;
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
