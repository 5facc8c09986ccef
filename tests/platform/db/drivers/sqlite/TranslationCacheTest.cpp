// Translations are kept by statement text per connection, and forgotten when the schema changes.

#include "DriverTest.h"

#include "platform/db/drivers/sqlite/SqliteConnection.h"

using namespace korvu;
using namespace korvu::db;

namespace korvu::testing {
namespace {

class TranslationCacheTest : public DriverTest {
protected:
    // The cast is to a reference, so a connection of another driver ends the test with
    // std::bad_cast instead of giving a null pointer.
    sqlite::SqliteConnection& Connection() {
        return dynamic_cast<sqlite::SqliteConnection&>(database.Database().Connection());
    }
};

TEST_F(TranslationCacheTest, TheSameTextIsTranslatedOnce) {
    const std::string text = "SELECT * FROM korvu_mat.familia WHERE CODIGO_FAMILIA = :C";
    const auto first = Connection().Translation(text);
    EXPECT_EQ(Connection().Translation(text), first);
    EXPECT_NE(Connection().Translation(text + " "), first) << "the key is the exact text";

    auto query = Query(text);
    query->ParamByName("C").SetAsInteger(1);
    query->Open();
    // Opening a query with the same text must leave the kept translation in place, not replace it.
    EXPECT_EQ(Connection().Translation(text), first);
}

TEST_F(TranslationCacheTest, ASchemaChangeMakesStatementsTranslateAgainWithTheNewColumns) {
    const std::string text = "SELECT * FROM korvu_mat.familia WHERE CODIGO_FAMILIA = 1";
    auto query = Query(text);
    query->Open();
    EXPECT_EQ(query->FieldCount(), 3);
    // Kept across the schema change, to be compared with what the same text gives afterwards.
    const auto before = Connection().Translation(text);
    query->Close();

    database.Exec("ALTER TABLE korvu_mat__familia ADD COLUMN CRIADA DATE");
    Query("SELECT 1 FROM DUAL")->Open(); // any statement after the change
    EXPECT_NE(Connection().Translation(text), before);
    // The same query object is opened again: it described 3 fields before the change and must now
    // describe 4, so neither the old translation nor the old field list may survive.
    query->Open();
    ASSERT_EQ(query->FieldCount(), 4);
    EXPECT_STREQ(query->FieldByName("CRIADA").ClassName(), "TDateTimeField");
}

} // namespace
} // namespace korvu::testing
