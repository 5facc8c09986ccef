// Data sources and data links: the notifications controls live by, and safe unlinking.

#include "EngineTest.h"

#include "platform/db/dataset/TDataSource.h"

using namespace korvu;
using namespace korvu::db;

namespace korvu::testing {
namespace {

// A link that records what it hears and, like an edit control, holds a pending text that it
// writes into its field when asked.
class RecordingLink : public TDataLink {
public:
    // Notifications in order of arrival. Tests compare the whole list, so an additional, missing
    // or reordered call fails.
    std::vector<std::string> heard;
    std::string pendingName;

protected:
    void ActiveChanged() override { heard.push_back(Active() ? "active" : "inactive"); }
    void DataSetChanged() override { heard.push_back("dataset"); }
    void DataSetScrolled(int distance) override {
        heard.push_back("scrolled " + std::to_string(distance));
    }
    void RecordChanged(TField* field) override {
        // A null field means that the change concerns the record as a whole; it is logged as "-".
        heard.push_back("record " + (field ? field->FieldName() : std::string("-")));
    }
    void EditingChanged() override { heard.push_back(Editing() ? "editing" : "browsing"); }
    void UpdateData() override {
        heard.push_back("update");
        // Setting the field inside this callback triggers RecordChanged at once, which is why
        // "record NAME" directly follows "update" in the log.
        if (!pendingName.empty())
            DataSet()->FieldByName("NAME").SetAsString(pendingName);
    }
};

class DataLinkTest : public EngineTest {
protected:
    // Members are built in declaration order, so the query exists before the source points to it.
    // The query is still closed when the link is attached, and the log stays empty until Open.
    DataLinkTest() : items(EditableItems()), source(items.get()) { link.SetDataSource(&source); }
    std::vector<std::string> Heard() {
        // Copies and clears the log, so each expectation covers only what happened since the
        // previous call.
        auto heard = link.heard;
        link.heard.clear();
        return heard;
    }

    // Keep this order: destruction runs backwards, so the link goes first, then the source, then
    // the query.
    std::unique_ptr<TQuery> items;
    TDataSource source;
    RecordingLink link;
};

TEST_F(DataLinkTest, LinksHearOpeningScrollingEditingAndPosting) {
    items->Open();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"active"}));
    items->Next();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"scrolled 1"}));
    EXPECT_TRUE(link.Edit());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"editing", "record -"}));
    items->FieldByName("QTY").SetAsFloat(5);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"record QTY"}));
    link.pendingName = "Escrito pelo controle";
    items->Post();
    // Post first asks the links for pending text and only then leaves edit state. In the other
    // order the control's text would miss the record.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"update", "record NAME", "browsing", "dataset"}));
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Escrito pelo controle");
    items->Close();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"inactive"}));
}

TEST_F(DataLinkTest, DisabledControlsHearOneChangeWhenEnabledAgain) {
    items->Open();
    Heard();
    items->DisableControls();
    items->Next();
    items->Next();
    items->First();
    // Nothing is queued while controls are disabled: three moves lead to a single "dataset" on
    // enabling, without any "scrolled" entries.
    EXPECT_TRUE(Heard().empty());
    items->EnableControls();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"dataset"}));
}

TEST_F(DataLinkTest, TheDataSourceTellsItsOwnEventsAndADisabledSourceLooksInactive) {
    int stateChanges = 0;
    std::vector<std::string> dataChanges;
    source.OnStateChange = [&](TDataSource&) { ++stateChanges; };
    source.OnDataChange = [&](TDataSource&, TField* field) {
        dataChanges.push_back(field ? field->FieldName() : "-");
    };
    items->Open();
    items->Edit();
    items->FieldByName("NAME").SetAsString("x");
    // One change from closed to browse and one from browse to edit; setting the field adds none.
    EXPECT_EQ(stateChanges, 2);
    EXPECT_EQ(dataChanges, (std::vector<std::string>{"-", "NAME"}));
    EXPECT_EQ(source.State(), dsEdit);
    // The link sees the dataset through its source, so disabling the source makes the link
    // inactive too.
    source.SetEnabled(false);
    EXPECT_EQ(source.State(), dsInactive);
    EXPECT_FALSE(link.Active());
}

TEST_F(DataLinkTest, EitherSideMayBeFreedFirst) {
    items->Open();
    {
        TDataSource shortLived(items.get());
        RecordingLink other;
        other.SetDataSource(&shortLived);
        EXPECT_TRUE(other.Active());
        {
            RecordingLink gone;
            gone.SetDataSource(&shortLived);
        }
        items->Next(); // notifies `other` only; the freed link is gone
        EXPECT_EQ(other.heard.back(), "scrolled 1");
    } // the data source goes before its dataset and links
    // The short-lived source and its link no longer exist, so the dataset must have dropped them
    // before it notifies anyone here.
    items->Next();

    auto lonely = std::make_unique<TDataSource>(items.get());
    RecordingLink orphan;
    orphan.SetDataSource(lonely.get());
    lonely.reset();
    // The source clears the pointer in its links when it is destroyed, so a link never keeps a
    // dangling one.
    EXPECT_EQ(orphan.DataSource(), nullptr);
    EXPECT_FALSE(orphan.Active());

    items.reset(); // the dataset goes before its data source
    EXPECT_EQ(source.DataSet(), nullptr);
    EXPECT_FALSE(link.Active());
    // The link hears of the end as well, so a control can clear itself when its dataset is
    // destroyed.
    EXPECT_EQ(link.heard.back(), "inactive");
}

} // namespace
} // namespace korvu::testing
