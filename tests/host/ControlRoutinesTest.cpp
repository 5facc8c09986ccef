#include "host/DatabaseRoutines.h"

#include "platform/ui/Components.h"
#include "platform/ui/data/TDBCheckBox.h"
#include "platform/ui/data/TDBDateEdit.h"
#include "platform/ui/data/TDBEdit.h"
#include "platform/ui/data/TDBLookupComboBox.h"
#include "platform/ui/data/TDBMemo.h"
#include "platform/ui/data/TDBRadioGroup.h"
#include "platform/ui/extended/TPicture.h"
#include "platform/ui/grids/TGrid.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace korvu {
namespace {

using namespace ui;

// A panel of controls of every kind the toolkit has, on a form.
class HabilitaControlesTest : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form = MakeComponent<TForm>();
        panel = NewControl<TPanel>(form.get(), "Panel1", form.get());
        edit = NewControl<TEdit>(form.get(), "Edit1", panel);
        group = NewControl<TGroupBox>(form.get(), "GroupBox1", panel);
        check = NewControl<TCheckBox>(form.get(), "CheckBox1", group);
        label = NewControl<TLabel>(form.get(), "Label1", panel);
        memo = NewControl<TMemo>(form.get(), "Memo1", panel);
        mask = NewControl<TMaskEdit>(form.get(), "MaskEdit1", panel);
        button = NewControl<TButton>(form.get(), "Button1", panel);
        speed = NewControl<TSpeedButton>(form.get(), "SpeedButton1", panel);
        radio = NewControl<TRadioGroup>(form.get(), "RadioGroup1", panel);
        grid = NewControl<TDBGrid>(form.get(), "DBGrid1", panel);
        combo = NewControl<TComboBox>(form.get(), "ComboBox1", panel);
        dbEdit = NewControl<TDBEdit>(form.get(), "DBEdit1", panel);
        dbMemo = NewControl<TDBMemo>(form.get(), "DBMemo1", panel);
        dbCheck = NewControl<TDBCheckBox>(form.get(), "DBCheckBox1", panel);
        dbRadio = NewControl<TDBRadioGroup>(form.get(), "DBRadioGroup1", panel);
        dateEdit = NewControl<TDBDateEdit>(form.get(), "DBDateEdit1", panel);
        lookup = NewControl<TDBLookupComboBox>(form.get(), "DBLookupComboBox1", panel);
        suiteGrid = NewControl<TGrid>(form.get(), "cxGrid1", panel);
    }

    ComponentPtr<TForm> form;
    TPanel* panel = nullptr;
    TEdit* edit = nullptr;
    TGroupBox* group = nullptr;
    TCheckBox* check = nullptr;
    TLabel* label = nullptr;
    TMemo* memo = nullptr;
    TMaskEdit* mask = nullptr;
    TButton* button = nullptr;
    TSpeedButton* speed = nullptr;
    TRadioGroup* radio = nullptr;
    TDBGrid* grid = nullptr;
    TComboBox* combo = nullptr;
    TDBEdit* dbEdit = nullptr;
    TDBMemo* dbMemo = nullptr;
    TDBCheckBox* dbCheck = nullptr;
    TDBRadioGroup* dbRadio = nullptr;
    TDBDateEdit* dateEdit = nullptr;
    TDBLookupComboBox* lookup = nullptr;
    TGrid* suiteGrid = nullptr;
};

TEST_F(HabilitaControlesTest, EditsBecomeReadOnlyOtherInputsDisabledContainersUntouched) {
    HabilitaControles(panel, false);

    for (TCustomEdit* readOnly : std::initializer_list<TCustomEdit*>{edit, dbEdit}) {
        EXPECT_TRUE(readOnly->ReadOnly()) << readOnly->Name();
        EXPECT_TRUE(readOnly->Enabled()) << "its text can still be selected and copied";
    }
    EXPECT_FALSE(check->Enabled()) << "found inside the group box";
    EXPECT_TRUE(group->Enabled());
    EXPECT_TRUE(label->Enabled());
    EXPECT_TRUE(panel->Enabled());
    for (TControl* disabled :
         std::initializer_list<TControl*>{memo, mask, button, speed, radio, grid})
        EXPECT_FALSE(disabled->Enabled()) << disabled->Name();
    EXPECT_FALSE(memo->ReadOnly());
    EXPECT_TRUE(combo->Enabled()) << "a plain combo box is not among the switched kinds";

    HabilitaControles(panel, true);
    EXPECT_FALSE(edit->ReadOnly());
    for (TControl* control :
         std::initializer_list<TControl*>{check, memo, mask, button, speed, radio, grid})
        EXPECT_TRUE(control->Enabled()) << control->Name();
    HabilitaControles(nullptr, false); // nothing to do
}

class LogotipoEmpresaTest : public korvu::testing::DatabaseTest {
protected:
    LogotipoEmpresaTest() : DatabaseTest(korvu::testing::TestDatabaseOptions::Demo()) {}
    void SetCompany(int company) {
        database.Exec("SELECT korvu__pkg_korvu__set_empresa(" + std::to_string(company) + ")");
    }
};

TEST_F(LogotipoEmpresaTest, TheCurrentCompanysLogoOrNothing) {
    EXPECT_EQ(LogotipoEmpresa(), nullptr) << "no current company";
    SetCompany(1);
    const auto logo = LogotipoEmpresa();
    ASSERT_NE(logo, nullptr);
    EXPECT_GT(logo->Width(), 0);
    EXPECT_EQ(TracedStatements().back(), "SELECT LOGOTIPO FROM KORVU_FIS.EMPRESA\n"
                                         " WHERE CODIGO_EMPRESA = KORVU.PKG_KORVU.GET_EMPRESA");
    SetCompany(4);
    EXPECT_EQ(LogotipoEmpresa(), nullptr) << "a company without a logo";
    database.Exec("UPDATE korvu_fis__empresa SET LOGOTIPO = x'0102030405' WHERE "
                  "CODIGO_EMPRESA = 4");
    EXPECT_EQ(LogotipoEmpresa(), nullptr) << "bytes that are no picture";
    database.Exec("DROP VIEW IF EXISTS korvu_fis__empresa_x; ALTER TABLE korvu_fis__empresa "
                  "RENAME TO korvu_fis__empresa_gone");
    EXPECT_NO_THROW(EXPECT_EQ(LogotipoEmpresa(), nullptr)) << "a failing query";
}

} // namespace
} // namespace korvu
