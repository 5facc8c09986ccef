// Records are read from the cursor only as they are needed, and an open query keeps showing
// the data as it was when it opened, whatever the connection does meanwhile.

#include "EngineTest.h"

#include <sqlite3.h>

using namespace korvu;
using namespace korvu::db;

namespace korvu::testing {
namespace {

// Shows that an open query reads the cursor lazily and still keeps its own snapshot of the data.
// The fixture fills a large table and routes one column through a counting SQL function, so the
// tests can compare the rows the engine produced with the rows the query buffered. The first two
// tests check those counts while records are read, buffered ahead and counted; the last one writes
// on the same connection while the query is partly read.
constexpr int kRows = 100000;

class LazyFetchTest : public EngineTest {
protected:
    LazyFetchTest() {
        database.Exec("CREATE TABLE BIG (N NUMBER PRIMARY KEY, TEXTO VARCHAR2(30));"
                      "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C WHERE X < " +
                      std::to_string(kRows) + ") INSERT INTO BIG SELECT X, 'linha ' || X FROM C;");
        // counted(x) returns x and counts the rows the engine really produced.
        sqlite3_create_function(
            database.Native(), "counted", 1, SQLITE_UTF8, &produced,
            [](sqlite3_context* context, int, sqlite3_value** arguments) {
                ++*static_cast<int*>(sqlite3_user_data(context));
                sqlite3_result_value(context, arguments[0]);
            },
            nullptr, nullptr);
    }

    // BIG.N is qualified because a bare N would mean the alias, counted(N), and ordering by that
    // would call the function on every row before the first came out.
    std::unique_ptr<TQuery> Big() {
        return Query("SELECT counted(N) AS N, TEXTO FROM BIG ORDER BY BIG.N");
    }

    // The registered function holds this address, so the counter must not move while counted() can
    // still run.
    int produced = 0;
};

TEST_F(LazyFetchTest, ReadingTheFirstHundredRecordsDoesNotReadTheRest) {
    auto query = Big();
    query->Open();
    // Opening stands on record 1, so 99 steps lead to record 100.
    for (int i = 1; i < 100; ++i)
        query->Next();
    EXPECT_EQ(query->FieldByName("N").AsInteger(), 100);
    EXPECT_LE(query->FetchedRowCount(), 101);
    EXPECT_LE(produced, 102) << "the engine produced rows nobody asked for";
    EXPECT_FALSE(query->AllRowsFetched());

    EXPECT_EQ(query->RecordCount(), kRows);
    // Exactly kRows, not more: counting goes on with the same cursor and does not run the
    // statement again.
    EXPECT_EQ(produced, kRows);
    EXPECT_TRUE(query->AllRowsFetched());
    EXPECT_EQ(query->RecNo(), 100) << "counting does not move the current record";
}

TEST_F(LazyFetchTest, ViewsReadBufferedRecordsWithoutMovingTheCurrentOne) {
    auto query = Big();
    query->Open();
    EXPECT_EQ(query->FetchedRowCount(), 1);
    EXPECT_EQ(query->FetchMore(30), 30);
    EXPECT_EQ(query->FetchedRowCount(), 31);
    // Row and column indexes start at 0, so row 30 is the 31st record and column 1 is TEXTO.
    EXPECT_EQ(query->RowValue(30, 1).AsString(), "linha 31");
    EXPECT_EQ(query->ActiveRowIndex(), 0);
    EXPECT_EQ(query->FieldByName("N").AsInteger(), 1);
    EXPECT_LE(produced, 33);
}

TEST_F(LazyFetchTest, APartlyReadQuerySurvivesWritesCommitsAndRollbacksOnItsConnection) {
    auto query = Big();
    query->Open();
    query->MoveBy(9);
    EXPECT_EQ(query->FieldByName("N").AsInteger(), 10);

    TDatabase& base = database.Database();
    base.StartTransaction();
    auto insert = Query("INSERT INTO BIG VALUES (:N, 'nova')");
    insert->ParamByName("N").SetAsInteger(kRows + 1);
    insert->ExecSQL();
    base.Rollback();
    base.StartTransaction();
    insert->ParamByName("N").SetAsInteger(kRows + 2);
    insert->ExecSQL();
    // These ten records come right after record 10, where the open query stands.
    auto erase = Query("DELETE FROM BIG WHERE N BETWEEN 11 AND 20");
    erase->ExecSQL();
    base.Commit();

    // The query shows every record as it was when it opened: none missing, none added.
    long long sum = 0;
    // The sum is 5000050000 for 100000 rows, too large for a 32-bit int, hence the cast before
    // multiplying.
    int count = 0;
    for (query->First(); !query->Eof(); query->Next()) {
        sum += query->FieldByName("N").AsInteger();
        ++count;
    }
    EXPECT_EQ(count, kRows);
    EXPECT_EQ(sum, static_cast<long long>(kRows) * (kRows + 1) / 2);

    query->Close();
    query->Open();
    // Reopening shows the committed data: ten rows erased, kRows + 2 added, and kRows + 1 gone
    // with the rollback, which makes 99991.
    EXPECT_EQ(query->RecordCount(), kRows - 10 + 1);
}

} // namespace
} // namespace korvu::testing
