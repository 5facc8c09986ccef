#pragma once
// TF_Global_Form: base form of the older generation of simple screens: a white toolbar strip
// across the top of a fixed-size window centred on the screen.

#include "platform/ui/Components.h"

namespace korvu {

class TF_Global_Form : public ui::TForm {
public:
    explicit TF_Global_Form(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_Global_Form"; }

    ui::TPanel* Panel_ToolBar = nullptr;
    ui::TPanel* Panel_TopToolBar = nullptr;
    ui::TToolBar* ToolBar1 = nullptr;
    ui::TBevel* Bevel_Panel = nullptr;

    /// Closes the form; descendants with an exit button run it as their inherited part.
    virtual void B_SairClick(ui::TObject* Sender);

private:
    void DefineForm();
};

} // namespace korvu
