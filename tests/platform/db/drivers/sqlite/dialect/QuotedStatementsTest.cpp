// Every statement the screens send, as they write it, must translate. Running them against the
// real schema is the server's own test (tests/server).

#include "DialectFixture.h"

#include "platform/core/Exceptions.h"
#include "tests/support/ScreenStatements.h"

namespace korvu::db::sqlite::testing {
namespace {

// A catalog that knows no table: the statements must translate on their text alone.
class EmptyCatalog : public Catalog {
public:
    std::optional<std::vector<ResultColumn>> Columns(std::string_view) override {
        return std::nullopt;
    }
};

TEST(QuotedStatements, EveryStatementOfTheScreensTranslates) {
    EmptyCatalog catalog;
    for (const korvu::testing::ScreenStatement& statement : korvu::testing::ScreenStatements()) {
        const char* sql = statement.sql;
        try {
            const Translation t = TranslateOracleToSqlite(sql, catalog);
            EXPECT_FALSE(t.statements.empty() && !t.isBlock) << sql;
            for (const SqliteStatement& s : t.statements)
                EXPECT_FALSE(s.sql.empty()) << sql;
        } catch (const EDatabaseError& e) {
            ADD_FAILURE() << e.Message() << "\n" << sql;
        }
    }
}

} // namespace
} // namespace korvu::db::sqlite::testing
