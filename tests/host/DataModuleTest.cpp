/*
 * Google Test cases that drive TDataModule_Library in two ways: adopting the handle of a host
 * connection that is already open, and opening its own connection from stored settings. The base
 * fixture holds isolated settings, a demo host database, the module and a statement trace; the
 * derived fixtures add a self-opening path and a Qt widget path. In the hand-off tests a test
 * writes session rows through the host, lets the module adopt the handle, then compares
 * parameters, language, remaining rows and traced SQL. The settings are read when the module is
 * created, so a test that changes the environment has to create the module anew before it
 * connects.
 */
#include "host/U_Datamodule_Library.h"

#include "host/DatabaseRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/connection/TSession.h"
#include "platform/lang/TGridLocalizer.h"
#include "platform/lang/TLanguageDispatcher.h"
#include "platform/lang/TTranslation.h"
#include "platform/ui/application/TApplication.h"
#include "platform/ui/dialogs/QtDialogs.h"
#include "platform/ui/grids/GridTexts.h"
#include "server/EmbeddedServer.h"
#include "tests/host/IsolatedSettings.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace korvu {
namespace {

using testing::TestDatabase;
using testing::TestDatabaseOptions;

// The name "Host" keeps this connection apart from the module's own database, which is named
// "Data_Base".
TestDatabaseOptions HostDatabase() {
    TestDatabaseOptions options = TestDatabaseOptions::Demo();
    options.databaseName = "Host";
    return options;
}

// The host's own connection on a fresh demo database, and the library's data module beside it.
class DataModuleTest : public ::testing::Test {
protected:
    // The arguments are pasted into the SQL text unescaped, so a quote in `value` ends the literal
    // and what follows is evaluated as SQL. MarkerNamesAndLineBreaks relies on this to store a
    // line break through char(10).
    void WriteSessionRow(const std::string& name, const std::string& value, int order) {
        host.Exec("INSERT INTO korvu__korvu_session (NAME, C_VALUE, N_VALUE) VALUES ('" + name +
                  "', '" + value + "', " + std::to_string(order) + ")");
    }
    // There is no ORDER BY, so the names come in the order the rows are scanned; the expectation
    // below lists the surviving rows in the order they were inserted.
    std::string SessionRows() {
        return host.Scalar("SELECT group_concat(NAME, ',') FROM korvu__korvu_session");
    }
    // Keeps the SQL text only; bound parameters have to be read from the trace entries. What a
    // test runs through host.Exec does not show up here, as the exact lists expected below
    // demonstrate.
    std::vector<std::string> Statements() const {
        std::vector<std::string> statements;
        for (const auto& entry : trace.Entries())
            statements.push_back(entry.statement);
        return statements;
    }
    /// A new data module, read from the settings as they are now.
    void Recreate() {
        module.reset(); // "Data_Base" is free again
        module = ui::MakeComponent<TDataModule_Library>();
    }
    void AdoptHost() { module->AdoptHostConnection(host.Database().Handle()); }
    int ActiveLanguage() const { return module->siLangDispatcher_Main->ActiveLanguage(); }

    // Members are built in this order and destroyed in reverse: the settings are isolated before
    // the module reads them, and the module goes away before the host database whose handle it may
    // share.
    testing::IsolatedSettings settings;
    TestDatabase host{HostDatabase()};
    ui::ComponentPtr<TDataModule_Library> module = ui::MakeComponent<TDataModule_Library>();
    db::ScopedMemoryTrace trace;
};

TEST_F(DataModuleTest, HandOffConsumesTheSessionRowsInOrder) {
    // The rows are inserted against their N_VALUE order (2 before 1), so the expected SERVER NAME
    // before USER NAME can only come from the sort. The last two rows must survive: one has no
    // marker, the other has it in lower case, and the match is case-sensitive.
    WriteSessionRow("*BDE*USER NAME", "MSILVA", 2);
    WriteSessionRow("*BDE*SERVER NAME", "/srv/korvu/erp.db", 1);
    WriteSessionRow("OTHER MODULE", "kept", 0);
    WriteSessionRow("*bde*LOWER", "not ours", 3);
    AdoptHost();

    EXPECT_EQ(module->Database1->Params().Text(),
              "SERVER NAME=/srv/korvu/erp.db\nUSER NAME=MSILVA\n");
    EXPECT_EQ(SessionRows(), "OTHER MODULE,*bde*LOWER");
    EXPECT_EQ(Statements(),
              (std::vector<std::string>{
                  "select * from korvu.korvu_session where name like '*BDE*%' order by n_value",
                  "delete korvu.korvu_session where name like '*BDE*%'"}));
    EXPECT_TRUE(module->Database1->HandleIsShared());
    EXPECT_EQ(module->Database1->Handle(), host.Database().Handle());
    // Without a LANGUAGE row the hand-off selects language 1.
    EXPECT_EQ(ActiveLanguage(), 1);
}

TEST_F(DataModuleTest, TheLibraryWorksInTheHostSession) {
    // The company is set through the host alone; the module reads 3 and the host later reads 2
    // because both work in one session.
    host.Exec("SELECT korvu__pkg_korvu__set_empresa(3)");
    AdoptHost();
    EXPECT_EQ(EmpresaAtual(), Variant(3));
    module->SetEmpresa(2);
    EXPECT_EQ(host.Scalar("SELECT korvu__pkg_korvu__get_empresa()"), "2");
    EXPECT_EQ(trace.Entries().back().statement,
              "BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:empresa); END;");
    EXPECT_EQ(trace.Entries().back().parameters.at(0).value, "2");
}

TEST_F(DataModuleTest, MarkerNamesAndLineBreaks) {
    // Each marker inside a name is removed, not just the leading one, so "*BDE*X*BDE*Y" becomes
    // "XY".
    WriteSessionRow("*BDE*X*BDE*Y", "1", 1);
    // The stored value is "2", a line break and "PASSWORD=forged". Parameters are kept as one
    // name=value per line, so the break is turned into a space; otherwise the value would add a
    // PASSWORD parameter of its own.
    WriteSessionRow("*BDE*DEFAULT COMPANY", "2' || char(10) || 'PASSWORD=forged", 2);
    WriteSessionRow("*BDE*USER NAME", "FIRST", 3);
    WriteSessionRow("*BDE*USER NAME", "SECOND", 4);
    AdoptHost();
    const TStringList& params = module->Database1->Params();
    EXPECT_EQ(params.Text(), "XY=1\nDEFAULT COMPANY=2 PASSWORD=forged\nUSER NAME=FIRST\n"
                             "USER NAME=SECOND\n");
    // Duplicate names are both kept in the list, and a lookup by name returns the first.
    EXPECT_EQ(params.Value("USER NAME"), "FIRST");
    EXPECT_EQ(params.IndexOfName("PASSWORD"), -1);
}

TEST_F(DataModuleTest, LanguageFromTheSessionRows) {
    lang::TTranslation form;
    std::string caption;
    form.AddProperty("Sair1.Caption", {"&Sair", "&Salir", "E&xit"},
                     [&](const std::string& text) { caption = text; });
    form.SetDispatcher(module->siLangDispatcher_Main);

    // Languages count from 1, so 3 picks the third caption. Text that is not a number, an empty
    // value and a missing row give 1, while surrounding blanks are ignored. A number beyond the
    // captions is still stored: 7 stays the active language, and the form shows its first caption.
    const struct {
        const char* value; // nullptr: no LANGUAGE row
        int language;
        const char* caption;
    } cases[] = {{"3", 3, "E&xit"},    {"abc", 1, "&Sair"}, {nullptr, 1, "&Sair"},
                 {" 2 ", 2, "&Salir"}, {"7", 7, "&Sair"},   {"", 1, "&Sair"}};
    for (const auto& c : cases) {
        // Starting from 2 makes a fallback to 1 visible as a change instead of a leftover of the
        // previous case.
        module->siLangDispatcher_Main->SetActiveLanguage(2);
        if (c.value)
            WriteSessionRow("*BDE*LANGUAGE", c.value, 1);
        AdoptHost();
        EXPECT_EQ(ActiveLanguage(), c.language) << (c.value ? c.value : "missing");
        EXPECT_EQ(caption, c.caption) << (c.value ? c.value : "missing");
    }
    // The earlier hand-offs consumed their rows, so this one finds none; it must clear the old
    // parameters and reset the language rather than keep 3.
    module->siLangDispatcher_Main->SetActiveLanguage(3);
    AdoptHost(); // an empty session
    EXPECT_TRUE(module->Database1->Params().IsEmpty());
    EXPECT_EQ(ActiveLanguage(), 1);
}

TEST_F(DataModuleTest, AFailingSessionQueryLeavesTheOldParameters) {
    AdoptHost();
    // A recognisable value, so that the check after the failure can tell untouched parameters from
    // cleared ones.
    module->Database1->Params().SetText("LANGUAGE=2\n");
    host.Exec("DROP TABLE temp.korvu__korvu_session");
    EXPECT_THROW(AdoptHost(), EDatabaseError);
    EXPECT_EQ(module->Database1->Params().Text(), "LANGUAGE=2\n");
    EXPECT_EQ(module->Database1->Handle(), host.Database().Handle());
}

TEST_F(DataModuleTest, RefusesAMissingHandleAndOneOfAnotherSession) {
    EXPECT_THROW(module->AdoptHostConnection(nullptr), EDatabaseError);
    // A valid, open handle is refused as well when it belongs to another session. `other` is
    // declared first because `foreign` points to it and must be destroyed before it.
    db::TSession other("Other");
    db::TDatabase foreign(&other);
    foreign.SetDatabaseName("Foreign");
    foreign.Params().SetValue("IMAGE NAME", server::kDemoImageName);
    foreign.Open();
    EXPECT_THROW(module->AdoptHostConnection(foreign.Handle()), EDatabaseError);
    EXPECT_FALSE(module->Database1->Connected());
}

// Connecting by itself (no host): the stored parameters of the settings and the start-up
// statements, on a copy of the demo database.
class SelfConnectionTest : public DataModuleTest {
protected:
    // The parameters have to be set before Open, because the start-up statements run inside it and
    // use DEFAULT COMPANY. A null argument is stored as an empty value.
    void Connect(const char* defaultCompany) {
        TStringList& params = module->Database1->Params();
        params.SetValue("IMAGE NAME", server::kDemoImageName);
        params.SetValue("DEFAULT COMPANY", defaultCompany ? defaultCompany : "");
        module->Database1->Open();
    }
};

TEST_F(SelfConnectionTest, StoredParametersComeFromTheSettings) {
    const TStringList& params = module->Database1->Params();
    EXPECT_EQ(module->Database1->DatabaseName(), "Data_Base");
    EXPECT_EQ(module->Database1->DriverName(), "SQLITE");
    EXPECT_EQ(params.Value("USER NAME"), "MSILVA");
    EXPECT_EQ(params.Value("DEFAULT COMPANY"), "1");
    EXPECT_EQ(params.Value("SQLPASSTHRU MODE"), "SHARED AUTOCOMMIT");
    EXPECT_EQ(params.Count(), 21);

    ::setenv("KORVU_USER_NAME", "LCOSTA", 1);
    ::setenv("KORVU_PASSWORD", "pw-lcosta", 1);
    // The existing module still holds the values it read at creation; only a new one picks up the
    // changed environment.
    Recreate();
    EXPECT_EQ(module->Database1->Params().Value("USER NAME"), "LCOSTA");
    EXPECT_EQ(module->Database1->Params().Value("PASSWORD"), "pw-lcosta");
}

TEST_F(SelfConnectionTest, AfterConnectRunsItsThreeStatementsInOrder) {
    // An empty or non-numeric company falls back to 1, and "2,0" is read with a decimal comma and
    // bound as 2.
    const struct {
        const char* defaultCompany;
        const char* bound;
    } cases[] = {{nullptr, "1"}, {"3", "3"}, {"abc", "1"}, {"2,0", "2"}};
    for (const auto& c : cases) {
        // Drops the statements of the previous pass, so the list compared below holds this
        // connection's three alone.
        trace.Clear();
        Connect(c.defaultCompany);
        EXPECT_EQ(Statements(), (std::vector<std::string>{
                                    "SET ROLE KORVU_USER", "BEGIN KORVU.SET_NLS_PARAMETERS; END;",
                                    "BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:empresa); END;"}));
        EXPECT_EQ(trace.Entries().back().parameters.at(0).value, c.bound);
        EXPECT_EQ(EmpresaAtual(), Variant(std::stoi(c.bound)));
        // Closing lets the next pass open again, which is what runs the start-up statements anew.
        module->Database1->Close();
    }
}

TEST_F(SelfConnectionTest, TheRolePasswordIsASettingAndNeverTraced) {
    ::setenv("KORVU_ROLE_PASSWORD", "R0LEPASSWORD29", 1);
    Recreate();
    Connect("1");
    const auto statements = Statements();
    EXPECT_EQ(statements.at(0), "SET ROLE KORVU_USER IDENTIFIED BY ********");
    for (const auto& statement : statements)
        EXPECT_EQ(statement.find("R0LEPASSWORD29"), std::string::npos);
    module->Database1->Close();

    ::setenv("KORVU_ROLE_PASSWORD", "x\" SET ROLE ALL", 1);
    // This password contains a double quote, which makes the start-up fail with EDatabaseError
    // while Open is still running.
    Recreate();
    EXPECT_THROW(Connect("1"), EDatabaseError);
    EXPECT_FALSE(module->Database1->Connected()) << "a failed start-up closes the connection";
}

TEST_F(DataModuleTest, GridTranslationsLoadOnlyWhenTheFileIsThere) {
    EXPECT_FALSE(module->cxLocalizer->Active()) << "no file beside the test program";
    const std::string path = settings.ConfigFolder() + "/traducaodevexpress.ini";
    // A missing file is not an error: the call returns and the localizer stays inactive.
    module->LoadGridTranslations(path);
    EXPECT_FALSE(module->cxLocalizer->Active());

    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is loaded. Sections count from 0, which makes index 1 the second one, [Português].
    std::ofstream(path) << "[English]\nGridNoDataInfoText=<No data>\n"
                           "[Português]\nGridNoDataInfoText=<Sem dados>\n";
    module->LoadGridTranslations(path);
    EXPECT_TRUE(module->cxLocalizer->Active());
    EXPECT_EQ(module->cxLocalizer->LanguageIndex(), 1);
    EXPECT_EQ(ui::GridText("GridNoDataInfoText"), "<Sem dados>");
    EXPECT_EQ(ui::GridText("DateEditToday"), "Hoje") << "not translated: built-in";

    // With a single section, index 1 no longer exists and the selection drops to 0.
    std::ofstream(path, std::ios::trunc) << "[Only]\nGridNoDataInfoText=<Única>\n";
    module->LoadGridTranslations(path);
    EXPECT_EQ(module->cxLocalizer->LanguageIndex(), 0) << "beyond the last selects the last";
    EXPECT_EQ(ui::GridText("GridNoDataInfoText"), "<Única>");
    module.reset();
    EXPECT_EQ(ui::GridText("GridNoDataInfoText"), "<Sem dados para exibir>")
        << "the built-in texts come back with the data module";
    // Only the file name is compared, since the folder depends on where the test program lies.
    EXPECT_EQ(TDataModule_Library::TranslationFilePath().substr(
                  TDataModule_Library::TranslationFilePath().rfind('/')),
              "/traducaodevexpress.ini");
}

// Qt's own texts follow the dispatcher's language: the standard buttons of a real box and the
// buttons of the file dialog, read from their widgets while they are shown.
class QtTextsTest : public DataModuleTest {
protected:
    void SetUp() override { ui::Application().Initialize(); }
    // Runs while the module still exists and puts the language back to 1, so Qt's texts are not
    // left in another language for later tests.
    void TearDown() override { module->siLangDispatcher_Main->SetActiveLanguage(1); }

    /// Runs `look` on the modal window once the call opened it; `look` closes it.
    static void WhenShown(std::function<void(QWidget&)> look) {
        // Must be called before the dialog call, which blocks: the zero timer fires once the
        // dialog's own event loop runs. `look` is moved into the timer because this function has
        // returned by then, and the dialog call returns only after `look` has closed the window.
        QTimer::singleShot(0, [look = std::move(look)] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            look(*modal);
        });
    }
    /// The texts of the buttons of a button box, in their order on the screen.
    static std::vector<std::string> Texts(const QDialogButtonBox& buttons) {
        std::vector<std::string> texts;
        for (QAbstractButton* button : buttons.findChildren<QAbstractButton*>())
            texts.push_back(button->text().toStdString());
        return texts;
    }
};

TEST_F(QtTextsTest, BoxesAndFileDialogsSpeakTheActiveLanguage) {
    // The last case repeats language 1 to show that the texts also switch back.
    const struct {
        int language;
        std::vector<std::string> box;
        const char* no;
        std::vector<std::string> save;
    } cases[] = {
        {1, {"&Sim", "&Não", "Cancelar"}, "&Não", {"&Salvar", "Cancelar"}},
        {2, {"&Sí", "&No", "Cancelar"}, "&No", {"&Guardar", "Cancelar"}},
        {3, {"&Yes", "&No", "Cancel"}, "&No", {"&Save", "Cancel"}},
        {1, {"&Sim", "&Não", "Cancelar"}, "&Não", {"&Salvar", "Cancelar"}},
    };
    ui::QtDialogs dialogs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        module->siLangDispatcher_Main->SetActiveLanguage(c.language);

        std::vector<std::string> shown;
        WhenShown([&](QWidget& window) {
            auto* box = qobject_cast<QMessageBox*>(&window);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text().toStdString(), "Deseja excluir registro?");
            for (QAbstractButton* button : box->buttons())
                shown.push_back(button->text().toStdString());
            // The texts are collected in a loop of their own first, because the click closes the
            // box. The button is found by its translated text, yet the result must be mrNo in each
            // language.
            for (QAbstractButton* button : box->buttons())
                if (button->text().toStdString() == c.no)
                    button->click();
        });
        EXPECT_EQ(dialogs.MessageBox("Deseja excluir registro?", "Confirmação", ui::mtConfirmation,
                                     ui::mbYesNoCancel),
                  ui::mrNo);
        // Both lists are sorted because the order of the buttons depends on the platform's style;
        // only the set of texts matters.
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> expected = c.box;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);

        std::vector<std::string> buttons;
        WhenShown([&](QWidget& window) {
            auto* dialog = qobject_cast<QFileDialog*>(&window);
            ASSERT_NE(dialog, nullptr);
            auto* box = dialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(box, nullptr);
            buttons = Texts(*box);
            dialog->reject();
        });
        // Rejecting the dialog yields no file name, even though one was proposed.
        EXPECT_EQ(dialogs.SaveFile("Salvar PDF", "PDF (*.pdf)", "/tmp/listagem.pdf"), std::nullopt);
        std::sort(buttons.begin(), buttons.end());
        std::vector<std::string> save = c.save;
        std::sort(save.begin(), save.end());
        EXPECT_EQ(buttons, save);
    }
}

} // namespace
} // namespace korvu
