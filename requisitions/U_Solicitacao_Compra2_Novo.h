#pragma once
// TF_Solicitacao_Compra2_Novo, the purchase requisition list that the host opens through
// executa_solicitacao2. For now an empty list: the window, its caption and the grid's columns
// without rows, so the entry points can create, show and free it; the list with its queries
// and rules takes its place.

#include "platform/ui/forms/TCustomForm.h"

namespace korvu::ui {
class TDBGrid;
}

namespace korvu {

class TF_Solicitacao_Compra2_Novo : public ui::TForm {
public:
    explicit TF_Solicitacao_Compra2_Novo(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_Solicitacao_Compra2_Novo"; }

    ui::TDBGrid* DBGrid1 = nullptr;

private:
    void DefineForm();
};

/// The requisition list most recently created by executa_solicitacao2 (the detail screen
/// reaches the list through it).
extern TF_Solicitacao_Compra2_Novo* F_Solicitacao_Compra2_Novo;

} // namespace korvu
