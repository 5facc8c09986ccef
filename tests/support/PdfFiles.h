#pragma once
// Reading PDF files that reports wrote, through poppler's command-line tools (pdftotext,
// pdfinfo, pdftoppm), as a user's viewer would show them.

#include <string>

namespace korvu::testing {

/// The text of every page, laid out as on the page (pdftotext -layout); pages end in a form
/// feed. Fails the test when the file cannot be read.
std::string PdfText(const std::string& path);
/// The text of one page (from 1).
std::string PdfPageText(const std::string& path, int page);
/// Number of pages (pdfinfo); 0 when the file cannot be read.
int PdfPageCount(const std::string& path);
/// Renders the first page as PNG at `dpi` into `pngPath` (pdftoppm); false on failure.
bool PdfFirstPageToPng(const std::string& path, const std::string& pngPath, int dpi);

} // namespace korvu::testing
