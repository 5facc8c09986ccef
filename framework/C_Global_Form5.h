#pragma once
// TF_Global_Form5: base form of the newer generation of simple screens: the white toolbar
// strip, opening with a one-pixel white separator, on a fixed-size window centred on the
// screen.

#include "platform/ui/Components.h"

namespace korvu {

class TF_Global_Form5 : public ui::TForm {
public:
    explicit TF_Global_Form5(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_Global_Form5"; }

    ui::TPanel* Panel_ToolBar = nullptr;
    ui::TPanel* Panel_TopToolBar = nullptr;
    ui::TToolBar* ToolBar1 = nullptr;
    ui::TPanel* Panel_Separator_1 = nullptr;
    ui::TBevel* Bevel_Panel = nullptr;

private:
    void DefineForm();
};

} // namespace korvu
