#pragma once
// TPesquisaPorCampo: what the second and fifth generations of the look-up window share. Open
// wraps the caller's statement as a derived table under the two marker lines (see
// PesquisaSQL.h) and shows every row; in search mode the user picks a field, an operator, a
// word and a case option, and each search puts its own WHERE line in place of the one before;
// a click on a column title orders the rows by that column (ascending), keeping the search.
// OK (button, Enter, double click) returns the chosen column of the current row, Cancel (button,
// Esc, closing the window) returns Null. Between look-ups the dialog keeps the case option and
// the search word.
//
// Each generation builds its own form (layout, operator order, where the search button sits)
// and adds its rules through the protected steps below.

#include "dialogs/PesquisaSQL.h"
#include "platform/core/Variant.h"
#include "platform/ui/Components.h"

#include <string>

namespace korvu::db {
class TDataSource;
class TQuery;
} // namespace korvu::db

namespace korvu {

class TPesquisaPorCampo : public ui::TForm {
public:
    explicit TPesquisaPorCampo(ui::TComponent* Owner) : TForm(Owner) {}

    std::string ClassName() const override { return "TPesquisaPorCampo"; }

    db::TQuery* Query = nullptr;
    db::TDataSource* DataSource1 = nullptr;
    ui::TPanel* Panel_ToolBar = nullptr;
    ui::TPanel* Panel_TopToolBar = nullptr;
    ui::TToolBar* ToolBar1 = nullptr;
    ui::TSpeedButton* B_OK = nullptr;
    ui::TSpeedButton* B_Cancela = nullptr;
    ui::TBevel* Bevel_Panel = nullptr;
    /// The search panel, shown in search mode only.
    ui::TPanel* Panel1 = nullptr;
    /// The fields of the statement that can be searched.
    ui::TComboBox* ComboBox1 = nullptr;
    /// The operators.
    ui::TComboBox* ComboBox2 = nullptr;
    ui::TEdit* Word_Search = nullptr;
    ui::TRadioButton* RadioMaiuscula = nullptr;
    ui::TRadioButton* RadioMinuscula = nullptr;
    ui::TRadioButton* RadioIdentico = nullptr;
    ui::TDBGrid* DBGrid1 = nullptr;
    /// The menu of the grid and of the form: F3 searches, Enter is OK, Esc is Cancel.
    ui::TPopupMenu* PopupMenu1 = nullptr;
    ui::TMenuItem* OK1 = nullptr;
    ui::TMenuItem* Cancela1 = nullptr;
    /// The menu nearer the word: Enter searches and moves the focus to the grid.
    ui::TPopupMenu* PopupMenu2 = nullptr;

    /// Declared for callers of older screens; the look-up reads neither.
    int ResultField = 0;
    bool WordSearch = false;
    ui::TForm* TableForm = nullptr;

    /// The predicate for one operator and value (see Predicado in PesquisaSQL.h).
    std::string Predicado(const std::string& operador, const std::string& valor) const;

    // --- Handlers -------------------------------------------------------------------------------
    /// Runs the search the panel describes: the WHERE line replaces the former one and the
    /// query opens again (hourglass meanwhile). A statement the database refuses raises its
    /// error, and the line stays until the next search replaces it.
    void Pesquisa();
    /// Searches, then moves the focus to the grid.
    void PesquisaEVaiParaGrade(ui::TObject* Sender);
    /// Enter in the word searches.
    void Word_SearchKeyPress(ui::TObject* Sender, ui::TChar& Key);
    void B_OKClick(ui::TObject* Sender);
    void B_CancelaClick(ui::TObject* Sender);
    void DBGrid1DblClick(ui::TObject* Sender);
    /// Orders the rows by the clicked column, ascending, keeping the search (hourglass
    /// meanwhile); the ordering replaces the former one.
    void DBGrid1TitleClick(ui::TColumn& Column);
    void OK1Click(ui::TObject* Sender);
    void Cancela1Click(ui::TObject* Sender);

protected:
    /// The look-up: wraps `SQL` (ordered by `OrderField` when not empty), opens it, prepares
    /// the search panel for `Style` (field `DefaultField` and operator `DefaultOperator`
    /// chosen, both 1-based) and shows the dialog modally. Returns column `ResultField`
    /// (1-based) of the row accepted with OK, else Null; the query is closed on every path.
    Variant Abre(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                 pgStyle Style, const std::string& OrderField);
    /// In pgWordSearch style, after the field list is filled and the choices made.
    virtual void PreparaModoPesquisa() {}
    /// After each search has opened the query again.
    virtual void DepoisDaPesquisa() {}

    /// The search button and menu entry, enabled and shown in search mode only; set by each
    /// generation's form definition.
    ui::TSpeedButton* botaoPesquisa_ = nullptr;
    ui::TMenuItem* menuPesquisa_ = nullptr;
};

} // namespace korvu
