// The transaction scope, on both engines: work kept only when committed, a transaction of its
// own outside one, a savepoint of its own inside one, and never the end of a transaction it
// did not start.

#include "platform/db/connection/TransactionScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/connection/TDatabase.h"
#include "tests/support/DialectSchema.h"

#include <string>

using namespace korvu;
using namespace korvu::db;

namespace korvu::testing {
namespace {

class TransactionScopeTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        KORVU_SKIP_WITHOUT_ENGINE(GetParam());
        database = NewDialectDatabase(GetParam());
    }

    TDatabase& Base() { return database->Database(); }
    static void Insere(int codigo) {
        DialectQuery("INSERT INTO korvu_mat.familia (CODIGO_FAMILIA, NOME) VALUES (" +
                     std::to_string(codigo) + ", 'nova')")
            ->ExecSQL();
    }
    /// The families added by the test, as the connection sees them.
    static std::string Novas() {
        auto query = DialectQuery(
            "SELECT CODIGO_FAMILIA FROM korvu_mat.familia WHERE CODIGO_FAMILIA > 3 ORDER BY 1");
        query->Open();
        return RowsText(*query);
    }

    std::unique_ptr<TestDatabase> database;
};

// With or without a transaction open, committed or left, in either way of working alone: what
// the scope keeps, whether it owns its transaction, whether the database reports one inside,
// and what stays open when it is gone. The transaction open before the scope (family 4) is
// ended by its owner only: a joined scope's work goes with it.
TEST_P(TransactionScopeTest, KeepsItsWorkOnlyWhenCommittedAndEndsOnlyItsOwnTransaction) {
    using Alone = TransactionScope::Alone;
    const struct {
        bool aberta;
        Alone sozinho;
        bool confirma;
        bool transacaoDentro;
        std::string depoisDoEscopo;
        std::string depoisDoRollbackDoDono;
    } casos[] = {
        {false, Alone::Transaction, true, true, "5", "5"},
        {false, Alone::Transaction, false, true, "", ""},
        {false, Alone::Unit, true, false, "5", "5"},
        {false, Alone::Unit, false, false, "", ""},
        {true, Alone::Transaction, true, true, "4;5", ""},
        {true, Alone::Transaction, false, true, "4", ""},
        {true, Alone::Unit, true, true, "4;5", ""},
        {true, Alone::Unit, false, true, "4", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.aberta ? "inside a transaction" : "outside a transaction") +
                     (c.sozinho == Alone::Unit ? ", unit" : ", transaction") +
                     (c.confirma ? ", committed" : ", left"));
        if (c.aberta) {
            Base().StartTransaction();
            Insere(4);
        }
        {
            TransactionScope escopo(Base(), c.sozinho);
            EXPECT_EQ(escopo.OwnsTransaction(), !c.aberta);
            EXPECT_EQ(Base().InTransaction(), c.transacaoDentro);
            Insere(5);
            if (c.confirma)
                escopo.Commit();
        }
        EXPECT_EQ(Novas(), c.depoisDoEscopo);
        EXPECT_EQ(Base().InTransaction(), c.aberta) << "open after the scope only when before";
        if (Base().InTransaction())
            Base().Rollback();
        EXPECT_EQ(Novas(), c.depoisDoRollbackDoDono);
        database->Run("DELETE FROM korvu_mat.familia WHERE CODIGO_FAMILIA > 3");
    }
}

// A scope left by an exception undoes its work whatever raised; an inner scope undone takes
// back only its own work, and the outer one still commits the rest.
TEST_P(TransactionScopeTest, AnExceptionUndoesTheScopeAndNestedScopesFollowTheSameRule) {
    try {
        TransactionScope escopo(Base());
        Insere(4);
        Insere(1); // the key is taken
        escopo.Commit();
        FAIL() << "a duplicate key was inserted";
    } catch (const EDatabaseError&) {
    }
    EXPECT_EQ(Novas(), "");
    EXPECT_FALSE(Base().InTransaction());

    {
        TransactionScope externo(Base());
        Insere(4);
        {
            TransactionScope interno(Base());
            EXPECT_FALSE(interno.OwnsTransaction());
            Insere(5);
        }
        {
            TransactionScope interno(Base());
            Insere(6);
            interno.Commit();
        }
        EXPECT_EQ(Novas(), "4;6");
        externo.Commit();
    }
    EXPECT_FALSE(Base().InTransaction());
    EXPECT_EQ(Novas(), "4;6");
}

// A scope commits once; one whose own transaction someone else ended has nothing to commit and
// says so rather than committing another's work.
TEST_P(TransactionScopeTest, ACommitTwiceOrOfATransactionEndedMeanwhileRaises) {
    {
        TransactionScope escopo(Base());
        escopo.Commit();
        EXPECT_THROW(escopo.Commit(), EInvalidOperation);
    }
    TransactionScope escopo(Base());
    Insere(4);
    Base().Rollback();
    EXPECT_THROW(escopo.Commit(), EDatabaseError);
    EXPECT_EQ(Novas(), "");
    EXPECT_FALSE(Base().InTransaction());
}

INSTANTIATE_TEST_SUITE_P(, TransactionScopeTest, AllEngines(), EngineTestName);

} // namespace
} // namespace korvu::testing
