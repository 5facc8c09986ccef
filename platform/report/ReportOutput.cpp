#include "platform/report/ReportOutput.h"

#include "platform/core/Exceptions.h"
#include "platform/report/Printer.h"
#include "platform/report/ReportRun.h"
#include "platform/report/TReport.h"
#include "platform/report/TReportPreview.h"
#include "platform/ui/application/CursorGuard.h"
#include "platform/ui/dialogs/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QStandardPaths>

#include <filesystem>

namespace korvu::report {

namespace {

std::string JobName(const TReport& report) {
    if (!report.DocumentTitle().empty())
        return report.DocumentTitle();
    return report.ReportTitle().empty() ? report.Name() : report.ReportTitle();
}

// A file name the title makes: the characters a file name cannot hold become '-'.
std::string SuggestedPdfPath(const TReport& report) {
    std::string name = JobName(report).empty() ? "Relatorio" : JobName(report);
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|')
            c = '-';
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(QString::fromStdString(name + ".pdf")).toStdString();
}

[[noreturn]] void CannotWrite(const std::string& path) {
    throw Exception("Não foi possível gravar o arquivo " + path + ".");
}

} // namespace

QPageLayout PageLayoutOf(const TReportPage& page) {
    const QPageSize size(QSizeF(page.PaperWidth(), page.PaperHeight()), QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyOrientationMatch);
    return QPageLayout(
        size, page.Orientation() == poPortrait ? QPageLayout::Portrait : QPageLayout::Landscape,
        QMarginsF(0, 0, 0, 0));
}

void PreviewReport(TReport& report) {
    if (Printer::Current().PrintsPreviews()) {
        PrintReport(report);
        return;
    }
    ReportRun run(report);
    std::vector<int> firstRows;
    {
        const ui::CursorGuard hourglass;
        if (!run.Begin())
            return;
        firstRows = run.Paginate();
    }
    auto preview = ui::MakeComponent<TReportPreview>(report, run, std::move(firstRows));
    preview->ShowModal();
}

void PrintReport(TReport& report) {
    Printer& printer = Printer::Current();
    if (!printer.Installed()) {
        if (ui::MessageDlg(kNoPrinterMessage, ui::mtWarning, ui::mbYesNo) == ui::mrYes)
            SaveReportAsPdf(report);
        return;
    }
    ReportRun run(report);
    if (!run.Begin())
        return;
    int pages = 0;
    {
        const ui::CursorGuard hourglass;
        auto device = printer.StartJob(JobName(report), PageLayoutOf(report.Page()));
        pages = run.PrintOn(*device);
    }
    if (pages == 0)
        ui::ShowMessage(kNothingToPrintMessage);
}

void SaveReportAsPdf(TReport& report) {
    std::optional<std::string> path =
        ui::Dialogs::Current().SaveFile(kSavePdfTitle, kPdfFilter, SuggestedPdfPath(report));
    if (!path)
        return;
    if (!QString::fromStdString(*path).endsWith(".pdf", Qt::CaseInsensitive))
        *path += ".pdf";
    if (ExportReportToPdf(report, *path) == 0)
        ui::ShowMessage(kNothingToPrintMessage);
}

int ExportReportToPdf(TReport& report, const std::string& path) {
    ReportRun run(report);
    if (!run.Begin())
        return 0;
    const std::string partial = path + ".part";
    {
        QFile probe(QString::fromStdString(partial));
        if (!probe.open(QIODevice::WriteOnly))
            CannotWrite(path);
    }
    int pages = 0;
    try {
        const ui::CursorGuard hourglass;
        QPdfWriter writer(QString::fromStdString(partial));
        writer.setTitle(QString::fromStdString(JobName(report)));
        writer.setCreator("Korvu");
        writer.setPageLayout(PageLayoutOf(report.Page()));
        pages = run.PrintOn(writer);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw;
    }
    std::error_code error;
    if (pages == 0) {
        std::filesystem::remove(partial, error);
        return 0;
    }
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::filesystem::remove(partial, error);
        CannotWrite(path);
    }
    return pages;
}

} // namespace korvu::report
