#pragma once
// TF_FiltroGlobal: the dialog with which the user of a list narrows and orders the list's main
// query. Operator buttons append condition fragments for the chosen field to a criterion the
// user may also edit by hand; a second tab builds the ordering. OK wraps the list's initial SQL
// as a derived table with the criterion as its WHERE and the ordering after the
// "/* Clausula ORDER BY */" marker, and proves the statement against the database with a
// condition that is never true before handing it back. In hidden mode nothing is shown: the
// statement is built from what the caller set, checked the same way and returned.
//
// The criterion is SQL the user writes on the user's own connection. The check and the list's
// query run it as one read-only statement (db::TQuery::SetReadOnlyStatement): a criterion that
// closes the statement to append another, or that would write through what it calls, is
// refused with the database's message and nothing runs.
//
// One instance per use, created and freed by the caller (ExecutaFiltroGlobal does it for the
// lists).

#include "framework/FrameworkSeams.h"
#include "platform/ui/Components.h"

#include <string>
#include <vector>

namespace korvu::db {
class TQuery;
} // namespace korvu::db

namespace korvu {

class TF_FiltroGlobal : public ui::TForm {
public:
    explicit TF_FiltroGlobal(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_FiltroGlobal"; }

    ui::TPanel* Panel_ToolBar = nullptr;
    ui::TPanel* Panel_TopToolBar = nullptr;
    ui::TToolBar* ToolBar1 = nullptr;
    ui::TSpeedButton* B_OK = nullptr;
    ui::TSpeedButton* B_Cancela = nullptr;
    ui::TBevel* Bevel_Panel = nullptr;
    ui::TPageControl* PageControl1 = nullptr;
    // "Critério de Seleção"
    ui::TTabSheet* TabSheet1 = nullptr;
    ui::TLabel* Label1 = nullptr;
    ui::TListBox* ListFieldWhere = nullptr;
    ui::TGroupBox* GroupBox1 = nullptr;
    ui::TSpeedButton* SpeedButton3 = nullptr;  // =
    ui::TSpeedButton* SpeedButton6 = nullptr;  // <>
    ui::TSpeedButton* SpeedButton14 = nullptr; // <
    ui::TSpeedButton* SpeedButton16 = nullptr; // >
    ui::TSpeedButton* SpeedButton13 = nullptr; // <=
    ui::TSpeedButton* SpeedButton15 = nullptr; // >=
    ui::TSpeedButton* SpeedButton7 = nullptr;  // Iniciado por
    ui::TSpeedButton* SpeedButton11 = nullptr; // Contendo
    ui::TSpeedButton* SpeedButton10 = nullptr; // Finalizado por
    ui::TSpeedButton* SpeedButton12 = nullptr; // Período
    ui::TSpeedButton* SpeedButton9 = nullptr;  // E
    ui::TSpeedButton* SpeedButton8 = nullptr;  // OU
    ui::TSpeedButton* SpeedButton4 = nullptr;  // (
    ui::TSpeedButton* SpeedButton5 = nullptr;  // )
    ui::TLabel* Label2 = nullptr;
    ui::TSpeedButton* SpeedButton1 = nullptr; // &Limpar
    ui::TSpeedButton* SpeedButton2 = nullptr; // &Restaurar
    ui::TMemo* MemoWhere = nullptr;
    // "Classificação"
    ui::TTabSheet* TabSheet2 = nullptr;
    ui::TLabel* Label3 = nullptr;
    ui::TListBox* ListFieldOrder = nullptr;
    ui::TSpeedButton* B_adiciona = nullptr;
    ui::TSpeedButton* B_Remove = nullptr;
    ui::TCheckBox* ckDesc = nullptr;
    ui::TLabel* Label4 = nullptr;
    ui::TListBox* ListFieldOrderSelect = nullptr;
    /// Runs the check of the built statement only; read-only.
    db::TQuery* Query1 = nullptr;

    // --- Set and read by the caller --------------------------------------------------------
    /// The list's initial SQL, without any filter: the derived table of the built statement.
    std::string SQL_MAINTABLE;
    /// A condition and-ed with the user's criterion, never shown; may be empty.
    std::string CONDICAO_EXTRA;
    /// The statement built by OK; valid only after a successful OK.
    std::string ResultCommand;
    /// Number of parameters of the main query when Filtro was called.
    int ParametersCount = 0;
    /// Value, name and data type of each parameter of the main query, in parameter order, as
    /// they stood when Filtro was called; empty when it has none. The caller takes a copy and
    /// clears it.
    std::vector<TParametroFiltro> ParametersValues;

    /// Offers the fields of `MainTable` (read, never replaced nor freed) and, shown or hidden
    /// (`Oculto`), builds and checks the statement. Returns the built statement after OK or in
    /// hidden mode, the main query's SQL text unchanged after Cancel. In hidden mode a
    /// criterion the database refuses shows "Erro no filtro!" and raises EAbort, abandoning
    /// the caller's operation.
    std::string Filtro(db::TQuery& MainTable, bool Oculto);
    /// Asks for a value (input box captioned `titulo`, shown before the field is checked) and
    /// returns ` "FIELD" operador value` for the field chosen in ListFieldWhere, the value
    /// written by FormataValor; "" when the answer is empty or no field is chosen (then
    /// "Selecione um campo disponível!" is shown). An invalid date raises EAbort after its
    /// message.
    std::string Expressao(const std::string& titulo, const std::string& operador);
    /// For the chosen field, asks for a value and returns ` "FIELD" like 'pattern'`: `opcao` 1
    /// starts with, 2 contains, 3 ends with the trimmed value; "" for an empty answer. Without
    /// a chosen field raises Exception "Nenhum campo foi selecionado !" before asking.
    std::string ExpressaoLike(int opcao);

    // --- Handlers ---------------------------------------------------------------------------
    /// Builds the condition, the ordering, the check statement and ResultCommand; runs the
    /// check and closes the dialog with OK, or shows "Erro no filtro!" with the database's
    /// message and raises EAbort (the dialog stays open).
    void B_OKClick(ui::TObject* Sender);
    void B_CancelaClick(ui::TObject* Sender);
    void SpeedButton3Click(ui::TObject* Sender);
    void SpeedButton6Click(ui::TObject* Sender);
    void SpeedButton14Click(ui::TObject* Sender);
    void SpeedButton16Click(ui::TObject* Sender);
    void SpeedButton13Click(ui::TObject* Sender);
    void SpeedButton15Click(ui::TObject* Sender);
    void SpeedButton7Click(ui::TObject* Sender);
    void SpeedButton11Click(ui::TObject* Sender);
    void SpeedButton10Click(ui::TObject* Sender);
    /// "Período": asks for the first and the last value and appends
    /// ` "FIELD" BETWEEN first AND last`.
    void SpeedButton12Click(ui::TObject* Sender);
    void SpeedButton9Click(ui::TObject* Sender);
    void SpeedButton8Click(ui::TObject* Sender);
    void SpeedButton4Click(ui::TObject* Sender);
    void SpeedButton5Click(ui::TObject* Sender);
    /// "&Limpar": empties the criterion.
    void SpeedButton1Click(ui::TObject* Sender);
    /// "&Restaurar": the criterion as it was when Filtro began.
    void SpeedButton2Click(ui::TObject* Sender);
    /// Moves the chosen field to the ordering, with " desc" when "Decrescente" is ticked.
    void B_adicionaClick(ui::TObject* Sender);
    /// Moves the chosen ordering entry back to the available fields.
    void B_RemoveClick(ui::TObject* Sender);

private:
    void DefineForm();
    /// The field chosen in ListFieldWhere; "" when none is.
    std::string CampoSelecionado() const;
    /// Appends `fragmento` to the criterion.
    void AcrescentaAoCriterio(const std::string& fragmento);
    /// The typed value as an SQL literal for the chosen field: text quoted, a date-time
    /// through TO_DATE (an invalid date shows "Data Inválida!" and raises EAbort), anything
    /// else as typed.
    std::string FormataValor(const std::string& valor) const;
    /// Takes the value, name and data type of each of the main query's parameters.
    void GuardaParametros();

    /// The caller's main query, while Filtro runs. Not owned.
    db::TQuery* MTable = nullptr;
    /// The criterion as it was when Filtro began.
    std::string StrWhere;
};

/// The dialog while a list uses it.
extern TF_FiltroGlobal* F_FiltroGlobal;

/// What the dialog builds from the list's initial SQL, the condition text and the ordering
/// text (the OK step): the statement the list runs, and the same statement with a condition
/// that is never true, which proves it.
struct TComandoFiltro {
    std::string Resultado;
    std::string Verificacao;
};
TComandoFiltro MontaComandoFiltro(const std::string& sqlMainTable, const std::string& condicao,
                                  const std::string& ordem);

/// The condition of the built statement: the criterion and the extra condition, each in
/// parentheses, and-ed when both are there; "" when both are blank.
std::string MontaCondicao(const std::string& criterio, const std::string& condicaoExtra);

/// The ordering entries' comma text as an ORDER BY list: each descending entry written as the
/// quoted name followed by " desc" ("DATA desc" quoted as "DATA desc" becomes "DATA" desc).
std::string AjustaOrderBy(const std::string& ordem);

/// Runs the dialog for a list screen (the framework's FiltroGlobal seam): creates it, hands it
/// the request, calls Filtro and answers what it returned and left; frees it on every path.
TRespostaFiltro ExecutaFiltroGlobal(db::TQuery& query, const TPedidoFiltro& pedido);

} // namespace korvu
