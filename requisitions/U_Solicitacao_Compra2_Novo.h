#pragma once
// TF_Solicitacao_Compra2_Novo: the list of purchase requisitions ("Solicitação de Compra")
// that the host opens through executa_solicitacao2. The rows of the open-requisition view
// filtered by company and status class and coloured by status; from here the user creates,
// changes, deletes, prints, writes off and picks requisitions. The requisition detail screen
// edits the current row of Q_Solicitacao_Compra through DSQ_Solicitacao_Compra, and the save
// rules run when that row is posted.

#include "framework/C_EntryGrid2.h"
#include "platform/ui/data/TDBLookupComboBox.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvu::db {
class TDataSource;
class TDataSet;
class TField;
class TQuery;
class TUpdateSQL;
} // namespace korvu::db

namespace korvu {

class TF_Detalhe_Solicitacao_Compra2_Novo;

class TF_Solicitacao_Compra2_Novo : public TF_EntryGrid2 {
public:
    explicit TF_Solicitacao_Compra2_Novo(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_Solicitacao_Compra2_Novo"; }

    // --- Queries ----------------------------------------------------------------------------
    db::TQuery* Q_Solicitacao_Compra = nullptr;
    db::TUpdateSQL* UpdateSQL1 = nullptr;
    db::TDataSource* DSQ_Solicitacao_Compra = nullptr;
    /// Never opened: the write-off mode text of the main query.
    db::TQuery* Q_Bkp_Solicitacao_Compra = nullptr;
    /// The list's columns of one requisition by its key, read after a save.
    db::TQuery* Q_Linha_Gravada = nullptr;
    db::TQuery* Q_Empresa = nullptr;
    db::TDataSource* DSQ_Empresa = nullptr;
    db::TQuery* Q_Parametros = nullptr;
    db::TQuery* Q_Funcionario = nullptr;

    // --- Controls ---------------------------------------------------------------------------
    ui::TToolButton* ToolButton4 = nullptr;
    ui::TSpeedButton* b_legenda = nullptr;
    ui::TToolButton* ToolButton5 = nullptr;
    ui::TSpeedButton* b_baixar = nullptr;
    ui::TToolButton* ToolButton3 = nullptr;
    ui::TSpeedButton* b_LimparSolicitacoes = nullptr;
    ui::TPanel* Panel1 = nullptr;
    ui::TLabel* Label1 = nullptr;
    ui::TDBLookupComboBox* DBLookupComboBox1 = nullptr;
    ui::TSpeedButton* b_executa = nullptr;
    ui::TLabel* Label2 = nullptr;
    ui::TCheckBox* CheckBox1 = nullptr;
    ui::TCheckBox* CheckBox2 = nullptr;
    ui::TCheckBox* CheckBox3 = nullptr;
    ui::TCheckBox* CheckBox4 = nullptr;
    ui::TCheckBox* CheckBox5 = nullptr;
    ui::TCheckBox* CheckBox6 = nullptr;
    ui::TLabel* Label3 = nullptr;
    ui::TComboBox* Combo_Tipo = nullptr;
    ui::TLabel* Label4 = nullptr;
    ui::TEdit* Edit_Solicitacao = nullptr;
    ui::TDBGrid* DBGrid1 = nullptr;
    ui::TMenuItem* ExecutarConsulta1 = nullptr;
    ui::TPopupMenu* PopupMenu2 = nullptr;
    ui::TMenuItem* ExecutarConsulta2 = nullptr;
    ui::TMenuItem* N5 = nullptr;
    ui::TMenuItem* Sair2 = nullptr;

    // --- State ------------------------------------------------------------------------------
    /// "N" while a new requisition is being created, "A" while one is being changed.
    std::string situacao;
    /// The pick list as built by Ctrl+A: requisition numbers separated by commas.
    std::string soma;
    /// The number picked last.
    std::string aux;
    /// The detail screen, created with the list and owned by it.
    TF_Detalhe_Solicitacao_Compra2_Novo* Detalhe = nullptr;

    // --- Handlers ---------------------------------------------------------------------------
    /// Makes Q_Solicitacao_Compra the main query, for the current company.
    void FormCreate(ui::TObject* Sender);
    /// Lays the screen out for the write-off setting, binds the status classes and the
    /// company, runs the base showing (which opens the list) and titles the account column.
    void FormShow(ui::TObject* Sender) override;
    /// Closes the list.
    void FormDestroy(ui::TObject* Sender) override;
    /// Ctrl+A picks the current requisition.
    void FormKeyDown(ui::TObject* Sender, ui::TKey& Key, ui::TShiftState Shift);
    /// Runs the list again with the chosen company and the ticked status classes (F9).
    void b_executaClick(ui::TObject* Sender);
    /// F9 anywhere on the screen: clicks b_executa when it is enabled.
    void ExecutarConsulta2Click(ui::TObject* Sender);
    /// Runs the list again for the company chosen in the selector.
    void DBLookupComboBox1CloseUp(ui::TObject* Sender);
    /// Opens the detail screen for a new requisition.
    void B_NovoClick(ui::TObject* Sender);
    /// Opens the detail screen for the current requisition (read-only for a user who may not
    /// change requisitions).
    void B_AlteraClick(ui::TObject* Sender) override;
    /// Deletes the current requisition with its attachments, after asking.
    void B_ExcluiClick(ui::TObject* Sender) override;
    /// As B_AlteraClick.
    void DBGrid1DblClick(ui::TObject* Sender);
    /// Sorts the list by the clicked column.
    void DBGrid1TitleClick(ui::TColumn& Column);
    /// Draws each cell in the colour of its row's status class.
    void DBGrid1DrawColumnCell(ui::TObject* Sender, const ui::TRect& Rect, int DataCol,
                               ui::TColumn& Column, ui::TGridDrawState State);
    /// The base filter; then the company selector follows the current row ("<Todos>" when
    /// the result is empty).
    void B_FiltroClick(ui::TObject* Sender) override;
    void B_PrintClick(ui::TObject* Sender) override;
    void b_legendaClick(ui::TObject* Sender);
    /// In write-off mode, writes the picked requisitions off ("Baixar") or cancels their
    /// write-off ("Cancelar") after asking, as Combo_Tipo says; the current row must be in the
    /// matching state ("Tipo selecionado incorreto!! Selecione outro." otherwise). The pick
    /// list is emptied once the change is stored; an entry that is not a whole number goes to
    /// the error dialog and changes nothing. The list shows the new state at its next run.
    /// Outside write-off mode it does nothing. A user whose restrictions forbid changing
    /// requisitions (NO_Update) is refused with a message before anything is asked or changed
    /// (EAbort).
    void b_baixarClick(ui::TObject* Sender);
    /// Empties the pick list.
    void b_LimparSolicitacoesClick(ui::TObject* Sender);
    /// Defaults of a new row: requester, cost object, company, priority.
    void Q_Solicitacao_CompraAfterInsert(db::TDataSet& DataSet);
    /// b_baixar reads "&Baixar" or "&Cancelar baixa" as the current row is written off.
    void Q_Solicitacao_CompraAfterScroll(db::TDataSet& DataSet);
    /// Deletes the row's attachments in the transaction of the delete; refused (nothing deleted)
    /// when no transaction is open, so that a delete the database refuses loses no attachment.
    void Q_Solicitacao_CompraBeforeDelete(db::TDataSet& DataSet);
    /// The save rules of a requisition, in order: the warehouse (the detail screen's
    /// ValidaAlmoxarifado), a blocked material, in write-off mode a material the user may
    /// request from that warehouse, the ledger account and cost object a stock requisition
    /// takes from the configuration and the warehouse, the default unit, the release for
    /// purchase, an active group, the approval refresh, the automatic approval of a new
    /// requisition ("S" with the server's day, or "P"), the cost object of an account with cost
    /// centres, the user's permission for the cost object, a quantity above zero, the account's
    /// cost-object rule and financial account (unified chart), and for a new requisition the
    /// question about pending duplicates. A refusal shows its message and raises EAbort; the
    /// columns filled by earlier steps stay in the row. A requisition not yet stored is approved
    /// afresh at each attempt.
    void Q_Solicitacao_CompraBeforePost(db::TDataSet& DataSet);

    // --- Operations -------------------------------------------------------------------------
    /// While an existing requisition is being changed (edit state), takes its APROVADO from the
    /// table, so an approval given meanwhile elsewhere is kept; new rows and rows no longer in
    /// the table are left alone.
    void atualizaAprovacaoSolicitacaoCompra();
    /// After a save: the current row takes what the list's columns read of that requisition
    /// in the database now (its stored date, its key, the names of what it refers to), and
    /// counts as unchanged. Does nothing while the row is being edited, or when the
    /// requisition is no longer in the list's view.
    void MostraLinhaGravada();
    /// The requisition numbers of a pick list: entries separated by commas, blanks around each
    /// ignored, a number given twice kept once, in the order first given. Raises EConvertError
    /// naming the first entry that is not a whole number.
    static std::vector<std::int64_t> SolicitacoesDaLista(const std::string& lista);
    /// Writes off (`baixar`) or clears the write-off of every requisition with one of the
    /// numbers, whatever its year and company. The numbers are bound as values, never written
    /// into the statement. All or nothing, in a db::TransactionScope: committed when this
    /// returns, or, inside an open transaction, part of it; a failure leaves every row as it
    /// was.
    void BaixaSolicitacoes(const std::vector<std::int64_t>& numeros, bool baixar);
    /// True when the latest entry of the material's blocking history is a block ("B").
    bool Material_Bloqueado(double codigo_material);
    /// True while the configuration has the write-off mode on (read when the list is shown).
    bool ModoBaixa() const { return modoBaixa_; }
    /// The colour a row's text is drawn in: its status class, or clDefault when none applies.
    /// `selecionadaComFoco` is a selected row of a focused grid.
    ui::TColor CorDaLinha(bool selecionadaComFoco) const;

protected:
    /// True when every row listed is of `empresa` (the company a filter's result shows in the
    /// selector; rows of several companies show "<Todos>").
    bool SoDaEmpresa(const Variant& empresa);
    // Screens this list opens.

    /// Creates the detail screen (Detalhe), owned by this list; each of its saves ends with
    /// MostraLinhaGravada.
    virtual void CriaDetalhe();
    /// Frees the detail screen.
    virtual void LiberaDetalhe();
    /// The detail screen's NovoRegistro, AlteraRegistro and ExcluiRegistro with the main
    /// query.
    virtual void DetalheNovoRegistro();
    virtual void DetalheAlteraRegistro();
    virtual void DetalheExcluiRegistro();
    /// Shows the colour legend modally and releases it.
    virtual void MostraLegenda();

private:
    /// The fields the colour rule reads, found once per opening of the list.
    struct CamposCor {
        db::TField* aprovado = nullptr;
        db::TField* dataAprovacao = nullptr;
        db::TField* numeroProcesso = nullptr;
        db::TField* ordemCompra = nullptr;
        db::TField* dataBaixa = nullptr;
    };

    void DefineForm();
    void DefineControls();
    void LocalizaCamposCor();
    /// Binds the company parameter (0: every company).
    void VinculaEmpresa(const Variant& codigoEmpresa);
    /// Binds the status parameters from the check boxes (BAIXADA too in write-off mode).
    void VinculaSituacoes();
    /// The company chosen in the selector; 0 for "<Todos>" or none.
    double EmpresaEscolhida() const;
    /// Shows the company in the selector.
    void MostraEmpresa(const Variant& codigoEmpresa);
    void AjustaModoBaixa();

    CamposCor camposCor_;
    bool modoBaixa_ = false;
};

/// The requisition list most recently created by executa_solicitacao2 (the detail screen
/// reaches the list through it).
extern TF_Solicitacao_Compra2_Novo* F_Solicitacao_Compra2_Novo;

} // namespace korvu
