// Form definition of TF_DetailGrid2.

#include "framework/C_DetailGrid2.h"

#include "framework/BaseFormParts.h"
#include "host/U_Datamodule_Library.h"
#include "platform/lang/TTranslation.h"

namespace korvu {

using namespace ui;

void TF_DetailGrid2::DefineForm() {
    SetName("F_DetailGrid2");
    SetBaseFormLook(*this);
    Font().SetColor(clWindowText);
    SetBorderStyle(bsSingle);
    SetBorderIcons({biSystemMenu, biMinimize});
    SetClientWidth(600);
    SetClientHeight(350);
    SetKeyPreview(true);

    const ToolbarStrip strip = NewToolbarStrip(this, 600, 29, 67);
    Panel_ToolBar = strip.panel;
    Panel_TopToolBar = strip.topMargin;
    ToolBar1 = strip.toolBar;

    B_Novo = NewToolbarButton(this, "B_Novo", ToolBar1, "&Novo", "Grava e insere um novo registro");
    B_Novo->OnClick = Bind(this, &TF_DetailGrid2::B_NovoClick);
    B_Grava = NewToolbarButton(this, "B_Grava", ToolBar1, "&Grava", "Grava e fecha a tela");
    B_Grava->OnClick = Bind(this, &TF_DetailGrid2::B_GravaClick);
    B_Sair = NewToolbarButton(this, "B_Sair", ToolBar1, "&Sair", "Fechar a tela");
    B_Sair->OnClick = Bind(this, &TF_DetailGrid2::B_SairClick);

    Bevel_Panel = NewControl<TBevel>(this, "Bevel_Panel", Panel_ToolBar);
    Bevel_Panel->SetHeight(3);
    Bevel_Panel->SetAlign(alBottom);
    Bevel_Panel->SetShape(bsBottomLine);

    PopupMenu1 = NewComponent<TPopupMenu>(this, "PopupMenu1");
    TMenuItem* items = PopupMenu1->Items();
    Novo1 = NewMenuItem(this, "Novo1", items, "&Novo", ShortCut(VK_INSERT, {}));
    Novo1->OnClick = Bind(this, &TF_DetailGrid2::Novo1Click);
    Grava1 = NewMenuItem(this, "Grava1", items, "&Grava", ShortCut('S', {ssCtrl}));
    Grava1->OnClick = Bind(this, &TF_DetailGrid2::Grava1Click);
    N1 = NewMenuItem(this, "N1", items, "-");
    Sair1 = NewMenuItem(this, "Sair1", items, "&Sair", VK_ESCAPE);
    Sair1->OnClick = Bind(this, &TF_DetailGrid2::Sair1Click);

    PopupMenu2 = NewComponent<TPopupMenu>(this, "PopupMenu2");
    TMenuItem* gridItems = PopupMenu2->Items();
    Adiciona1 = NewMenuItem(this, "Adiciona1", gridItems, "&Adiciona", ShortCut(VK_INSERT, {}));
    Modifica1 =
        NewMenuItem(this, "Modifica1", gridItems, "&Modifica", ShortCut(VK_RETURN, {ssAlt}));
    Exclui1 = NewMenuItem(this, "Exclui1", gridItems, "&Exclui", ShortCut(VK_DELETE, {ssCtrl}));

    DefineTranslations();

    SetPopupMenu(PopupMenu1);
    OnActivate = Bind(this, &TF_DetailGrid2::FormActivate);
    OnClose = Bind(this, &TF_DetailGrid2::FormClose);
    OnCreate = Bind(this, &TF_DetailGrid2::FormCreate);
    OnKeyPress = Bind(this, &TF_DetailGrid2::FormKeyPress);
    OnShow = Bind(this, &TF_DetailGrid2::FormShow);
}

// Created after the controls it writes to, so it goes before them.
void TF_DetailGrid2::DefineTranslations() {
    siLang_F_DetailGrid2 = NewOwnedObject<lang::TTranslation>(this, "siLang_F_DetailGrid2");
    lang::TTranslation& t = *siLang_F_DetailGrid2;
    const auto caption = [](TMenuItem* item) {
        return [item](const std::string& text) { item->SetCaption(text); };
    };
    t.AddProperty("Adiciona1.Caption", {"&Adiciona", "&Añade", "&Adds"}, caption(Adiciona1));
    t.AddProperty("Exclui1.Caption", {"&Exclui", "&Borra", "&Delete"}, caption(Exclui1));
    t.AddProperty("Novo1.Caption", {"&Novo", "&Nuevo", "&New"}, caption(Novo1));
    t.AddProperty("Sair1.Caption", {"&Sair", "&Salir", "E&xit"}, caption(Sair1));
    // Carried for the other languages; the screen asks its questions in Portuguese.
    t.AddMessage("Excluir", {"Deseja excluir registro?", "Desea borrar el registro?",
                             "Do you delete record?"});
    t.AddMessage("Gravar",
                 {"Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"});
    if (DataModule_Library != nullptr)
        t.SetDispatcher(DataModule_Library->siLangDispatcher_Main);
}

} // namespace korvu
