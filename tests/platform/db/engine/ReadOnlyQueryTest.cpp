// Read-only queries: one statement that returns rows and writes nothing, not even through a
// function it calls or a sequence value, while any of its rows is read.

#include "EngineTest.h"

#include "platform/core/Exceptions.h"

#include <sqlite3.h>

using namespace korvu;
using namespace korvu::db;

namespace korvu::testing {
namespace {

// DELETES_ITEM(id): deletes that item, as a server function that writes would.
void DeletesItem(sqlite3_context* context, int, sqlite3_value** arguments) {
    sqlite3* connection = sqlite3_context_db_handle(context);
    const std::string sql =
        "DELETE FROM ITEM WHERE ID = " + std::to_string(sqlite3_value_int64(arguments[0]));
    char* error = nullptr;
    if (sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        sqlite3_result_error(context, error, -1);
        sqlite3_free(error);
        return;
    }
    sqlite3_result_int(context, 0);
}

class ReadOnlyQueryTest : public EngineTest {
protected:
    ReadOnlyQueryTest() {
        database.Exec("CREATE TABLE KORVU_SEQUENCE (SEQUENCE_NAME VARCHAR2(61) PRIMARY KEY, "
                      "LAST_NUMBER NUMBER NOT NULL, INCREMENT_BY NUMBER NOT NULL DEFAULT 1);"
                      "INSERT INTO KORVU_SEQUENCE VALUES ('KORVU_MAT.SQ_TESTE', 100, 1);");
        sqlite3_create_function(database.Native(), "deletes_item", 1, SQLITE_UTF8, nullptr,
                                DeletesItem, nullptr, nullptr);
    }

    static std::unique_ptr<TQuery> ReadOnly(const std::string& sql) {
        auto query = Query(sql);
        query->SetReadOnlyStatement(true);
        return query;
    }

    std::string Sequence() { return database.Scalar("SELECT LAST_NUMBER FROM KORVU_SEQUENCE"); }

    static constexpr const char* kAllItems = "1:Parafuso:10 2:Luva:2.5 3:Óleo:";
};

TEST_F(ReadOnlyQueryTest, ReadsItsRowsAndLeavesTheConnectionFreeToWrite) {
    auto query = ReadOnly("SELECT ID, NAME FROM ITEM WHERE QTY > :MINIMO ORDER BY ID");
    query->ParamByName("MINIMO").SetAsFloat(1);
    query->Open();
    EXPECT_EQ(query->FieldByName("NAME").AsString(), "Parafuso");
    // A write while it is open, and after it: the read-only mode held for its rows only.
    Query("UPDATE ITEM SET QTY = 11 WHERE ID = 1")->ExecSQL();
    query->Next();
    EXPECT_EQ(query->FieldByName("NAME").AsString(), "Luva");
    query->Close();
    Query("INSERT INTO ITEM (ID, NAME) VALUES (4, 'Cabo')")->ExecSQL();
    EXPECT_EQ(ItemRows(), "1:Parafuso:11 2:Luva:2.5 3:Óleo: 4:Cabo:");
}

TEST_F(ReadOnlyQueryTest, RefusesWhatWouldWriteWithTheDatabasesMessageAndWritesNothing) {
    struct Case {
        const char* sql;
        const char* message;
    };
    const Case cases[] = {
        // A criterion that closes the statement and appends another one.
        {"SELECT ID FROM ITEM WHERE (1=1); DELETE FROM ITEM --) and 1 = 0",
         "ORA-00933: SQL command not properly ended"},
        {"DELETE FROM ITEM", "the statement returns no rows"},
        {"BEGIN DELETE FROM ITEM; END;", "the statement returns no rows"},
        {"SELECT KORVU_MAT.SQ_TESTE.NEXTVAL FROM DUAL",
         "ORA-14551: cannot perform a DML operation inside a query"},
        // A sequence value is refused before anything runs, even where no row would take it.
        {"SELECT ID FROM ITEM WHERE KORVU_MAT.SQ_TESTE.NEXTVAL > 0 AND 1 = 0",
         "ORA-14551: cannot perform a DML operation inside a query"},
        {"SELECT ID FROM ITEM WHERE DELETES_ITEM(ID) = 0",
         "ORA-14551: cannot perform a DML operation inside a query"},
    };
    for (const Case& c : cases) {
        auto query = ReadOnly(c.sql);
        try {
            query->Open();
            ADD_FAILURE() << c.sql << " was opened";
        } catch (const EDatabaseError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.sql << ": " << error.what();
        }
        EXPECT_FALSE(query->Active());
        EXPECT_EQ(ItemRows(), kAllItems) << c.sql;
        EXPECT_EQ(Sequence(), "100") << c.sql;
    }
    // The same sequence query without the flag takes its number.
    auto plain = Query("SELECT KORVU_MAT.SQ_TESTE.NEXTVAL FROM DUAL");
    plain->Open();
    EXPECT_EQ(plain->Fields(0).AsInteger(), 101);
}

TEST_F(ReadOnlyQueryTest, AWriteOnALaterRowFailsWhenThatRowIsRead) {
    auto query = ReadOnly("SELECT ID, CASE WHEN ID = 3 THEN DELETES_ITEM(1) END X FROM ITEM "
                          "ORDER BY ID");
    query->Open();
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 1);
    query->Next();
    EXPECT_THROW(query->Next(), EDatabaseError);
    EXPECT_EQ(ItemRows(), kAllItems);
    Query("DELETE FROM ITEM WHERE ID = 3")->ExecSQL();
    EXPECT_EQ(ItemRows(), "1:Parafuso:10 2:Luva:2.5");
}

TEST_F(ReadOnlyQueryTest, ExecSqlIsRefused) {
    auto query = ReadOnly("DELETE FROM ITEM");
    EXPECT_THROW(query->ExecSQL(), EDatabaseError);
    EXPECT_EQ(ItemRows(), kAllItems);
}

} // namespace
} // namespace korvu::testing
