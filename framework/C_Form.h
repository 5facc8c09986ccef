#pragma once
// TF_Single_Form: simple screen of the older generation: the exit button on the toolbar, Esc
// to leave (a menu item that clicks the exit button), and Enter to move from field to field
// (a data grid selects its next column instead; a memo gets no exception).

#include "framework/C_Global_Form.h"

namespace korvu {

class TF_Single_Form : public TF_Global_Form {
public:
    explicit TF_Single_Form(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_Single_Form"; }

    ui::TSpeedButton* B_Sair = nullptr;
    ui::TPopupMenu* PopupMenu3 = nullptr;
    ui::TMenuItem* Sair1 = nullptr;

    /// Closes the form (the inherited exit of TF_Global_Form).
    void B_SairClick(ui::TObject* Sender) override;
    /// Clicks B_Sair, so Esc does exactly what the exit button does (a descendant's handler
    /// on B_Sair included).
    virtual void Sair1Click(ui::TObject* Sender);
    /// Lets pending window events run, so the screen underneath repaints before this one
    /// finishes loading.
    virtual void FormCreate(ui::TObject* Sender);
    /// Enter moves to the next control, a memo included; in a data grid it selects the next
    /// column (and the grid receives it too).
    virtual void FormKeyPress(ui::TObject* Sender, ui::TChar& Key);

private:
    void DefineForm();
};

} // namespace korvu
