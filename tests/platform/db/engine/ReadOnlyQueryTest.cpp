// Read-only queries, on both engines: one statement that returns rows and writes nothing, not
// even through a function it calls or a sequence value, while any of its rows is read; the
// connection stays free to write around it, and an open transaction is left as it was.

#include "platform/core/Exceptions.h"
#include "tests/support/DialectSchema.h"

#include <string>

using namespace korvu;
using namespace korvu::db;

namespace korvu::testing {
namespace {

constexpr const char* kRefusedWrite = "ORA-14551: cannot perform a DML operation inside a query";

class ReadOnlyQueryTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        KORVU_SKIP_WITHOUT_ENGINE(GetParam());
        database = NewDialectDatabase(GetParam());
        sequence = Sequence();
    }

    static std::unique_ptr<TQuery> ReadOnly(const std::string& sql) {
        auto query = DialectQuery(sql);
        query->SetReadOnlyStatement(true);
        return query;
    }

    static void Run(const std::string& sql) { DialectQuery(sql)->ExecSQL(); }

    /// The codes of the materials, as the connection sees them.
    static std::string Materials() {
        auto query = DialectQuery("SELECT CODIGO_MATERIAL FROM korvu_mat.material ORDER BY 1");
        query->Open();
        return RowsText(*query);
    }

    /// Where the test sequence stands, read beside the engine.
    std::string Sequence() {
        return database->NativeValue(
            "SELECT LAST_NUMBER FROM KORVU_SEQUENCE",
            "SELECT last_value || ':' || is_called FROM korvu_mat.sq_teste");
    }

    /// Opens the query and reads every row; the message of the failure, "" when none.
    static std::string Failure(TQuery& query) {
        try {
            for (query.Open(); !query.Eof(); query.Next()) {
            }
        } catch (const EDatabaseError& error) {
            return error.what();
        }
        return "";
    }

    std::unique_ptr<TestDatabase> database;
    std::string sequence;
};

TEST_P(ReadOnlyQueryTest, ReadsItsRowsAndLeavesTheConnectionFreeToWrite) {
    // More rows than come with the opening, so some are still to be read when a write comes.
    auto query = ReadOnly("SELECT A.CODIGO_MATERIAL FROM korvu_mat.material A, "
                          "korvu_mat.material B, korvu_mat.material C, korvu_mat.material D "
                          "WHERE A.CODIGO_MATERIAL >= :MENOR ORDER BY 1");
    query->ParamByName("MENOR").SetAsInteger(10);
    query->Open();
    EXPECT_EQ(query->Fields(0).AsInteger(), 10);
    Run("UPDATE korvu_mat.material SET PRECO = 9 WHERE CODIGO_MATERIAL = 10");
    int rows = 0;
    for (; !query->Eof(); query->Next())
        ++rows;
    EXPECT_EQ(rows, 256);
    query->Close();
    Run("DELETE FROM korvu_mat.material WHERE CODIGO_MATERIAL = 13");
    EXPECT_EQ(Materials(), "10;11;12");
    EXPECT_EQ(database->Value("SELECT PRECO FROM korvu_mat.material WHERE CODIGO_MATERIAL = 10"),
              "9");
}

TEST_P(ReadOnlyQueryTest, RefusesWhatWouldWriteWithTheDatabasesMessageAndWritesNothing) {
    struct Case {
        const char* sql;
        const char* message;
    };
    const Case cases[] = {
        // A criterion that closes the statement and appends another one.
        {"SELECT NOME FROM korvu_mat.material WHERE (1=1); "
         "DELETE FROM korvu_mat.material --) and 1 = 0",
         "ORA-00933: SQL command not properly ended"},
        {"DELETE FROM korvu_mat.material", "the statement returns no rows"},
        {"BEGIN DELETE FROM korvu_mat.material; END;", "the statement returns no rows"},
        {"SELECT KORVU_MAT.SQ_TESTE.NEXTVAL FROM DUAL", kRefusedWrite},
        // A sequence value is refused before anything runs, even where no row would take it.
        {"SELECT NOME FROM korvu_mat.material WHERE KORVU_MAT.SQ_TESTE.NEXTVAL > 0 AND 1 = 0",
         kRefusedWrite},
        {"SELECT NOME FROM korvu_mat.material WHERE korvu.pkg_teste.apaga(CODIGO_MATERIAL) = 0",
         kRefusedWrite},
        // A write on a later row than the first fails when that row is read.
        {"SELECT CODIGO_MATERIAL, CASE WHEN CODIGO_MATERIAL = 13 THEN korvu.pkg_teste.apaga(10) "
         "END X FROM korvu_mat.material ORDER BY CODIGO_MATERIAL",
         kRefusedWrite},
    };
    for (const Case& c : cases) {
        auto query = ReadOnly(c.sql);
        EXPECT_NE(Failure(*query).find(c.message), std::string::npos) << c.sql;
        EXPECT_EQ(Materials(), "10;11;12;13") << c.sql;
        EXPECT_EQ(Sequence(), sequence) << c.sql;
    }
    // The same sequence query without the flag takes its number.
    auto plain = DialectQuery("SELECT KORVU_MAT.SQ_TESTE.NEXTVAL FROM DUAL");
    plain->Open();
    EXPECT_EQ(plain->Fields(0).AsInteger(), 1);
}

TEST_P(ReadOnlyQueryTest, AWriteRefusedWhileItsRowsAreReadAheadIsReportedNotDropped) {
    // Only the last of its 256 rows writes; a write of the connection's own has the engine
    // read the rows ahead first. The rows read before the failure are handed out (how many
    // depends on how the engine reads ahead), then the failure.
    auto query =
        ReadOnly("SELECT A.CODIGO_MATERIAL, CASE WHEN A.CODIGO_MATERIAL + B.CODIGO_MATERIAL + "
                 "C.CODIGO_MATERIAL + D.CODIGO_MATERIAL = 52 THEN korvu.pkg_teste.apaga(10) END X "
                 "FROM korvu_mat.material A, korvu_mat.material B, korvu_mat.material C, "
                 "korvu_mat.material D ORDER BY A.CODIGO_MATERIAL, B.CODIGO_MATERIAL, "
                 "C.CODIGO_MATERIAL, D.CODIGO_MATERIAL");
    query->Open();
    Run("UPDATE korvu_mat.material SET PRECO = 9 WHERE CODIGO_MATERIAL = 11");
    int rows = 0;
    try {
        for (; !query->Eof(); query->Next())
            ++rows;
        ADD_FAILURE() << "every row was read";
    } catch (const EDatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find(kRefusedWrite), std::string::npos) << error.what();
    }
    EXPECT_GE(rows, 100);
    EXPECT_LT(rows, 256);
    EXPECT_EQ(Materials(), "10;11;12;13");
}

TEST_P(ReadOnlyQueryTest, AnOpenTransactionIsLeftAsItWasWithItsPendingWrites) {
    TDatabase& connection = database->Database();
    connection.StartTransaction();
    Run("DELETE FROM korvu_mat.material WHERE CODIGO_MATERIAL = 13");
    auto reads = ReadOnly("SELECT CODIGO_MATERIAL FROM korvu_mat.material ORDER BY 1");
    reads->Open();
    EXPECT_EQ(RowsText(*reads), "10;11;12") << "it reads the transaction's own writes";
    reads->Close();
    for (const char* refused :
         {"SELECT korvu.pkg_teste.apaga(CODIGO_MATERIAL) FROM korvu_mat.material",
          "SELECT KORVU_MAT.SQ_TESTE.NEXTVAL FROM DUAL"}) {
        auto query = ReadOnly(refused);
        EXPECT_NE(Failure(*query).find(kRefusedWrite), std::string::npos) << refused;
    }
    ASSERT_TRUE(connection.InTransaction());
    Run("DELETE FROM korvu_mat.material WHERE CODIGO_MATERIAL = 12");
    EXPECT_EQ(Materials(), "10;11") << "still the caller's transaction, free to write";
    connection.Rollback();
    EXPECT_EQ(Materials(), "10;11;12;13");
    EXPECT_EQ(Sequence(), sequence);
}

TEST_P(ReadOnlyQueryTest, ExecSqlIsRefused) {
    auto query = ReadOnly("DELETE FROM korvu_mat.material");
    EXPECT_THROW(query->ExecSQL(), EDatabaseError);
    EXPECT_EQ(Materials(), "10;11;12;13");
}

INSTANTIATE_TEST_SUITE_P(, ReadOnlyQueryTest, AllEngines(), EngineTestName);

} // namespace
} // namespace korvu::testing
