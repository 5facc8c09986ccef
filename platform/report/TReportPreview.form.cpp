// Form definition of TReportPreview.

#include "platform/report/TReportPreview.h"
#include "platform/report/TReport.h"
#include "platform/report/TReportPageView.h"

namespace korvu::report {

using namespace ui;

namespace {

// Gives the preview's buttons one common look. Position 0, 0 is the same for every button, leaving
// the arrangement to the toolbar that is their parent; callers vary the name, caption, width and
// hint, and attach OnClick to the button returned.
TSpeedButton* NewPreviewButton(TReportPreview* form, const std::string& name, TToolBar* toolBar,
                               const std::string& caption, int width, const std::string& hint) {
    auto* button = NewControl<TSpeedButton>(form, name, toolBar);
    button->SetBounds(0, 0, width, 26);
    button->SetCaption(caption);
    button->SetHint(hint);
    button->SetFlat(true);
    button->Font().SetStyle({fsBold});
    button->Font().SetColor(clNavy);
    return button;
}

} // namespace

// Creates the controls behind the form's public pointers, which are null until then, so it must
// run before ShowPage, UpdateState or any handler. It reads report_ for the window title, which
// the constructor has already bound in its initializer list.
void TReportPreview::DefineForm() {
    SetName("F_ReportPreview");
    SetCaption(report_.ReportTitle().empty() ? "Visualização" : report_.ReportTitle());
    SetColor(clBtnFace);
    Font().SetName("MS Sans Serif");
    Font().SetSize(8);
    SetClientWidth(800);
    SetClientHeight(600);
    SetPosition(poScreenCenter);
    SetWindowState(wsMaximized);
    // Lets the form see keys before the focused control does; FormKeyDown depends on it, because
    // PageView holds the focus.
    SetKeyPreview(true);

    Panel_ToolBar = NewControl<TPanel>(this, "Panel_ToolBar", this);
    Panel_ToolBar->SetAlign(alTop);
    Panel_ToolBar->SetHeight(34);
    Panel_ToolBar->SetBevelOuter(bvNone);
    Panel_ToolBar->SetColor(clWhite);

    ToolBar1 = NewControl<TToolBar>(this, "ToolBar1", Panel_ToolBar);
    ToolBar1->SetBounds(0, 4, 800, 28);
    ToolBar1->SetAlign(alTop);
    ToolBar1->SetButtonHeight(26);
    ToolBar1->SetColor(clWhite);
    ToolBar1->SetFlat(true);
    ToolBar1->SetShowCaptions(true);
    ToolBar1->SetShowHint(true);

    B_Primeira = NewPreviewButton(this, "B_Primeira", ToolBar1, "|<", 32, "Primeira página");
    B_Primeira->OnClick = Bind(this, &TReportPreview::B_PrimeiraClick);
    B_Anterior = NewPreviewButton(this, "B_Anterior", ToolBar1, "<", 32, "Página anterior");
    B_Anterior->OnClick = Bind(this, &TReportPreview::B_AnteriorClick);
    B_Proxima = NewPreviewButton(this, "B_Proxima", ToolBar1, ">", 32, "Próxima página");
    B_Proxima->OnClick = Bind(this, &TReportPreview::B_ProximaClick);
    B_Ultima = NewPreviewButton(this, "B_Ultima", ToolBar1, ">|", 32, "Última página");
    B_Ultima->OnClick = Bind(this, &TReportPreview::B_UltimaClick);
    L_Pagina = NewControl<TLabel>(this, "L_Pagina", ToolBar1);
    // A fixed width of 120 keeps the buttons to the right in place when the text grows, for
    // example from page 9 to page 10.
    L_Pagina->SetAutoSize(false);
    L_Pagina->SetBounds(0, 0, 120, 26);
    L_Pagina->SetAlignment(taCenter);
    L_Pagina->SetLayout(tlCenter);
    B_Ajustar =
        NewPreviewButton(this, "B_Ajustar", ToolBar1, "Ajustar", 60, "Mostra a página inteira");
    // A group of its own lets the button stay down, and AllowAllUp lets it be up although no other
    // button shares the group. UpdateState sets the state from PageView->FitPage(), so the button
    // shows the view's mode and not merely the last click.
    B_Ajustar->SetGroupIndex(1);
    B_Ajustar->SetAllowAllUp(true);
    B_Ajustar->OnClick = Bind(this, &TReportPreview::B_AjustarClick);
    B_Zoom100 = NewPreviewButton(this, "B_Zoom100", ToolBar1, "100%", 45, "Tamanho real");
    B_Zoom100->OnClick = Bind(this, &TReportPreview::B_Zoom100Click);
    B_Ampliar = NewPreviewButton(this, "B_Ampliar", ToolBar1, "+", 32, "Ampliar");
    B_Ampliar->OnClick = Bind(this, &TReportPreview::B_AmpliarClick);
    B_Reduzir = NewPreviewButton(this, "B_Reduzir", ToolBar1, "-", 32, "Reduzir");
    B_Reduzir->OnClick = Bind(this, &TReportPreview::B_ReduzirClick);
    B_Imprimir =
        NewPreviewButton(this, "B_Imprimir", ToolBar1, "&Imprimir", 70, "Imprime o relatório");
    B_Imprimir->OnClick = Bind(this, &TReportPreview::B_ImprimirClick);
    B_Pdf = NewPreviewButton(this, "B_Pdf", ToolBar1, "&PDF", 50, "Salva o relatório em PDF");
    B_Pdf->OnClick = Bind(this, &TReportPreview::B_PdfClick);
    B_Fechar = NewPreviewButton(this, "B_Fechar", ToolBar1, "&Fechar", 60, "Fecha a visualização");
    B_Fechar->OnClick = Bind(this, &TReportPreview::B_FecharClick);

    PageView = NewControl<TReportPageView>(this, "PageView", this);
    // Takes the room left below the toolbar panel, which is aligned to the top, and so follows the
    // window's size.
    PageView->SetAlign(alClient);

    // The page view starts with the focus, so keys that FormKeyDown leaves alone, such as the
    // arrows or plain Home and End, go to it.
    SetActiveControl(PageView);
    OnKeyDown = Bind(this, &TReportPreview::FormKeyDown);
}

} // namespace korvu::report
