#pragma once
// TF_PesquisaGlobal5: the fifth generation of the library-wide look-up window, ready for any
// screen. As the second generation (see TPesquisaPorCampo), with the operators in the order
// "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>", and:
//  - an optional column by which the rows are first ordered;
//  - a search that finds exactly one row accepts it at once (the dialog closes with OK);
//    with more rows the first one is current;
//  - a column named ROWID (any case) is neither offered for searching nor shown, yet it can be
//    the column returned;
//  - "&Localizar" (toolbar, F3) is enabled only while the word is not empty;
//  - shown in search mode, the word has the focus with its text selected, so typing replaces
//    the word kept from the last look-up; otherwise the grid has the focus.
//
// One instance lives from the library's load to LibExit (F_PesquisaGlobal5).

#include "dialogs/PesquisaPorCampo.h"

namespace korvu::db {
class TDataSet;
}

namespace korvu {

class TF_PesquisaGlobal5 : public TPesquisaPorCampo {
public:
    explicit TF_PesquisaGlobal5(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_PesquisaGlobal5"; }

    ui::TSpeedButton* B_Localiza = nullptr;
    ui::TMenuItem* Localizar1 = nullptr;
    ui::TMenuItem* Localizar2 = nullptr;

    /// As TF_PesquisaGlobal2::Open, the rows first ordered by the column `OrderField` when it
    /// is not empty (a title click replaces that ordering).
    Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                 pgStyle Style, const std::string& OrderField = "");

    // --- Handlers -------------------------------------------------------------------------------
    /// Search mode: the word takes the focus with its text selected; otherwise the grid.
    void FormShow(ui::TObject* Sender);
    void B_LocalizaClick(ui::TObject* Sender);
    void Localizar1Click(ui::TObject* Sender);
    /// "&Localizar" is enabled exactly while the word is not empty.
    void Word_SearchChange(ui::TObject* Sender);
    /// Hides the grid's ROWID columns.
    void QueryAfterOpen(db::TDataSet& DataSet);

protected:
    void PreparaModoPesquisa() override;
    void DepoisDaPesquisa() override;

private:
    void DefineForm();

    bool modoPesquisa_ = false;
};

/// The library-wide instance, created at load and freed by LibExit.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

} // namespace korvu
