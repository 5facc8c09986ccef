#pragma once
// TF_Detalhe_Solicitacao_Compra2_Novo ("Detalhe Solicitação de Compra"): the screen on which
// one purchase requisition is created or changed. It edits the current row of its requisition
// list's main query: every data-aware control is bound to the list's DSQ_Solicitacao_Compra,
// so the screen holds no copy of the requisition, and saving posts that row, which runs the
// list's save rules inside the save transaction. The list that owns the screen creates it once
// and opens it through NovoRegistro, AlteraRegistro and ExcluiRegistro.
//
// A new requisition is numbered from the sequence KORVU_MAT.SQ_SOLICITACAO_COMPRA when the
// screen is prepared, before the user types anything (a number taken and abandoned is never
// reused), with the year of the workstation's clock; neither can be typed. An approved
// requisition opens locked but for its dates; one in a purchase process keeps its material and
// quantity. F3 in a code field opens the search beside it.

#include "framework/C_DetailGrid2.h"
#include "platform/core/Seam.h"
#include "platform/core/Variant.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace korvu::db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
} // namespace korvu::db

namespace korvu {

class TF_Solicitacao_Compra2_Novo;

/// A look-up in the first-generation search dialog: its statement (with a :wordsearch
/// parameter), the column whose value comes back (counted from 1), the search by word, and the
/// statement's other parameters with the values bound before it opens.
struct TPesquisaGeracao1 {
    std::vector<std::string> Query;
    int ResultField = 1;
    bool WordSearch = false;
    std::vector<std::pair<std::string, Variant>> Params;
};

/// A look-up in the second-generation search dialog, in the word-search style: its statement,
/// the column whose value comes back and the field and operator the search starts with (both
/// counted from 1).
struct TPesquisaGeracao2 {
    std::string SQL;
    int ResultField = 1;
    int DefaultField = 1;
    int DefaultOperator = 1;
};

class TF_Detalhe_Solicitacao_Compra2_Novo : public TF_DetailGrid2 {
public:
    /// `Owner` is the requisition list whose row the screen edits (without one, the list most
    /// recently opened).
    explicit TF_Detalhe_Solicitacao_Compra2_Novo(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_Detalhe_Solicitacao_Compra2_Novo"; }

    // --- Header -----------------------------------------------------------------------------
    /// The header panel: type, company, year and number, date.
    ui::TPanel* Panel1 = nullptr;
    /// TIPO, "Tipo Solicitação": "Estoque" (1) or "Aplicação Direta" (2).
    ui::TDBRadioGroup* AdrockDBRadioGroup1 = nullptr;
    ui::TLabel* Label1 = nullptr;
    /// CODIGO_EMPRESA ("Empresa"); F3 searches with b_Empresa.
    ui::TDBEdit* DBEdit1 = nullptr;
    /// Searches the companies for DBEdit1.
    ui::TSpeedButton* b_Empresa = nullptr;
    /// The company's name (Razao_social), filled by look-up, never bound.
    ui::TLabel* Label8 = nullptr;
    ui::TLabel* Label2 = nullptr;
    /// ANO_SOLICITACAO ("Solicitação"), shown, never typed.
    ui::TDBEdit* DBEdit8 = nullptr;
    /// NUMERO_SOLICITACAO, shown, never typed.
    ui::TDBEdit* DBEdit7 = nullptr;
    ui::TLabel* Label3 = nullptr;
    /// DATA ("Data"), the first control focused; read-only while DATA_SOLICITACAO_COMPRA is 0.
    ui::TDBDateEdit* AdrockDBDateTimeEdit1 = nullptr;
    /// A description label that nothing fills; emptied with the others.
    ui::TLabel* Label16 = nullptr;

    // --- Pages ------------------------------------------------------------------------------
    ui::TPageControl* PageControl1 = nullptr;
    /// The page "Geral", shown first.
    ui::TTabSheet* TabSheet1 = nullptr;
    ui::TPanel* Panel2 = nullptr;
    ui::TLabel* Label4 = nullptr;
    /// CODIGO_ALMOXARIFADO ("Almoxarifado"); F3 searches with B_Almoxarifado.
    ui::TDBEdit* DBEdit13 = nullptr;
    /// Searches the warehouses for DBEdit13.
    ui::TSpeedButton* B_Almoxarifado = nullptr;
    /// The warehouse's name, filled by look-up, never bound.
    ui::TLabel* lblAlmoxarifado = nullptr;
    ui::TLabel* Label5 = nullptr;
    /// CODIGO_MATERIAL ("Material"); F3 searches with SpeedButton6.
    ui::TDBEdit* DBEdit2 = nullptr;
    /// Searches the materials for DBEdit2.
    ui::TSpeedButton* SpeedButton6 = nullptr;
    /// MATERIAL, the material's name, shown, never typed.
    ui::TDBEdit* DBEdit4 = nullptr;
    ui::TLabel* Label9 = nullptr;
    /// QUANTIDADE ("Qtde").
    ui::TDBEdit* DBEdit3 = nullptr;
    /// UNIDADE_MEDIDA, the material's unit, shown, never typed.
    ui::TDBEdit* DBEdit10 = nullptr;
    ui::TLabel* Label6 = nullptr;
    /// FAMILIA ("Familia"), shown, never typed.
    ui::TDBEdit* DBEdit6 = nullptr;
    ui::TLabel* Label7 = nullptr;
    /// GRUPO ("Grupo"), shown, never typed.
    ui::TDBEdit* DBEdit9 = nullptr;
    ui::TLabel* Label10 = nullptr;
    /// PREVISAO_ENTREGA ("Prev. Entrega"); not to be typed while lead times give it.
    ui::TDBDateEdit* AdrockDBDateTimeEdit2 = nullptr;
    ui::TLabel* Label12 = nullptr;
    /// CODIGO_FUNCIONARIO ("Solicitante"); F3 searches with b_usuario.
    ui::TDBEdit* DBEdit11 = nullptr;
    /// Searches the employees for DBEdit11.
    ui::TSpeedButton* b_usuario = nullptr;
    /// The requester's name, filled by look-up, never bound.
    ui::TLabel* Label21 = nullptr;
    ui::TLabel* Label11 = nullptr;
    /// MARCA ("Marca").
    ui::TDBEdit* DBEdit5 = nullptr;
    ui::TLabel* Label13 = nullptr;
    /// SEQUENCIAL_ORDEM_SERVICO ("Ordem Serviço"), of a direct-application requisition only; F3
    /// searches with btnOrdemServico.
    ui::TDBEdit* edtOrdemServico = nullptr;
    /// Searches the open service orders for edtOrdemServico.
    ui::TSpeedButton* btnOrdemServico = nullptr;
    /// The service order's description, filled by look-up, never bound.
    ui::TLabel* txtOrdemServico = nullptr;
    ui::TLabel* Label14 = nullptr;
    /// OBSERVACAO ("Observação"), at most 1024 characters.
    ui::TDBMemo* DBMemo1 = nullptr;
    ui::TLabel* Label19 = nullptr;
    /// USO_INTERNO ("Uso Interno"), at most 250 characters.
    ui::TDBMemo* DBMemo2 = nullptr;
    /// PRIORIDADE ("Prioridade Compra?"): checked "1", unchecked "0".
    ui::TDBCheckBox* DBCheckBox1 = nullptr;
    /// Stock of the material: "Atual", "Mínimo", "Máximo".
    ui::TGroupBox* GrupoEstoque = nullptr;
    ui::TStaticText* stEstoqueAtual = nullptr;
    ui::TStaticText* stEstoqueMinimo = nullptr;
    ui::TStaticText* stEstoqueMaximo = nullptr;
    /// Consumption: "Mês atual", "Mês anterior", "Consumo Médio".
    ui::TGroupBox* GrupoConsumo = nullptr;
    ui::TStaticText* stConsumoMesAtual = nullptr;
    ui::TStaticText* stConsumoMesAnterior = nullptr;
    ui::TStaticText* stConsumoMedio = nullptr;
    /// "Solicitações Pendentes", "Ordens Pendentes", "Preço da última compra".
    ui::TGroupBox* GroupBox2 = nullptr;
    ui::TStaticText* stSolicitacoesPendentes = nullptr;
    ui::TStaticText* stOrdensPendentes = nullptr;
    ui::TStaticText* stPrecoUltimaCompra = nullptr;
    /// Lists the material's other open requisitions; shown only for a non-zero pending figure.
    ui::TSpeedButton* B_SolicitacoesPendentes = nullptr;
    /// "Classificação Consumo": the ledger account and the cost object.
    ui::TGroupBox* GroupBox1 = nullptr;
    /// The account's caption: "Conta Contábil" with the unified chart, else "Empenho".
    ui::TLabel* Label15 = nullptr;
    /// CODIGO_EMPENHO, the ledger account or commitment; F3 searches with SpeedButton5.
    ui::TDBEdit* DBEdit14 = nullptr;
    /// Searches the accounts for DBEdit14.
    ui::TSpeedButton* SpeedButton5 = nullptr;
    /// The account's description, filled by look-up, never bound.
    ui::TLabel* Label18 = nullptr;
    ui::TLabel* Label20 = nullptr;
    /// CODIGO_OBJETO_CUSTO_ORCAMENTO ("Objeto Custo"); F3 searches with SpeedButton4 while it is
    /// enabled.
    ui::TDBEdit* DBEdit12 = nullptr;
    /// Searches the cost objects for DBEdit12.
    ui::TSpeedButton* SpeedButton4 = nullptr;
    /// The cost object's description, filled by look-up, never bound.
    ui::TLabel* Label17 = nullptr;
    /// The page "Anexos": the attachments.
    ui::TTabSheet* TabSheet2 = nullptr;

    // --- Queries ----------------------------------------------------------------------------
    /// The next requisition number (NUMERO).
    db::TQuery* Q_Numero_Solicitacao = nullptr;
    /// The material with its family, group, unit and purchase release (:material).
    db::TQuery* Q_Pesquisa_Material = nullptr;
    /// How many accounts the material group lists (:familia, :grupo).
    db::TQuery* Q_Checagem = nullptr;
    /// The material's lead time in days (:material).
    db::TQuery* Q_Lead_Time = nullptr;
    /// The stock and consumption figures of the panel, in its order.
    db::TQuery* Q_PainelMaterial = nullptr;
    /// The account the material group lists for a requisition, with its fixed cost object
    /// (:familia, :grupo, :empenho).
    db::TQuery* Q_Checagem3 = nullptr;
    /// The ledger account :codigo_empenho of the company :codigo_empresa or of its head
    /// company: codigo_empenho, possui_centro_custo, possui_objeto_custo (how many cost objects
    /// the account allows), codigo_objeto_custo (that one when it allows exactly one, else
    /// Null), codigo_conta_contabil, conta and descricao (of that cost object). Loaded by
    /// verifica_conta_contabil; the save rules read it after that call.
    db::TQuery* Q_ContaContabil = nullptr;
    /// The accounts a requisition of the material may use (DESCRIÇÃO, CÓDIGO, MENSAGEM): "0"
    /// for the company's accounts when the material group restricts none, "1" for the group's
    /// own. Line kLinhaFiltroConta keeps the one account :CODIGO_EMPENHO; emptied, the query
    /// lists them all.
    db::TQuery* Q_Verifica_conta_contabil = nullptr;
    /// The line of Q_Verifica_conta_contabil that keeps one account, and its filter.
    static constexpr int kLinhaFiltroConta = 106;
    static const char* const kFiltroConta;

    // --- State ------------------------------------------------------------------------------
    /// The configuration's unified chart of accounts (1: on), read at every showing.
    int plano_contas_unificado = 0;

    // --- Look-ups ---------------------------------------------------------------------------
    /// The library's search dialogs as the code fields open them; each answers the chosen
    /// row's value of its column ResultField, or Null when the user cancelled (then nothing
    /// changes). Empty until the dialogs join the library: a search then says so in a message.
    Seam<Variant(const TPesquisaGeracao1&)> PesquisaGlobal{"TF_PesquisaGlobal"};
    Seam<Variant(const TPesquisaGeracao2&)> PesquisaGlobal2{"TF_PesquisaGlobal2"};
    /// What the two seams hold unless a test replaces them: the library-wide search dialogs
    /// (F_PesquisaGlobal, F_PesquisaGlobal2). Raise ENotInstalled when the start-up block has not
    /// created them.
    static Variant AbrePesquisaGlobal(const TPesquisaGeracao1& pesquisa);
    static Variant AbrePesquisaGlobal2(const TPesquisaGeracao2& pesquisa);
    /// The companies the user may work with ("Código Empresa", "Razão Social").
    static const char* const kSqlPesquisaEmpresa;
    /// The employees by name ("Nome", "Código"), searched through :wordsearch.
    static const std::vector<std::string> kSqlPesquisaFuncionario;

    /// The form's height with the "Classificação Consumo" box shown.
    static constexpr int kAlturaComClassificacao = 660;

    // --- Handlers ---------------------------------------------------------------------------
    /// Prepares the screen for the row: a new one is numbered, dated and typed "Estoque";
    /// descriptions, locks, the company edit and the account box follow the row and the
    /// configuration.
    void FormShow(ui::TObject* Sender) override;
    /// Saves the requisition on the screen and starts another (Ins).
    void B_NovoClick(ui::TObject* Sender) override;
    /// Checks the delivery date, the account and the requester, saves and closes (Ctrl+S).
    void B_GravaClick(ui::TObject* Sender) override;
    /// Closes (Esc); unsaved changes are asked about.
    void B_SairClick(ui::TObject* Sender) override;
    /// The base question first; a screen that really closes is left unlocked and without
    /// descriptions for the next opening.
    void FormClose(ui::TObject* Sender, ui::TCloseAction& Action) override;
    /// The type rule on every change of the type.
    void AdrockDBRadioGroup1PropertiesChange(ui::TObject* Sender);
    /// Shows or hides "Classificação Consumo" for the type and switches the service order.
    void AdrockDBRadioGroup1Click(ui::TObject* Sender);

    /// A material for direct application only cannot be requested for stock: the type becomes
    /// "Aplicação Direta" with a warning.
    void ValidaTipoMaterial();
    /// Enables or disables every data-aware edit, memo, check box and radio group and every
    /// speed button but B_VisualizaAnexo; B_Sair and B_Novo stay enabled. The date edits and
    /// the menu items are left as they are.
    void HabilitaEdicao(bool habilita);

    // Company, requester and warehouse.
    /// The company must be one the user may work with: otherwise a warning, the description
    /// emptied and the focus back in the edit; the code stays and nothing is aborted.
    void DBEdit1Exit(ui::TObject* Sender);
    void DBEdit1KeyDown(ui::TObject* Sender, ui::TKey& Key, ui::TShiftState Shift);
    /// Searches the companies the user may work with; a choice is stored and checked.
    void b_EmpresaClick(ui::TObject* Sender);
    /// The requester must be an employee ("Funcionário Inexistente !" otherwise, focus back).
    void DBEdit11Exit(ui::TObject* Sender);
    void DBEdit11KeyDown(ui::TObject* Sender, ui::TKey& Key, ui::TShiftState Shift);
    /// Searches the employees by name; a choice is stored and checked.
    void b_usuarioClick(ui::TObject* Sender);
    /// The warehouse must exist and be active (the code is emptied and the exit aborted
    /// otherwise); with a material in the row, ValidaAlmoxarifado checks it too.
    void DBEdit13Exit(ui::TObject* Sender);
    void DBEdit13KeyDown(ui::TObject* Sender, ui::TKey& Key, ui::TShiftState Shift);
    /// Searches the warehouses of the row's company with an active stock position (of the
    /// row's material, when it has one); a choice is stored and checked.
    void B_AlmoxarifadoClick(ui::TObject* Sender);
    /// The warehouse search's statement for the row's company and material (codes written as
    /// numbers from the row's numeric fields).
    std::string SqlPesquisaAlmoxarifado() const;
    /// Aborts with a message unless the warehouse belongs to the company and holds an active
    /// stock position of the material (material 0: of any material).
    void ValidaAlmoxarifado(double codigo_almoxarifado, double codigo_empresa,
                            double codigo_material);

    // F3 in the other code fields opens their searches.
    void DBEdit2KeyDown(ui::TObject* Sender, ui::TKey& Key, ui::TShiftState Shift);
    void DBEdit14KeyDown(ui::TObject* Sender, ui::TKey& Key, ui::TShiftState Shift);
    /// Only while the cost-object search is enabled.
    void DBEdit12KeyDown(ui::TObject* Sender, ui::TKey& Key, ui::TShiftState Shift);
    void edtOrdemServicoKeyDown(ui::TObject* Sender, ui::TKey& Key, ui::TShiftState Shift);

    // --- The material ------------------------------------------------------------------------
    /// Checks the material typed (blocked, requested by the user's groups, held in the
    /// warehouse, with a default stock position, released for purchase), chooses the account
    /// its group gives (a stock requisition the first it may use, a direct-application one the
    /// only one) and checks the cost object, fills its names, the panel and, for a new
    /// requisition, the delivery forecast. A refusal shows its message,
    /// puts the focus back in the material edit and aborts; what was written stays.
    void DBEdit2Exit(ui::TObject* Sender);
    /// Searches the materials the user may request (not blocked; for "Estoque" not for direct
    /// application only; held in the warehouse typed); a choice is stored and checked.
    void SpeedButton6Click(ui::TObject* Sender);
    /// The material search's statement for the row's type and the warehouse edit.
    std::string SqlPesquisaMaterial() const;
    /// The nine stock and consumption figures of the row's material ("0.00" without one or
    /// when it has no active stock position); the pending-requisitions button shows only
    /// for a non-zero pending figure.
    void AtualizaPainelMaterial();

    // --- The ledger account and the cost object --------------------------------------------
    /// While the account box is shown and the edit holds text: the account must exist
    /// ("Conta contábil inexistente !" with the unified chart, else "Empenho Inexistente !")
    /// and be active ("Empenho Desativado!!"). Without the unified chart a cost object the
    /// material group fixes for the account fills an empty cost object; with it, the account
    /// decides the cost object (verifica_conta_contabil), and a direct-application requisition's
    /// account must be one the material may use, refused with the reason: the group restricts
    /// its accounts, the account is not the company's, or it does not exist. A refusal shows
    /// its message, empties the description, puts the focus back and aborts.
    void DBEdit14Exit(ui::TObject* Sender);
    /// Searches the accounts: without the unified chart the active financial ones, with it
    /// those the row's material may use in the row's company. Without a material in its edit
    /// there is nothing to search by: a warning says so.
    void SpeedButton5Click(ui::TObject* Sender);
    /// The account search's statement for the row (codes written as numbers from its numeric
    /// fields; the material from the material edit).
    std::vector<std::string> SqlPesquisaConta() const;
    /// While the account box is shown and the edit holds text: a cost object that does not
    /// exist says so ("Objeto de Custo Inexistente !", focus back) and then, as one that is not
    /// active, "Objeto de Custo não esta Ativo!!" and aborts.
    void DBEdit12Exit(ui::TObject* Sender);
    /// Searches the active cost objects of the user's employee record (with the unified chart
    /// and an account allowing several, only those); a choice is stored and checked.
    void SpeedButton4Click(ui::TObject* Sender);
    /// The cost-object search's statement; `porConta` keeps the cost objects the account
    /// :codigo_conta_contabil allows.
    static std::vector<std::string> SqlPesquisaObjetoCusto(bool porConta);
    /// Loads Q_ContaContabil for the account and the row's company (putting a row that is not
    /// being edited into edit state) and applies its rule: an account with cost centres and one
    /// allowed cost object fixes it (stored, described, not to be changed); one with cost
    /// centres leaves it free; any other, or no such account, takes it away.
    void verifica_conta_contabil(double codigo_empenho);
    /// The account of an existing requisition may be changed only by an employee marked for it
    /// (its label, edit, description and search are enabled or disabled).
    void VerificaPermissaoEmpenho();

    // --- The service order and the pending requisitions ------------------------------------
    /// The order typed must be open (neither closing date set): its description shows;
    /// otherwise "Ordem de Serviço Inexistente ou Encerrada!", the description emptied and the
    /// focus back, the number kept. An empty edit empties the description.
    void edtOrdemServicoExit(ui::TObject* Sender);
    /// Searches the open service orders, newest first; a choice is stored and checked.
    void btnOrdemServicoClick(ui::TObject* Sender);
    /// The other open requisitions of the row's material, company and warehouse at its date
    /// (TF_SolicitacoesPendentes, shown modally and released).
    void B_SolicitacoesPendentesClick(ui::TObject* Sender);
    /// The open service orders ("Código", "Data Abertura", "Descrição"), newest first.
    static const char* const kSqlPesquisaOrdemServico;

    // --- Attachments ("Anexos") -------------------------------------------------------------
    // Files kept whole in korvu_mat.solicitacao_compra_anexos, written when added, whatever
    // becomes of the requisition's own Save; a description or flag changed in the grid, or a
    // deletion, is written as soon as it is posted.
    /// Adds a file chosen by the user (Ins in the grid). A requisition not yet saved, or being
    /// changed, is saved first (a refused save adds nothing). A file larger than
    /// kLimiteAnexo is refused with a message and nothing is inserted; one that is gone when
    /// the dialog returns is ignored. Whatever the outcome the grid is read again, with the
    /// added file current and being edited for its description.
    void B_AdicionaAnexoClick(ui::TObject* Sender);
    /// Deletes the current attachment after "Deseja excluir o arquivo?" (Yes/No; Ctrl+Del).
    void B_ExcluiAnexoClick(ui::TObject* Sender);
    /// Writes the current attachment into the user's private folder kAnexosPasta under the
    /// user's temporary folder, named by the name part of its stored name (which can never
    /// leave that folder), replacing an earlier copy, and opens it with the desktop's program
    /// for its type. The copy stays.
    void B_VisualizaAnexoClick(ui::TObject* Sender);
    /// A posted change of an attachment row, or a deletion, is written at once; a write the
    /// database refuses puts the row back as stored and raises.
    void Q_AnexosAfterPost(db::TDataSet& DataSet);
    void Q_AnexosAfterDelete(db::TDataSet& DataSet);
    /// Reads the row's attachments again.
    void AbreAnexos();
    /// Posts an attachment row still being edited (the screen is closing).
    void GravaAnexoPendente();

    /// The largest file an attachment may hold: 100 MiB. Both engines store more, but the
    /// file is held in memory whole, several times over while it is sent, and every opening of
    /// the requisition's attachments reads them all.
    static constexpr std::uintmax_t kLimiteAnexo = 100u * 1024u * 1024u;
    /// The name of the user's private folder for attachments being viewed (followed by the
    /// user's id) inside the temporary folder.
    static constexpr const char* kAnexosPasta = "korvu-anexos-";
    /// The statement that inserts an added file, one line per entry.
    static const std::vector<std::string> kSqlInsereAnexo;
    /// The open service order with the number (:sequencial_ordem_servico).
    static const std::vector<std::string> kSqlOrdemServico;

    ui::TPanel* pnlCteCad = nullptr;
    /// "Adiciona Anexo" (Ins in the grid).
    ui::TSpeedButton* B_AdicionaAnexo = nullptr;
    /// "Exclui Anexo" (Ctrl+Del in the grid).
    ui::TSpeedButton* B_ExcluiAnexo = nullptr;
    /// "Visualizar Anexo"; left enabled by the editing lock.
    ui::TSpeedButton* B_VisualizaAnexo = nullptr;
    ui::TGrid* cxGrid5 = nullptr;
    /// The attachments of the requisition (Q_Anexos), one row per file.
    ui::TGridTableView* cxGrid5DBTableView1 = nullptr;
    /// OBSERVACAO ("Descrição"), the one text typed in the grid.
    ui::TGridColumn* cxGrid5DBTableView1OBSERVACAO = nullptr;
    /// NOME_ARQUIVO ("Nome Arquivo"), read-only.
    ui::TGridColumn* cxGrid5DBTableView1NOME_ARQUIVO = nullptr;
    /// ENVIAR_FORNECEDOR ("Envia p/ Fornecedor"): 1 or 0, written when clicked.
    ui::TGridColumn* cxGrid5DBTableView1ENVIAR_FORNECEDOR = nullptr;
    /// USUARIO ("Usuário"), read-only.
    ui::TGridColumn* cxGrid5DBTableView1USUARIO = nullptr;
    /// DATA ("Data"), the day the file was added, read-only.
    ui::TGridColumn* cxGrid5DBTableView1DATA = nullptr;
    /// "Visualiza Anexo" in the grid's menu (PopupMenu2).
    ui::TMenuItem* VisualizaAnexo1 = nullptr;
    db::TQuery* Q_Anexos = nullptr;
    db::TUpdateSQL* UPD_Anexos = nullptr;
    db::TDataSource* DS_Anexos = nullptr;

    /// The requisition list whose row the screen edits.
    TF_Solicitacao_Compra2_Novo* Lista() const;

private:
    void DefineForm();
    void DefineQueries();
    void DefineHeader();
    void DefineGeral();
    void DefinePanels();
    void DefineClassificacao();
    void DefineAnexos();
    /// Adds the file at `caminho` to the saved requisition on the screen; returns its id.
    double InsereAnexo(const std::string& caminho);
    /// Writes Q_Anexos's cached change; a refused write leaves the rows as stored and raises.
    void GravaAlteracoesAnexos();

    db::TQuery& Row() const;
    /// The requisition type of the row is "Aplicação Direta".
    bool AplicacaoDireta() const;
    /// Gives a new requisition its number (when it has none, or always), year, form and date.
    void NumeraNovaSolicitacao(bool sempre);
    void MostraDescricoes();
    void TravaMaterial();
    void AjustaEmpresa();
    void MostraClassificacao(bool visivel);
    /// The service order may be named only in a direct-application requisition: its edit and
    /// button follow the type; switching to "Estoque" while editing empties the order.
    void AjustaOrdemServico();
    /// Enables the service order's edit and button for the type only.
    void HabilitaOrdemServico();
    /// A new requisition's delivery date: the date plus the material's lead time (not to be
    /// typed) when the configuration uses lead times, else emptied for the user to type.
    void PrevisaoEntrega();
    /// The material whose delivery forecast the row holds.
    Variant materialDaPrevisao_;
    /// The account exit when the account edit holds text, else the material exit.
    void ValidaItem();
    /// The account (while "Classificação Consumo" is shown) and the requester must be there.
    void ExigeContaESolicitante();
    /// Keeps the year, number and names edits out of reach of editing.
    void TravaCamposExibidos();
    /// A value chosen in a search goes into the row's field and the edit's exit check runs;
    /// Null (cancelled) changes nothing.
    void Escolhe(const Variant& escolha, const char* campo, ui::TDBEdit* edit);
    /// Focuses the edit and searches in the second-generation dialog for its field.
    void Pesquisa2(ui::TDBEdit* edit, const TPesquisaGeracao2& pesquisa, const char* campo);
    /// The codes the account rules bind for Q_Verifica_conta_contabil and the account search.
    struct CodigosConta {
        std::string empresaContas; // whose accounts part "0" lists
        std::string empresaGrupo;  // whose leaf accounts the group's restrictions name
        std::string grupo, familia, material;
    };
    /// The union of the accounts a material may use, under `descricao` and `codigo` (with the
    /// column MENSAGEM unless `pesquisa`); `pesquisa` filters by :WORDSEARCH.
    static std::vector<std::string> SqlContasPermitidas(const CodigosConta& codigos,
                                                        const std::string& descricao,
                                                        const std::string& codigo, bool pesquisa);
    /// The automatic account of the material exit.
    void ContaAutomatica(const db::TQuery& material);
    /// Opens Q_Verifica_conta_contabil for the row's company and the material's group, with
    /// line kLinhaFiltroConta set to `filtro`.
    void AbreContasPermitidas(const std::string& filtro, const Variant& familia,
                              const Variant& grupo, const Variant& material,
                              const Variant& empenho);
    /// The family and group of the material in the material edit (Null without one).
    std::pair<Variant, Variant> FamiliaGrupoDoMaterial() const;
    /// The reason an account the material may not use is refused.
    void RecusaConta();
    /// Sets the cost-object edit and search for the account's rule.
    void ObjetoCustoEditavel(bool editavel);
};

} // namespace korvu
