// Data-aware controls: they show the current record, put the dataset into edit state when the
// user changes them, write what the user typed when they lose the focus (also when the form's
// active control is set to none) and before a post, give the field back on Esc, follow
// scrolling, and let go when their data source or dataset goes.

#include "DataFormTest.h"

#include "platform/core/DateTime.h"
#include "platform/db/field/TField.h"
#include "platform/ui/data/TDBCheckBox.h"
#include "platform/ui/data/TDBDateEdit.h"
#include "platform/ui/data/TDBEdit.h"
#include "platform/ui/data/TDBLookupComboBox.h"
#include "platform/ui/data/TDBMemo.h"
#include "platform/ui/data/TDBRadioGroup.h"
#include "platform/ui/grids/GridTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

namespace korvu::ui {
namespace {

using testing::SendKey;
using testing::TypeText;

// Each test drives real keys, clicks and focus changes on one form whose bound controls share one
// query through one data source. The query starts on row 1 (Parafuso, 1234.5, KIND 1), and
// expected values come from the three rows the base fixture inserts. Focus matters throughout:
// typed text sits in the control until an exit or a post moves it into the field, and from there
// it reaches the table only through ApplyUpdates.
class DataControlsTest : public DataFormTest {
protected:
    void SetUp() override {
        DataFormTest::SetUp();
        // The edits are bound while the query is still closed, so the Open at the end of the
        // set-up is what fills them.
        name = Bound<TDBEdit>("DBEdit1", "NAME", 8);
        qty = Bound<TDBEdit>("DBEdit2", "QTY", 36);
        other = NewControl<TEdit>(form.get(), "Edit1", form.get());
        other->SetBounds(8, 64, 100, 21);
        items->Open();
    }

    void ShowFocused(TWinControl* control) {
        // The form has to be shown and active first, since a control in a hidden window cannot
        // take the keyboard focus.
        testing::ShowAndActivate(*form);
        control->SetFocus();
    }

    // Plain pointers: the controls are made with the form as owner, and TearDown resets the form
    // without deleting them one by one.
    TDBEdit* name = nullptr;
    TDBEdit* qty = nullptr;
    // Bound to no field, so a test can move the focus here to leave a data control without
    // entering another.
    TEdit* other = nullptr;
};

TEST_F(DataControlsTest, TypingInABoundEditAndLeavingItWritesTheField) {
    ShowFocused(name);
    name->SelectAll();
    TypeText("Prego");
    EXPECT_EQ(items->State(), db::dsEdit) << "typing puts the dataset into edit state";
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Parafuso") << "not written while typing";
    SendKey(VK_TAB);
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Prego");
    items->Post();
    // The query caches its updates, so the post keeps the change in memory. This call sends the
    // UPDATE, and only then can Stored, which reads the table directly, see it.
    items->ApplyUpdates();
    EXPECT_EQ(Stored("NAME", 1), "Prego");
}

TEST_F(DataControlsTest, TheActiveControlSetToNoneWritesWithoutTheExitHandlerTakenAway) {
    int exits = 0;
    name->OnExit = [&](TObject*) { ++exits; };
    ShowFocused(name);
    name->SelectAll();
    TypeText("Arruela");
    TNotifyEvent taken = std::move(name->OnExit);
    // A moved-from handler is not guaranteed to be empty, so it is cleared explicitly. With no
    // handler in place, the write that follows cannot depend on OnExit.
    name->OnExit = nullptr;
    form->SetActiveControl(nullptr);
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Arruela");
    EXPECT_EQ(exits, 0);
    // Calling the handler that was taken away shows it survived the move: the count goes from 0 to
    // 1.
    taken(name);
    EXPECT_EQ(exits, 1);
}

TEST_F(DataControlsTest, AChangeIsWrittenBeforeThePostWhileTheEditKeepsTheFocus) {
    ShowFocused(qty);
    qty->SelectAll();
    TypeText("7,5");
    // No exit happens here, so the post itself must collect the pending text: "7,5", with the
    // comma as decimal separator, becomes 7.5.
    items->Post();
    EXPECT_EQ(items->FieldByName("QTY").AsFloat(), 7.5);
    EXPECT_EQ(qty->Focused(), true);
}

TEST_F(DataControlsTest, EscGivesTheFieldsValueBack) {
    ShowFocused(name);
    name->SelectAll();
    TypeText("Rebite");
    SendKey(VK_ESCAPE);
    EXPECT_EQ(name->Text(), "Parafuso");
    // Leaving after Esc must not write either: the typed text was dropped, so the field keeps its
    // value and the record does not count as modified.
    SendKey(VK_TAB);
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Parafuso");
    EXPECT_FALSE(items->Modified());
}

TEST_F(DataControlsTest, TheEditShowsTheDisplayFormatAndEditsThePlainNumber) {
    items->Close();
    // The format is set while the query is closed, so reopening shows the value with it: 1234.5
    // reads "1.234,50" at rest and "1234,5" while the edit has the focus.
    items->FieldByName("QTY").SetDisplayFormat("###,##0.00");
    items->Open();
    testing::ShowAndActivate(*form);
    name->SetFocus();
    EXPECT_EQ(qty->Text(), "1.234,50");
    qty->SetFocus();
    EXPECT_EQ(qty->Text(), "1234,5");
    name->SetFocus();
    EXPECT_EQ(qty->Text(), "1.234,50");
}

TEST_F(DataControlsTest, ATextTheFieldRefusesKeepsTheFocusInTheEdit) {
    ShowFocused(qty);
    qty->SelectAll();
    // Digits and commas all pass the key filter, so this text gets into the edit and fails only
    // when it is converted on leaving.
    TypeText("1,2,3");
    // The answer is queued before the key is sent, because the message box opens while the Tab is
    // being handled.
    Scripted().ExpectBox(mrOk);
    SendKey(VK_TAB);
    ASSERT_EQ(Scripted().Boxes().size(), 1u);
    EXPECT_NE(Scripted().Boxes()[0].Text.find("1,2,3"), std::string::npos);
    EXPECT_TRUE(qty->Focused());
    EXPECT_EQ(qty->Text(), "1,2,3") << "what the user typed is not lost";
}

// An edit of a number drops the keys a number is not written with, typed or pasted, and a
// letter changes nothing: the record stays as it was; a text field takes them all.
TEST_F(DataControlsTest, ANumberEditTakesOnlyWhatANumberIsWrittenWith) {
    const struct {
        TDBEdit* edit;
        const char* typed;
        const char* shown;
    } cases[] = {
        {qty, "5x", "5"},
        {qty, "-1.2e3,5a", "-123,5"},
        {qty, "abc", ""},
        {name, "5x", "5x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Drops what the previous case typed before the focus moves, so that leaving the old edit
        // has nothing to write.
        items->Cancel();
        ShowFocused(c.edit);
        c.edit->SelectAll();
        // Empties the edit first. Otherwise "abc", whose keys are all dropped, would leave the old
        // number standing instead of "". In "-1.2e3,5a" the point, the e and the a go, which
        // leaves "-123,5".
        SendKey(VK_DELETE);
        TypeText(c.typed);
        EXPECT_EQ(c.edit->Text(), c.shown);
    }
    items->Cancel();
    ShowFocused(qty);
    TypeText("x");
    EXPECT_EQ(items->State(), db::dsBrowse) << "a dropped key starts no change";

    // Pasted text goes through the same filter as typed text: the space and the letters of "12
    // peças" are dropped and "12" remains.
    QGuiApplication::clipboard()->setText("12 peças");
    qty->SelectAll();
    SendKey('V', {ssCtrl});
    EXPECT_EQ(qty->Text(), "12");
    SendKey(VK_TAB);
    EXPECT_EQ(items->FieldByName("QTY").AsFloat(), 12);

    qty->SetWholeNumbers(true); // a code: no decimal separator either
    qty->SetFocus();
    qty->SelectAll();
    // Dropping the comma joins the digits around it, so the result is "15" and not "1".
    TypeText("1,5");
    EXPECT_EQ(qty->Text(), "15");
}

TEST_F(DataControlsTest, AReadOnlyEditFieldOrDatasetRefusesTyping) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"read-only edit", [&] { name->SetReadOnly(true); }},
        {"read-only field", [&] { items->FieldByName("NAME").SetReadOnly(true); }},
        {"dataset without update object", [&] { items->SetUpdateObject(nullptr); }},
    };
    testing::ShowAndActivate(*form);
    for (const Case& c : cases) {
        // Each case sets up one cause of refusal before the edit is entered; the end of the loop
        // undoes all three, whichever was set.
        c.arrange();
        name->SetFocus();
        TypeText("x");
        SendKey(VK_DELETE);
        EXPECT_EQ(name->Text(), "Parafuso") << c.what;
        EXPECT_EQ(items->State(), db::dsBrowse) << c.what;
        // The focus leaves the edit before the settings are put back, so the next case enters it
        // afresh.
        other->SetFocus();
        name->SetReadOnly(false);
        items->FieldByName("NAME").SetReadOnly(false);
        items->SetUpdateObject(&update);
    }
}

TEST_F(DataControlsTest, ScrollingRefreshesEveryBoundControl) {
    auto* memo = Bound<TDBMemo>("DBMemo1", "NOTES", 92);
    auto* check = Bound<TDBCheckBox>("DBCheckBox1", "FLAG", 120);
    check->SetValueChecked("1");
    check->SetValueUnchecked("0");
    auto* kind = Bound<TDBRadioGroup>("DBRadioGroup1", "KIND", 148);
    kind->Items().Add("Estoque");
    kind->Items().Add("Aplicação Direta");
    kind->Values().Add("1");
    kind->Values().Add("2");
    auto* born = Bound<TDBDateEdit>("DBDateEdit1", "BORN", 210);
    testing::ShowAndActivate(*form);
    other->SetFocus();

    // Joins what the controls show into one string, so a stale control stands out by its position.
    // An empty part is a null or blank value; the check box gives "x" or "-".
    const auto shown = [&] {
        return name->Text() + "|" + qty->Text() + "|" + memo->Text() + "|" +
               (check->Checked() ? "x" : "-") + "|" + kind->Value() + "|" + born->Text();
    };
    // BORN is stored as 45000.75, and the fraction, a time of day, does not appear in the text.
    EXPECT_EQ(shown(), "Parafuso|1234,5|de aço|x|1|15/03/2023");
    items->Next();
    EXPECT_EQ(shown(), "Luva|2||-|2|");
    items->Next();
    // Row 3 has null in QTY, FLAG, KIND and NOTES: a null flag shows unchecked and a null kind
    // selects no value.
    EXPECT_EQ(shown(), "Óleo|||-||16/03/2023");
    items->Close();
    EXPECT_EQ(shown(), "|||-||");
}

TEST_F(DataControlsTest, TheCheckBoxWritesItsCheckedAndUncheckedValues) {
    auto* check = Bound<TDBCheckBox>("DBCheckBox1", "FLAG", 120);
    check->SetValueChecked("1");
    check->SetValueUnchecked("0");
    testing::ShowAndActivate(*form);
    items->Next(); // FLAG 0
    testing::Click(*check);
    EXPECT_EQ(items->State(), db::dsEdit);
    EXPECT_EQ(items->FieldByName("FLAG").AsString(), "1");
    testing::Click(*check);
    EXPECT_EQ(items->FieldByName("FLAG").AsString(), "0");
    // Returns the dataset to browse state, so the state check at the end measures the read-only
    // click alone.
    items->Cancel();
    check->SetReadOnly(true);
    testing::Click(*check);
    EXPECT_FALSE(check->Checked()) << "a read-only check box keeps the field's state";
    EXPECT_EQ(items->State(), db::dsBrowse);
}

TEST_F(DataControlsTest, TheRadioGroupWritesItemValuesAndFiresChangeThenClick) {
    auto* kind = Bound<TDBRadioGroup>("DBRadioGroup1", "KIND", 148);
    kind->SetHeight(60);
    kind->Items().Add("Estoque");
    kind->Items().Add("Aplicação Direta");
    kind->Values().Add("1");
    kind->Values().Add("2");
    kind->SetColumns(2);
    std::vector<std::string> events;
    kind->OnChange = [&](TObject*) {
        // The handler reads the field rather than the control, so "change 2" proves the value was
        // written before OnChange fired.
        events.push_back("change " + items->FieldByName("KIND").AsString());
    };
    kind->OnClick = [&](TObject*) { events.push_back("click"); };
    testing::ShowAndActivate(*form);

    // Choosing an item from code writes like a user's choice: index 1 stands for the second entry
    // of Values, "2".
    kind->SetItemIndex(1);
    EXPECT_EQ(items->FieldByName("KIND").AsString(), "2");
    EXPECT_EQ(events, (std::vector<std::string>{"change 2", "click"}));
    events.clear();
    // The dataset is still in edit state from the choice above, so the field can be assigned
    // directly. Neither this nor the scroll to row 2 may add an event.
    items->FieldByName("KIND").SetAsInteger(1); // the program sets the field
    items->Post();
    items->Next();
    EXPECT_EQ(kind->Value(), "2");
    EXPECT_TRUE(events.empty()) << "showing the field fires neither event";
}

TEST_F(DataControlsTest, TheDateEditWritesTheDateAloneAndRefusesWhatIsNoDate) {
    auto* born = Bound<TDBDateEdit>("DBDateEdit1", "BORN", 210);
    ShowFocused(born);
    EXPECT_EQ(born->Text(), "15/03/2023") << "the time of day is not shown";
    born->SelectAll();
    // Only digits are typed, as day, month and year: 01022024 becomes 01/02/2024, the first of
    // February.
    TypeText("01022024");
    SendKey(VK_TAB);
    EXPECT_EQ(items->FieldByName("BORN").AsDateTime(), EncodeDate(2024, 2, 1));

    born->SetFocus();
    born->SelectAll();
    // The 31st of February is complete but does not exist, so leaving must be refused and the
    // focus stays.
    TypeText("31022024");
    Scripted().ExpectBox(mrOk);
    SendKey(VK_TAB);
    ASSERT_EQ(Scripted().Boxes().size(), 1u);
    EXPECT_EQ(Scripted().Boxes()[0].Text, "Data inválida: 31/02/2024");
    EXPECT_TRUE(born->Focused());

    born->ClearDate();
    EXPECT_TRUE(items->FieldByName("BORN").IsNull());
    // The half added is noon; the field must receive the whole day without it.
    born->SelectDate(EncodeDate(2025, 12, 24) + 0.5);
    EXPECT_EQ(items->FieldByName("BORN").AsDateTime(), EncodeDate(2025, 12, 24));
}

TEST_F(DataControlsTest, TheDateEditsCalendarWritesTodayOrEmptiesTheDate) {
    auto* born = Bound<TDBDateEdit>("DBDateEdit1", "BORN", 210);
    ShowFocused(born);
    // The caption is set before the calendar opens and is not tied to this form, which is why the
    // test resets the texts at the end.
    SetGridText("DateEditClear", "Apagar"); // as the localizer would
    const auto button = [](const char* caption) -> QPushButton* {
        // The calendar's buttons are looked for in every top-level window, not just the form.
        // Hidden ones are skipped, and the result is null when no visible button has the caption.
        for (QWidget* window : QApplication::topLevelWidgets())
            for (QPushButton* found : window->findChildren<QPushButton*>())
                if (found->isVisible() && found->text() == caption)
                    return found;
        return nullptr;
    };
    SendKey(VK_DOWN, {ssAlt});
    ASSERT_NE(button("Hoje"), nullptr);
    QTest::mouseClick(button("Hoje"), Qt::LeftButton);
    EXPECT_EQ(items->FieldByName("BORN").AsDateTime(), Today());
    born->DropDown();
    ASSERT_NE(button("Apagar"), nullptr);
    QTest::mouseClick(button("Apagar"), Qt::LeftButton);
    EXPECT_TRUE(items->FieldByName("BORN").IsNull());
    ResetGridTexts();
}

TEST_F(DataControlsTest, TypingInAMemoWritesItsTextWhenLeftAndEscGivesItBack) {
    auto* memo = Bound<TDBMemo>("DBMemo1", "NOTES", 92);
    ShowFocused(memo);
    memo->SelectAll();
    TypeText("inox");
    EXPECT_EQ(items->State(), db::dsEdit);
    SendKey(VK_ESCAPE);
    EXPECT_EQ(memo->Text(), "de aço");
    memo->SelectAll();
    TypeText("inox");
    other->SetFocus();
    EXPECT_EQ(items->FieldByName("NOTES").AsString(), "inox");
}

TEST_F(DataControlsTest, TheLookupComboListsTheRowsAndWritesTheChosenKey) {
    db::TQuery kinds;
    kinds.SetDatabaseName("Data_Base");
    kinds.SQL().SetText("SELECT CODE, LABEL FROM KIND ORDER BY CODE");
    // The list source and its query are locals that go when the test body ends, while the combo
    // lives until TearDown resets the form, so the combo outlives its list.
    db::TDataSource kindSource(&kinds);
    auto* combo = Bound<TDBLookupComboBox>("DBLookupComboBox1", "KIND", 240);
    combo->SetListSource(&kindSource);
    combo->SetKeyField("CODE");
    combo->SetListField("LABEL");
    kinds.Open();
    EXPECT_EQ(combo->RowCount(), 2);
    EXPECT_EQ(combo->Text(), "Estoque");

    // The close-up sees the row just chosen in the list, by mouse and by keyboard; closing
    // the list without a choice (Esc) closes it up too, on the row shown.
    std::vector<Variant> keysAtCloseUp;
    combo->OnCloseUp = [&](TObject*) { keysAtCloseUp.push_back(combo->KeyValue()); };
    testing::ShowAndActivate(*form);
    testing::Click(*combo);
    ASSERT_TRUE(combo->DroppedDown());
    // Items count from zero, so this is the second row, CODE 2.
    testing::ClickDropDownItem(1);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(items->FieldByName("KIND").AsInteger(), 2);
    combo->SetFocus();
    SendKey(VK_DOWN, {ssAlt});
    ASSERT_TRUE(combo->DroppedDown());
    // The list opens on the current key, 2, so one step up reaches 1 and Return takes it.
    SendKey(VK_UP);
    SendKey(VK_RETURN);
    EXPECT_EQ(items->FieldByName("KIND").AsInteger(), 1);
    SendKey(VK_DOWN, {ssAlt});
    // Moves the highlight to 2 without choosing it; after Esc the field must still hold 1.
    SendKey(VK_DOWN);
    SendKey(VK_ESCAPE);
    testing::ProcessEvents();
    EXPECT_EQ(items->FieldByName("KIND").AsInteger(), 1);
    // One entry per close: 2 by mouse, 1 by keyboard, and 1 again after Esc, not the 2 that was
    // only highlighted.
    EXPECT_EQ(keysAtCloseUp, (std::vector<Variant>{2, 1, 1}));

    items->Cancel();
    items->Last(); // KIND is null
    EXPECT_TRUE(combo->KeyValue().IsNull());
    EXPECT_EQ(combo->Text(), "");
    items->Close();
}

TEST_F(DataControlsTest, ControlsLetGoWhenTheirDataSourceOrDatasetGoes) {
    auto* memo = Bound<TDBMemo>("DBMemo1", "NOTES", 92);
    testing::ShowAndActivate(*form);
    EXPECT_EQ(memo->Text(), "de aço");
    // The query goes while its data source and the form still exist, so the controls must drop
    // their field although their source remains.
    items.reset();
    EXPECT_EQ(name->Text(), "");
    EXPECT_EQ(name->Field(), nullptr);
    name->SetFocus();
    TypeText("x");
    EXPECT_EQ(name->Text(), "") << "nothing to type into";
    // Now the source goes too, and the controls must not keep a pointer to it.
    source.reset();
    EXPECT_EQ(memo->DataSource(), nullptr);
}

} // namespace
} // namespace korvu::ui
