/*
 * Checks the routine that enables or disables the controls inside a container and the one that
 * loads the current company's logo. The first is driven by a table that pairs each kind of control
 * with a factory and an expected effect; all kinds are built in nested containers and switched off
 * and then on, from both starting states. The logo test takes one database through successive
 * states, so its steps depend on their order.
 */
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

// What HabilitaControles does to each kind of control: edit boxes become read-only, the kinds
// it names are disabled, every other kind is left as it was (enabled or not).
enum class Efeito { SomenteLeitura, Desabilita, Nenhum };

// One row of the table. The name must equal the control's runtime class name, and the factory is a
// plain function pointer, so an instance of Cria fits without a wrapper.
struct Tipo {
    const char* nome;
    TControl* (*cria)(TForm* form, TWinControl* parent);
    Efeito efeito;
};

// The form becomes the owner and the given container the parent, so the control is found through
// the container but destroyed with the form.
template <class T> TControl* Cria(TForm* form, TWinControl* parent) {
    return NewControl<T>(form, "", parent);
}

// The effect cannot be guessed from related names: TEdit becomes read-only while TMaskEdit and
// TMemo are disabled, and TGrid is disabled while TDBGrid is left alone.
const Tipo kTipos[] = {
    {"TEdit", Cria<TEdit>, Efeito::SomenteLeitura},
    {"TDBEdit", Cria<TDBEdit>, Efeito::SomenteLeitura},
    {"TMaskEdit", Cria<TMaskEdit>, Efeito::Desabilita},
    {"TMemo", Cria<TMemo>, Efeito::Desabilita},
    {"TDBMemo", Cria<TDBMemo>, Efeito::Desabilita},
    {"TDBDateEdit", Cria<TDBDateEdit>, Efeito::Desabilita},
    {"TButton", Cria<TButton>, Efeito::Desabilita},
    {"TSpeedButton", Cria<TSpeedButton>, Efeito::Desabilita},
    {"TRadioGroup", Cria<TRadioGroup>, Efeito::Desabilita},
    {"TDBRadioGroup", Cria<TDBRadioGroup>, Efeito::Desabilita},
    {"TCheckBox", Cria<TCheckBox>, Efeito::Desabilita},
    {"TDBCheckBox", Cria<TDBCheckBox>, Efeito::Desabilita},
    {"TDBLookupComboBox", Cria<TDBLookupComboBox>, Efeito::Desabilita},
    {"TGrid", Cria<TGrid>, Efeito::Desabilita},
    {"TDBGrid", Cria<TDBGrid>, Efeito::Nenhum},
    {"TComboBox", Cria<TComboBox>, Efeito::Nenhum},
    {"TListBox", Cria<TListBox>, Efeito::Nenhum},
    {"TRadioButton", Cria<TRadioButton>, Efeito::Nenhum},
    {"TLabel", Cria<TLabel>, Efeito::Nenhum},
    {"TStaticText", Cria<TStaticText>, Efeito::Nenhum},
    {"TPanel", Cria<TPanel>, Efeito::Nenhum},
    {"TGroupBox", Cria<TGroupBox>, Efeito::Nenhum},
    {"TPageControl", Cria<TPageControl>, Efeito::Nenhum},
    {"TBevel", Cria<TBevel>, Efeito::Nenhum},
    {"TShape", Cria<TShape>, Efeito::Nenhum},
    {"TImage", Cria<TImage>, Efeito::Nenhum},
};

class HabilitaControlesTest : public ui::testing::UiTest {};

// Every kind sits in a group box inside the panel, so the routine reaches it by recursion.
TEST_F(HabilitaControlesTest, EachKindOfControlTakesItsOwnEffect) {
    // Starting from disabled controls shows that enabling does not switch on the kinds that are
    // only made read-only or left alone.
    for (const bool inicialmenteHabilitado : {true, false}) {
        const auto form = MakeComponent<TForm>();
        auto* panel = NewControl<TPanel>(form.get(), "Panel1", form.get());
        auto* group = NewControl<TGroupBox>(form.get(), "GroupBox1", panel);
        std::vector<TControl*> controles;
        for (const Tipo& tipo : kTipos) {
            controles.push_back(tipo.cria(form.get(), group));
            controles.back()->SetEnabled(inicialmenteHabilitado);
        }
        // Disabling comes first and enabling follows on the same controls, so the second pass also
        // proves that the first can be undone.
        for (const bool habilita : {false, true}) {
            HabilitaControles(panel, habilita);
            EXPECT_TRUE(panel->Enabled() && group->Enabled()) << "containers are never switched";
            for (std::size_t i = 0; i < controles.size(); ++i) {
                const Tipo& tipo = kTipos[i];
                TControl* controle = controles[i];
                // Ties each control to its table row by index before the expected effect is
                // applied.
                ASSERT_EQ(controle->ClassName(), tipo.nome);
                // Null for controls that are not edits. It is used without a check only for the
                // read-only kinds, which are TEdit and TDBEdit.
                const auto* edit = dynamic_cast<TCustomEdit*>(controle);
                const std::string caso = std::string(tipo.nome) +
                                         (habilita ? " habilita" : " desabilita") +
                                         (inicialmenteHabilitado ? "" : ", disabled before");
                switch (tipo.efeito) {
                case Efeito::SomenteLeitura:
                    EXPECT_EQ(edit->ReadOnly(), !habilita) << caso;
                    EXPECT_EQ(controle->Enabled(), inicialmenteHabilitado) << caso;
                    break;
                case Efeito::Desabilita:
                    EXPECT_EQ(controle->Enabled(), habilita) << caso;
                    // An edit that is disabled must not be made read-only as well, so the two
                    // effects never mix.
                    EXPECT_TRUE(edit == nullptr || !edit->ReadOnly()) << caso;
                    break;
                case Efeito::Nenhum:
                    EXPECT_EQ(controle->Enabled(), inicialmenteHabilitado) << caso;
                    break;
                }
            }
        }
    }
    HabilitaControles(nullptr, false); // nothing to do
}

class LogotipoEmpresaTest : public korvu::testing::DatabaseTest {
protected:
    LogotipoEmpresaTest() : DatabaseTest(korvu::testing::TestDatabaseOptions::Demo()) {}
    // Changes the current company of the database session, which is where the logo query takes it
    // from.
    void SetCompany(int company) {
        database.Exec("SELECT korvu__pkg_korvu__set_empresa(" + std::to_string(company) + ")");
    }
};

TEST_F(LogotipoEmpresaTest, TheCurrentCompanysLogoOrNothing) {
    EXPECT_EQ(LogotipoEmpresa(), nullptr) << "no current company";
    SetCompany(1);
    const auto logo = LogotipoEmpresa();
    // Stops the test on null, because the next line uses the picture.
    ASSERT_NE(logo, nullptr);
    EXPECT_GT(logo->Width(), 0);
    // The company is not passed as a value: the statement asks the package for the current one.
    EXPECT_EQ(TracedStatements().back(), "SELECT LOGOTIPO FROM KORVU_FIS.EMPRESA\n"
                                         " WHERE CODIGO_EMPRESA = KORVU.PKG_KORVU.GET_EMPRESA");
    SetCompany(4);
    EXPECT_EQ(LogotipoEmpresa(), nullptr) << "a company without a logo";
    database.Exec("UPDATE korvu_fis__empresa SET LOGOTIPO = x'0102030405' WHERE "
                  "CODIGO_EMPRESA = 4");
    EXPECT_EQ(LogotipoEmpresa(), nullptr) << "bytes that are no picture";
    // Renaming the table makes the logo query fail. This has to be the last step, since the table
    // is no longer available under its name.
    database.Exec("DROP VIEW IF EXISTS korvu_fis__empresa_x; ALTER TABLE korvu_fis__empresa "
                  "RENAME TO korvu_fis__empresa_gone");
    // The inner check runs inside the outer one, so both the null result and the absence of an
    // exception are verified.
    EXPECT_NO_THROW(EXPECT_EQ(LogotipoEmpresa(), nullptr)) << "a failing query";
}

} // namespace
} // namespace korvu
