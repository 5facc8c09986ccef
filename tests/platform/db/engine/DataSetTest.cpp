// Dataset states, events and navigation.

#include "EngineTest.h"

#include "platform/core/Exceptions.h"

using namespace korvu;
using namespace korvu::db;

namespace korvu::testing {
namespace {

// Drives a cached-updates query over the three ITEM rows and checks which events fire, which state
// results and where the cursor lands. The constructor hooks handlers that append their own name to
// one shared log. The event test walks through a table of steps on the same query, clearing the
// log before each step, so every step depends on the state and position left by the one before.
// The other tests look at record numbers, end flags, field values and errors instead of the log.
class DataSetTest : public EngineTest {
protected:
    DataSetTest() {
        items = EditableItems();
        // Builds one handler per event name. It keeps the bare pointer to the name, which works
        // because the names are string literals, and it captures the fixture, so the query must
        // not outlive it.
        const auto log = [this](const char* name) {
            return [this, name](TDataSet&) { events.push_back(name); };
        };
        items->BeforeOpen = log("BeforeOpen");
        items->AfterOpen = log("AfterOpen");
        items->BeforeClose = log("BeforeClose");
        items->AfterClose = log("AfterClose");
        items->BeforeInsert = log("BeforeInsert");
        items->AfterInsert = log("AfterInsert");
        items->BeforeEdit = log("BeforeEdit");
        items->AfterEdit = log("AfterEdit");
        items->BeforePost = log("BeforePost");
        items->AfterPost = log("AfterPost");
        items->BeforeCancel = log("BeforeCancel");
        items->AfterCancel = log("AfterCancel");
        items->BeforeDelete = log("BeforeDelete");
        items->AfterDelete = log("AfterDelete");
        items->BeforeScroll = log("BeforeScroll");
        items->AfterScroll = log("AfterScroll");
        items->OnNewRecord = [this](TDataSet& dataSet) {
            events.push_back("OnNewRecord");
            dataSet.FieldByName("QTY").SetAsFloat(1); // defaults of a new record
        };
    }

    std::string Position() const {
        // Gives the record number, counted from 1, plus the end flags: "1 bof" after opening, "3
        // eof" at the end.
        return std::to_string(items->RecNo()) + (items->Bof() ? " bof" : "") +
               (items->Eof() ? " eof" : "");
    }

    std::vector<std::string> events; // outlives the query, whose closing is logged
    std::unique_ptr<TQuery> items;
};

// One row of the event table: the action, the exact events it must log in order, and the state it
// must leave. The label identifies the step when an expectation fails.
struct StepCase {
    const char* label;
    std::function<void(TQuery&)> action;
    std::vector<std::string> events;
    TDataSetState state;
};

TEST_F(DataSetTest, EachOperationFiresItsBeforeAndAfterEventsAndSetsTheState) {
    EXPECT_EQ(items->State(), dsInactive);
    // The order matters, as post needs the insert before it and cancel needs the edit. A second
    // Edit fires nothing because the query is already editing. Insert and Delete move the cursor,
    // so scroll events are mixed with their own, with AfterScroll last.
    const StepCase steps[] = {
        {"open", [](TQuery& q) { q.Open(); }, {"BeforeOpen", "AfterOpen", "AfterScroll"}, dsBrowse},
        {"next", [](TQuery& q) { q.Next(); }, {"BeforeScroll", "AfterScroll"}, dsBrowse},
        {"edit", [](TQuery& q) { q.Edit(); }, {"BeforeEdit", "AfterEdit"}, dsEdit},
        {"edit again", [](TQuery& q) { q.Edit(); }, {}, dsEdit},
        {"cancel", [](TQuery& q) { q.Cancel(); }, {"BeforeCancel", "AfterCancel"}, dsBrowse},
        {"insert",
         [](TQuery& q) { q.Insert(); },
         {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"},
         dsInsert},
        {"post",
         [](TQuery& q) {
             // The new record gets only QTY from OnNewRecord; the key has to be supplied before
             // posting.
             q.FieldByName("ID").SetAsInteger(9);
             q.Post();
         },
         {"BeforePost", "AfterPost"},
         dsBrowse},
        {"delete",
         [](TQuery& q) { q.Delete(); },
         {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"},
         dsBrowse},
        {"last", [](TQuery& q) { q.Last(); }, {"BeforeScroll", "AfterScroll"}, dsBrowse},
        {"close", [](TQuery& q) { q.Close(); }, {"BeforeClose", "AfterClose"}, dsInactive},
    };
    for (const auto& step : steps) {
        events.clear();
        step.action(*items);
        EXPECT_EQ(events, step.events) << step.label;
        EXPECT_EQ(items->State(), step.state) << step.label;
    }
}

TEST_F(DataSetTest, NewRecordDefaultsDoNotCountAsChangesAndAFailedBeforePostKeepsTheEdit) {
    items->Open();
    items->Insert();
    EXPECT_EQ(items->FieldByName("QTY").AsFloat(), 1);
    // OnNewRecord has set QTY to 1, yet the record counts as unmodified. That is what allows the
    // next move to discard it.
    EXPECT_FALSE(items->Modified());
    items->Next(); // an unchanged new record is dropped when leaving it
    // Back to the three original rows: the untouched insert was neither posted nor kept.
    EXPECT_EQ(items->RecordCount(), 3);

    // Replaces the logging handler. An exception thrown here stops Post before the record is
    // stored, so the edit and the typed value survive.
    items->BeforePost = [](TDataSet&) { throw EAbort(); };
    items->First();
    items->Edit();
    items->FieldByName("NAME").SetAsString("Recusado");
    EXPECT_THROW(items->Post(), EAbort);
    EXPECT_EQ(items->State(), dsEdit);
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Recusado");
    // Has to be removed first, since the Next below posts the record and would run into the same
    // exception.
    items->BeforePost = nullptr;
    items->Next(); // leaving a changed record posts it
    EXPECT_EQ(items->State(), dsBrowse);
    // Returns to the edited record to show that its value was stored by the move and not lost.
    items->First();
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Recusado");
}

TEST_F(DataSetTest, NavigationMovesOverTheRecordsAndKnowsBothEnds) {
    items->Open();
    EXPECT_EQ(Position(), "1 bof");
    items->Next();
    EXPECT_EQ(Position(), "2");
    // From record 2 the first call reaches record 3 and the second runs past it. Only that failed
    // step sets Eof.
    items->Next();
    items->Next();
    EXPECT_EQ(Position(), "3 eof");
    items->Prior();
    EXPECT_EQ(Position(), "2");
    items->First();
    items->Prior();
    EXPECT_EQ(Position(), "1 bof");
    // Returns the distance really moved: from record 1 only two steps are possible, so 5 becomes
    // 2.
    EXPECT_EQ(items->MoveBy(5), 2);
    EXPECT_EQ(Position(), "3 eof");
    EXPECT_EQ(items->MoveBy(-1), -1);
    items->SetRecNo(1);
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Parafuso");
    items->Last();
    // Last sets Eof at once, unlike reaching the same record with Next.
    EXPECT_EQ(Position(), "3 eof");
    EXPECT_EQ(items->RecordCount(), 3);
    EXPECT_FALSE(items->IsEmpty());

    int visited = 0;
    for (items->First(); !items->Eof(); items->Next())
        ++visited;
    // This loop relies on Eof staying false on arrival at record 3; otherwise the last record
    // would be skipped and the count would be 2.
    EXPECT_EQ(visited, 3);

    EXPECT_TRUE(items->Locate("name", "Luva"));
    EXPECT_EQ(items->RecNo(), 2);
    // A search without a match leaves the cursor where it was, on record 2.
    EXPECT_FALSE(items->Locate("NAME", "Nada"));
    EXPECT_EQ(items->RecNo(), 2);
    const TBookmark bookmark = items->GetBookmark();
    items->First();
    items->GotoBookmark(bookmark);
    EXPECT_EQ(items->FieldByName("ID").AsInteger(), 2);
}

TEST_F(DataSetTest, AnEmptyResultIsAtBothEnds) {
    // The condition is never true, so the result has its columns but no rows.
    auto empty = Query("SELECT * FROM ITEM WHERE 1 = 0");
    empty->Open();
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_TRUE(empty->Bof());
    EXPECT_TRUE(empty->Eof());
    EXPECT_EQ(empty->RecordCount(), 0);
    // Zero means that there is no current record. Fields then read as null instead of throwing,
    // but Delete has nothing to act on and throws.
    EXPECT_EQ(empty->RecNo(), 0);
    EXPECT_TRUE(empty->FieldByName("NAME").IsNull());
    EXPECT_THROW(empty->Delete(), EDatabaseError);
    empty->Next();
    EXPECT_TRUE(empty->Eof());
}

TEST_F(DataSetTest, AQueryWithoutAnUpdateObjectIsReadOnly) {
    auto readOnly = Query("SELECT * FROM ITEM");
    readOnly->Open();
    try {
        readOnly->Edit();
        FAIL() << "a read-only query went into edit state";
    } catch (const EDatabaseError& error) {
        // The message starts with the component's name, so the text depends on the name the
        // fixture gave the query.
        EXPECT_STREQ(error.what(), "Q_Test: Cannot modify a read-only dataset");
    }
    EXPECT_THROW(readOnly->Insert(), EDatabaseError);
    EXPECT_THROW(readOnly->Delete(), EDatabaseError);
    // The refused calls leave the query open and in browse state.
    EXPECT_EQ(readOnly->State(), dsBrowse);
}

TEST_F(DataSetTest, AClosedDatasetRefusesRecordOperations) {
    EXPECT_THROW(items->Next(), EDatabaseError);
    EXPECT_THROW(items->Edit(), EDatabaseError);
    items->Open();
    // Keeps a reference across Close and Open. Reading through it throws while the dataset is
    // closed and works again after reopening, because the field object is reused.
    TField& name = items->FieldByName("NAME");
    items->Close();
    EXPECT_THROW(name.AsString(), EDatabaseError);
    items->Open();
    EXPECT_EQ(&items->FieldByName("NAME"), &name) << "fields of the same name and kind are kept";
    EXPECT_EQ(name.AsString(), "Parafuso");
}

TEST_F(DataSetTest, AStatementThatReturnsNoRowsCannotBeOpenedAndAQueryCannotBeExecutedOpen) {
    auto update = Query("UPDATE ITEM SET QTY = 0");
    EXPECT_THROW(update->Open(), EDatabaseError);
    // QTY is still 10, not 0: Open must refuse the statement before running it, not after its
    // changes are made.
    EXPECT_EQ(database.Scalar("SELECT QTY FROM ITEM WHERE ID = 1"), "10");
    items->Open();
    // An open query must be closed before ExecSQL.
    EXPECT_THROW(items->ExecSQL(), EDatabaseError);
}

} // namespace
} // namespace korvu::testing
