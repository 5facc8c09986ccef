#pragma once
// TF_Single_Form5: simple screen of the newer generation: the exit button on the toolbar, Esc
// to leave (a menu item that clicks the exit button), and Enter to move from field to field,
// except in a memo (new line) and in a data grid (next column).

#include "framework/C_Global_Form5.h"

namespace korvu {

class TF_Single_Form5 : public TF_Global_Form5 {
public:
    explicit TF_Single_Form5(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_Single_Form5"; }

    ui::TSpeedButton* B_Sair = nullptr;
    ui::TPopupMenu* PopupMenu3 = nullptr;
    ui::TMenuItem* Sair1 = nullptr;

    /// Closes the form.
    virtual void B_SairClick(ui::TObject* Sender);
    /// Clicks B_Sair, so Esc does exactly what the exit button does (a descendant's handler
    /// on B_Sair included).
    virtual void Sair1Click(ui::TObject* Sender);
    /// Lets pending window events run, so the screen underneath repaints before this one
    /// finishes loading.
    virtual void FormCreate(ui::TObject* Sender);
    /// Enter moves to the next control; in a data grid it selects the next column (and the grid
    /// receives it too); in a memo it starts a new line.
    virtual void FormKeyPress(ui::TObject* Sender, ui::TChar& Key);

private:
    void DefineForm();
};

} // namespace korvu
