#pragma once
// TF_PesquisaGlobal2: the second generation of the library-wide look-up window, the one the
// requisition screens call for their code fields. The caller passes its statement to Open;
// the user searches by field, operator ("Contendo", "Iniciado", "Finalizado", "=", "<", "<=",
// ">", ">=", "<>"), word and case option (see TPesquisaPorCampo).
//
//   const Variant codigo = F_PesquisaGlobal2->Open(
//       "select codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" "
//       "from korvu_fis.empresa", 1, 2, 1, pgWordSearch);
//   if (!codigo.IsNull()) ...   // Null: the user chose nothing
//
// One instance lives from the library's load to LibExit (F_PesquisaGlobal2). When shown, the
// focus is in the word when it can take it; Enter in the grid is OK.

#include "dialogs/PesquisaPorCampo.h"

namespace korvu {

class TF_PesquisaGlobal2 : public TPesquisaPorCampo {
public:
    explicit TF_PesquisaGlobal2(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_PesquisaGlobal2"; }

    ui::TSpeedButton* B_Pesquisa = nullptr;
    ui::TMenuItem* Pesquisar1 = nullptr;
    ui::TMenuItem* Pesquisar2 = nullptr;

    /// Shows the rows of `SQL` (any statement; it becomes a derived table) and returns column
    /// `ResultField` (1-based) of the row the user accepts, or Null when the user cancels. In
    /// pgWordSearch style the search panel offers the statement's fields with field
    /// `DefaultField` and operator `DefaultOperator` (both 1-based) chosen; pgSingle hides it.
    /// The statement and its errors are the database's: a statement it refuses raises.
    Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                 pgStyle Style);

    // --- Handlers -------------------------------------------------------------------------------
    /// The word takes the focus when it can.
    void FormShow(ui::TObject* Sender);
    void B_PesquisaClick(ui::TObject* Sender);
    void Pesquisar1Click(ui::TObject* Sender);
    /// Enter in the grid is OK.
    void DBGrid1KeyDown(ui::TObject* Sender, ui::TKey& Key, ui::TShiftState Shift);

private:
    void DefineForm();
};

/// The library-wide instance, created at load and freed by LibExit.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

} // namespace korvu
