// Form definition of TF_FiltroGlobal.

#include "dialogs/C_FiltroGlobal.h"

#include "framework/BaseFormParts.h"
#include "host/DataBaseName.h"
#include "platform/db/dataset/TQuery.h"

namespace korvu {

using namespace ui;

namespace {

using Handler = void (TF_FiltroGlobal::*)(TObject*);

// A section label: navy and bold.
TLabel* NewSectionLabel(TF_FiltroGlobal* form, const std::string& name, TWinControl* parent,
                        const std::string& caption, int left, int top) {
    auto* label = NewControl<TLabel>(form, name, parent);
    label->SetBounds(left, top, 120, 13);
    label->SetCaption(caption);
    label->Font().SetStyle({fsBold});
    label->Font().SetColor(clNavy);
    return label;
}

TListBox* NewFieldList(TF_FiltroGlobal* form, const std::string& name, TWinControl* parent,
                       int left, int top, int width, int height, bool sorted) {
    auto* list = NewControl<TListBox>(form, name, parent);
    list->SetBounds(left, top, width, height);
    list->SetSorted(sorted);
    return list;
}

TSpeedButton* NewButton(TF_FiltroGlobal* form, const std::string& name, TWinControl* parent,
                        const std::string& caption, const std::string& hint, int left, int top,
                        int width, Handler handler) {
    auto* button = NewControl<TSpeedButton>(form, name, parent);
    button->SetBounds(left, top, width, 24);
    button->SetCaption(caption);
    if (!hint.empty()) {
        button->SetHint(hint);
        button->SetShowHint(true);
    }
    button->OnClick = Bind(form, handler);
    return button;
}

// The group "Operadores": comparisons on the first row, patterns and the range on the second,
// connectives on the third.
struct BotaoOperador {
    TSpeedButton* TF_FiltroGlobal::*button;
    const char* name;
    const char* caption;
    const char* hint;
    int left;
    int top;
    int width;
    Handler handler;
};

using F = TF_FiltroGlobal;
const BotaoOperador kOperadores[] = {
    {&F::SpeedButton3, "SpeedButton3", "=", "Igual", 8, 18, 49, &F::SpeedButton3Click},
    {&F::SpeedButton6, "SpeedButton6", "<>", "Diferente", 60, 18, 49, &F::SpeedButton6Click},
    {&F::SpeedButton14, "SpeedButton14", "<", "Menor", 112, 18, 49, &F::SpeedButton14Click},
    {&F::SpeedButton16, "SpeedButton16", ">", "Maior", 164, 18, 49, &F::SpeedButton16Click},
    {&F::SpeedButton13, "SpeedButton13", "<=", "Menor ou Igual", 216, 18, 49,
     &F::SpeedButton13Click},
    {&F::SpeedButton15, "SpeedButton15", ">=", "Maior ou Igual", 268, 18, 49,
     &F::SpeedButton15Click},
    {&F::SpeedButton7, "SpeedButton7", "Iniciado por", "", 8, 48, 82, &F::SpeedButton7Click},
    {&F::SpeedButton11, "SpeedButton11", "Contendo", "", 93, 48, 68, &F::SpeedButton11Click},
    {&F::SpeedButton10, "SpeedButton10", "Finalizado por", "", 164, 48, 90, &F::SpeedButton10Click},
    {&F::SpeedButton12, "SpeedButton12", "Período", "", 257, 48, 60, &F::SpeedButton12Click},
    {&F::SpeedButton9, "SpeedButton9", "E", "", 8, 78, 75, &F::SpeedButton9Click},
    {&F::SpeedButton8, "SpeedButton8", "OU", "", 85, 78, 75, &F::SpeedButton8Click},
    {&F::SpeedButton4, "SpeedButton4", "(", "Abre Parênteses", 162, 78, 75, &F::SpeedButton4Click},
    {&F::SpeedButton5, "SpeedButton5", ")", "Fecha Parênteses", 239, 78, 75, &F::SpeedButton5Click},
};

} // namespace

void TF_FiltroGlobal::DefineForm() {
    SetName("F_FiltroGlobal");
    SetBaseFormLook(*this);
    SetCaption("Filtro");
    SetBorderStyle(bsDialog);
    SetBorderIcons({biSystemMenu});
    // Wide enough for the longest field names of the lists ("CODIGO_OBJETO_CUSTO_ORCAMENTO")
    // to show whole in both field lists.
    SetClientWidth(600);
    SetClientHeight(348);

    const ToolbarStrip strip = NewToolbarStrip(this, 600, 29, 67);
    Panel_ToolBar = strip.panel;
    Panel_TopToolBar = strip.topMargin;
    ToolBar1 = strip.toolBar;
    B_OK = NewFlatButton(this, "B_OK", ToolBar1, "&OK", 67);
    B_OK->OnClick = Bind(this, &TF_FiltroGlobal::B_OKClick);
    B_Cancela = NewFlatButton(this, "B_Cancela", ToolBar1, "&Cancela", 67);
    B_Cancela->OnClick = Bind(this, &TF_FiltroGlobal::B_CancelaClick);
    Bevel_Panel = NewToolbarBevel(this, Panel_ToolBar);

    PageControl1 = NewControl<TPageControl>(this, "PageControl1", this);
    PageControl1->SetBounds(0, 37, 600, 311);
    PageControl1->SetAlign(alClient);

    // --- "Critério de Seleção" ---------------------------------------------------------------
    TabSheet1 = NewControl<TTabSheet>(this, "TabSheet1", PageControl1);
    TabSheet1->SetCaption("Critério de Seleção");
    Label1 = NewSectionLabel(this, "Label1", TabSheet1, "Campos disponíveis", 8, 6);
    ListFieldWhere = NewFieldList(this, "ListFieldWhere", TabSheet1, 8, 22, 240, 252, true);

    GroupBox1 = NewControl<TGroupBox>(this, "GroupBox1", TabSheet1);
    GroupBox1->SetBounds(256, 2, 330, 112);
    GroupBox1->SetCaption("Operadores");
    GroupBox1->Font().SetStyle({fsBold});
    GroupBox1->Font().SetColor(clNavy);
    for (const BotaoOperador& b : kOperadores) {
        TSpeedButton*& button = this->*b.button;
        button = NewButton(this, b.name, GroupBox1, b.caption, b.hint, b.left, b.top, b.width,
                           b.handler);
        button->SetFont(Font()); // the caption's bold navy is the group's alone
    }

    Label2 = NewSectionLabel(this, "Label2", TabSheet1, "Critério", 256, 124);
    SpeedButton1 = NewButton(this, "SpeedButton1", TabSheet1, "&Limpar", "", 452, 118, 66,
                             &TF_FiltroGlobal::SpeedButton1Click);
    SpeedButton2 = NewButton(this, "SpeedButton2", TabSheet1, "&Restaurar", "", 520, 118, 66,
                             &TF_FiltroGlobal::SpeedButton2Click);
    MemoWhere = NewControl<TMemo>(this, "MemoWhere", TabSheet1);
    MemoWhere->SetBounds(256, 144, 330, 130);
    MemoWhere->Font().SetColor(clNavy);
    MemoWhere->Font().SetPixelHeight(13);
    MemoWhere->SetScrollBars(ssVertical);

    // --- "Classificação" ---------------------------------------------------------------------
    TabSheet2 = NewControl<TTabSheet>(this, "TabSheet2", PageControl1);
    TabSheet2->SetCaption("Classificação");
    Label3 = NewSectionLabel(this, "Label3", TabSheet2, "Campos disponíveis", 8, 6);
    ListFieldOrder = NewFieldList(this, "ListFieldOrder", TabSheet2, 8, 22, 240, 252, true);
    ListFieldOrder->OnDblClick = Bind(this, &TF_FiltroGlobal::B_adicionaClick);
    B_adiciona = NewButton(this, "B_adiciona", TabSheet2, "&Adiciona >>", "", 256, 90, 88,
                           &TF_FiltroGlobal::B_adicionaClick);
    B_Remove = NewButton(this, "B_Remove", TabSheet2, "<< &Remove", "", 256, 120, 88,
                         &TF_FiltroGlobal::B_RemoveClick);
    ckDesc = NewControl<TCheckBox>(this, "ckDesc", TabSheet2);
    ckDesc->SetBounds(256, 156, 94, 17);
    ckDesc->SetCaption("Decrescente");
    Label4 = NewSectionLabel(this, "Label4", TabSheet2, "Classificar por", 352, 6);
    ListFieldOrderSelect =
        NewFieldList(this, "ListFieldOrderSelect", TabSheet2, 352, 22, 234, 252, false);
    ListFieldOrderSelect->OnDblClick = Bind(this, &TF_FiltroGlobal::B_RemoveClick);

    PageControl1->SetActivePage(TabSheet1);

    Query1 = NewOwnedObject<db::TQuery>(this, "Query1");
    Query1->SetName("Query1");
    Query1->SetDatabaseName(kDataBaseName);
    Query1->SetReadOnlyStatement(true);
}

} // namespace korvu
