#pragma once
// The requisition list open as the host opens it, with its detail screen ready for the list's new
// rows: what the benchmarks that save a requisition drive.

#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"

namespace korvu::bench {

class SavingScreens {
public:
    SavingScreens();
    ~SavingScreens();
    SavingScreens(const SavingScreens&) = delete;
    SavingScreens& operator=(const SavingScreens&) = delete;

    /// New: the number from the sequence, as the detail screen's New takes it.
    double New();
    /// Inserts a row into the list's query and fills it as the detail screen leaves it: stock
    /// requisition `number` of 2099 for `material` in the central warehouse, 12 units due in
    /// ten days, the detail screen prepared for it as its showing prepares it. Nothing is posted.
    void Type(double number, double material);
    /// The detail screen's save: post (the save rules), apply, commit.
    void Save() { detail_->Grava(); }

private:
    TF_Solicitacao_Compra2_Novo* list_;
    TF_Detalhe_Solicitacao_Compra2_Novo* detail_;
};

} // namespace korvu::bench
