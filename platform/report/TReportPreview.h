#pragma once
// The preview window of a report: one page at a time, fitted into the window or at a zoom,
// with page navigation, printing and saving as PDF. Opens maximized, the page fitted whole.
//
// Keys: PgDn / PgUp next and previous page, Ctrl+Home / Ctrl+End first and last, + and - zoom,
// Esc closes. Pages are drawn when shown, reading their rows then.

#include "platform/ui/Components.h"

#include <vector>

namespace korvu::report {

class ReportRun;
class TReport;
class TReportPageView;

class TReportPreview : public ui::TForm {
public:
    /// Shows the pages of `run` (already begun) that start at `firstRows`.
    TReportPreview(ui::TComponent* owner, TReport& report, ReportRun& run,
                   std::vector<int> firstRows);

    std::string ClassName() const override { return "TReportPreview"; }

    ui::TPanel* Panel_ToolBar = nullptr;
    ui::TToolBar* ToolBar1 = nullptr;
    ui::TSpeedButton* B_Primeira = nullptr;
    ui::TSpeedButton* B_Anterior = nullptr;
    ui::TSpeedButton* B_Proxima = nullptr;
    ui::TSpeedButton* B_Ultima = nullptr;
    ui::TLabel* L_Pagina = nullptr;
    ui::TSpeedButton* B_Ajustar = nullptr;
    ui::TSpeedButton* B_Zoom100 = nullptr;
    ui::TSpeedButton* B_Ampliar = nullptr;
    ui::TSpeedButton* B_Reduzir = nullptr;
    ui::TSpeedButton* B_Imprimir = nullptr;
    ui::TSpeedButton* B_Pdf = nullptr;
    ui::TSpeedButton* B_Fechar = nullptr;
    TReportPageView* PageView = nullptr;

    int PageCount() const { return static_cast<int>(firstRows_.size()); }
    /// The page shown, from 0 (-1 without pages).
    int PageIndex() const { return page_; }
    /// Shows page `index` (kept within the pages).
    void ShowPage(int index);

    void B_PrimeiraClick(ui::TObject* Sender);
    void B_AnteriorClick(ui::TObject* Sender);
    void B_ProximaClick(ui::TObject* Sender);
    void B_UltimaClick(ui::TObject* Sender);
    void B_AjustarClick(ui::TObject* Sender);
    void B_Zoom100Click(ui::TObject* Sender);
    void B_AmpliarClick(ui::TObject* Sender);
    void B_ReduzirClick(ui::TObject* Sender);
    /// Prints the report on the printer (a new printing, the report's BeforePrint included).
    void B_ImprimirClick(ui::TObject* Sender);
    /// Asks where to save the report as PDF and writes it.
    void B_PdfClick(ui::TObject* Sender);
    void B_FecharClick(ui::TObject* Sender);
    void FormKeyDown(ui::TObject* Sender, ui::TKey& Key, ui::TShiftState Shift);

private:
    void DefineForm();
    void UpdateState();

    TReport& report_;
    ReportRun& run_;
    std::vector<int> firstRows_;
    int page_ = -1;
};

} // namespace korvu::report
