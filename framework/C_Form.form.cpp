// Form definition of TF_Single_Form.

#include "framework/C_Form.h"

namespace korvu {

using namespace ui;

void TF_Single_Form::DefineForm() {
    SetName("F_Single_Form");
    SetBorderStyle(bsSizeable);
    SetBorderIcons({biSystemMenu, biMinimize});
    SetKeyPreview(true);

    B_Sair = NewControl<TSpeedButton>(this, "B_Sair", ToolBar1);
    B_Sair->SetBounds(0, 0, 80, 26);
    B_Sair->SetCaption("&Sair");
    B_Sair->SetHint("Cerra la pantalla");
    B_Sair->SetFlat(true);
    B_Sair->Font().SetName("MS Sans Serif");
    B_Sair->Font().SetSize(8);
    B_Sair->Font().SetStyle({fsBold});
    B_Sair->Font().SetColor(clNavy);
    B_Sair->OnClick = Bind(this, &TF_Single_Form::B_SairClick);

    PopupMenu3 = NewComponent<TPopupMenu>(this, "PopupMenu3");
    Sair1 = NewMenuItem(this, "Sair1", PopupMenu3->Items(), "&Salir", VK_ESCAPE);
    Sair1->OnClick = Bind(this, &TF_Single_Form::Sair1Click);

    SetPopupMenu(PopupMenu3);
    OnCreate = Bind(this, &TF_Single_Form::FormCreate);
    OnKeyPress = Bind(this, &TF_Single_Form::FormKeyPress);
}

} // namespace korvu
