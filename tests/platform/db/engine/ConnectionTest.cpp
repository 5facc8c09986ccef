// Sessions, databases, shared handles and transactions on them.

#include "EngineTest.h"

#include "platform/core/Exceptions.h"
#include "platform/db/connection/TSession.h"
#include "platform/db/drivers/sqlite/SqliteDriver.h"

#include <sqlite3.h>

using namespace korvu;
using namespace korvu::db;

namespace korvu::testing {
namespace {

// Exercises how database components are found by name, connect, lend their handle to one another
// and run transactions. The tests build additional components beside the fixture's connected
// database, and queries reach a component by its name, so it has to be named before a query opens
// on it. An adopter takes the handle of an open component and from then on shares its connection
// and transaction state. Ending works one way: closing the owner disconnects its adopters, while
// closing an adopter leaves the owner open. A component on ":memory:" starts empty, so tables must
// be created there before they are queried.
class ConnectionTest : public EngineTest {
protected:
    // A second database component, not connected, in the default session.
    static std::unique_ptr<TDatabase> Component(const std::string& name) {
        auto database = std::make_unique<TDatabase>();
        // Setting the name is what makes the component findable, and it throws if the session
        // already has that name. The component still needs a SERVER NAME, an IMAGE NAME or an
        // adopted handle before it can connect.
        database->SetDatabaseName(name);
        return database;
    }

    // Gives a database of its own the one-row table DUAL.
    static void AddDual(TDatabase& database) {
        // Needs an open connection, so call it after Open or from AfterConnect. The statements go
        // straight to SQLite and use no TQuery.
        sqlite3_exec(sqlite::NativeHandle(database.Connection()),
                     "CREATE TABLE DUAL (DUMMY VARCHAR2(1)); INSERT INTO DUAL VALUES ('X')",
                     nullptr, nullptr, nullptr);
    }

    static std::string FirstValue(TQuery& query) {
        query.Open();
        // The text is copied out before Close, because a field of a closed dataset throws when it
        // is read. Closing leaves the query ready to be opened again.
        std::string value = query.Fields(0).AsString();
        query.Close();
        return value;
    }
};

TEST_F(ConnectionTest, DatabasesAreFoundByNameWithoutRegardToCase) {
    EXPECT_EQ(Session().FindDatabase("DATA_BASE"), &database.Database());
    EXPECT_EQ(Session().FindDatabase("data_base"), &database.Database());
    // An unknown name gives null here, not an exception; the error comes only when a query needs
    // the database.
    EXPECT_EQ(Session().FindDatabase("Other_Base"), nullptr);

    TDatabase duplicate;
    // The clash is detected regardless of case as well, at the moment the name is set and without
    // either database being opened by the call.
    EXPECT_THROW(duplicate.SetDatabaseName("DATA_BASE"), EDatabaseError);

    auto query = Query("SELECT 1 FROM DUAL");
    // Naming a database that does not exist is accepted; the lookup happens in Open, whose message
    // must contain the missing name.
    query->SetDatabaseName("Missing_Base");
    try {
        query->Open();
        FAIL() << "a query on an unknown database opened";
    } catch (const EDatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("Missing_Base"), std::string::npos);
    }
}

TEST_F(ConnectionTest, ParamsAreNameValueLinesWhereTheFirstOfDuplicateNamesWins) {
    TDatabase component;
    // Mixes both line endings and repeats one name in another case. All three lines are kept, but
    // a lookup stops at the first match, so "Server Name" gives first.db and not second.db.
    component.Params().SetText("SERVER NAME=first.db\r\nLANGUAGE=3\nserver name=second.db\n");
    EXPECT_EQ(component.Params().Count(), 3);
    EXPECT_EQ(component.Params().Value("Server Name"), "first.db");
    EXPECT_EQ(component.Params().Value("LANGUAGE"), "3");
    // A missing name reads as empty text and does not throw.
    EXPECT_EQ(component.Params().Value("DEFAULT COMPANY"), "");
    // Reading the text back turns the CR LF into a plain LF and still includes the duplicate line.
    EXPECT_EQ(component.Params().Text(),
              "SERVER NAME=first.db\nLANGUAGE=3\nserver name=second.db\n");
}

TEST_F(ConnectionTest, AQueryConnectsItsDatabaseByItselfAndAfterConnectRunsOnlyThen) {
    auto own = Component("Own_Base");
    own->Params().SetValue("SERVER NAME", ":memory:");
    int connects = 0;
    own->AfterConnect = [&](TDatabase& connected) {
        ++connects;
        // AfterConnect runs before the query's own statement, so DUAL exists by the time SELECT 42
        // looks for it.
        AddDual(connected);
    };
    auto query = Query("SELECT 42 FROM DUAL");
    query->SetDatabaseName("own_base");
    EXPECT_EQ(FirstValue(*query), "42");
    // FirstValue has already closed the query, so this also shows that the connection stays open
    // after its last dataset closes.
    EXPECT_TRUE(own->Connected());
    EXPECT_EQ(connects, 1);

    auto adopter = Component("Adopter_Base");
    // Shares the counter with the owner's handler: a run on adoption would raise it from 1 to 2.
    adopter->AfterConnect = [&](TDatabase&) { ++connects; };
    adopter->SetHandle(own->Handle());
    EXPECT_TRUE(adopter->Connected());
    EXPECT_EQ(connects, 1) << "adopting a handle must not run AfterConnect";
}

TEST_F(ConnectionTest, AFailingAfterConnectLeavesTheDatabaseClosedAndReachesTheCaller) {
    auto own = Component("Failing_Base");
    own->Params().SetValue("SERVER NAME", ":memory:");
    // The connection itself succeeds and only the handler fails, so Open has to undo a connection
    // that was already made.
    own->AfterConnect = [](TDatabase&) { throw EDatabaseError("role refused"); };
    auto query = Query("SELECT 1 FROM DUAL");
    query->SetDatabaseName("Failing_Base");
    EXPECT_THROW(query->Open(), EDatabaseError);
    EXPECT_FALSE(own->Connected());
    EXPECT_FALSE(query->Active());
}

TEST_F(ConnectionTest, AnAdoptedHandleSharesTheConnectionAndIsNeverClosedByTheAdopter) {
    auto adopter = Component("Adopter_Base");
    adopter->SetHandle(database.Database().Handle());
    EXPECT_TRUE(adopter->HandleIsShared());
    // Compares addresses: both components must use the very same connection object, not two
    // connections to the same data.
    EXPECT_EQ(&adopter->Connection(), &database.Database().Connection());

    auto query = Query("SELECT NAME FROM ITEM WHERE ID = 2");
    query->SetDatabaseName("Adopter_Base");
    query->Open();
    EXPECT_EQ(query->FieldByName("name").AsString(), "Luva");

    adopter->Close(); // lets go: closes its datasets, not the connection
    EXPECT_FALSE(query->Active());
    EXPECT_FALSE(adopter->Connected());
    EXPECT_TRUE(database.Database().Connected());
    // Running a statement shows that the shared connection still works, which the Connected flag
    // alone would not prove.
    EXPECT_EQ(database.Scalar("SELECT count(*) FROM ITEM"), "3");

    adopter->SetHandle(database.Database().Handle());
    adopter.reset(); // destroying the adopter does not close the connection either
    EXPECT_EQ(database.Scalar("SELECT count(*) FROM ITEM"), "3");

    // The name can be taken again because destroying the first adopter released it from the
    // session.
    auto again = Component("Adopter_Base");
    again->SetHandle(database.Database().Handle());
    // A null handle lets go of the connection just as Close does, and the owner stays connected.
    again->SetHandle(nullptr);
    EXPECT_FALSE(again->Connected());
    EXPECT_TRUE(database.Database().Connected());
}

TEST_F(ConnectionTest, WhenTheOwnerClosesAdoptersLetGoOfTheHandle) {
    auto owner = Component("Owner_Base");
    owner->Params().SetValue("SERVER NAME", ":memory:");
    owner->Open();
    AddDual(*owner);
    auto adopter = Component("Adopter_Base");
    adopter->SetHandle(owner->Handle());
    auto query = Query("SELECT 1 FROM DUAL");
    query->SetDatabaseName("Adopter_Base");
    query->Open();

    // Taken while the owner is still open, so that the test can offer a handle whose connection
    // has since been closed.
    const TDatabaseHandle handle = owner->Handle();
    owner->Close();
    // The close passes from the owner to the adopter and on to the query that was open through the
    // adopter.
    EXPECT_FALSE(adopter->Connected());
    EXPECT_FALSE(query->Active());
    try {
        adopter->SetHandle(handle);
        FAIL() << "a closed handle was adopted";
    } catch (const EDatabaseError& error) {
        // The message has to say that the handle is closed, which sets this refusal apart from
        // that of a handle from another session.
        EXPECT_NE(std::string(error.what()).find("closed"), std::string::npos) << error.what();
    }
}

TEST_F(ConnectionTest, AHandleOfAnotherSessionIsRefusedWithAClearMessage) {
    // Declared before the database that belongs to it, so that it is destroyed after that
    // database.
    TSession other("Reports");
    TDatabase foreign(&other);
    foreign.SetDatabaseName("Data_Base"); // the same name is free in another session
    foreign.Params().SetValue("SERVER NAME", ":memory:");
    foreign.Open();

    auto adopter = Component("Adopter_Base");
    try {
        adopter->SetHandle(foreign.Handle());
        FAIL() << "a handle of another session was adopted";
    } catch (const EDatabaseError& error) {
        const std::string message = error.what();
        // Both session names must appear: the one the handle comes from and the one the adopter
        // lives in.
        EXPECT_NE(message.find("Reports"), std::string::npos) << message;
        EXPECT_NE(message.find("Default"), std::string::npos) << message;
    }
    EXPECT_FALSE(adopter->Connected());
}

TEST_F(ConnectionTest, TransactionsOnAnAdoptedHandleAreTheConnectionsOwn) {
    auto adopter = Component("Adopter_Base");
    adopter->SetHandle(database.Database().Handle());
    auto insert = Query("INSERT INTO ITEM (ID, NAME) VALUES (:ID, 'Novo')");
    insert->SetDatabaseName("Adopter_Base");

    adopter->StartTransaction();
    // The transaction belongs to the connection, so one started through the adopter shows on the
    // owner too, and a second start from either side is refused instead of nested.
    EXPECT_TRUE(database.Database().InTransaction());
    EXPECT_THROW(database.Database().StartTransaction(), EDatabaseError);
    insert->ParamByName("ID").SetAsInteger(10);
    insert->ExecSQL();
    EXPECT_EQ(insert->RowsAffected(), 1);
    database.Database().Rollback(); // the owner ends what the adopter started
    EXPECT_FALSE(adopter->InTransaction());
    // Row 10 was inserted through the adopter and is gone after the owner's rollback, so both
    // worked in one transaction.
    EXPECT_EQ(database.Scalar("SELECT count(*) FROM ITEM WHERE ID = 10"), "0");

    adopter->StartTransaction();
    insert->ParamByName("ID").SetAsInteger(11);
    insert->ExecSQL();
    adopter->Commit();
    EXPECT_EQ(database.Scalar("SELECT NAME FROM ITEM WHERE ID = 11"), "Novo");

    // The commit above ended the transaction. Ending one that is not there is an error, not a
    // silent no-op.
    EXPECT_THROW(adopter->Commit(), EDatabaseError);
    EXPECT_THROW(adopter->Rollback(), EDatabaseError);
}

TEST_F(ConnectionTest, OutsideATransactionEachStatementCommits) {
    auto insert = Query("INSERT INTO ITEM (ID, NAME) VALUES (20, 'Avulso')");
    insert->ExecSQL();
    EXPECT_FALSE(database.Database().InTransaction());
    // Asks SQLite itself, which reports autocommit only while no transaction is open, so the check
    // does not rest on the component's own flag.
    EXPECT_TRUE(sqlite3_get_autocommit(database.Native()));
    EXPECT_EQ(database.Scalar("SELECT NAME FROM ITEM WHERE ID = 20"), "Avulso");
}

TEST_F(ConnectionTest, AMissingDatabaseFileIsReportedNotCreated) {
    const std::string path =
        std::string(::testing::TempDir()) + "/korvu-no-such-folder/no-such-file.db";
    auto own = Component("File_Base");
    own->Params().SetValue("SERVER NAME", path);
    try {
        own->Open();
        FAIL() << "a missing file was opened";
    } catch (const EDatabaseError& error) {
        // The full path must be in the message, so that the user can see which file was looked
        // for.
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
    EXPECT_FALSE(own->Connected());

    // With neither a server name nor an image name there is nothing to open, and Open throws.
    auto unnamed = Component("Unnamed_Base");
    EXPECT_THROW(unnamed->Open(), EDatabaseError);
}

TEST_F(ConnectionTest, AnImageOpensAsAFreshInMemoryCopyPerConnection) {
    sqlite3_int64 size = 0;
    // With flags 0 SQLite returns a buffer that the caller owns. It is copied into the vector
    // before being released with sqlite3_free.
    unsigned char* bytes = sqlite3_serialize(database.Native(), "main", &size, 0);
    ASSERT_NE(bytes, nullptr);
    const std::vector<unsigned char> image(bytes, bytes + size);
    sqlite3_free(bytes);
    // The lambda holds its own copy of the bytes and returns a new copy on each call, so no
    // connection can alter the registered image.
    sqlite::RegisterDatabaseImage("items", [image] { return image; });

    auto first = Component("Image_One");
    // Image names are matched without regard to case: "ITEMS" finds the image registered as
    // "items".
    first->Params().SetValue("IMAGE NAME", "ITEMS");
    auto second = Component("Image_Two");
    second->Params().SetValue("IMAGE NAME", "items");
    auto erase = Query("DELETE FROM ITEM");
    erase->SetDatabaseName("Image_One");
    erase->ExecSQL();
    EXPECT_EQ(erase->RowsAffected(), 3);

    auto count = Query("SELECT count(*) FROM ITEM");
    count->SetDatabaseName("Image_Two");
    // The delete emptied only the copy of Image_One; the second copy and the database the image
    // was taken from still have three rows.
    EXPECT_EQ(FirstValue(*count), "3");
    EXPECT_EQ(database.Scalar("SELECT count(*) FROM ITEM"), "3");

    auto unknown = Component("Image_Three");
    unknown->Params().SetValue("IMAGE NAME", "nothing");
    EXPECT_THROW(unknown->Open(), EDatabaseError);
}

TEST_F(ConnectionTest, TheDatabaseUserIsTheConnectionsUserInUpperCase) {
    EXPECT_EQ(database.Database().Connection().UserName(), "KORVU_TESTE");
    auto own = Component("User_Base");
    // The accented letter has to change as well, so an upper-casing that handles only ASCII would
    // fail here.
    own->Params().SetText("SERVER NAME=:memory:\nUSER NAME=joão.silva");
    own->Open();
    EXPECT_EQ(own->Connection().UserName(), "JOÃO.SILVA");
}

} // namespace
} // namespace korvu::testing
