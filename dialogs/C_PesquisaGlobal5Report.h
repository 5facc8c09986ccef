#pragma once
// TF_PesquisaGlobal5Report: the look-up that chooses the values a report is run for. It
// searches as the fifth generation does (field, operator, word, case option; a search that
// leaves one row accepts it) and adds:
//  - multi-select: the statement's first column SEL (0 or 1) is a check-box column the user
//    ticks (one by one, all, none, inverted, or by a double click, which also accepts); ticks
//    live only in the rows held in memory, never reach the database, and every search clears
//    them;
//  - an active/inactive filter when the statement has an active flag column (last column):
//    "Ativos" and "Inativos" restrict the rows to flag 1, 0 or both, and inactive rows are
//    drawn in red;
//  - a result that is a list of texts owned by the caller.
//
// The caller describes the look-up in parametrosPesquisa before every Open; the record goes
// back to its defaults after every use:
//
//   F_PesquisaGlobal5Report->parametrosPesquisa.Sql =
//       "select 0 SEL, codigo_almoxarifado \"Código\", nome \"Nome\", ativo "
//       "from korvu_mat.almoxarifado";
//   F_PesquisaGlobal5Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
//   std::unique_ptr<TStringList> codigos = F_PesquisaGlobal5Report->Open();
//   if (codigos) ...   // null: the user cancelled, or the look-up could not be prepared
//
// One instance lives from the library's load until the library is unloaded
// (F_PesquisaGlobal5Report); LibExit leaves it alone.

#include "dialogs/PesquisaSQL.h"
#include "platform/core/StringList.h"
#include "platform/core/Variant.h"
#include "platform/ui/Components.h"

#include <memory>
#include <string>

namespace korvu::db {
class TDataSource;
class TField;
class TQuery;
class TUpdateSQL;
} // namespace korvu::db

namespace korvu {

/// What the caller of TF_PesquisaGlobal5Report asks for.
struct TParametrosPesquisa {
    /// The statement. In multi-select mode its first column is SEL (0 or 1); an active flag
    /// column, when there is one, comes last. At most nine columns besides these.
    std::string Sql;
    /// 1-based number of the column returned, counted over the caller's own columns (SEL is
    /// not counted).
    Variant ResultField = 1;
    /// 1-based position of the field first chosen for searching (SEL and the active flag are
    /// not listed).
    Variant DefaultField = 2;
    /// 1-based position of the operator first chosen: 3 is "Contendo".
    Variant DefaultOperator = 3;
    /// The active flag column (upper case). Empty: "ATIVO" when the statement's text holds
    /// that word anywhere, else no active filter.
    std::string nomeCampoAtivo;
    /// Not consulted: the dialog always opens in search mode.
    pgStyle Style = pgWordSearch;
    /// Multi-select mode.
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public ui::TForm {
public:
    explicit TF_PesquisaGlobal5Report(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_PesquisaGlobal5Report"; }

    /// Cached updates with an update object that has no statements: a tick changes the row
    /// held in memory only.
    db::TQuery* Query = nullptr;
    db::TUpdateSQL* UpdateSQL1 = nullptr;
    db::TDataSource* DataSource1 = nullptr;
    ui::TPanel* Panel_ToolBar = nullptr;
    ui::TPanel* Panel_TopToolBar = nullptr;
    ui::TToolBar* ToolBar1 = nullptr;
    ui::TSpeedButton* B_OK = nullptr;
    ui::TSpeedButton* B_Cancela = nullptr;
    ui::TSpeedButton* B_Localiza = nullptr;
    ui::TBevel* Bevel_Panel = nullptr;
    ui::TPanel* Panel1 = nullptr;
    ui::TComboBox* ComboBox1 = nullptr;
    ui::TComboBox* ComboBox2 = nullptr;
    ui::TEdit* Word_Search = nullptr;
    ui::TRadioButton* RadioMaiuscula = nullptr;
    ui::TRadioButton* RadioMinuscula = nullptr;
    ui::TRadioButton* RadioIdentico = nullptr;
    ui::TPanel* pnlAtivo = nullptr;
    ui::TCheckBox* chkAtivos = nullptr;
    ui::TCheckBox* chkInativos = nullptr;
    ui::TPanel* pnlMultiplasSelecao = nullptr;
    ui::TSpeedButton* btnSelecionarTodos = nullptr;
    ui::TSpeedButton* btnDesmarcarTodos = nullptr;
    ui::TSpeedButton* btnInverterSelecao = nullptr;
    ui::TGrid* cxGrid1 = nullptr;
    ui::TGridTableView* cxGrid1DBTableView1 = nullptr;
    /// Column 0: the ticks, bound to SEL ("1" ticked, "0" not).
    ui::TGridColumn* grdColunSelecionado = nullptr;
    /// Column 10, hidden: the active flag.
    ui::TGridColumn* grdAtivo = nullptr;
    /// The form's menu: F3 searches, Enter is OK, Esc is Cancel.
    ui::TPopupMenu* PopupMenu1 = nullptr;
    ui::TMenuItem* Localizar1 = nullptr;
    ui::TMenuItem* OK1 = nullptr;
    ui::TMenuItem* Cancela1 = nullptr;
    /// The word's menu: Enter searches and moves the focus to the grid.
    ui::TPopupMenu* PopupMenu2 = nullptr;
    ui::TMenuItem* Localizar2 = nullptr;

    /// Filled by the caller before every Open; back at its defaults after every use.
    TParametrosPesquisa parametrosPesquisa;

    /// Shows the look-up for parametrosPesquisa. After OK, the chosen values as texts (Null as
    /// ""): the current row's in single-select mode; in multi-select mode every ticked row's in
    /// data set order, or the only row's when the result has exactly one row. Null after Cancel
    /// and after any failure while preparing the look-up or reading the result (a statement the
    /// database refuses, more columns than the grid has), without a message of its own.
    std::unique_ptr<TStringList> Open();
    /// The predicate for one operator and value (see Predicado in PesquisaSQL.h).
    std::string Predicado(const std::string& operador, const std::string& valor) const;
    /// Puts the caller's statement, wrapped as a derived table under the two marker lines,
    /// into Query and opens it.
    void MontaSQLPesquisa();
    /// Puts parametrosPesquisa back at its defaults.
    void LimpaParametros();

    // --- Handlers -------------------------------------------------------------------------------
    /// The word takes the focus with its text selected, "Ativos" alone is checked, and the
    /// search runs.
    void FormShow(ui::TObject* Sender);
    /// Searches from the base statement again (so no former condition or tick survives): the
    /// WHERE line of the panel's choices and, with the active filter, " AND <flag> = 1 ",
    /// " AND <flag> = 0 " or nothing as "Ativos", "Inativos" or both are checked; neither
    /// checked gives a message and changes nothing. A search that leaves one row accepts it.
    void B_LocalizaClick(ui::TObject* Sender);
    void Localizar1Click(ui::TObject* Sender);
    /// Searches, then moves the focus to the grid.
    void Localizar2Click(ui::TObject* Sender);
    /// "&Localizar" is enabled exactly while the word is not empty.
    void Word_SearchChange(ui::TObject* Sender);
    /// Enter in the word searches.
    void Word_SearchKeyPress(ui::TObject* Sender, ui::TChar& Key);
    /// Either check box searches again.
    void chkAtivosClick(ui::TObject* Sender);
    void chkInativosClick(ui::TObject* Sender);
    /// Tick every row, none, or the others; the current row stays current.
    void btnSelecionarTodosClick(ui::TObject* Sender);
    void btnDesmarcarTodosClick(ui::TObject* Sender);
    void btnInverterSelecaoClick(ui::TObject* Sender);
    /// Ticks the row (multi-select) and accepts.
    void cxGrid1DBTableView1DblClick(ui::TObject* Sender);
    /// The selected row white on navy; other rows black, or red when inactive.
    void cxGrid1DBTableView1CustomDrawCell(ui::TGridTableView& Sender, ui::TGridCanvas& Canvas,
                                           const ui::TGridCellViewInfo& Info, bool& Done);
    void B_OKClick(ui::TObject* Sender);
    void B_CancelaClick(ui::TObject* Sender);
    void OK1Click(ui::TObject* Sender);
    void Cancela1Click(ui::TObject* Sender);

private:
    void DefineForm();
    void Prepara();
    std::unique_ptr<TStringList> Resultado();
    /// Sets every row's SEL to what `novoValor` gives for it, posting each row.
    void Marca(int (*novoValor)(const db::TField& sel));

    bool multiplaSelecao_ = false;
    bool ajustandoSituacao_ = false;
};

/// The library-wide instance, created at load; it lives until the library is unloaded.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

} // namespace korvu
