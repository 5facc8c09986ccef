#include "host/plugin/LibraryEntryPoints.h"

#include "dialogs/C_FiltroGlobal.h"
#include "dialogs/C_PesquisaGlobal.h"
#include "dialogs/C_PesquisaGlobal2.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "dialogs/C_PesquisaGlobal5Report.h"
#include "errors/U_Erro.h"
#include "host/U_Datamodule_Library.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/connection/TSession.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/lang/TLanguageDispatcher.h"
#include "platform/report/Printer.h"
#include "platform/report/TReportPreview.h"
#include "platform/ui/application/TApplication.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"
#include "reports/U_Listagem.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"
#include "tests/host/IsolatedSettings.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/PdfFiles.h"
#include "webservices/UDeDadosParaJSON.h"
#include "webservices/WebServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace korvu {
namespace {

using namespace ui;
using korvu::testing::TestDatabaseOptions;

TEST(ServerClockAgrees, BoundsAreInclusive) {
    const TDateTime local = 45678.5;
    const struct {
        double difference;
        bool agrees;
    } cases[] = {{0, true},
                 {0.125, true},
                 {-0.125, true},
                 {0.125 + 1e-9, false},
                 {-0.125 - 1e-9, false},
                 {(2 * 60 + 59) / 1440.0, true},
                 {(3 * 60 + 1) / 1440.0, false},
                 {-(3 * 60 + 1) / 1440.0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ServerClockAgrees(local + c.difference, local), c.agrees) << c.difference;
}

// The library loaded and synchronised with a host connection on a fresh demo database; the
// server clock is shifted per test.
class EntryPointsTest : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        LibraryLoad();
        ASSERT_NE(DataModule_Library, nullptr);
        host.Exec("INSERT INTO korvu__korvu_session (NAME, C_VALUE, N_VALUE) VALUES "
                  "('*BDE*LANGUAGE', '3', 1), ('*BDE*DEFAULT COMPANY', '1', 2)");
        DBSync(host.Database().Handle());
    }
    void TearDown() override {
        LibExit();
        ::unsetenv("KORVU_SERVER_CLOCK_OFFSET_SECONDS");
        UiTest::TearDown();
    }
    static void ShiftServerClock(int minutes) {
        ::setenv("KORVU_SERVER_CLOCK_OFFSET_SECONDS", std::to_string(minutes * 60).c_str(), 1);
    }
    /// The requisition lists the application object owns.
    static int ListForms() {
        int count = 0;
        for (int i = 0; i < Application().ComponentCount(); ++i)
            count += Application().Components(i)->ClassName() == "TF_Solicitacao_Compra2_Novo";
        return count;
    }

    korvu::testing::IsolatedSettings settings;
    korvu::testing::TestDatabase host{[] {
        TestDatabaseOptions options = TestDatabaseOptions::Demo();
        options.databaseName = "Host";
        return options;
    }()};
};

TEST_F(EntryPointsTest, LoadingAndSynchronising) {
    EXPECT_EQ(FormatSettings().ShortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(DataModule_Library->Owner(), &Application());
    EXPECT_EQ(DataModule_Library->Database1->Handle(), host.Database().Handle());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 3);
    EXPECT_EQ(host.Scalar("SELECT count(*) FROM korvu__korvu_session"), "0");
    // The modules' own start-up ran as the library loaded.
    EXPECT_EQ(webservices::InvRegistry().Interfaces().size(), 15u);
    EXPECT_EQ(webservices::CamposTitulo->Count(), 58);
    ASSERT_NE(F_Erro, nullptr);
    EXPECT_EQ(F_Erro->Owner(), &Application());
    EXPECT_LT(F_Erro->ComponentIndex(), DataModule_Library->ComponentIndex())
        << "the error dialog is created before the data module";
}

TEST_F(EntryPointsTest, AfterDBSyncEveryEscapingExceptionReachesTheErrorDialog) {
    std::string shown;
    ui::testing::ModalHook hook([&](TCustomForm& form) {
        EXPECT_EQ(&form, F_Erro);
        shown = F_Erro->Memo1->Text();
        ui::testing::SendKey(VK_RETURN);
    });
    Application().HandleException(nullptr, std::make_exception_ptr(Exception("Falhou")));
    EXPECT_TRUE(hook.Ran());
    EXPECT_EQ(shown, "Falhou");
}

TEST_F(EntryPointsTest, ModalListIsShownWhenTheClocksAgreeAndFreedAfterwards) {
    for (int minutes : {0, 2 * 60 + 59, -(2 * 60 + 59)}) {
        ShiftServerClock(minutes);
        std::string caption;
        ui::testing::ModalHook closeIt([&](TCustomForm& form) {
            caption = form.Caption();
            EXPECT_EQ(&form, F_Solicitacao_Compra2_Novo);
            form.Close();
        });
        executa_solicitacao2(true);
        EXPECT_TRUE(closeIt.Ran()) << minutes;
        EXPECT_EQ(caption, "Solicitação de Compra");
        EXPECT_EQ(ListForms(), 0) << "the modal list is freed";
    }
    EXPECT_TRUE(Scripted().Boxes().empty());
}

TEST_F(EntryPointsTest, ModalListIsRefusedWhenTheClocksDifferMoreThanThreeHours) {
    for (int minutes : {3 * 60 + 1, -(3 * 60 + 1)}) {
        ShiftServerClock(minutes);
        Scripted().ExpectBox(mrOk);
        executa_solicitacao2(true);
        EXPECT_EQ(ListForms(), 0) << minutes;
    }
    ASSERT_EQ(Scripted().Boxes().size(), 2u);
    for (const auto& box : Scripted().Boxes()) {
        EXPECT_EQ(box.Text, "Data/hora do servidor é muito diferente do computador local.");
        EXPECT_EQ(box.Type, mtWarning);
        EXPECT_EQ(box.Buttons, TMsgDlgButtons{mbOK});
    }
}

TEST_F(EntryPointsTest, ModelessListsSkipTheClockCheckAndStay) {
    ShiftServerClock(5 * 60);
    executa_solicitacao2(false);
    auto* first = F_Solicitacao_Compra2_Novo;
    executa_solicitacao2(false);
    auto* second = F_Solicitacao_Compra2_Novo;
    EXPECT_TRUE(Scripted().Boxes().empty());
    ASSERT_NE(first, second);
    EXPECT_TRUE(first->Visible());
    EXPECT_TRUE(second->Visible());
    EXPECT_EQ(ListForms(), 2);
    LibExit();
    EXPECT_EQ(ListForms(), 2) << "LibExit leaves the lists to the application object";
    first->Free();
    second->Free();
}

TEST_F(EntryPointsTest, TheLookUpsComeFirstAndTheMultiSelectOneOutlivesLibExit) {
    const std::vector<TComponent*> inOrder = {
        F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report,
        F_Erro,           DataModule_Library};
    for (std::size_t i = 0; i < inOrder.size(); ++i) {
        ASSERT_NE(inOrder[i], nullptr) << i;
        EXPECT_EQ(inOrder[i]->Owner(), &Application()) << i;
        if (i > 0) {
            EXPECT_LT(inOrder[i - 1]->ComponentIndex(), inOrder[i]->ComponentIndex()) << i;
        }
    }
    const ComponentRef<TComponent> first(F_PesquisaGlobal);
    const ComponentRef<TComponent> second(F_PesquisaGlobal2);
    const ComponentRef<TComponent> fifth(F_PesquisaGlobal5);
    TF_PesquisaGlobal5Report* report = F_PesquisaGlobal5Report;
    LibExit();
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_FALSE(first || second || fifth) << "freed";
    EXPECT_EQ(F_PesquisaGlobal5Report, report);
    EXPECT_EQ(report->Owner(), &Application()) << "left to the application object";
}

/// The shown list, with its grid focused.
TF_Solicitacao_Compra2_Novo& ShownList() {
    executa_solicitacao2(false);
    TF_Solicitacao_Compra2_Novo& list = *F_Solicitacao_Compra2_Novo;
    ui::testing::ShowAndActivate(list);
    list.DBGrid1->SetFocus();
    return list;
}

/// Pages the list's listing takes: the rows that fit between its column titles and its footer.
int ListingPages(TF_Solicitacao_Compra2_Novo& list) {
    const ComponentPtr<TF_Listagem> listing = MakeComponent<TF_Listagem>();
    listing->CriaRelatorio(*list.DBGrid1);
    const report::TReportPage& page = listing->Page();
    const int room = page.BandBottom() - listing->QRBand4->Height() - page.BandTop() -
                     listing->QRBand2->Height() - listing->ColumnHeaderBand1->Height();
    const int perPage = room / listing->DetailBand1->Height();
    const int rows = list.Q_Solicitacao_Compra->RecordCount();
    return (rows + perPage - 1) / perPage;
}

TEST_F(EntryPointsTest, CtrlPOnTheListPreviewsItsGridAsAListing) {
    host.Exec("SELECT korvu__pkg_korvu__set_empresa(1)"); // as korvu-host does: with its logo
    TF_Solicitacao_Compra2_Novo& list = ShownList();
    const int pages = ListingPages(list);
    ASSERT_GE(pages, 1);
    const std::string path = ui::testing::TestOutputPath("lista_listagem.pdf");
    std::filesystem::remove(path);
    ui::testing::ModalHook preview([&](TCustomForm& form) {
        auto& shown = dynamic_cast<report::TReportPreview&>(form);
        EXPECT_NE(F_Listagem, nullptr) << "the listing lives while it is previewed";
        EXPECT_EQ(F_Listagem->Owner(), &Application());
        EXPECT_EQ(shown.L_Pagina->Caption(), "Página 1 de " + std::to_string(pages));
        ui::testing::SavePng(form, "listing_preview");
        Scripted().ExpectSaveFile(path);
        ui::testing::Click(*shown.B_Pdf);
        ui::testing::SendKey(VK_ESCAPE);
    });
    ui::testing::SendKey('P', {ssCtrl});
    EXPECT_TRUE(preview.Ran());
    EXPECT_EQ(F_Listagem, nullptr) << "freed after the preview";
    ASSERT_EQ(Scripted().SuggestedSavePaths().size(), 1u);
    EXPECT_EQ(std::filesystem::path(Scripted().SuggestedSavePaths()[0]).filename(),
              "Listagem Solicitação de Compra.pdf")
        << "the file offered is named after the listing's title";
    EXPECT_EQ(korvu::testing::PdfPageCount(path), pages);
    const std::string text = korvu::testing::PdfText(path);
    for (const std::string expected :
         {"Listagem Solicitação de Compra", "Empresa", "Tipo", "Nº Solicitação", "Material", "2301",
          "KORVU - Sistemas Corporativos", "Emissão:"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    korvu::testing::PdfFirstPageToPng(path, ui::testing::TestOutputPath("listing.png"), 80);
    list.Free();
}

TEST_F(EntryPointsTest, TheListsPrintButtonWritesTheListingWhereThePrinterPrintsPreviews) {
    TF_Solicitacao_Compra2_Novo& list = ShownList();
    const std::string path = ui::testing::TestOutputPath("lista_botao.pdf");
    std::filesystem::remove(path);
    const report::ScopedPrinter printer(report::NewPdfFilePrinter(path, true));
    ui::testing::Click(*list.B_Print);
    EXPECT_EQ(korvu::testing::PdfPageCount(path), ListingPages(list));
    list.Free();
}

TEST_F(EntryPointsTest, TheListsFilterOpensTheFilterDialogOfTheLibrary) {
    TF_Solicitacao_Compra2_Novo& list = ShownList();
    ui::testing::ModalHook filtro([](TCustomForm& form) {
        auto& dialog = dynamic_cast<TF_FiltroGlobal&>(form);
        dialog.MemoWhere->SetFocus();
        ui::testing::TypeText("\"NUMERO_SOLICITACAO\" = 2305");
        ui::testing::Click(*dialog.B_OK);
    });
    ui::testing::SendKey('F', {ssCtrl});
    EXPECT_TRUE(filtro.Ran());
    EXPECT_EQ(list.Q_Solicitacao_Compra->RecordCount(), 1);
    EXPECT_EQ(list.Q_Solicitacao_Compra->FieldByName("NUMERO_SOLICITACAO").AsInteger(), 2305);
    list.Free();
}

TEST_F(EntryPointsTest, LibExitFreesTheDataModule) {
    LibExit();
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_FALSE(Application().OnException) << "the handler went with its dialog";
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(db::Session().FindDatabase("Data_Base"), nullptr);
    EXPECT_TRUE(host.Database().Connected()) << "the host's connection is only let go";
}

} // namespace
} // namespace korvu
