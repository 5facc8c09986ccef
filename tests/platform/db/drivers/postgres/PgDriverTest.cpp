// The PostgreSQL driver on a real server: where it connects and what it never shows, rows read
// in batches as they are asked for, queries that stay open while other statements run, a
// savepoint per statement, blocks all or nothing, the server's refusals in the dialect's words,
// and values that keep their kind.

#include "platform/db/drivers/postgres/PgDriver.h"
#include "platform/core/Exceptions.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/driver/Cursor.h"
#include "platform/db/param/TParams.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvu::testing {
namespace {

using db::postgres::ParseServerName;
using db::postgres::RoundTrips;
using db::postgres::ServerNameWithoutPassword;

TEST(PgServerName, IsAConnectionStringOrHostPortAndDatabase) {
    const auto conninfo = ParseServerName("host=db1 dbname=korvu");
    EXPECT_EQ(conninfo.connectionString, "host=db1 dbname=korvu");
    EXPECT_EQ(ParseServerName("postgresql://db1/korvu").connectionString, "postgresql://db1/korvu");
    const auto full = ParseServerName("db1:5433/korvu");
    EXPECT_EQ(full.host, "db1");
    EXPECT_EQ(full.port, "5433");
    EXPECT_EQ(full.database, "korvu");
    const auto hostOnly = ParseServerName("db1");
    EXPECT_EQ(hostOnly.host, "db1");
    EXPECT_EQ(hostOnly.database, "");
    EXPECT_EQ(ParseServerName("").host, "");
}

TEST(PgServerName, IsShownWithoutItsPassword) {
    for (const char* serverName : {"host=db1 dbname=korvu password=S3gredo user=ana",
                                   "postgresql://ana:S3gredo@db1/korvu"}) {
        const std::string shown = ServerNameWithoutPassword(serverName);
        EXPECT_EQ(shown.find("S3gredo"), std::string::npos) << shown;
        EXPECT_NE(shown.find("db1"), std::string::npos) << shown;
    }
    EXPECT_EQ(ServerNameWithoutPassword("db1:5432/korvu"), "db1:5432/korvu");
}

class PgDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        KORVU_SKIP_WITHOUT_ENGINE(Engine::Postgres);
        TestDatabaseOptions options;
        options.engine = Engine::Postgres;
        database = std::make_unique<TestDatabase>(options);
        db::postgres::RunScript(Connection(), R"(
            CREATE TABLE item (id numeric(10) PRIMARY KEY, name varchar(40) NOT NULL,
                               qty numeric(15,4), born timestamp(0), photo bytea,
                               parent numeric(10) REFERENCES item (id),
                               CONSTRAINT ck_item_qty CHECK (qty >= 0));
            INSERT INTO item (id, name, qty) SELECT g, 'item ' || g, g FROM generate_series(1, 5000) g;
        )");
    }

    db::driver::Connection& Connection() { return database->Database().Connection(); }
    std::unique_ptr<db::TQuery> Query(const std::string& sql) {
        auto query = std::make_unique<db::TQuery>();
        query->SetDatabaseName("Data_Base");
        query->SQL().SetText(sql);
        return query;
    }
    void Run(const std::string& sql) { Query(sql)->ExecSQL(); }
    std::string Value(const std::string& sql) { return database->Value(sql); }
    /// The message a statement fails with ("" when it runs).
    std::string RefusalOf(const std::string& sql) {
        try {
            Run(sql);
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(error.Statement(), sql);
            return error.Message();
        }
        return "";
    }

    std::unique_ptr<TestDatabase> database;
};

TEST_F(PgDriverTest, AConnectionThatFailsNeverShowsThePassword) {
    db::TDatabase other;
    other.SetDatabaseName("Outra");
    other.SetDriverName("POSTGRES");
    other.Params().SetValue("SERVER NAME",
                            PostgresConnInfo("nao_existe") + " password=Outro9Segredo");
    other.Params().SetValue("USER NAME", "korvu_teste");
    other.Params().SetValue("PASSWORD", "S3gredo!x");
    try {
        other.Open();
        FAIL() << "a database that does not exist was opened";
    } catch (const EDatabaseError& error) {
        const std::string message = error.Message();
        EXPECT_EQ(message.find("S3gredo"), std::string::npos) << message;
        EXPECT_EQ(message.find("Outro9Segredo"), std::string::npos) << message;
        EXPECT_NE(message.find("nao_existe"), std::string::npos) << message;
    }
}

TEST_F(PgDriverTest, RowsComeInBatchesAsTheyAreAskedFor) {
    db::TParams none;
    const std::string items = "SELECT ID, NAME FROM ITEM ORDER BY ID";
    Connection().Prepare(items); // the translation reads the catalog once
    const auto before = RoundTrips(Connection());
    auto cursor = Connection().OpenCursor(items, none);
    EXPECT_EQ(RoundTrips(Connection()) - before, 1u) << "the query and its first batch at once";
    std::vector<Variant> row(2);
    for (int i = 1; i <= 100; ++i) {
        ASSERT_TRUE(cursor->Fetch(row.data()));
        ASSERT_EQ(row[0].AsInteger(), i);
    }
    EXPECT_EQ(RoundTrips(Connection()) - before, 1u) << "a screenful costs no more";
    // Between batches nothing of the query stays on the server: no cursor, no transaction.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM PG_CURSORS WHERE STATEMENT LIKE '%FROM \"' || 'item\"%'"),
              "0");
    EXPECT_EQ(database->NativeValue("", "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                                        "current_database() AND state LIKE 'idle in transaction%'"),
              "0");
    int read = 100;
    while (cursor->Fetch(row.data())) {
        ++read;
        ASSERT_EQ(row[0].AsInteger(), read) << "each row once, in order";
    }
    EXPECT_EQ(read, 5000);
    EXPECT_LE(RoundTrips(Connection()) - before, 8u) << "later batches grow";
}

// Other statements run while a query is open; the batch read keeps the rows as they were,
// and the next batch, read when it is asked for, shows what is committed then.
TEST_F(PgDriverTest, OtherStatementsRunWhileAQueryIsOpenAndItKeepsItsRows) {
    db::TParams none;
    auto items = Connection().OpenCursor("SELECT ID, QTY FROM ITEM ORDER BY ID", none);
    std::vector<Variant> row(2);
    ASSERT_TRUE(items->Fetch(row.data()));
    Run("UPDATE ITEM SET QTY = QTY + 1000"); // a write while the query is open
    EXPECT_EQ(Value("SELECT QTY FROM ITEM WHERE ID = 7"), "1007");
    database->Database().StartTransaction();
    Run("UPDATE ITEM SET QTY = 0 WHERE ID = 8");
    database->Database().Rollback();
    int read = 1;
    while (items->Fetch(row.data())) {
        ++read;
        ASSERT_EQ(row[0].AsInteger(), read);
        ASSERT_EQ(row[1].AsInteger(), read <= 100 ? read : read + 1000)
            << "the first batch as it was when opened, the next as committed when read";
    }
    EXPECT_EQ(read, 5000);
}

TEST_F(PgDriverTest, AFailingStatementInsideATransactionUndoesOnlyItself) {
    db::TDatabase& base = database->Database();
    base.StartTransaction();
    Run("INSERT INTO ITEM (ID, NAME) VALUES (6001, 'kept')");
    EXPECT_NE(RefusalOf("INSERT INTO ITEM (ID, NAME) VALUES (1, 'twice')"), "");
    EXPECT_NE(RefusalOf("SELECT 1 / 0 FROM DUAL"), "");
    Run("INSERT INTO ITEM (ID, NAME) VALUES (6002, 'after')");
    EXPECT_TRUE(base.InTransaction());
    base.Commit();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ITEM WHERE ID > 6000"), "2");
}

TEST_F(PgDriverTest, EachStatementOfATransactionCostsOneWait) {
    db::TDatabase& base = database->Database();
    auto insert = Query("INSERT INTO ITEM (ID, NAME) VALUES (:ID, 'x')");
    insert->ParamByName("ID").SetAsInteger(7000); // translated and prepared once
    insert->ExecSQL();
    const auto before = RoundTrips(Connection());
    base.StartTransaction();
    for (int id = 7001; id <= 7003; ++id) {
        insert->ParamByName("ID").SetAsInteger(id);
        insert->ExecSQL();
    }
    base.Commit();
    EXPECT_EQ(RoundTrips(Connection()) - before, 4u) << "three statements and the commit";
}

TEST_F(PgDriverTest, ABlockIsAllOrNothingInsideAndOutsideATransaction) {
    Run("BEGIN INSERT INTO ITEM (ID, NAME) VALUES (8001, 'um'); "
        "UPDATE ITEM SET QTY = 99 WHERE ID = 8001; END;");
    EXPECT_EQ(Value("SELECT QTY FROM ITEM WHERE ID = 8001"), "99");
    EXPECT_NE(RefusalOf("BEGIN INSERT INTO ITEM (ID, NAME) VALUES (8002, 'dois'); "
                        "INSERT INTO ITEM (ID, NAME) VALUES (1, 'repetido'); END;"),
              "");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ITEM WHERE ID = 8002"), "0");

    db::TDatabase& base = database->Database();
    base.StartTransaction();
    Run("INSERT INTO ITEM (ID, NAME) VALUES (8003, 'tres')");
    EXPECT_NE(RefusalOf("BEGIN INSERT INTO ITEM (ID, NAME) VALUES (8004, 'quatro'); "
                        "INSERT INTO ITEM (ID, NAME) VALUES (1, 'repetido'); END;"),
              "");
    base.Commit();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ITEM WHERE ID IN (8003, 8004)"), "1");
}

TEST_F(PgDriverTest, RefusalsAreWordedAsTheDialectsDatabaseWordsThem) {
    const struct {
        const char* statement;
        const char* message;
    } cases[] = {
        {"INSERT INTO ITEM (ID, NAME) VALUES (1, 'x')",
         "ORA-00001: unique constraint (PUBLIC.ITEM_PKEY) violated"},
        {"INSERT INTO ITEM (ID) VALUES (9001)",
         "ORA-01400: cannot insert NULL into (\"PUBLIC\".\"ITEM\".\"NAME\")"},
        {"UPDATE ITEM SET NAME = NULL WHERE ID = 1",
         "ORA-01407: cannot update (\"PUBLIC\".\"ITEM\".\"NAME\") to NULL"},
        {"INSERT INTO ITEM (ID, NAME, PARENT) VALUES (9002, 'x', 99999)",
         "ORA-02291: integrity constraint (PUBLIC.ITEM_PARENT_FKEY) violated - parent key not "
         "found"},
        {"UPDATE ITEM SET QTY = -1 WHERE ID = 1",
         "ORA-02290: check constraint (PUBLIC.CK_ITEM_QTY) violated"},
        {"SELECT 1 / 0 FROM DUAL", "ORA-01476: divisor is equal to zero"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefusalOf(c.statement), c.message) << c.statement;

    Run("UPDATE ITEM SET PARENT = 1 WHERE ID = 2");
    EXPECT_EQ(RefusalOf("DELETE ITEM WHERE ID = 1"),
              "ORA-02292: integrity constraint (PUBLIC.ITEM_PARENT_FKEY) violated - child record "
              "found");

    auto tooLong = Query("UPDATE ITEM SET NAME = :NAME WHERE ID = 1");
    tooLong->ParamByName("NAME").SetAsString(std::string(39, 'x') + "çã");
    try {
        tooLong->ExecSQL();
        FAIL() << "a text over the column's length was stored";
    } catch (const EDatabaseError& error) {
        EXPECT_STREQ(error.what(), "ORA-12899: value too large for column "
                                   "\"PUBLIC\".\"ITEM\".\"NAME\" (actual: 41, maximum: 40)");
    }
}

TEST_F(PgDriverTest, ValuesKeepTheirKindAndValue) {
    auto insert =
        Query("INSERT INTO ITEM (ID, NAME, QTY, BORN, PHOTO) VALUES (:ID, :NAME, :QTY, :BORN, "
              ":PHOTO)");
    const TDateTime born = EncodeDate(1998, 2, 28) + EncodeTime(23, 59, 58);
    const Bytes photo{0x00, 0xFF, 0x5C, 0x27, 0x00};
    insert->ParamByName("ID").SetAsInteger(9100);
    insert->ParamByName("NAME").SetAsString("Ação 'dupla' \\ fim");
    insert->ParamByName("QTY").SetAsFloat(1234.5678);
    insert->ParamByName("BORN").SetAsDateTime(born);
    insert->ParamByName("PHOTO").SetAsBlob(photo);
    insert->ExecSQL();

    auto read = Query("SELECT NAME, QTY, BORN, PHOTO FROM ITEM WHERE ID = :ID");
    read->ParamByName("ID").SetAsInteger(9100);
    read->Open();
    EXPECT_EQ(read->FieldByName("NAME").AsString(), "Ação 'dupla' \\ fim");
    EXPECT_STREQ(read->FieldByName("NAME").ClassName(), "TStringField");
    EXPECT_EQ(read->FieldByName("NAME").Size(), 40);
    EXPECT_DOUBLE_EQ(read->FieldByName("QTY").AsFloat(), 1234.5678);
    EXPECT_STREQ(read->FieldByName("QTY").ClassName(), "TFloatField");
    EXPECT_DOUBLE_EQ(read->FieldByName("BORN").AsDateTime(), born);
    EXPECT_STREQ(read->FieldByName("BORN").ClassName(), "TDateTimeField");
    EXPECT_EQ(read->FieldByName("PHOTO").Value().AsBytes(), photo);
    read->Close();

    // The empty text is NULL, as a value and as a literal.
    auto empty = Query("UPDATE ITEM SET NAME = :NAME WHERE ID = 9100");
    empty->ParamByName("NAME").SetAsString("");
    EXPECT_NE(RefusalOf("UPDATE ITEM SET NAME = '' WHERE ID = 9100"), "");
    EXPECT_THROW(empty->ExecSQL(), EDatabaseError);
}

} // namespace
} // namespace korvu::testing
