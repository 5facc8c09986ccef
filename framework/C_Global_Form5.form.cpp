// Form definition of TF_Global_Form5.

#include "framework/C_Global_Form5.h"

namespace korvu {

using namespace ui;

void TF_Global_Form5::DefineForm() {
    SetName("F_Global_Form5");
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetCaption("<Inserir um Título>");
    SetColor(clBtnFace);
    Font().SetName("MS Sans Serif");
    Font().SetSize(8);
    Font().SetColor(clWhite);
    SetClientWidth(398);
    SetClientHeight(210);

    Panel_ToolBar = NewControl<TPanel>(this, "Panel_ToolBar", this);
    Panel_ToolBar->SetAlign(alTop);
    Panel_ToolBar->SetHeight(37);
    Panel_ToolBar->SetBevelOuter(bvNone);
    Panel_ToolBar->SetColor(clWhite);

    Panel_TopToolBar = NewControl<TPanel>(this, "Panel_TopToolBar", Panel_ToolBar);
    Panel_TopToolBar->SetBounds(0, 0, 398, 5);
    Panel_TopToolBar->SetAlign(alTop);
    Panel_TopToolBar->SetBevelOuter(bvNone);
    Panel_TopToolBar->SetColor(clWhite);

    ToolBar1 = NewControl<TToolBar>(this, "ToolBar1", Panel_ToolBar);
    ToolBar1->SetBounds(0, 5, 398, 30);
    ToolBar1->SetAlign(alTop);
    ToolBar1->SetButtonWidth(70);
    ToolBar1->SetButtonHeight(26);
    ToolBar1->SetColor(clWhite);
    ToolBar1->SetFlat(true);
    ToolBar1->SetShowCaptions(true);
    ToolBar1->SetShowHint(true);

    Panel_Separator_1 = NewControl<TPanel>(this, "Panel_Separator_1", ToolBar1);
    Panel_Separator_1->SetBounds(0, 0, 1, 26);
    Panel_Separator_1->SetBevelOuter(bvNone);
    Panel_Separator_1->SetColor(clWhite);

    Bevel_Panel = NewControl<TBevel>(this, "Bevel_Panel", Panel_ToolBar);
    Bevel_Panel->SetHeight(3);
    Bevel_Panel->SetAlign(alBottom);
    Bevel_Panel->SetShape(bsBottomLine);
}

} // namespace korvu
