// Form definition of TF_Global_Form5.

#include "framework/C_Global_Form5.h"

#include "framework/BaseFormParts.h"

namespace korvu {

using namespace ui;

void TF_Global_Form5::DefineForm() {
    SetName("F_Global_Form5");
    SetBaseFormLook(*this);
    SetBorderStyle(bsSingle);
    Font().SetColor(clWhite);
    SetClientWidth(398);
    SetClientHeight(210);

    const ToolbarStrip strip = NewToolbarStrip(this, 398, 30, 70);
    Panel_ToolBar = strip.panel;
    Panel_TopToolBar = strip.topMargin;
    ToolBar1 = strip.toolBar;

    Panel_Separator_1 = NewControl<TPanel>(this, "Panel_Separator_1", ToolBar1);
    Panel_Separator_1->SetBounds(0, 0, 1, 26);
    Panel_Separator_1->SetBevelOuter(bvNone);
    Panel_Separator_1->SetColor(clWhite);

    Bevel_Panel = NewToolbarBevel(this, Panel_ToolBar);
}

} // namespace korvu
