// Form definition of TF_EntryGrid2.

#include "framework/C_EntryGrid2.h"

#include "framework/BaseFormParts.h"

namespace korvu {

using namespace ui;

void TF_EntryGrid2::DefineForm() {
    SetName("F_EntryGrid2");
    SetBaseFormLook(*this);
    Font().SetColor(clWindowText);
    SetClientWidth(600);
    SetClientHeight(350);
    SetKeyPreview(true);

    const ToolbarStrip strip = NewToolbarStrip(this, 600, 29, 67);
    Panel_ToolBar = strip.panel;
    Panel_TopToolBar = strip.topMargin;
    ToolBar1 = strip.toolBar;

    B_Novo = NewToolbarButton(this, "B_Novo", ToolBar1, "&Novo", "Cria um novo registro");
    B_Altera =
        NewToolbarButton(this, "B_Altera", ToolBar1, "&Altera", "Altera o registro corrente");
    B_Altera->OnClick = Bind(this, &TF_EntryGrid2::B_AlteraClick);
    B_Exclui =
        NewToolbarButton(this, "B_Exclui", ToolBar1, "&Exclui", "Exclui o registro corrente");
    B_Exclui->OnClick = Bind(this, &TF_EntryGrid2::B_ExcluiClick);
    ToolButton1 = NewToolbarDivider(this, "ToolButton1", ToolBar1);
    B_Filtro = NewToolbarButton(this, "B_Filtro", ToolBar1, "&Filtro", "Filtra os dados");
    B_Filtro->OnClick = Bind(this, &TF_EntryGrid2::B_FiltroClick);
    B_Print =
        NewToolbarButton(this, "B_Print", ToolBar1, "&Imprime", "Imprime relatório de conferência");
    B_Print->SetEnabled(false);
    B_Print->OnClick = Bind(this, &TF_EntryGrid2::B_PrintClick);
    ToolButton2 = NewToolbarDivider(this, "ToolButton2", ToolBar1);
    B_Sair = NewToolbarButton(this, "B_Sair", ToolBar1, "&Sair", "Fechar a tela");
    B_Sair->OnClick = Bind(this, &TF_EntryGrid2::B_SairClick);

    Bevel_Panel = NewToolbarBevel(this, Panel_ToolBar);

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
