#pragma once
// TF_Solicitacao_Compra2_Novo_Legenda ("Legenda"): what the status colours of the requisition
// list mean, one coloured square and its label per status. "Baixadas" is listed whatever the
// write-off mode. It only closes (Esc, "&Sair").

#include "framework/C_Form5.h"

namespace korvu::ui {
class TShape;
} // namespace korvu::ui

namespace korvu {

class TF_Solicitacao_Compra2_Novo_Legenda : public TF_Single_Form5 {
public:
    explicit TF_Solicitacao_Compra2_Novo_Legenda(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_Solicitacao_Compra2_Novo_Legenda"; }

    /// The rows from top to bottom: purple, green, red, blue, black, silver.
    ui::TShape* Shape1 = nullptr;
    ui::TLabel* Label1 = nullptr;
    ui::TShape* Shape2 = nullptr;
    ui::TLabel* Label2 = nullptr;
    ui::TShape* Shape3 = nullptr;
    ui::TLabel* Label3 = nullptr;
    ui::TShape* Shape4 = nullptr;
    ui::TLabel* Label4 = nullptr;
    ui::TShape* Shape5 = nullptr;
    ui::TLabel* Label5 = nullptr;
    ui::TShape* Shape6 = nullptr;
    ui::TLabel* Label6 = nullptr;

private:
    void DefineForm();
};

} // namespace korvu
