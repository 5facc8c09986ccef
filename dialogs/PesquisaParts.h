#pragma once
// What the search dialogs share besides their SQL: the parts their forms are built from (the
// white toolbar with OK and Cancel, the read-only grid of the rows found, the operator list, the
// three case options), the WHERE line of a search panel, the single-hit test, and the closing of
// the query whatever happens.

#include "dialogs/PesquisaSQL.h"
#include "platform/ui/Components.h"

#include <initializer_list>
#include <string>

namespace korvu::db {
class TDataSet;
class TDataSource;
} // namespace korvu::db

namespace korvu {

/// Closes a data set when it goes, whichever way the scope is left: the look-ups leave their
/// query closed whatever happened inside.
class FechaAoSair {
public:
    explicit FechaAoSair(db::TDataSet& dataSet) : dataSet_(dataSet) {}
    ~FechaAoSair();
    FechaAoSair(const FechaAoSair&) = delete;
    FechaAoSair& operator=(const FechaAoSair&) = delete;

private:
    db::TDataSet& dataSet_;
};

/// The toolbar of a search dialog.
struct BarraPesquisa {
    ui::TPanel* panel = nullptr;
    ui::TPanel* topMargin = nullptr;
    ui::TToolBar* toolBar = nullptr;
    ui::TSpeedButton* ok = nullptr;
    ui::TSpeedButton* cancela = nullptr;
    ui::TBevel* bevel = nullptr;
};

/// The white 37-pixel toolbar across the top of `form` (`width` its client width) with the
/// flat navy buttons "&OK" (B_OK) and "&Cancela" (B_Cancela) and a line at its bottom.
BarraPesquisa NewBarraPesquisa(ui::TForm* form, int width);

/// The toolbar's search button of the fifth generation: "&Localizar" (B_Localiza), hint
/// "Localiza um registro", disabled until a word is typed.
ui::TSpeedButton* NewBotaoLocaliza(ui::TForm* form, ui::TToolBar* toolBar);

/// A read-only grid over `source` with bold titles, indicator, resizable columns, grid lines,
/// tabbing and clickable, hot-tracked titles; its columns are the dataset's fields.
ui::TDBGrid* NewGradePesquisa(ui::TForm* form, const std::string& name, ui::TWinControl* parent,
                              db::TDataSource* source);

/// A drop-down list of the operators, in the order given.
ui::TComboBox* NewListaOperadores(ui::TForm* form, const std::string& name, ui::TWinControl* parent,
                                  std::initializer_list<const char*> operadores);

/// The case options of a search panel, checked "&Maiúsculas" first.
struct OpcoesCaixa {
    ui::TRadioButton* maiuscula = nullptr;
    ui::TRadioButton* minuscula = nullptr;
    ui::TRadioButton* identico = nullptr;
};

/// RadioMaiuscula "&Maiúsculas" (checked), RadioMinuscula "Mi&núsculas" and RadioIdentico
/// "&Idêntico" in `parent`, bold Tahoma 9 pixels high; placed by the caller.
OpcoesCaixa NewOpcoesCaixa(ui::TForm* form, ui::TWinControl* parent);

/// The search panel of the fifth generation.
struct PainelPesquisa5 {
    ui::TPanel* panel = nullptr;
    ui::TComboBox* campos = nullptr;
    ui::TComboBox* operadores = nullptr;
    ui::TEdit* palavra = nullptr;
    OpcoesCaixa caixa;
};

/// Panel1 across `form` (`width` its client width) under the toolbar: the field list
/// (ComboBox1) and the operators "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">",
/// ">=", "<>" (ComboBox2) above the word (Word_Search), the case options stacked at the right.
PainelPesquisa5 NewPainelPesquisa5(ui::TForm* form, int width);

/// The WHERE line of a search panel's choices (see LinhaWhere): the field of `campos`, the
/// case option checked, the operator of `operadores` and the word. With no field or no
/// operator chosen it says so in a message and raises EAbort.
std::string LinhaWhereDoPainel(const ui::TComboBox& campos, const ui::TComboBox& operadores,
                               const ui::TEdit& palavra, const ui::TRadioButton& maiuscula,
                               const ui::TRadioButton& minuscula);

/// True when `rows` holds exactly one row (reading at most two); the first row is current
/// afterwards.
bool UmaSoLinha(db::TDataSet& rows);

} // namespace korvu
