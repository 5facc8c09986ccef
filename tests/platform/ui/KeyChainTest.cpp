// The form's key chain: menu shortcuts by nearness, preview, key and character events,
// accelerators, and keys changed or swallowed on the way.

#include "platform/ui/Components.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

namespace korvu::ui {
namespace {

using testing::SendKey;
using testing::UiTest;

// Sends keys to a shown form and checks who receives them, in which order, and who can change or
// stop them. The fixture has an edit, a grid and two popup menus, one on the grid and one on the
// form; both claim F9, so the recorded name tells which menu answered. The focused control decides
// the path a key takes, so each test sets the focus before it sends anything. Menu items write to
// the shared list of clicks, while the other handlers are set by the tests that need them.
class KeyChainTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form = MakeComponent<TForm>();
        form->SetClientWidth(400);
        form->SetClientHeight(240);
        edit = NewControl<TEdit>(form.get(), "Edit1", form.get());
        edit->SetBounds(8, 8, 120, 21);
        grid = NewControl<TDBGrid>(form.get(), "DBGrid1", form.get());
        grid->SetBounds(8, 40, 300, 120);
        for (const char* field : {"CODIGO", "NOME", "DATA"})
            grid->Columns().Add().SetFieldName(field);

        gridMenu = NewComponent<TPopupMenu>(form.get(), "PopupMenu1");
        gridInsert = AddItem(gridMenu, "Novo1", VK_INSERT);
        gridRun = AddItem(gridMenu, "Executar1", VK_F9);
        // The edit gets no menu of its own, so with the focus there the form's menu is the nearest
        // one.
        grid->SetPopupMenu(gridMenu);
        formMenu = NewComponent<TPopupMenu>(form.get(), "PopupMenu2");
        formRun = AddItem(formMenu, "Executar2", VK_F9);
        form->SetPopupMenu(formMenu);
        testing::ShowAndActivate(*form);
    }
    void TearDown() override {
        // The form goes before the base fixture is torn down and while the list its menu handlers
        // write to still exists; left to the destructor, that list would be destroyed first.
        form.reset();
        UiTest::TearDown();
    }
    TMenuItem* AddItem(TPopupMenu* menu, const std::string& name, TShortCut shortCut) {
        TMenuItem* item = NewMenuItem(form.get(), name, menu->Items(), name, shortCut);
        // The name is captured by value because the callers pass temporaries that are gone when
        // the item is clicked.
        item->OnClick = [this, name](TObject*) { clicked.push_back(name); };
        return item;
    }

    ComponentPtr<TForm> form;
    TEdit* edit = nullptr;
    TDBGrid* grid = nullptr;
    TPopupMenu* gridMenu = nullptr;
    TPopupMenu* formMenu = nullptr;
    TMenuItem* gridInsert = nullptr;
    TMenuItem* gridRun = nullptr;
    TMenuItem* formRun = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(KeyChainTest, ShortcutsActWhereTheirMenuIsNearestFirst) {
    grid->SetFocus();
    SendKey(VK_F9);
    SendKey(VK_INSERT);
    edit->SetFocus();
    SendKey(VK_F9);
    SendKey(VK_INSERT); // the grid's Ins does nothing while the edit has the focus
    EXPECT_EQ(clicked, (std::vector<std::string>{"Executar1", "Novo1", "Executar2"}));
}

TEST_F(KeyChainTest, DisabledOrHiddenItemsLeaveTheShortcutToTheNextMenu) {
    grid->SetFocus();
    gridRun->SetEnabled(false);
    SendKey(VK_F9);
    // Enabling the item again leaves its visibility as the one thing the second F9 tests.
    gridRun->SetEnabled(true);
    gridRun->SetVisible(false);
    SendKey(VK_F9);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Executar2", "Executar2"}));
}

TEST_F(KeyChainTest, PreviewSeesKeysBeforeTheControlInOrder) {
    std::vector<std::string> order;
    form->SetKeyPreview(true);
    form->OnKeyDown = [&](TObject*, TKey& key, TShiftState) {
        order.push_back("form down " + std::to_string(key));
    };
    form->OnKeyPress = [&](TObject*, TChar& key) {
        order.push_back("form press " + std::to_string(key));
    };
    edit->OnKeyDown = [&](TObject*, TKey& key, TShiftState) {
        order.push_back("edit down " + std::to_string(key));
    };
    edit->OnKeyPress = [&](TObject*, TChar& key) {
        order.push_back("edit press " + std::to_string(key));
    };
    edit->SetFocus();
    SendKey('A');
    // Key-down events carry the key code, 65 for A, and key-press events the character, 97 for a
    // lower-case a since Shift is not held. Both handlers see the key-down before either sees the
    // character.
    EXPECT_EQ(order, (std::vector<std::string>{"form down 65", "edit down 65", "form press 97",
                                               "edit press 97"}));
    EXPECT_EQ(edit->Text(), "a");

    // The form's handlers stay assigned; turning the preview off is enough to keep keys from them.
    form->SetKeyPreview(false);
    order.clear();
    SendKey('B');
    EXPECT_EQ(order, (std::vector<std::string>{"edit down 66", "edit press 98"}));
}

TEST_F(KeyChainTest, KeySetToZeroStopsTheChainAndAChangedCharacterIsTyped) {
    form->SetKeyPreview(true);
    bool editSawIt = false;
    form->OnKeyDown = [](TObject*, TKey& key, TShiftState) {
        // A zero key ends its journey: the edit gets no key-down and no character follows, so X
        // leaves nothing in the text.
        if (key == 'X')
            key = 0;
    };
    form->OnKeyPress = [](TObject*, TChar& key) {
        // The edit inserts what the handler leaves in the reference, so typing a gives b.
        if (key == u'a')
            key = u'b';
    };
    edit->OnKeyDown = [&](TObject*, TKey& key, TShiftState) {
        // The flag is sticky, otherwise the A sent afterwards would wipe out a sighting of X.
        editSawIt = editSawIt || key == 'X';
    };
    edit->SetFocus();
    SendKey('X');
    SendKey('A');
    EXPECT_FALSE(editSawIt);
    EXPECT_EQ(edit->Text(), "b");
}

TEST_F(KeyChainTest, KeysWithoutACodeOfTheirOwnAreTyped) {
    auto* memo = NewControl<TMemo>(form.get(), "Memo1", form.get());
    memo->SetBounds(8, 170, 300, 60);
    for (TWinControl* control :
         {static_cast<TWinControl*>(edit), static_cast<TWinControl*>(memo)}) {
        control->SetFocus();
        testing::TypeText("\"A_B\" = 'c(1)%' [x]");
    }
    EXPECT_EQ(edit->Text(), "\"A_B\" = 'c(1)%' [x]");
    EXPECT_EQ(memo->Text(), "\"A_B\" = 'c(1)%' [x]");
}

// A quote and accented letters have no key code of their own: their characters still reach
// the key-press handlers and the edit.
TEST_F(KeyChainTest, AccentedLettersReachKeyPressAndTheEdit) {
    std::u16string pressed;
    form->SetKeyPreview(true);
    // One call per character is expected, in typing order, so the collected string must equal the
    // typed one.
    form->OnKeyPress = [&](TObject*, TChar& key) { pressed.push_back(key); };
    edit->SetFocus();
    testing::TypeText("D'Ávila ção");
    EXPECT_EQ(edit->Text(), "D'Ávila ção");
    EXPECT_EQ(pressed, u"D'Ávila ção");
}

TEST_F(KeyChainTest, ControlCharactersReachKeyPressAsTheScreensExpect) {
    std::vector<int> typed;
    form->SetKeyPreview(true);
    form->OnKeyPress = [&](TObject*, TChar& key) { typed.push_back(key); };
    edit->SetFocus();
    SendKey(VK_RETURN);
    SendKey('A', {ssCtrl});
    SendKey(VK_BACK);
    // Enter gives 13, Ctrl+A gives 1 (the letter's place in the alphabet) and Backspace gives 8,
    // all as characters rather than key codes.
    EXPECT_EQ(typed, (std::vector<int>{13, 1, 8}));
}

TEST_F(KeyChainTest, AltWithTheAcceleratorClicksTheButton) {
    auto* button = NewControl<TSpeedButton>(form.get(), "B_Sair", form.get());
    button->SetBounds(320, 8, 60, 24);
    button->SetCaption("&Sair");
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    edit->SetFocus();
    // The focus is in the edit, so the form has to find the button by the S marked in its caption.
    // The key is used up by the click and must not be typed as well.
    SendKey('S', {ssAlt});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit->Text(), "");
}

TEST_F(KeyChainTest, EnterAndEscReachDefaultAndCancelButtons) {
    auto* ok = NewControl<TButton>(form.get(), "B_OK", form.get());
    ok->SetDefault(true);
    auto* cancel = NewControl<TButton>(form.get(), "B_Cancela", form.get());
    cancel->SetCancel(true);
    std::vector<std::string> pressed;
    ok->OnClick = [&](TObject*) { pressed.push_back("ok"); };
    cancel->OnClick = [&](TObject*) { pressed.push_back("cancel"); };
    // Neither button has the focus: Enter and Esc travel from the edit to the buttons marked as
    // default and cancel.
    edit->SetFocus();
    SendKey(VK_RETURN);
    SendKey(VK_ESCAPE);
    EXPECT_EQ(pressed, (std::vector<std::string>{"ok", "cancel"}));
}

} // namespace
} // namespace korvu::ui
