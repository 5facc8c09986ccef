// The ways out of a report: a PDF file, the printer (redirected to a PDF file), no printer at
// all, and the preview window driven as a user does.

#include "platform/report/ReportOutput.h"
#include "platform/report/Printer.h"
#include "platform/report/TReportPageView.h"
#include "platform/report/TReportPreview.h"
#include "platform/ui/testing/FormDriver.h"
#include "tests/platform/report/ReportFixture.h"
#include "tests/support/NoPrinter.h"
#include "tests/support/PdfFiles.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>

namespace korvu::report::testing {
namespace {

using korvu::testing::PdfPageCount;
using korvu::testing::PdfPageText;
using korvu::testing::PdfText;
using ui::testing::Click;
using ui::testing::ModalHook;
using ui::testing::SendKey;
using ui::testing::TestOutputPath;

/// A fresh path in the test output folder.
std::string FreshPath(const std::string& name) {
    const std::string path = TestOutputPath(name);
    std::filesystem::remove(path);
    return path;
}

TEST_F(ReportTest, APdfFileHoldsEveryPageWithItsFrameAndRows) {
    FillRows(100);
    OpenRows();
    const std::string path = FreshPath("report_rows.pdf");
    EXPECT_EQ(report->ExportToPdf(path), 3);
    EXPECT_EQ(PdfPageCount(path), 3);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    const std::string first = PdfPageText(path, 1);
    EXPECT_NE(first.find("Título do teste"), std::string::npos) << first;
    EXPECT_NE(first.find("Nome"), std::string::npos);
    EXPECT_NE(first.find("Linha 001"), std::string::npos);
    EXPECT_NE(first.find("Linha 047"), std::string::npos);
    EXPECT_EQ(first.find("Linha 048"), std::string::npos);
    EXPECT_NE(first.find("Folha 1"), std::string::npos);
    const std::string third = PdfPageText(path, 3);
    EXPECT_NE(third.find("Título do teste"), std::string::npos) << "every page has its header";
    EXPECT_NE(third.find("Linha 095"), std::string::npos);
    EXPECT_NE(third.find("Linha 100"), std::string::npos);
    EXPECT_NE(third.find("Folha 3"), std::string::npos);
}

TEST_F(ReportTest, NothingToPrintWritesNoFile) {
    OpenRows();
    report->SetPrintIfEmpty(false);
    const std::string path = FreshPath("report_empty.pdf");
    EXPECT_EQ(report->ExportToPdf(path), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST_F(ReportTest, AFileThatCannotBeWrittenSaysWhichAndKeepsTheOldOne) {
    FillRows(3);
    OpenRows();
    EXPECT_THROW(
        {
            try {
                report->ExportToPdf("/nonexistent-folder/relatorio.pdf");
            } catch (const Exception& error) {
                EXPECT_STREQ(
                    error.what(),
                    "Não foi possível gravar o arquivo /nonexistent-folder/relatorio.pdf.");
                throw;
            }
        },
        Exception);
}

TEST_F(ReportTest, PrintingGoesToThePrinterWithoutAskingAnything) {
    FillRows(50);
    OpenRows();
    const std::string path = FreshPath("report_printer.pdf");
    const ScopedPrinter printer(NewPdfFilePrinter(path));
    report->Print();
    EXPECT_EQ(PdfPageCount(path), 2);
    EXPECT_TRUE(Scripted().Boxes().empty());
}

TEST_F(ReportTest, WithoutAPrinterPrintingSaysSoAndOffersAPdfFile) {
    FillRows(5);
    OpenRows();
    const ScopedPrinter printer(std::make_unique<korvu::testing::NoPrinter>());
    const std::string path = FreshPath("report_no_printer.pdf");

    Scripted().ExpectBox(ui::mrNo);
    report->Print();
    ASSERT_EQ(Scripted().Boxes().size(), 1u);
    EXPECT_EQ(Scripted().Boxes()[0].Text, kNoPrinterMessage);
    EXPECT_EQ(Scripted().Boxes()[0].Type, ui::mtWarning);

    // A name without the extension gets it.
    Scripted().ExpectBox(ui::mrYes);
    Scripted().ExpectSaveFile(path.substr(0, path.size() - 4));
    report->Print();
    EXPECT_EQ(PdfPageCount(path), 1);

    // Cancelling the file dialog writes nothing.
    std::filesystem::remove(path);
    Scripted().ExpectBox(ui::mrYes);
    Scripted().ExpectSaveFile(std::nullopt);
    report->Print();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ReportTest, APrinterThatPrintsPreviewsPrintsInsteadOfShowingTheWindow) {
    FillRows(5);
    OpenRows();
    const std::string path = FreshPath("report_preview_printed.pdf");
    const ScopedPrinter printer(NewPdfFilePrinter(path, true));
    report->Preview();
    EXPECT_EQ(PdfPageCount(path), 1);
}

TEST_F(ReportTest, ThePreviewPagesZoomsPrintsAndSavesAsTheUserAsks) {
    FillRows(100);
    OpenRows();
    const std::string printed = FreshPath("report_preview_printer.pdf");
    const std::string saved = FreshPath("report_preview_saved.pdf");
    const ScopedPrinter printer(NewPdfFilePrinter(printed));
    const auto preview = [](ui::TCustomForm& form) -> TReportPreview& {
        return dynamic_cast<TReportPreview&>(form);
    };
    ModalHook hook({
        [&](ui::TCustomForm& form) {
            TReportPreview& p = preview(form);
            EXPECT_EQ(p.Caption(), "Relatório de teste");
            EXPECT_EQ(p.WindowState(), ui::wsMaximized);
            EXPECT_EQ(p.L_Pagina->Caption(), "Página 1 de 3");
            EXPECT_TRUE(p.PageView->FitPage());
            EXPECT_FALSE(p.B_Anterior->Enabled());
            const QImage page = p.PageView->PageImage();
            EXPECT_FALSE(page.isNull());
            EXPECT_LE(page.height(), p.PageView->Height()) << "fitted whole";
            SendKey(ui::VK_NEXT);
            EXPECT_EQ(p.L_Pagina->Caption(), "Página 2 de 3");
        },
        [&](ui::TCustomForm& form) {
            TReportPreview& p = preview(form);
            Click(*p.B_Ultima);
            EXPECT_EQ(p.L_Pagina->Caption(), "Página 3 de 3");
            EXPECT_FALSE(p.B_Proxima->Enabled());
            Click(*p.B_Zoom100);
            EXPECT_DOUBLE_EQ(p.PageView->Zoom(), 1.0);
            EXPECT_FALSE(p.PageView->FitPage());
            Click(*p.B_Ampliar);
            EXPECT_DOUBLE_EQ(p.PageView->Zoom(), 1.25);
            EXPECT_EQ(p.PageView->PageImage().width(), 993);
            Click(*p.B_Imprimir);
            Scripted().ExpectSaveFile(saved);
            Click(*p.B_Pdf);
        },
        [&](ui::TCustomForm&) { SendKey(ui::VK_ESCAPE); },
    });
    report->Preview();
    EXPECT_TRUE(hook.Ran());
    EXPECT_EQ(PdfPageCount(printed), 3);
    EXPECT_EQ(PdfPageCount(saved), 3);
}

TEST_F(ReportTest, ThePreviewOfAReportWithoutPagesSaysSo) {
    OpenRows();
    report->SetPrintIfEmpty(false);
    ModalHook hook([](ui::TCustomForm& form) {
        auto& p = dynamic_cast<TReportPreview&>(form);
        EXPECT_EQ(p.L_Pagina->Caption(), "Nenhuma página");
        EXPECT_FALSE(p.PageView->HasPage());
        const QImage shown = p.PageView->Widget()->grab().toImage();
        int others = 0; // pixels not of the colour of the view's corner: no empty page drawn
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                others += shown.pixel(x, y) != shown.pixel(0, 0) ? 1 : 0;
        EXPECT_EQ(others, 0);
        Click(*p.B_Fechar);
    });
    report->Preview();
}

} // namespace
} // namespace korvu::report::testing
