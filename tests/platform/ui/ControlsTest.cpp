// The plain controls: alignment, memo limits, lists, masks, check boxes and radio groups,
// page controls, toolbars, and the Dialogs conveniences.

#include "platform/ui/Components.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QAccessible>

namespace korvu::ui {
namespace {

using testing::SendKey;
using testing::UiTest;

class ControlsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form = MakeComponent<TForm>();
        form->SetClientWidth(400);
        form->SetClientHeight(300);
    }
    void TearDown() override {
        form.reset();
        UiTest::TearDown();
    }
    ComponentPtr<TForm> form;
};

TEST_F(ControlsTest, AlignedControlsShareTheClientAreaAndFollowItsSize) {
    auto* top = NewControl<TPanel>(form.get(), "Top", form.get());
    top->SetHeight(37);
    top->SetAlign(alTop);
    auto* bottom = NewControl<TPanel>(form.get(), "Bottom", form.get());
    bottom->SetHeight(20);
    bottom->SetAlign(alBottom);
    auto* client = NewControl<TPanel>(form.get(), "Client", form.get());
    client->SetAlign(alClient);

    EXPECT_EQ(top->Width(), 400);
    EXPECT_EQ(bottom->Top(), 280);
    EXPECT_EQ(client->Top(), 37);
    EXPECT_EQ(client->Height(), 300 - 37 - 20);

    form->SetClientHeight(400);
    EXPECT_EQ(bottom->Top(), 380);
    EXPECT_EQ(client->Height(), 400 - 37 - 20);
    top->SetVisible(false);
    EXPECT_EQ(client->Top(), 0);
}

// A free control keeps its distance to the edges it is anchored to, inside an aligned panel
// too, whichever size the form takes (the user's or the program's).
TEST_F(ControlsTest, AnchoredControlsKeepTheirDistanceToTheEdgesTheyAreAnchoredTo) {
    auto* panel = NewControl<TPanel>(form.get(), "Panel1", form.get());
    panel->SetHeight(100);
    panel->SetAlign(alTop);
    const auto place = [&](const char* name, TAnchors anchors) {
        auto* edit = NewControl<TEdit>(form.get(), name, panel);
        edit->SetBounds(100, 10, 290, 21);
        edit->SetAnchors(anchors);
        return edit;
    };
    TEdit* fixed = place("Fixed", {akLeft, akTop});
    TEdit* stretched = place("Stretched", {akLeft, akTop, akRight});
    TEdit* moved = place("Moved", {akTop, akRight});
    auto* tall = NewControl<TMemo>(form.get(), "Tall", form.get());
    tall->SetBounds(10, 110, 100, 180);
    tall->SetAnchors({akLeft, akTop, akBottom});

    for (int width : {300, 600, 400}) {
        SCOPED_TRACE(width);
        form->SetClientWidth(width);
        form->SetClientHeight(width);
        EXPECT_EQ(fixed->Left(), 100);
        EXPECT_EQ(fixed->Width(), 290);
        EXPECT_EQ(stretched->Left(), 100);
        EXPECT_EQ(stretched->Width(), width - 10 - 100);
        EXPECT_EQ(moved->Left(), width - 10 - 290);
        EXPECT_EQ(moved->Width(), 290);
        EXPECT_EQ(tall->Top(), 110);
        EXPECT_EQ(tall->Height(), width - 10 - 110);
    }
    testing::ShowAndActivate(*form);
    form->Widget()->resize(500, 400); // the user drags the window's edge
    testing::ProcessEvents();
    EXPECT_EQ(stretched->Width(), 500 - 10 - 100);
    EXPECT_EQ(stretched->Widget()->width(), 500 - 10 - 100);
}

TEST_F(ControlsTest, ToolBarLinesItsControlsUpAtTheButtonSize) {
    auto* bar = NewControl<TToolBar>(form.get(), "ToolBar1", form.get());
    bar->SetButtonWidth(67);
    bar->SetButtonHeight(26);
    auto* novo = NewControl<TToolButton>(form.get(), "B_Novo", bar);
    auto* divider = NewControl<TToolButton>(form.get(), "ToolButton1", bar);
    divider->SetStyle(tbsDivider);
    auto* sair = NewControl<TSpeedButton>(form.get(), "B_Sair", bar);
    sair->SetBounds(0, 0, 65, 26);
    EXPECT_EQ(novo->Left(), 0);
    EXPECT_EQ(novo->Width(), 67);
    EXPECT_EQ(divider->Left(), 67);
    EXPECT_EQ(sair->Left(), 67 + 8);
    EXPECT_EQ(sair->Width(), 65);
    divider->SetVisible(false);
    EXPECT_EQ(sair->Left(), 67);
}

// The controls our own code paints, as a screen reader finds them through Qt's accessibility
// API: what each is and the text it shows (its caption without the accelerator mark, also
// after the caption changed).
TEST_F(ControlsTest, PaintedControlsTellAScreenReaderWhatTheyAreAndWhatTheyShow) {
    auto* label = NewControl<TLabel>(form.get(), "Label1", form.get());
    label->SetCaption("&Solicitante");
    auto* text = NewControl<TStaticText>(form.get(), "StaticText1", form.get());
    text->SetCaption("Mariana Silva");
    auto* panel = NewControl<TPanel>(form.get(), "Panel1", form.get());
    panel->SetCaption("Estoque && Consumo");
    auto* bevel = NewControl<TBevel>(form.get(), "Bevel1", form.get());
    auto* shape = NewControl<TShape>(form.get(), "Shape1", form.get());
    auto* image = NewControl<TImage>(form.get(), "Image1", form.get());
    auto* toolbar = NewControl<TToolBar>(form.get(), "ToolBar1", form.get());
    testing::ShowAndActivate(*form);

    const struct {
        TControl* control;
        QAccessible::Role role;
        const char* name;
    } cases[] = {
        {label, QAccessible::StaticText, "Solicitante"},
        {text, QAccessible::StaticText, "Mariana Silva"},
        {panel, QAccessible::Pane, "Estoque & Consumo"},
        {bevel, QAccessible::Separator, ""},
        {shape, QAccessible::Graphic, ""},
        {image, QAccessible::Graphic, ""},
        {toolbar, QAccessible::ToolBar, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->Name());
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(c.control->Widget());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->role(), c.role);
        EXPECT_EQ(read->text(QAccessible::Name).toStdString(), c.name);
    }
    text->SetCaption("Ana Pereira");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(text->Widget())
                  ->text(QAccessible::Name)
                  .toStdString(),
              "Ana Pereira");
}

// A label names the control it is the caption of: a screen reader reads the edit by the
// label's text, also after the caption changed.
TEST_F(ControlsTest, ALabelNamesItsControlForAScreenReader) {
    auto* label = NewControl<TLabel>(form.get(), "Label1", form.get());
    label->SetCaption("&Marca");
    auto* edit = NewControl<TEdit>(form.get(), "Edit1", form.get());
    edit->SetText("Gerdau");
    label->SetFocusControl(edit);
    testing::ShowAndActivate(*form);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(edit->FocusWidget());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::EditableText);
    EXPECT_EQ(read->text(QAccessible::Name).toStdString(), "Marca");
    EXPECT_EQ(read->text(QAccessible::Value).toStdString(), "Gerdau");
    label->SetCaption("Fabricante");
    EXPECT_EQ(read->text(QAccessible::Name).toStdString(), "Fabricante");
}

TEST_F(ControlsTest, MemoKeepsTypingWithinItsMaximumLength) {
    auto* memo = NewControl<TMemo>(form.get(), "DBMemo2", form.get());
    memo->SetMaxLength(5);
    testing::ShowAndActivate(*form);
    memo->SetFocus();
    testing::TypeText("abcdefg");
    EXPECT_EQ(memo->Text(), "abcde");
    memo->Lines().Clear();
    memo->Lines().Add("L1");
    memo->Lines().Add("L2");
    EXPECT_EQ(memo->Text(), "L1\nL2");
    EXPECT_EQ(memo->Lines().Count(), 2);
    EXPECT_EQ(memo->Lines()[1], "L2");
}

TEST_F(ControlsTest, SortedListBoxPutsItemsInPlaceAndFindsThemIgnoringCase) {
    auto* list = NewControl<TListBox>(form.get(), "ListFieldWhere", form.get());
    list->SetSorted(true);
    for (const char* field : {"NOME", "codigo", "Data", "ÁREA"})
        list->Items().Add(field);
    EXPECT_EQ(list->Items().ToVector(),
              (std::vector<std::string>{"ÁREA", "codigo", "Data", "NOME"}));
    EXPECT_EQ(list->Items().IndexOf("data"), 2);
    EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(ControlsTest, CheckBoxAndRadioGroupFireOnClickWhenTheirStateChanges) {
    auto* check = NewControl<TCheckBox>(form.get(), "CheckBox1", form.get());
    auto* group = NewControl<TRadioGroup>(form.get(), "RadioGroup1", form.get());
    group->SetBounds(8, 40, 200, 60);
    group->Items().Assign({"Estoque", "Aplicação Direta"});
    int checkClicks = 0;
    int groupClicks = 0;
    check->OnClick = [&](TObject*) { ++checkClicks; };
    group->OnClick = [&](TObject*) { ++groupClicks; };

    check->SetChecked(true);
    check->SetChecked(true);
    group->SetItemIndex(1);
    group->SetItemIndex(1);
    EXPECT_EQ(checkClicks, 1);
    EXPECT_EQ(groupClicks, 1);

    testing::ShowAndActivate(*form);
    testing::Click(*check);
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(checkClicks, 2);
}

TEST_F(ControlsTest, MaskEditTextFollowsTheMask) {
    auto* date = NewControl<TMaskEdit>(form.get(), "MaskEdit1", form.get());
    auto* other = NewControl<TEdit>(form.get(), "Edit1", form.get());
    other->SetTop(40);
    date->SetEditMask("!99/99/0000;1;_");
    EXPECT_EQ(date->Text(), "");
    date->SetText("01022024");
    EXPECT_EQ(date->Text(), "01/02/2024");
    date->SetEditMask("!99/99/0000;0;_");
    date->SetText("01/02/2024");
    EXPECT_EQ(date->Text(), "01022024");

    date->SetEditMask("!99/99/0000;1;_");
    date->Clear();
    testing::ShowAndActivate(*form);
    date->SetFocus();
    testing::TypeText("0102");
    EXPECT_EQ(date->Text(), "01/02/");
    Scripted().ExpectBox(mrOk);
    SendKey(VK_TAB); // an incomplete date keeps the focus and says why
    EXPECT_EQ(testing::FocusedControl(), date);
    ASSERT_EQ(Scripted().Boxes().size(), 1u);
    EXPECT_EQ(Scripted().Boxes()[0].Type, mtError);
}

TEST_F(ControlsTest, ControlsOnAHiddenPageCannotTakeTheFocus) {
    auto* pages = NewControl<TPageControl>(form.get(), "PageControl1", form.get());
    auto* geral = NewControl<TTabSheet>(form.get(), "TabSheet1", pages);
    geral->SetCaption("Geral");
    auto* anexos = NewControl<TTabSheet>(form.get(), "TabSheet2", pages);
    anexos->SetCaption("&Anexos");
    auto* onGeral = NewControl<TEdit>(form.get(), "Edit1", geral);
    auto* onAnexos = NewControl<TEdit>(form.get(), "Edit2", anexos);
    testing::ShowAndActivate(*form);

    EXPECT_EQ(pages->ActivePage(), geral);
    EXPECT_TRUE(onGeral->CanFocus());
    EXPECT_FALSE(onAnexos->CanFocus());
    onGeral->SetFocus();
    SendKey('A', {ssAlt});
    EXPECT_EQ(pages->ActivePage(), anexos);
    EXPECT_FALSE(onGeral->CanFocus());
    EXPECT_TRUE(onAnexos->CanFocus());
    EXPECT_EQ(pages->Pages(1), anexos);
}

// Its pages go with a page control, each taking its tab away: none of that is a change of page
// the user made, whichever page was shown.
TEST_F(ControlsTest, APageControlGoingAwayFiresNoChange) {
    for (int shown : {0, 1, 2}) {
        auto* pages = NewControl<TPageControl>(form.get(), "PageControl1", form.get());
        for (const char* name : {"TabSheet1", "TabSheet2", "TabSheet3"})
            NewControl<TTabSheet>(form.get(), name, pages);
        int changes = 0;
        pages->OnChange = [&changes](TObject*) { ++changes; };
        pages->SetActivePageIndex(shown);
        pages->Free();
        EXPECT_EQ(changes, 0) << "page " << shown << " shown";
        EXPECT_EQ(form->FindComponent("TabSheet1"), nullptr);
    }
}

TEST_F(ControlsTest, ParentFontAndColourFlowDownUntilAControlSetsItsOwn) {
    auto* panel = NewControl<TPanel>(form.get(), "Panel1", form.get());
    auto* label = NewControl<TLabel>(form.get(), "Label1", panel);
    auto* bold = NewControl<TLabel>(form.get(), "Label2", panel);
    bold->Font().SetStyle({fsBold});
    form->Font().SetColor(clWhite);
    EXPECT_EQ(label->Font().Color(), clWhite);
    EXPECT_EQ(bold->Font().Color(), clWindowText);
    EXPECT_TRUE(bold->Font().Style().Contains(fsBold));
    panel->SetColor(clWhite);
    EXPECT_EQ(label->Color(), clWhite);
}

TEST_F(ControlsTest, DialogConveniencesCaptionAndAnswer) {
    Scripted().ExpectBox(mrNo);
    EXPECT_EQ(MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo), mrNo);
    EXPECT_EQ(Scripted().Boxes().back().Caption, "Confirmação");
    EXPECT_EQ(Scripted().Boxes().back().Type, mtConfirmation);

    Scripted().ExpectInput(std::nullopt);
    EXPECT_EQ(InputBox("Valor igual a", "", "padrão"), "padrão");
    Scripted().ExpectInput("ABC");
    std::string value;
    EXPECT_TRUE(InputQuery("Contendo", "", value));
    EXPECT_EQ(value, "ABC");
    EXPECT_EQ(Scripted().Inputs().back().Caption, "Contendo");
}

} // namespace
} // namespace korvu::ui
