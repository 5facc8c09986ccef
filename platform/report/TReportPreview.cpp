/*
 * Moves a preview window between the pages of a report and keeps its controls in step. Page
 * changes go through ShowPage, which settles page_, hands PageView a drawing callback and ends in
 * UpdateState; the zoom handlers change PageView and then call UpdateState themselves. The report
 * and its run are held by reference, and the callback reaches the run through the form, so both
 * must outlive the window.
 */
#include "platform/report/TReportPreview.h"

#include "platform/core/NumberFormat.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRun.h"
#include "platform/report/TReport.h"
#include "platform/report/TReportPageView.h"

#include <algorithm>

namespace korvu::report {

using namespace ui;

namespace {

constexpr double kZoomStep = 1.25;

} // namespace

TReportPreview::TReportPreview(TComponent* owner, TReport& report, ReportRun& run,
                               std::vector<int> firstRows)
    : TForm(owner), report_(report), run_(run), firstRows_(std::move(firstRows)) {
    // Has to come first: it creates PageView and the buttons and label that the next two lines use
    // through their pointers.
    DefineForm();
    PageView->OnZoomChanged = [this] { UpdateState(); };
    ShowPage(0);
}

void TReportPreview::ShowPage(int index) {
    if (firstRows_.empty()) {
        page_ = -1;
        PageView->ClearPage();
        UpdateState();
        return;
    }
    // Callers may pass page_ - 1 or page_ + 1 unchecked: with 5 pages, 5 becomes 4 and -1 becomes
    // 0, so stepping past either end shows the same page again.
    page_ = std::clamp(index, 0, PageCount() - 1);
    const TReportPage& page = report_.Page();
    const int number = page_ + 1;
    const int firstRow = firstRows_[static_cast<std::size_t>(page_)];
    // The callback keeps its own copies of number and firstRow, so a later change of page_ does
    // not alter what it draws.
    PageView->SetPage(
        QSizeF(page.PixelWidth(), page.PixelHeight()),
        [this, number, firstRow](QPainter& painter) { run_.DrawPage(painter, number, firstRow); });
    UpdateState();
}

void TReportPreview::UpdateState() {
    L_Pagina->SetCaption(page_ < 0
                             ? "Nenhuma página"
                             : "Página " + IntToStr(page_ + 1) + " de " + IntToStr(PageCount()));
    B_Primeira->SetEnabled(page_ > 0);
    B_Anterior->SetEnabled(page_ > 0);
    B_Proxima->SetEnabled(page_ >= 0 && page_ < PageCount() - 1);
    B_Ultima->SetEnabled(page_ >= 0 && page_ < PageCount() - 1);
    B_Ajustar->SetDown(PageView->FitPage());
}

void TReportPreview::B_PrimeiraClick(TObject*) {
    ShowPage(0);
}

void TReportPreview::B_AnteriorClick(TObject*) {
    ShowPage(page_ - 1);
}

void TReportPreview::B_ProximaClick(TObject*) {
    ShowPage(page_ + 1);
}

void TReportPreview::B_UltimaClick(TObject*) {
    ShowPage(PageCount() - 1);
}

void TReportPreview::B_AjustarClick(TObject*) {
    PageView->SetFitPage();
    UpdateState();
}

void TReportPreview::B_Zoom100Click(TObject*) {
    PageView->SetZoom(1);
    UpdateState();
}

void TReportPreview::B_AmpliarClick(TObject*) {
    // From 1 this gives 1.25, then 1.5625; B_ReduzirClick divides by the same step, so one click
    // undoes the other unless the view limits the zoom.
    PageView->SetZoom(PageView->Zoom() * kZoomStep);
    UpdateState();
}

void TReportPreview::B_ReduzirClick(TObject*) {
    PageView->SetZoom(PageView->Zoom() / kZoomStep);
    UpdateState();
}

void TReportPreview::B_ImprimirClick(TObject*) {
    PrintReport(report_);
}

void TReportPreview::B_PdfClick(TObject*) {
    SaveReportAsPdf(report_);
}

void TReportPreview::B_FecharClick(TObject*) {
    Close();
}

void TReportPreview::FormKeyDown(TObject*, TKey& Key, TShiftState Shift) {
    const bool ctrl = Shift.Contains(ssCtrl);
    switch (Key) {
    case VK_NEXT:
        ShowPage(page_ + 1);
        break;
    case VK_PRIOR:
        ShowPage(page_ - 1);
        break;
    case VK_HOME:
        // Without Ctrl the method returns with Key unchanged, leaving the key to the focused
        // control; End below does the same.
        if (!ctrl)
            return;
        ShowPage(0);
        break;
    case VK_END:
        if (!ctrl)
            return;
        ShowPage(PageCount() - 1);
        break;
    case VK_ADD:
        B_AmpliarClick(this);
        break;
    case VK_SUBTRACT:
        B_ReduzirClick(this);
        break;
    case VK_ESCAPE:
        Close();
        break;
    default:
        return;
    }
    // Reached only after a key was handled above; zero marks it as used up.
    Key = 0;
}

} // namespace korvu::report
