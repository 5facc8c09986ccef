// What views of a dataset (grids) rely on: reading any read record through the fields without
// moving the current one, bookmarks of rows, and taking records out of the display only.

#include "EngineTest.h"

#include "platform/core/Exceptions.h"

using namespace korvu;
using namespace korvu::db;

namespace korvu::testing {
namespace {

// Checks what a grid needs from a dataset: looking at other rows, remembering them by bookmark and
// hiding them, without disturbing the current record. The fixture opens the editable items,
// buffers all three (Parafuso, Luva, Óleo) and counts scroll events from then on. Row indexes
// start at 0 while RecNo starts at 1, so the two differ by one for the same record.
class RowViewTest : public EngineTest {
protected:
    RowViewTest() : items(EditableItems()) {
        items->AfterScroll = [this](TDataSet&) { ++scrolls; };
        items->Open();
        items->FetchMore(10);
        // Opening may already have fired the handler, so counting starts afresh here.
        scrolls = 0;
    }

    // Goes through RowValue, which leaves the current record and the scroll count alone.
    std::string Names() {
        std::string names;
        for (int row = 0; row < items->FetchedRowCount(); ++row)
            names += (names.empty() ? "" : " ") + items->RowValue(row, 1).AsString();
        return names;
    }

    std::unique_ptr<TQuery> items;
    int scrolls = 0;
};

TEST_F(RowViewTest, FieldsReadTheViewedRowWithoutMovingOrFiringAnything) {
    items->Next(); // current: Luva
    scrolls = 0;
    // Until EndRowView the fields read row 2, Óleo, and refuse writes, while RecNo keeps reporting
    // Luva, the second record.
    ASSERT_TRUE(items->BeginRowView(2));
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Óleo");
    EXPECT_TRUE(items->FieldByName("QTY").IsNull());
    EXPECT_EQ(items->RecNo(), 2);
    EXPECT_THROW(items->FieldByName("NAME").SetAsString("x"), EDatabaseError);
    EXPECT_FALSE(items->BeginRowView(0)) << "one row view at a time";
    items->EndRowView();
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Luva");
    EXPECT_EQ(scrolls, 0);
}

TEST_F(RowViewTest, TheRecordBeingEditedShowsItsEditsInAView) {
    items->Edit();
    items->FieldByName("NAME").SetAsString("Prego");
    ASSERT_TRUE(items->BeginRowView(0));
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Prego");
    items->EndRowView();
    ASSERT_TRUE(items->BeginRowView(1));
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Luva");
    items->EndRowView();
    EXPECT_EQ(items->State(), dsEdit);
    // Editing resumes after the views, and Post still takes the name entered before them.
    items->FieldByName("QTY").SetAsFloat(3);
    items->Post();
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Prego");
}

TEST_F(RowViewTest, BookmarksOfRowsFollowTheirRecords) {
    TBookmark oleo = items->RowBookmark(2);
    EXPECT_EQ(items->RowOfBookmark(oleo), 2);
    EXPECT_EQ(items->RowBookmark(3), nullptr);
    items->Delete(); // Parafuso goes into the cache of deletions
    // A bookmark follows its record, not its position: with row 0 deleted, Óleo moves from 2 to 1.
    EXPECT_EQ(items->RowOfBookmark(oleo), 1);
    items->GotoBookmark(oleo);
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Óleo");
}

TEST_F(RowViewTest, HiddenRecordsLeaveTheDisplayButNeitherTheDatabaseNorTheCache) {
    items->Next(); // current: Luva
    scrolls = 0;
    items->HideRecords({items->RowBookmark(0), items->RowBookmark(1)});
    EXPECT_EQ(Names(), "Óleo");
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Óleo") << "the next record takes its place";
    EXPECT_EQ(scrolls, 1);
    EXPECT_FALSE(items->UpdatesPending());
    // Hiding is no pending change, so applying deletes nothing and cancelling brings nothing back;
    // only reopening does.
    items->ApplyUpdates();
    items->CancelUpdates();
    EXPECT_EQ(Names(), "Óleo");
    EXPECT_EQ(ItemRows(), "1:Parafuso:10 2:Luva:2.5 3:Óleo:");
    items->Close();
    items->Open();
    items->FetchMore(10);
    EXPECT_EQ(Names(), "Parafuso Luva Óleo");
}

TEST_F(RowViewTest, HidingOtherRecordsKeepsTheCurrentOneWithoutScrolling) {
    items->Last(); // current: Óleo
    scrolls = 0;
    items->HideRecords({items->RowBookmark(0)});
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Óleo");
    // Óleo was record 3 and moves up by one, yet stays current, so no scroll is reported.
    EXPECT_EQ(items->RecNo(), 2);
    EXPECT_EQ(scrolls, 0);
}

TEST_F(RowViewTest, ARecordWithAPendingChangeIsNotHidden) {
    items->Edit();
    items->FieldByName("NAME").SetAsString("Prego");
    // The unchanged row comes first in the list on purpose: it must stay visible too, so the call
    // hides all the records or none.
    EXPECT_THROW(items->HideRecords({items->RowBookmark(2), items->RowBookmark(0)}),
                 EDatabaseError);
    EXPECT_EQ(Names(), "Prego Luva Óleo") << "the edit was posted and nothing was hidden";
    EXPECT_TRUE(items->UpdatesPending());
}

} // namespace
} // namespace korvu::testing
