#pragma once
// TF_PesquisaGlobal: the first generation of the library-wide look-up window. The caller
// writes its statement straight into Query and the user narrows the rows with one search word
// bound to the statement's :WordSearch parameter as a LIKE pattern.
//
//   F_PesquisaGlobal->Query->SQL().Clear();
//   F_PesquisaGlobal->Query->SQL().Add("Select nome \"Nome\", codigo_funcionario \"Código\"");
//   F_PesquisaGlobal->Query->SQL().Add("  from korvu_rh.funcionario Where nome like :wordsearch");
//   F_PesquisaGlobal->ResultField = 2;
//   F_PesquisaGlobal->WordSearch = true;
//   const Variant codigo = F_PesquisaGlobal->Open();   // Null: the user chose nothing
//
// One instance lives from the library's load to LibExit (F_PesquisaGlobal); each look-up
// replaces the statement of the one before. The query is closed whenever Open returns.

#include "platform/core/Variant.h"
#include "platform/ui/Components.h"

#include <string>
#include <vector>

namespace korvu::db {
class TDataSource;
class TQuery;
} // namespace korvu::db

namespace korvu {

class TF_PesquisaGlobal : public ui::TForm {
public:
    explicit TF_PesquisaGlobal(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_PesquisaGlobal"; }

    /// The caller's statement, on "Data_Base". In search mode it compares the searched column
    /// with LIKE :WordSearch (the parameter's name in any letter case).
    db::TQuery* Query = nullptr;
    db::TDataSource* DataSource1 = nullptr;
    ui::TPanel* Panel_ToolBar = nullptr;
    ui::TPanel* Panel_TopToolBar = nullptr;
    ui::TToolBar* ToolBar1 = nullptr;
    ui::TSpeedButton* B_OK = nullptr;
    ui::TSpeedButton* B_Cancela = nullptr;
    ui::TBevel* Bevel_Panel = nullptr;
    ui::TPanel* Panel1 = nullptr;
    ui::TLabel* Label1 = nullptr;
    ui::TRadioButton* RadioButton1 = nullptr;
    ui::TRadioButton* RadioButton2 = nullptr;
    ui::TRadioButton* RadioButton3 = nullptr;
    ui::TEdit* Word_Search = nullptr;
    ui::TSpeedButton* B_Pesquisa = nullptr;
    ui::TDBGrid* DBGrid1 = nullptr;
    /// The grid's menu: F3 searches, Enter is OK, Esc is Cancel.
    ui::TPopupMenu* PopupMenu1 = nullptr;
    ui::TMenuItem* Pesquisar1 = nullptr;
    ui::TMenuItem* OK1 = nullptr;
    ui::TMenuItem* Cancela1 = nullptr;
    /// The search panel's menu: Enter searches and moves to the grid.
    ui::TPopupMenu* PopupMenu2 = nullptr;
    ui::TMenuItem* Pesquisar2 = nullptr;

    /// 1-based number of the column whose value Open returns; set before Open.
    int ResultField = 1;
    /// Search mode: the search panel is shown and :WordSearch is bound. Set before Open.
    bool WordSearch = false;

    /// Shows the dialog modally over the rows of Query. Returns the ResultField-th column of
    /// the row accepted with OK (Null for an empty result), or Null when the user cancelled.
    /// Whatever happens, Query is closed when it returns.
    Variant Open();
    /// Column `index` (1-based) of the row accepted by the last OK, as it was then; a cancelled
    /// look-up leaves these values alone. Raises EInvalidOperation for a column that row did not
    /// have (none before the first OK).
    Variant GetResults(int index) const;

    /// Sorts Query by the clicked column, rewriting its text around the first "where" and
    /// "order by": a second click on the same column sorts descending, a third ascending again,
    /// another column starts ascending. Parameters keep their values. A text the database
    /// refuses gives the message "Erro no filtro!" and the former statement, reopened.
    /// Nothing happens when the grid's data set is not a query.
    void AlternaOrdemColuna(ui::TDBGrid& grid, ui::TColumn& column);

    // --- Handlers -------------------------------------------------------------------------------
    /// Empties the word; in search mode shows the search panel, puts the focus in the word and
    /// binds it; otherwise hides the panel. Opens Query again.
    void FormShow(ui::TObject* Sender);
    /// Binds the word, upper-cased (letters a to z only) and trimmed, to :WordSearch as the
    /// pattern of the chosen mode ("Conteúdo" %w%, "Iniciado por" w%, "Finalizado por" %w) and
    /// opens Query again.
    void B_PesquisaClick(ui::TObject* Sender);
    /// Accepts the current row: keeps its values for GetResults and closes with OK.
    void B_OKClick(ui::TObject* Sender);
    void B_CancelaClick(ui::TObject* Sender);
    void DBGrid1DblClick(ui::TObject* Sender);
    void DBGrid1TitleClick(ui::TColumn& Column);
    void Pesquisar1Click(ui::TObject* Sender);
    void OK1Click(ui::TObject* Sender);
    void Cancela1Click(ui::TObject* Sender);
    /// Searches and moves the focus to the grid.
    void Pesquisar2Click(ui::TObject* Sender);

private:
    void DefineForm();
    void VinculaPalavra();

    std::vector<Variant> Results;
    Variant resultado_;
};

/// The library-wide instance, created at load and freed by LibExit.
extern TF_PesquisaGlobal* F_PesquisaGlobal;

} // namespace korvu
