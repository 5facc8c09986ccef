#pragma once
// TF_EntryGrid2: base of the list screens. The rows of one main query in a grid under a
// toolbar with New, Alter, Delete, Filter, Print and Exit, and three services every list
// shares: the filter state that the global filter dialog reads and updates, re-sorting the
// main query by a clicked column title, and printing the grid as a generated listing. When
// shown, the screen reads the user's insert, update and delete restrictions and adapts the
// toolbar.
//
// The descendant sets MainTable before the screen is shown (and Grid before printing).

#include "framework/FrameworkSeams.h"
#include "platform/ui/Components.h"
#include "platform/ui/grids/TGridBandedTableView.h"

#include <string>
#include <vector>

namespace korvu::db {
class TDataSet;
class TQuery;
} // namespace korvu::db

namespace korvu {

class TF_EntryGrid2 : public ui::TForm {
public:
    explicit TF_EntryGrid2(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_EntryGrid2"; }

    ui::TPanel* Panel_ToolBar = nullptr;
    ui::TPanel* Panel_TopToolBar = nullptr;
    ui::TToolBar* ToolBar1 = nullptr;
    ui::TSpeedButton* B_Novo = nullptr;
    ui::TSpeedButton* B_Altera = nullptr;
    ui::TSpeedButton* B_Exclui = nullptr;
    ui::TToolButton* ToolButton1 = nullptr;
    ui::TSpeedButton* B_Filtro = nullptr;
    ui::TSpeedButton* B_Print = nullptr;
    ui::TToolButton* ToolButton2 = nullptr;
    ui::TSpeedButton* B_Sair = nullptr;
    ui::TBevel* Bevel_Panel = nullptr;
    ui::TPopupMenu* PopupMenu1 = nullptr;
    ui::TMenuItem* Novo1 = nullptr;
    ui::TMenuItem* Altera1 = nullptr;
    ui::TMenuItem* Exclui1 = nullptr;
    ui::TMenuItem* N1 = nullptr;
    ui::TMenuItem* Filtro1 = nullptr;
    ui::TMenuItem* Imprime1 = nullptr;
    ui::TMenuItem* N2 = nullptr;
    ui::TMenuItem* Sair1 = nullptr;
    ui::TMenuItem* N3 = nullptr;
    ui::TMenuItem* Permisses1 = nullptr;

    // --- Filter state, shared with the global filter dialog ------------------------------
    /// SQL of MainTableFiltro when the screen was shown; every filter and row refresh
    /// starts from it, never from the current SQL.
    std::string SQL_INICIAL_Filtro;
    /// Criterion of the last filter that changed the query.
    std::string ULTIMO_CRITERIO_Filtro;
    /// Ordering of the last filter (comma text); a title sort stores its quoted field here.
    std::string ULTIMO_ORDER_BY_Filtro;
    /// Extra condition of the last programmatic filter.
    std::string ULTIMA_CONDICAO_EXTRA;
    /// The user's restrictions, read when the screen is shown.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    /// The query filtering applies to; MainTable when unset at show time. Not owned.
    db::TQuery* MainTableFiltro = nullptr;
    /// The screen's main query, set by the descendant when it is created. Not owned.
    db::TQuery* MainTable = nullptr;
    /// The grid that printing lists: a plain grid, else a table view, else a banded view.
    ui::TDBGrid* Grid = nullptr;
    ui::TGridTableView* cxGridTV = nullptr;
    ui::TGridBandedTableView* cxGridBandTV = nullptr;

    /// Makes `query` the query that filtering applies to.
    void SetMaintableFiltro(db::TQuery* query);
    /// The criterion of the last filter.
    std::string GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    /// The SQL the screen started with.
    std::string GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    /// Filters with an extra condition given by program code, without showing the dialog.
    void AplicaFiltro(const std::string& Condicao);
    /// Reloads the current row of MainTable from the database (after a save elsewhere), the
    /// row being found by its key column `pChaveUnica`: the row shows the database's values
    /// and its own unsaved edit or cached change is dropped; the cached changes of the other
    /// rows stay pending. Nothing is written to the database. A row that is gone from the
    /// database, or one being inserted, is left as it is.
    void AtualizaValueFields(const std::string& pChaveUnica);
    /// Sorts the grid's query by the clicked column; clicking the same title again turns the
    /// direction around, another title starts ascending.
    void OnCliqueTitulo(ui::TColumn* Column);

    // --- Handlers ---------------------------------------------------------------------------
    /// Records the SQL as the filter base, reads the user's restrictions, adapts the toolbar
    /// and opens MainTable.
    virtual void FormShow(ui::TObject* Sender);
    /// Closes MainTable.
    virtual void FormDestroy(ui::TObject* Sender);
    /// Enter moves to the next control, whichever control has the focus.
    virtual void FormKeyPress(ui::TObject* Sender, ui::TChar& Key);
    /// Nothing in the base; a descendant calls it first and then opens its record screen.
    virtual void B_AlteraClick(ui::TObject* Sender);
    virtual void B_ExcluiClick(ui::TObject* Sender);
    /// Lets the user filter and order MainTableFiltro through the global filter dialog.
    virtual void B_FiltroClick(ui::TObject* Sender);
    /// Prints the grid as a listing titled "Listagem " + the caption.
    virtual void B_PrintClick(ui::TObject* Sender);
    /// Closes the screen.
    virtual void B_SairClick(ui::TObject* Sender);
    void Novo1Click(ui::TObject* Sender);
    void Altera1Click(ui::TObject* Sender);
    void Exclui1Click(ui::TObject* Sender);
    void Filtro1Click(ui::TObject* Sender);
    void Imprime1Click(ui::TObject* Sender);
    void Sair1Click(ui::TObject* Sender);

private:
    void DefineForm();
    /// Runs the global filter dialog with `pedido` and, when the SQL it answers differs from
    /// the current one (letter case aside), keeps its criterion and ordering, puts the SQL
    /// into MainTableFiltro as a read-only statement, binds the parameters again by name and
    /// opens it. A query that fails to open gets its former SQL, parameters and filter state
    /// back.
    void ExecutaFiltroGlobal(const TPedidoFiltro& pedido);
    void LeRestricoes();
};

/// Sorts the dataset behind `grid` by `column` (no direction: the database's ascending
/// order); clicking again sorts the same way. When the dataset is the MainTableFiltro of
/// the entry grid screen the grid sits on, the next filter dialog starts with this order.
void OrdenaPorColuna(ui::TDBGrid* grid, ui::TColumn* column);

/// Rewrites the SQL of `query` to be ordered by `fieldName` followed by `direction` (""
/// for none) and opens it again: an earlier order after the "/* Clausula ORDER BY */"
/// marker is replaced, a statement without one is wrapped once as a derived table. Bound
/// parameter values stay. On failure the query gets its former SQL back.
void OrdenaQuery(db::TQuery& query, const std::string& fieldName, const std::string& direction);

/// The field name as it appears in an ORDER BY: in double quotes, inner quotes doubled.
std::string NomeCampoEntreAspas(const std::string& fieldName);

} // namespace korvu
