// Form definition of TF_Single_Form5.

#include "framework/C_Form5.h"

namespace korvu {

using namespace ui;

void TF_Single_Form5::DefineForm() {
    SetName("F_Single_Form5");
    SetBorderStyle(bsSizeable);
    SetBorderIcons({biSystemMenu, biMinimize});
    SetKeyPreview(true);
    Font().SetColor(clBlack);

    B_Sair = NewControl<TSpeedButton>(this, "B_Sair", ToolBar1);
    B_Sair->SetBounds(1, 0, 65, 26);
    B_Sair->SetCaption("&Sair");
    B_Sair->SetHint("Fechar a tela");
    B_Sair->SetFlat(true);
    B_Sair->SetLayout(blGlyphTop);
    B_Sair->Font().SetName("MS Sans Serif");
    B_Sair->Font().SetSize(8);
    B_Sair->Font().SetStyle({fsBold});
    B_Sair->Font().SetColor(clNavy);
    B_Sair->OnClick = Bind(this, &TF_Single_Form5::B_SairClick);

    PopupMenu3 = NewComponent<TPopupMenu>(this, "PopupMenu3");
    Sair1 = NewMenuItem(this, "Sair1", PopupMenu3->Items(), "&Sair", VK_ESCAPE);
    Sair1->OnClick = Bind(this, &TF_Single_Form5::Sair1Click);

    SetPopupMenu(PopupMenu3);
    OnCreate = Bind(this, &TF_Single_Form5::FormCreate);
    OnKeyPress = Bind(this, &TF_Single_Form5::FormKeyPress);
}

} // namespace korvu
