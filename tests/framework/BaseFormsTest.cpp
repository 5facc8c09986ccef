// The base forms: their definitions, Enter to move on, Esc to leave, and how they look.

#include "framework/C_Form.h"
#include "framework/C_Form5.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"

#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

namespace korvu {
namespace {

using namespace ui;
using ui::testing::FocusedControl;
using ui::testing::RunModal;
using ui::testing::SendKey;

/// A simple screen built on a base form: two edits around a memo, and a grid.
template <class Base> class TF_Teste : public Base {
public:
    explicit TF_Teste(TComponent* Owner) : Base(Owner) {
        this->SetCaption("Teste");
        Edit1 = NewControl<TEdit>(this, "Edit1", this);
        Edit1->SetBounds(8, 48, 120, 21);
        Memo1 = NewControl<TMemo>(this, "Memo1", this);
        Memo1->SetBounds(8, 76, 200, 60);
        Edit2 = NewControl<TEdit>(this, "Edit2", this);
        Edit2->SetBounds(8, 144, 120, 21);
        DBGrid1 = NewControl<TDBGrid>(this, "DBGrid1", this);
        DBGrid1->SetBounds(216, 48, 170, 100);
        for (const char* field : {"CODIGO", "NOME", "DATA"})
            DBGrid1->Columns().Add().SetFieldName(field);
    }
    TEdit* Edit1 = nullptr;
    TMemo* Memo1 = nullptr;
    TEdit* Edit2 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
};

/// What differs between the two generations.
struct OlderGeneration {
    using Form = TF_Teste<TF_Single_Form>;
    static constexpr bool kMemoKeepsEnter = false;
    static constexpr int kClientWidth = 400;
    static constexpr int kClientHeight = 212;
    static constexpr int kExitButtonWidth = 80;
    static constexpr const char* kExitHint = "Cerra la pantalla";
    static constexpr const char* kMenuCaption = "&Salir";
    static constexpr TColor kFontColor = clWindowText;
};

struct NewerGeneration {
    using Form = TF_Teste<TF_Single_Form5>;
    static constexpr bool kMemoKeepsEnter = true;
    static constexpr int kClientWidth = 398;
    static constexpr int kClientHeight = 210;
    static constexpr int kExitButtonWidth = 65;
    static constexpr const char* kExitHint = "Fechar a tela";
    static constexpr const char* kMenuCaption = "&Sair";
    static constexpr TColor kFontColor = clBlack;
};

template <class Generation> class SingleFormTest : public ui::testing::UiTest {
protected:
    using Form = typename Generation::Form;
    void SetUp() override {
        UiTest::SetUp();
        form = MakeComponent<Form>();
    }
    void TearDown() override {
        form.reset();
        UiTest::TearDown();
    }
    ComponentPtr<Form> form;
};

using Generations = ::testing::Types<OlderGeneration, NewerGeneration>;
TYPED_TEST_SUITE(SingleFormTest, Generations);

TYPED_TEST(SingleFormTest, DefinitionGivesTheToolbarTheExitButtonAndTheKeys) {
    auto& f = *this->form;
    EXPECT_EQ(f.ClientWidth(), TypeParam::kClientWidth);
    EXPECT_EQ(f.ClientHeight(), TypeParam::kClientHeight);
    EXPECT_EQ(f.BorderStyle(), bsSizeable);
    EXPECT_EQ(f.BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
    EXPECT_EQ(f.Position(), poScreenCenter);
    EXPECT_TRUE(f.KeyPreview());
    EXPECT_EQ(f.Color(), clBtnFace);
    EXPECT_EQ(f.Font().Name(), "MS Sans Serif");
    EXPECT_EQ(f.Font().Size(), 8);
    EXPECT_EQ(f.Font().Color(), TypeParam::kFontColor);

    EXPECT_EQ(f.Panel_ToolBar->Align(), alTop);
    EXPECT_EQ(f.Panel_ToolBar->Height(), 37);
    EXPECT_EQ(f.Panel_ToolBar->Color(), clWhite);
    EXPECT_EQ(f.Panel_ToolBar->BevelOuter(), bvNone);
    EXPECT_EQ(f.Panel_TopToolBar->Height(), 5);
    EXPECT_EQ(f.ToolBar1->Top(), 5);
    EXPECT_EQ(f.ToolBar1->Height(), 30);
    EXPECT_EQ(f.ToolBar1->Color(), clWhite);
    EXPECT_EQ(f.ToolBar1->ButtonWidth(), 70);
    EXPECT_EQ(f.ToolBar1->ButtonHeight(), 26);
    EXPECT_EQ(f.Bevel_Panel->Top(), 37 - 3);

    EXPECT_EQ(f.B_Sair->ClassName(), "TSpeedButton");
    EXPECT_EQ(f.B_Sair->Parent(), f.ToolBar1);
    EXPECT_EQ(f.B_Sair->Width(), TypeParam::kExitButtonWidth);
    EXPECT_EQ(f.B_Sair->Height(), 26);
    EXPECT_EQ(f.B_Sair->Caption(), "&Sair");
    EXPECT_EQ(f.B_Sair->Hint(), TypeParam::kExitHint);
    EXPECT_TRUE(f.B_Sair->HintShown());
    EXPECT_TRUE(f.B_Sair->Flat());
    EXPECT_EQ(f.B_Sair->Font().Color(), clNavy);
    EXPECT_EQ(f.B_Sair->Font().Style(), TFontStyles{fsBold});

    EXPECT_EQ(f.PopupMenu(), f.PopupMenu3);
    EXPECT_EQ(f.Sair1->Caption(), TypeParam::kMenuCaption);
    EXPECT_EQ(f.Sair1->ShortCut(), ShortCut(VK_ESCAPE, {}));
    EXPECT_EQ(f.FindComponent("Sair1"), f.Sair1);
}

TYPED_TEST(SingleFormTest, EnterMovesToTheNextControlInTabOrder) {
    auto& f = *this->form;
    const TModalResult result = RunModal(f, [&] {
        EXPECT_EQ(FocusedControl(), f.Edit1);
        SendKey(VK_RETURN);
        EXPECT_EQ(FocusedControl(), f.Memo1);
        f.Edit2->SetFocus();
        SendKey(VK_RETURN);
        EXPECT_EQ(FocusedControl(), f.DBGrid1);
        EXPECT_EQ(f.Edit2->Text(), "");
        SendKey(VK_ESCAPE);
    });
    EXPECT_EQ(result, mrCancel);
}

TYPED_TEST(SingleFormTest, EnterInAMemoStartsALineOnlyInTheNewerGeneration) {
    auto& f = *this->form;
    RunModal(f, [&] {
        f.Memo1->SetFocus();
        SendKey(VK_RETURN);
        if (TypeParam::kMemoKeepsEnter) {
            EXPECT_EQ(f.Memo1->Text(), "\n");
            EXPECT_EQ(FocusedControl(), f.Memo1);
        } else {
            EXPECT_EQ(f.Memo1->Text(), "");
            EXPECT_EQ(FocusedControl(), f.Edit2);
        }
        SendKey(VK_ESCAPE);
    });
}

TYPED_TEST(SingleFormTest, EnterInAGridSelectsTheNextColumnAndWrapsAround) {
    auto& f = *this->form;
    RunModal(f, [&] {
        f.DBGrid1->SetFocus();
        std::vector<int> columns;
        for (int i = 0; i < 4; ++i) {
            SendKey(VK_RETURN);
            columns.push_back(f.DBGrid1->SelectedIndex());
        }
        EXPECT_EQ(columns, (std::vector<int>{1, 2, 0, 1}));
        EXPECT_EQ(FocusedControl(), f.DBGrid1);
        SendKey(VK_ESCAPE);
    });
}

TYPED_TEST(SingleFormTest, EscClosesWithCancelThroughTheExitButtonsHandler) {
    auto& f = *this->form;
    int descendantRan = 0;
    const TNotifyEvent inherited = f.B_Sair->OnClick;
    f.B_Sair->OnClick = [&, inherited](TObject* Sender) {
        ++descendantRan;
        inherited(Sender);
    };
    const TModalResult result = RunModal(f, [&] {
        f.Memo1->SetFocus(); // Esc acts from any control, a memo included
        SendKey(VK_ESCAPE);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(descendantRan, 1);
    EXPECT_FALSE(f.Visible());
}

TYPED_TEST(SingleFormTest, CreatingTheFormLetsPendingEventsRun) {
    bool pendingRan = false;
    QTimer::singleShot(0, [&] { pendingRan = true; });
    auto another = MakeComponent<typename TypeParam::Form>();
    EXPECT_TRUE(pendingRan);
}

class GlobalFormTest : public ui::testing::UiTest {};

TEST_F(GlobalFormTest, GlobalFormsHaveTheirSizesAndFontColours) {
    auto older = MakeComponent<TF_Global_Form>();
    auto newer = MakeComponent<TF_Global_Form5>();
    EXPECT_EQ(older->Caption(), "<Inserir um Título>");
    EXPECT_EQ(newer->Caption(), "<Inserir um Título>");
    EXPECT_EQ(older->BorderStyle(), bsSingle);
    EXPECT_EQ(older->ClientWidth(), 400);
    EXPECT_EQ(older->ClientHeight(), 212);
    EXPECT_EQ(newer->ClientWidth(), 398);
    EXPECT_EQ(newer->ClientHeight(), 210);
    EXPECT_EQ(older->Font().Color(), clWindowText);
    EXPECT_EQ(newer->Font().Color(), clWhite);
    EXPECT_EQ(newer->Panel_Separator_1->Parent(), newer->ToolBar1);
    EXPECT_EQ(newer->Panel_Separator_1->Width(), 1);
    EXPECT_EQ(newer->Panel_Separator_1->Color(), clWhite);

    // The older global form's exit handler closes a modal form with Cancel.
    EXPECT_EQ(RunModal(*older, [&] { older->B_SairClick(older.get()); }), mrCancel);
}

TEST_F(GlobalFormTest, PictureOfASingleForm5ShowsTheWhiteToolbarWithTheExitButton) {
    auto form = MakeComponent<TF_Teste<TF_Single_Form5>>();
    ui::testing::ShowAndActivate(*form);
    const std::string path = ui::testing::SavePng(*form, "TF_Single_Form5");
    form->Hide();

    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 398);
    EXPECT_EQ(image.height(), 210);
    EXPECT_EQ(image.pixelColor(300, 20), QColor(Qt::white)); // toolbar right of the button
    EXPECT_EQ(image.pixelColor(300, 2), QColor(Qt::white));  // white strip above it
    EXPECT_EQ(image.pixelColor(300, 200), ToQColor(clBtnFace));
    int navy = 0; // the caption "Sair" in bold navy inside the exit button
    for (int x = 1; x < 66; ++x)
        for (int y = 5; y < 31; ++y) {
            const QColor c = image.pixelColor(x, y);
            navy += c.blue() > 80 && c.red() < 90 && c.green() < 90 ? 1 : 0;
        }
    EXPECT_GT(navy, 20);
}

} // namespace
} // namespace korvu
