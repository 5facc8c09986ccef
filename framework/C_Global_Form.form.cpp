// Form definition of TF_Global_Form.

#include "framework/C_Global_Form.h"

#include "framework/BaseFormParts.h"

namespace korvu {

using namespace ui;

void TF_Global_Form::DefineForm() {
    SetName("F_Global_Form");
    SetBaseFormLook(*this);
    SetBorderStyle(bsSingle);
    Font().SetColor(clWindowText);
    SetClientWidth(400);
    SetClientHeight(212);

    const ToolbarStrip strip = NewToolbarStrip(this, 400, 30, 70);
    Panel_ToolBar = strip.panel;
    Panel_TopToolBar = strip.topMargin;
    ToolBar1 = strip.toolBar;

    Bevel_Panel = NewToolbarBevel(this, Panel_ToolBar);
}

} // namespace korvu
