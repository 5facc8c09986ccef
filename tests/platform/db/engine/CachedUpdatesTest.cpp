// Cached updates through an update object: apply, keep, revert; and changes written at once.

#include "EngineTest.h"

#include "platform/core/Exceptions.h"
#include "platform/db/connection/TDatabase.h"

using namespace korvu;
using namespace korvu::db;

namespace korvu::testing {
namespace {

class CachedUpdatesTest : public EngineTest {
protected:
    CachedUpdatesTest() : items(EditableItems()) { items->Open(); }

    // The records the query holds as "ID:NAME:QTY", in its order.
    std::string Held() {
        std::string held;
        for (int row = 0; row < items->FetchedRowCount(); ++row) {
            if (!held.empty())
                held += ' ';
            held += items->RowValue(row, 0).AsString() + ":" + items->RowValue(row, 1).AsString() +
                    ":" + items->RowValue(row, 2).AsString();
        }
        return held;
    }

    // Inserts 4 before the first record, renumbers item 2 as 20, deletes item 3.
    void ChangeThreeRecords() {
        items->Insert();
        items->FieldByName("ID").SetAsInteger(4);
        items->FieldByName("NAME").SetAsString("Novo");
        items->Post();
        items->Locate("ID", 2);
        items->Edit();
        items->FieldByName("ID").SetAsInteger(20);
        items->FieldByName("QTY").SetAsFloat(7);
        items->Post();
        items->Locate("ID", 3);
        items->Delete();
    }

    std::unique_ptr<TQuery> items;
};

TEST_F(CachedUpdatesTest, ChangesStayInTheCacheUntilAppliedInTheOrderTheyWereMade) {
    ChangeThreeRecords();
    EXPECT_TRUE(items->UpdatesPending());
    EXPECT_EQ(Held(), "4:Novo: 1:Parafuso:10 20:Luva:7");
    EXPECT_EQ(ItemRows(), "1:Parafuso:10 2:Luva:2.5 3:Óleo:") << "nothing written before apply";

    ClearTrace();
    items->ApplyUpdates();
    EXPECT_EQ(ItemRows(), "1:Parafuso:10 4:Novo: 20:Luva:7");
    const auto entries = TraceEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].statement, updateSql.InsertSQL().JoinedText());
    EXPECT_EQ(entries[1].statement, updateSql.ModifySQL().JoinedText());
    EXPECT_EQ(entries[2].statement, updateSql.DeleteSQL().JoinedText());
    const auto value = [&](std::size_t entry, const std::string& name) {
        for (const auto& parameter : entries[entry].parameters)
            if (parameter.name == name)
                return parameter.value;
        return std::string("?");
    };
    EXPECT_EQ(value(1, "ID"), "20");
    EXPECT_EQ(value(1, "OLD_ID"), "2") << "the key change is addressed by the old key";
    EXPECT_EQ(value(2, "OLD_ID"), "3");

    EXPECT_TRUE(items->UpdatesPending()) << "applied changes stay until committed";
    items->CommitUpdates();
    EXPECT_FALSE(items->UpdatesPending());
    EXPECT_EQ(items->UpdateStatus(), usUnmodified);
    ClearTrace();
    items->ApplyUpdates();
    EXPECT_TRUE(TracedStatements().empty());
}

TEST_F(CachedUpdatesTest, AFailedApplyRaisesAndLeavesTheCacheAsItWasForARetry) {
    ChangeThreeRecords();
    items->Append(); // a second new record with a key that is taken
    items->FieldByName("ID").SetAsInteger(1);
    items->Post();

    TDatabase& base = database.Database();
    base.StartTransaction();
    try {
        items->ApplyUpdates();
        FAIL() << "a duplicate key was applied";
    } catch (const EDatabaseError& error) {
        EXPECT_STREQ(error.what(), "ORA-00001: unique constraint (ITEM_PKEY) violated");
        EXPECT_EQ(error.Statement(), updateSql.InsertSQL().JoinedText());
    }
    base.Rollback();
    EXPECT_EQ(ItemRows(), "1:Parafuso:10 2:Luva:2.5 3:Óleo:") << "no row of the attempt is left";
    EXPECT_TRUE(items->UpdatesPending());
    EXPECT_EQ(Held(), "4:Novo: 1:Parafuso:10 20:Luva:7 1::");
    items->Locate("ID", 20);
    EXPECT_EQ(items->UpdateStatus(), usModified);
    EXPECT_EQ(items->FieldByName("ID").OldValue(), Variant(2.0));

    items->Last();
    items->Edit();
    items->FieldByName("ID").SetAsInteger(5);
    items->Post();
    base.StartTransaction();
    items->ApplyUpdates();
    base.Commit();
    items->CommitUpdates();
    EXPECT_EQ(ItemRows(), "1:Parafuso:10 4:Novo: 5:: 20:Luva:7");
}

TEST_F(CachedUpdatesTest, AFailedApplyOutsideATransactionWritesNothingEither) {
    ChangeThreeRecords();
    items->Append();
    items->FieldByName("ID").SetAsInteger(1);
    items->Post();
    EXPECT_THROW(items->ApplyUpdates(), EDatabaseError);
    EXPECT_EQ(ItemRows(), "1:Parafuso:10 2:Luva:2.5 3:Óleo:");
    EXPECT_TRUE(items->UpdatesPending());
}

TEST_F(CachedUpdatesTest, CancelUpdatesRevertsValuesDropsNewRecordsAndRestoresDeletedOnes) {
    ChangeThreeRecords();
    items->First();
    items->Delete(); // the new record 4: gone from the cache at once
    items->Delete(); // item 1
    EXPECT_EQ(Held(), "20:Luva:7");
    items->CancelUpdates();
    EXPECT_FALSE(items->UpdatesPending());
    EXPECT_EQ(Held(), "1:Parafuso:10 2:Luva:2,5 3:Óleo:");
    EXPECT_EQ(items->RecordCount(), 3);
    EXPECT_EQ(items->State(), dsBrowse);
}

TEST_F(CachedUpdatesTest, AnUpdateThatFindsNoRecordFails) {
    items->Edit();
    items->FieldByName("NAME").SetAsString("Alterado");
    items->Post();
    items->RecordCount();
    database.Exec("DELETE FROM ITEM WHERE ID = 1"); // someone else deleted it meanwhile
    try {
        items->ApplyUpdates();
        FAIL() << "an update of a vanished record succeeded";
    } catch (const EDatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("Update failed"), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(items->UpdatesPending());
}

TEST_F(CachedUpdatesTest, WithoutCachedUpdatesEachPostAndDeleteIsWrittenAtOnce) {
    auto direct = EditableItems(false);
    direct->Open();
    direct->Edit();
    direct->FieldByName("QTY").SetAsFloat(11);
    direct->Post();
    EXPECT_EQ(database.Scalar("SELECT QTY FROM ITEM WHERE ID = 1"), "11");
    EXPECT_FALSE(direct->UpdatesPending());

    direct->Append();
    direct->FieldByName("ID").SetAsInteger(2); // taken
    EXPECT_THROW(direct->Post(), EDatabaseError);
    EXPECT_EQ(direct->State(), dsInsert) << "the refused record stays being edited";
    direct->FieldByName("ID").SetAsInteger(8);
    direct->Post();
    EXPECT_EQ(database.Scalar("SELECT count(*) FROM ITEM WHERE ID = 8"), "1");

    direct->First();
    direct->Delete();
    EXPECT_EQ(database.Scalar("SELECT count(*) FROM ITEM WHERE ID = 1"), "0");
    EXPECT_EQ(direct->FieldByName("ID").AsInteger(), 2);
    EXPECT_THROW(direct->ApplyUpdates(), EDatabaseError) << "no cache to apply";
}

TEST_F(CachedUpdatesTest, AnUpdateObjectWithoutTheStatementRefusesToApplyThatKind) {
    updateSql.DeleteSQL().Clear();
    items->Delete();
    try {
        items->ApplyUpdates();
        FAIL() << "a delete without a statement was applied";
    } catch (const EDatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("delete"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ItemRows(), "1:Parafuso:10 2:Luva:2.5 3:Óleo:");
}

} // namespace
} // namespace korvu::testing
