/*
 * Hands the look-up to the inherited Abre with an empty ordering column and adds this window's own
 * focus, search and Enter-key handling.
 */
#include "dialogs/C_PesquisaGlobal2.h"

namespace korvu {

using namespace ui;

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(TComponent* Owner) : TPesquisaPorCampo(Owner) {
    DefineForm();
}

Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField,
                                 int DefaultOperator, pgStyle Style) {
    return Abre(SQL, ResultField, DefaultField, DefaultOperator, Style, "");
}

void TF_PesquisaGlobal2::FormShow(TObject*) {
    if (Word_Search->CanFocus())
        Word_Search->SetFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(TObject*) {
    Pesquisa();
}

void TF_PesquisaGlobal2::Pesquisar1Click(TObject*) {
    B_Pesquisa->Click();
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(TObject*, TKey& Key, TShiftState) {
    if (Key != VK_RETURN)
        return;
    // Zero marks the key as handled, so the grid does not act on the same Enter after the row is
    // accepted.
    Key = 0;
    B_OK->Click();
}

} // namespace korvu
