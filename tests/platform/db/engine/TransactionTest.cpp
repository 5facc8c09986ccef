// Transactions, statement atomicity, anonymous blocks, sequences and the engine's errors.

#include "EngineTest.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

using namespace korvu;
using namespace korvu::db;

namespace korvu::testing {
namespace {

class TransactionTest : public EngineTest {
protected:
    TransactionTest() {
        database.Exec("CREATE TABLE KORVU_SEQUENCE (SEQUENCE_NAME VARCHAR2(61) PRIMARY KEY, "
                      "LAST_NUMBER NUMBER NOT NULL, INCREMENT_BY NUMBER NOT NULL DEFAULT 1);"
                      "INSERT INTO KORVU_SEQUENCE VALUES ('KORVU_MAT.SQ_TESTE', 100, 1);"
                      "INSERT INTO KORVU_SEQUENCE VALUES ('KORVU_MAT.SQ_PASSO', 0, 10);");
    }

    std::int64_t Next(const std::string& sequence = "korvu_mat.sq_teste") {
        auto query = Query("SELECT " + sequence + ".NEXTVAL AS V FROM DUAL");
        query->Open();
        return query->Fields(0).AsInteger();
    }

    void Run(const std::string& sql) { Query(sql)->ExecSQL(); }
};

TEST_F(TransactionTest, SequencesHandOutNumbersInTurnAndRememberTheLastOne) {
    EXPECT_EQ(Next(), 101);
    EXPECT_EQ(Next(), 102);
    EXPECT_EQ(Next("KORVU_MAT.SQ_PASSO"), 10);
    auto current = Query("SELECT KORVU_MAT.SQ_TESTE.CURRVAL FROM DUAL");
    current->Open();
    EXPECT_EQ(current->Fields(0).AsInteger(), 102);

    try {
        Next("KORVU_MAT.X");
        FAIL() << "an unknown sequence gave a number";
    } catch (const EDatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("sequence KORVU_MAT.X does not exist"),
                  std::string::npos)
            << error.what();
    }
    auto never = Query("SELECT KORVU_MAT.SQ_OUTRA.CURRVAL FROM DUAL");
    EXPECT_THROW(never->Open(), EDatabaseError);
}

TEST_F(TransactionTest, ANumberTakenInAnUndoneTransactionOrStatementIsNeverHandedOutAgain) {
    TDatabase& base = database.Database();
    base.StartTransaction();
    EXPECT_EQ(Next(), 101);
    Run("INSERT INTO ITEM (ID, NAME) VALUES (KORVU_MAT.SQ_TESTE.NEXTVAL, 'x')"); // 102
    base.Rollback();
    EXPECT_EQ(database.Scalar("SELECT count(*) FROM ITEM WHERE ID = 102"), "0");
    EXPECT_EQ(Next(), 103);

    // A statement that fails after taking a number, outside and inside a transaction.
    EXPECT_THROW(Run("INSERT INTO ITEM (ID) VALUES (KORVU_MAT.SQ_TESTE.NEXTVAL - 103)"),
                 EDatabaseError); // 104 - 103 = 1, taken
    EXPECT_EQ(Next(), 105);
    base.StartTransaction();
    EXPECT_THROW(Run("INSERT INTO ITEM (ID) VALUES (KORVU_MAT.SQ_TESTE.NEXTVAL - 105)"),
                 EDatabaseError); // 106 - 105 = 1, taken
    EXPECT_EQ(Next(), 107);
    base.Rollback();
    EXPECT_EQ(Next(), 108);
    EXPECT_EQ(database.Scalar("SELECT LAST_NUMBER FROM KORVU_SEQUENCE WHERE SEQUENCE_NAME = "
                              "'KORVU_MAT.SQ_TESTE'"),
              "108");
}

TEST_F(TransactionTest, AFailingStatementUndoesOnlyItselfNotTheOpenTransaction) {
    TDatabase& base = database.Database();
    base.StartTransaction();
    Run("INSERT INTO ITEM (ID, NAME) VALUES (10, 'mantido')");
    EXPECT_THROW(Run("UPDATE ITEM SET ID = 2 WHERE ID = 1"), EDatabaseError);
    EXPECT_TRUE(base.InTransaction());
    base.Commit();
    EXPECT_EQ(ItemRows(), "1:Parafuso:10 2:Luva:2.5 3:Óleo: 10:mantido:");
}

TEST_F(TransactionTest, AnAnonymousBlockRunsItsStatementsInOrderAndAllOrNothing) {
    Run("BEGIN\n  INSERT INTO ITEM (ID, NAME) VALUES (5, 'um');\n"
        "  UPDATE ITEM SET QTY = 99 WHERE ID = 5;\nEND;");
    EXPECT_EQ(database.Scalar("SELECT QTY FROM ITEM WHERE ID = 5"), "99");

    EXPECT_THROW(Run("BEGIN INSERT INTO ITEM (ID, NAME) VALUES (6, 'dois'); "
                     "INSERT INTO ITEM (ID) VALUES (1); END;"),
                 EDatabaseError);
    EXPECT_EQ(database.Scalar("SELECT count(*) FROM ITEM WHERE ID = 6"), "0");

    TDatabase& base = database.Database();
    base.StartTransaction();
    Run("INSERT INTO ITEM (ID) VALUES (7)");
    EXPECT_THROW(Run("BEGIN INSERT INTO ITEM (ID) VALUES (8); INSERT INTO ITEM (ID) VALUES (1); "
                     "END;"),
                 EDatabaseError);
    base.Commit();
    EXPECT_EQ(database.Scalar("SELECT group_concat(ID) FROM ITEM WHERE ID IN (7, 8)"), "7");
}

TEST_F(TransactionTest, ARefusedStatementCarriesTheEnginesMessageAndTheStatementAsSent) {
    const std::string statement = "UPDATE /*PRG# 2073*/ ITEM\nSET ID = :NOVO\nWHERE ID = 1";
    auto update = Query(statement);
    update->ParamByName("NOVO").SetAsFloat(2);
    try {
        update->ExecSQL();
        FAIL() << "a duplicate key was accepted";
    } catch (const EDatabaseError& error) {
        EXPECT_STREQ(error.what(), "ORA-00001: unique constraint (ITEM_PKEY) violated");
        EXPECT_EQ(error.Statement(), statement);
    }
    EXPECT_EQ(ItemRows(), "1:Parafuso:10 2:Luva:2.5 3:Óleo:");
    try {
        Query("SELECT * FROM NO_SUCH_TABLE")->Open();
        FAIL() << "an unknown table was read";
    } catch (const EDatabaseError& error) {
        EXPECT_NE(UpperCase(error.what()).find("NO_SUCH_TABLE"), std::string::npos) << error.what();
        EXPECT_EQ(error.Statement(), "SELECT * FROM NO_SUCH_TABLE");
    }
}

} // namespace
} // namespace korvu::testing
