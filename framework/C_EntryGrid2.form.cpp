// Form definition of TF_EntryGrid2.

#include "framework/C_EntryGrid2.h"

namespace korvu {

using namespace ui;

namespace {

// The toolbar's flat buttons: 67 x 26, bold navy captions, hints shown.
TSpeedButton* NewToolbarButton(TF_EntryGrid2* form, const std::string& name, TToolBar* toolbar,
                               const std::string& caption, const std::string& hint) {
    auto* button = NewControl<TSpeedButton>(form, name, toolbar);
    button->SetBounds(0, 0, 67, 26);
    button->SetCaption(caption);
    button->SetHint(hint);
    button->SetFlat(true);
    button->Font().SetName("MS Sans Serif");
    button->Font().SetSize(8);
    button->Font().SetStyle({fsBold});
    button->Font().SetColor(clNavy);
    return button;
}

TToolButton* NewDivider(TF_EntryGrid2* form, const std::string& name, TToolBar* toolbar) {
    auto* divider = NewControl<TToolButton>(form, name, toolbar);
    divider->SetStyle(tbsDivider);
    divider->SetWidth(8);
    return divider;
}

} // namespace

void TF_EntryGrid2::DefineForm() {
    SetName("F_EntryGrid2");
    SetPosition(poScreenCenter);
    SetCaption("<Inserir um Título>");
    SetColor(clBtnFace);
    Font().SetName("MS Sans Serif");
    Font().SetSize(8);
    Font().SetColor(clWindowText);
    SetClientWidth(600);
    SetClientHeight(350);
    SetKeyPreview(true);

    Panel_ToolBar = NewControl<TPanel>(this, "Panel_ToolBar", this);
    Panel_ToolBar->SetAlign(alTop);
    Panel_ToolBar->SetHeight(37);
    Panel_ToolBar->SetBevelOuter(bvNone);
    Panel_ToolBar->SetColor(clWhite);

    Panel_TopToolBar = NewControl<TPanel>(this, "Panel_TopToolBar", Panel_ToolBar);
    Panel_TopToolBar->SetBounds(0, 0, 600, 5);
    Panel_TopToolBar->SetAlign(alTop);
    Panel_TopToolBar->SetBevelOuter(bvNone);
    Panel_TopToolBar->SetColor(clWhite);

    ToolBar1 = NewControl<TToolBar>(this, "ToolBar1", Panel_ToolBar);
    ToolBar1->SetBounds(0, 5, 600, 29);
    ToolBar1->SetAlign(alTop);
    ToolBar1->SetButtonWidth(67);
    ToolBar1->SetButtonHeight(26);
    ToolBar1->SetColor(clWhite);
    ToolBar1->SetFlat(true);
    ToolBar1->SetShowCaptions(true);
    ToolBar1->SetShowHint(true);

    B_Novo = NewToolbarButton(this, "B_Novo", ToolBar1, "&Novo", "Cria um novo registro");
    B_Altera =
        NewToolbarButton(this, "B_Altera", ToolBar1, "&Altera", "Altera o registro corrente");
    B_Altera->OnClick = Bind(this, &TF_EntryGrid2::B_AlteraClick);
    B_Exclui =
        NewToolbarButton(this, "B_Exclui", ToolBar1, "&Exclui", "Exclui o registro corrente");
    B_Exclui->OnClick = Bind(this, &TF_EntryGrid2::B_ExcluiClick);
    ToolButton1 = NewDivider(this, "ToolButton1", ToolBar1);
    B_Filtro = NewToolbarButton(this, "B_Filtro", ToolBar1, "&Filtro", "Filtra os dados");
    B_Filtro->OnClick = Bind(this, &TF_EntryGrid2::B_FiltroClick);
    B_Print =
        NewToolbarButton(this, "B_Print", ToolBar1, "&Imprime", "Imprime relatório de conferência");
    B_Print->SetEnabled(false);
    B_Print->OnClick = Bind(this, &TF_EntryGrid2::B_PrintClick);
    ToolButton2 = NewDivider(this, "ToolButton2", ToolBar1);
    B_Sair = NewToolbarButton(this, "B_Sair", ToolBar1, "&Sair", "Fechar a tela");
    B_Sair->OnClick = Bind(this, &TF_EntryGrid2::B_SairClick);

    Bevel_Panel = NewControl<TBevel>(this, "Bevel_Panel", Panel_ToolBar);
    Bevel_Panel->SetHeight(3);
    Bevel_Panel->SetAlign(alBottom);
    Bevel_Panel->SetShape(bsBottomLine);

    PopupMenu1 = NewComponent<TPopupMenu>(this, "PopupMenu1");
    TMenuItem* items = PopupMenu1->Items();
    Novo1 = NewMenuItem(this, "Novo1", items, "&Novo", ShortCut(VK_INSERT, {}));
    Novo1->OnClick = Bind(this, &TF_EntryGrid2::Novo1Click);
    Altera1 = NewMenuItem(this, "Altera1", items, "&Altera", ShortCut(VK_RETURN, {ssAlt}));
    Altera1->OnClick = Bind(this, &TF_EntryGrid2::Altera1Click);
    Exclui1 = NewMenuItem(this, "Exclui1", items, "&Exclui", ShortCut(VK_DELETE, {ssCtrl}));
    Exclui1->OnClick = Bind(this, &TF_EntryGrid2::Exclui1Click);
    N1 = NewMenuItem(this, "N1", items, "-");
    Filtro1 = NewMenuItem(this, "Filtro1", items, "&Filtro", ShortCut('F', {ssCtrl}));
    Filtro1->OnClick = Bind(this, &TF_EntryGrid2::Filtro1Click);
    Imprime1 = NewMenuItem(this, "Imprime1", items, "&Imprime", ShortCut('P', {ssCtrl}));
    Imprime1->OnClick = Bind(this, &TF_EntryGrid2::Imprime1Click);
    N2 = NewMenuItem(this, "N2", items, "-");
    Sair1 = NewMenuItem(this, "Sair1", items, "&Sair", ShortCut(VK_F4, {ssAlt}));
    Sair1->OnClick = Bind(this, &TF_EntryGrid2::Sair1Click);
    N3 = NewMenuItem(this, "N3", items, "-");
    Permisses1 = NewMenuItem(this, "Permisses1", items, "Permissões");

    SetPopupMenu(PopupMenu1);
    OnShow = Bind(this, &TF_EntryGrid2::FormShow);
    OnDestroy = Bind(this, &TF_EntryGrid2::FormDestroy);
    OnKeyPress = Bind(this, &TF_EntryGrid2::FormKeyPress);
}

} // namespace korvu
