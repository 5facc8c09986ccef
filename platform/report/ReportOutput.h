#pragma once
// The three ways out of a report: the preview window, the printer and a PDF file. Where no
// printer is installed, printing says so and offers to save a PDF file instead; nothing fails
// silently: a file that cannot be written raises Exception with its path.

#include "platform/report/ReportPage.h"

#include <QPageLayout>
#include <string>

namespace korvu::report {

class TReport;

/// Shown when there is no printer to print on; a Yes saves a PDF file instead.
inline constexpr const char* kNoPrinterMessage =
    "Nenhuma impressora está instalada neste computador.\n"
    "Deseja salvar o relatório em um arquivo PDF?";
/// Shown when a printing has no page to print.
inline constexpr const char* kNothingToPrintMessage = "O relatório não tem páginas a imprimir.";
/// Title and filter of the dialog that asks where to save a PDF file.
inline constexpr const char* kSavePdfTitle = "Salvar relatório em PDF";
inline constexpr const char* kPdfFilter = "Arquivos PDF (*.pdf)";

/// Shows the report in the preview window until the user closes it (the printer's preview
/// switch may have it printed at once instead). The report's BeforePrint refusing: nothing.
void PreviewReport(TReport& report);
/// Prints on the printer in use without asking anything; no printer: kNoPrinterMessage and,
/// on Yes, the file-save dialog and a PDF file.
void PrintReport(TReport& report);
/// Asks where to save a PDF file of the report and writes it there (".pdf" added to a name
/// without it). Nothing when the dialog is cancelled.
void SaveReportAsPdf(TReport& report);
/// Writes the report to `path` as PDF; returns the pages written. A report with nothing to
/// print writes no file and returns 0. The file is written beside the old one and replaces it
/// only when complete.
int ExportReportToPdf(TReport& report, const std::string& path);

/// Paper and orientation of the page, without margins (the report draws its own).
QPageLayout PageLayoutOf(const TReportPage& page);

} // namespace korvu::report
