// Form definition of TF_Global_Form.

#include "framework/C_Global_Form.h"

namespace korvu {

using namespace ui;

void TF_Global_Form::DefineForm() {
    SetName("F_Global_Form");
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetCaption("<Inserir um Título>");
    SetColor(clBtnFace);
    Font().SetName("MS Sans Serif");
    Font().SetSize(8);
    Font().SetColor(clWindowText);
    SetClientWidth(400);
    SetClientHeight(212);

    Panel_ToolBar = NewControl<TPanel>(this, "Panel_ToolBar", this);
    Panel_ToolBar->SetAlign(alTop);
    Panel_ToolBar->SetHeight(37);
    Panel_ToolBar->SetBevelOuter(bvNone);
    Panel_ToolBar->SetColor(clWhite);

    Panel_TopToolBar = NewControl<TPanel>(this, "Panel_TopToolBar", Panel_ToolBar);
    Panel_TopToolBar->SetBounds(0, 0, 400, 5);
    Panel_TopToolBar->SetAlign(alTop);
    Panel_TopToolBar->SetBevelOuter(bvNone);
    Panel_TopToolBar->SetColor(clWhite);

    ToolBar1 = NewControl<TToolBar>(this, "ToolBar1", Panel_ToolBar);
    ToolBar1->SetBounds(0, 5, 400, 30);
    ToolBar1->SetAlign(alTop);
    ToolBar1->SetButtonWidth(70);
    ToolBar1->SetButtonHeight(26);
    ToolBar1->SetColor(clWhite);
    ToolBar1->SetFlat(true);
    ToolBar1->SetShowCaptions(true);
    ToolBar1->SetShowHint(true);

    Bevel_Panel = NewControl<TBevel>(this, "Bevel_Panel", Panel_ToolBar);
    Bevel_Panel->SetHeight(3);
    Bevel_Panel->SetAlign(alBottom);
    Bevel_Panel->SetShape(bsBottomLine);
}

} // namespace korvu
