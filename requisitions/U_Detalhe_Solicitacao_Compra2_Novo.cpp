#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"

#include "dialogs/C_PesquisaGlobal.h"
#include "dialogs/C_PesquisaGlobal2.h"

#include "host/DataBaseName.h"
#include "host/DatabaseRoutines.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Seam.h"
#include "platform/core/Strings.h"
#include "platform/db/dataset/TQuery.h"
#include "requisitions/Consultas.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"
#include "requisitions/U_SolicitacoesPendentes.h"

#include <cmath>
#include <filesystem>

#include <unistd.h>

namespace korvu {

using namespace ui;

namespace {

const char* const kSqlTipoMaterial =
    "SELECT /*PRG #1597*/ nvl(APLICACAO_DIRETA,0)APLICACAO_DIRETA, TIPO_MATERIAL FROM "
    "KORVU_MAT.Material  WHERE codigo_material = :cod_material";

const char* const kSqlPermissaoEmpresa =
    "select 1 from korvu_fis.empresa e where korvu.permissao_empresa(e.codigo_empresa) = 1 and "
    "e.codigo_empresa = :p_codigo_empresa";

const char* const kSqlFuncionario[] = {
    "SELECT /*PRG #1597*/ Codigo_Funcionario FROM KORVU_RH.Funcionario",
    "WHERE Codigo_Funcionario = :funcionario",
};

const char* const kSqlValidaAlmoxarifado[] = {
    "SELECT Distinct A.Nome, A.Codigo_Almoxarifado, E.ativo ",
    "  FROM KORVU_MAT.v_Almoxarifado A, korvu_mat.estoque E ",
    " WHERE codigo_empresa = :codigo_empresa ",
    "   AND A.codigo_almoxarifado = E.codigo_almoxarifado ",
    "   AND E.codigo_material = Decode(:codigo_material,0,e.codigo_material,:codigo_material)",
    "   AND A.codigo_almoxarifado = :codigo_almoxarifado ",
};

// The materials the database user may request: stock rows, warehouses and groups granted with
// SOLICITA_COMPRA; the material exit adds its code, the search its exclusions.
const char* const kSqlMaterialPermitido[] = {
    "SELECT /*PRG #1597*/ DISTINCT M.codigo_familia, M.codigo_grupo, M.codigo_material,",
    "       M.codigo_almoxarifado, nvl(M.aplicacao_direta,0) aplicacao_direta,",
    "       M.tipo_material, E.Ativo, M.NOME",
    "  FROM KORVU_MAT.ALMOXARIFADO A, KORVU_MAT.GRUPO G, KORVU_MAT.GRUPO_USUARIO U,",
    "       KORVU_MAT.MATERIAL M, KORVU_MAT.ESTOQUE E, KORVU_MAT.ENDERECO_ALMOXARIFADO EA",
    " WHERE E.codigo_material = M.codigo_material",
    "   AND E.codigo_almoxarifado = A.codigo_almoxarifado",
    "   AND EA.id_endereco_almoxarifado(+) = E.id_endereco_almoxarifado",
    "   AND G.codigo_familia = M.codigo_familia",
    "   AND G.codigo_grupo = M.codigo_grupo",
    "   AND U.codigo_familia = M.codigo_familia",
    "   AND U.codigo_grupo = M.codigo_grupo",
    "   AND U.usuario = TRIM(USER)",
    "   AND U.solicita_compra = 1",
    "   AND G.ativo = 1",
};

// The first line of kSqlMaterialPermitido after its column list.
constexpr std::size_t kPrimeiraLinhaOrigem = 3;

const char* const kSqlObjetoCusto[] = {
    "SELECT /*PRG #1597*/ Codigo_Objeto_Custo FROM KORVU_GER.Objeto_Custo",
    "WHERE Codigo_Objeto_Custo = :objeto",
};

const char* const kSqlObjetoCustoAtivo[] = {
    "SELECT /*PRG #1597*/ ativo from KORVU_ger.objeto_custo",
    "where codigo_objeto_custo = :codigo_objeto_custo ",
};

const char* const kSqlEmpenho[] = {
    "SELECT /*PRG #1597*/ Codigo_Empenho FROM KORVU_GER.Empenho",
    "WHERE Codigo_Empenho = :empenho",
};

const char* const kSqlEmpenhoAtivo[] = {
    " Select /*PRG #1597*/ ativo from korvu_ger.empenho ",
    "  Where codigo_empenho = :codigo_empenho ",
};

const char* const kSqlFamiliaGrupo[] = {
    "SELECT /*PRG #1597*/ codigo_familia, codigo_grupo FROM KORVU_MAT.Material",
    "WHERE codigo_material = :cod_material",
};

const char* const kSqlPermissaoEmpenho[] = {
    "SELECT /*PRG #1597*/ f.alterar_empenho_solicit_compra \"Empenho\"",
    "  FROM korvu_rh.funcionario f ",
    " WHERE UPPER(f.Username) = UPPER(:username) ",
};

const char* const kSqlUtilizaLeadTime =
    "SELECT /*PRG #1597*/ UTILIZA_LEAD_TIME FROM KORVU.CONFIG_KORVU";

// A failed check of an edit: its message, the focus back in the edit, and the abort.
[[noreturn]] void Recusa(TWinControl* edit, const std::string& mensagem,
                         TMsgDlgType tipo = mtError);

// A code typed in an edit, bound as a whole number.
void ParametroInteiro(db::TQuery& query, const char* nome, const std::string& texto) {
    db::TParam& param = query.ParamByName(nome);
    param.SetDataType(db::ftInteger);
    param.SetAsInteger(StrToInt(texto));
}

bool VazioOuZero(const db::TField& field) {
    return field.IsNull() || field.AsFloat() == 0;
}

bool Editando(const db::TQuery& query) {
    return query.State() == db::dsInsert || query.State() == db::dsEdit;
}

// Focuses a control when it can take the focus; a screen that cannot is left as it is.
void Foca(TWinControl* control) {
    if (control->CanFocus())
        control->SetFocus();
}

// A description label from a lookup: the value found, or empty.
void Descreve(TLabel* label, const Variant& valor) {
    label->SetCaption(valor.IsNullOrEmpty() ? std::string() : VarToStr(valor));
}

// The description of a code of the row by BuscaValor, or empty for no code (or 0).
void DescreveCodigo(TLabel* label, const db::TField& codigo, const std::string& tabela,
                    const std::string& coluna, const std::string& colunaChave) {
    if (VazioOuZero(codigo)) {
        label->SetCaption("");
        return;
    }
    Descreve(label, BuscaValor(tabela, coluna, colunaChave, "", codigo.Value()));
}

void Recusa(TWinControl* edit, const std::string& mensagem, TMsgDlgType tipo) {
    MessageDlg(mensagem, tipo, {mbOK});
    Foca(edit);
    Abort();
}

std::string QuotedLiteral(const std::string& texto) {
    std::string quoted = "'";
    for (const char c : texto) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

void AbreSeF3(TKey& Key, TSpeedButton* botao) {
    if (Key == VK_F3)
        botao->Click();
}

} // namespace

const char* const TF_Detalhe_Solicitacao_Compra2_Novo::kSqlPesquisaEmpresa =
    "select /*PRG #1597*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from "
    "korvu_fis.empresa  where korvu.permissao_empresa(empresa.codigo_empresa) = 1";

const std::vector<std::string> TF_Detalhe_Solicitacao_Compra2_Novo::kSqlPesquisaFuncionario = {
    "Select /*PRG #1597*/ nome \"Nome\", codigo_funcionario \"Código\" from korvu_rh.funcionario",
    "Where nome like :wordsearch",
};

const char* const TF_Detalhe_Solicitacao_Compra2_Novo::kSqlPesquisaOrdemServico =
    "Select /*PRG #1597*/os.sequencial_ordem_servico \"Código\", os.data_abertura \"Data "
    "Abertura\",  os.descricao_ordem_servico \"Descrição\" from korvu_man.ordem_servico os "
    "WHERE os.data_pre_encerramento IS NULL AND os.data_encerramento IS NULL order by "
    "os.data_abertura desc";

const std::vector<std::string> TF_Detalhe_Solicitacao_Compra2_Novo::kSqlOrdemServico = {
    "SELECT os.descricao_ordem_servico, ",
    "       os.sequencial_ordem_servico ",
    "  FROM korvu_man.ordem_servico os ",
    " WHERE os.data_pre_encerramento IS NULL ",
    "   AND os.data_encerramento IS NULL ",
    "   AND os.sequencial_ordem_servico = :sequencial_ordem_servico",
};

const std::vector<std::string> TF_Detalhe_Solicitacao_Compra2_Novo::kSqlInsereAnexo = {
    "insert into KORVU_MAT.SOLICITACAO_COMPRA_ANEXOS ",
    "(id_solicitacao_compra_anexos,",
    " ano_solicitacao, ",
    " numero_solicitacao, ",
    " nome_arquivo, ",
    " anexo, ",
    " enviar_fornecedor, ",
    " usuario, ",
    " data) ",
    "values ",
    "(:id_solicitacao_compra_anexos,",
    " :ano_solicitacao, ",
    " :numero_solicitacao, ",
    " :nome_arquivo, ",
    " :anexo, ",
    " :enviar_fornecedor, ",
    " :usuario, ",
    " :data) ",
};

TF_Detalhe_Solicitacao_Compra2_Novo::TF_Detalhe_Solicitacao_Compra2_Novo(TComponent* Owner)
    : TF_DetailGrid2(Owner) {
    DefineForm();
    PesquisaGlobal.Install(AbrePesquisaGlobal);
    PesquisaGlobal2.Install(AbrePesquisaGlobal2);
}

Variant TF_Detalhe_Solicitacao_Compra2_Novo::AbrePesquisaGlobal(const TPesquisaGeracao1& pesquisa) {
    if (F_PesquisaGlobal == nullptr)
        throw ENotInstalled("TF_PesquisaGlobal");
    TF_PesquisaGlobal& dialogo = *F_PesquisaGlobal;
    dialogo.Query->SQL().Clear();
    for (const std::string& linha : pesquisa.Query)
        dialogo.Query->SQL().Add(linha);
    for (const auto& [nome, valor] : pesquisa.Params)
        dialogo.Query->ParamByName(nome).SetValue(valor);
    dialogo.ResultField = pesquisa.ResultField;
    dialogo.WordSearch = pesquisa.WordSearch;
    return dialogo.Open();
}

Variant
TF_Detalhe_Solicitacao_Compra2_Novo::AbrePesquisaGlobal2(const TPesquisaGeracao2& pesquisa) {
    if (F_PesquisaGlobal2 == nullptr)
        throw ENotInstalled("TF_PesquisaGlobal2");
    return F_PesquisaGlobal2->Open(pesquisa.SQL, pesquisa.ResultField, pesquisa.DefaultField,
                                   pesquisa.DefaultOperator, pgWordSearch);
}

TF_Solicitacao_Compra2_Novo* TF_Detalhe_Solicitacao_Compra2_Novo::Lista() const {
    if (auto* lista = dynamic_cast<TF_Solicitacao_Compra2_Novo*>(Owner()))
        return lista;
    if (F_Solicitacao_Compra2_Novo == nullptr)
        throw EInvalidOperation(Name() + " has no requisition list");
    return F_Solicitacao_Compra2_Novo;
}

db::TQuery& TF_Detalhe_Solicitacao_Compra2_Novo::Row() const {
    return MainTable != nullptr ? *MainTable : *Lista()->Q_Solicitacao_Compra;
}

bool TF_Detalhe_Solicitacao_Compra2_Novo::AplicacaoDireta() const {
    const db::TField& tipo = Row().FieldByName("TIPO");
    return !tipo.IsNull() && tipo.AsInteger() == 2;
}

// --- Preparing the screen ---------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::FormShow(TObject* Sender) {
    FirstTabField = AdrockDBDateTimeEdit1;
    TF_DetailGrid2::FormShow(Sender);
    PageControl1->SetActivePage(TabSheet1);

    const Variant dataEditavel = ValorConfiguracao("DATA_SOLICITACAO_COMPRA");
    const bool dataFixa = !dataEditavel.IsNullOrEmpty() && dataEditavel.AsFloat() == 0;
    AdrockDBDateTimeEdit1->SetReadOnly(dataFixa);
    AdrockDBDateTimeEdit1->SetColor(dataFixa ? clSilver : clWindow);

    MostraDescricoes();

    db::TQuery& row = Row();
    const bool alterando = row.State() == db::dsEdit;
    const bool nova = Lista()->situacao == "N";
    if (alterando) {
        Foca(nova ? static_cast<TWinControl*>(AdrockDBRadioGroup1) : AdrockDBDateTimeEdit1);
    } else {
        edtOrdemServico->SetEnabled(false);
        btnOrdemServico->SetEnabled(false);
        edtOrdemServico->SetColor(clBtnFace);
    }

    DescreveCodigo(lblAlmoxarifado, row.FieldByName("CODIGO_ALMOXARIFADO"),
                   "KORVU_MAT.V_ALMOXARIFADO", "NOME", "CODIGO_ALMOXARIFADO");

    if (!nova) {
        AdrockDBRadioGroup1->SetEnabled(false);
    } else {
        row.FieldByName("TIPO").SetAsInteger(1);
        AdrockDBRadioGroup1->SetEnabled(true);
        NumeraNovaSolicitacao(true);
    }

    materialDaPrevisao_ = row.FieldByName("CODIGO_MATERIAL").Value();
    AtualizaPainelMaterial();
    TravaMaterial();

    const bool aprovada = alterando && row.FieldByName("APROVADO").AsString() == "S";
    if (aprovada) {
        HabilitaEdicao(false);
    } else if (alterando) {
        HabilitaEdicao(true);
        // Unlocking leaves the material of a requisition in a purchase process locked, and
        // the service order to a direct-application one.
        TravaMaterial();
        HabilitaOrdemServico();
        VerificaPermissaoEmpenho();
    }

    // The company of an approved requisition stays locked with the rest.
    if (!aprovada)
        AjustaEmpresa();

    const Variant unificado = ValorConfiguracao("plano_contas_unificado");
    plano_contas_unificado =
        unificado.IsNullOrEmpty() ? 0 : static_cast<int>(std::lround(unificado.AsFloat()));
    // A stock requisition's account and cost object are not the user's to choose with the
    // unified chart (the box is hidden and saving takes them from the group and the warehouse):
    // opening it changes neither.
    if (alterando && plano_contas_unificado == 1 && AplicacaoDireta())
        verifica_conta_contabil(row.FieldByName("CODIGO_EMPENHO").AsFloat());

    if (plano_contas_unificado == 1) {
        Label15->SetCaption("Conta Contábil");
        MostraClassificacao(AplicacaoDireta());
    } else {
        Label15->SetCaption("Empenho");
        MostraClassificacao(true);
    }

    AbreAnexos();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::MostraDescricoes() {
    const db::TQuery& row = Row();
    DescreveCodigo(Label8, row.FieldByName("CODIGO_EMPRESA"), "KORVU_FIS.EMPRESA", "Razao_social",
                   "Codigo_Empresa");
    DescreveCodigo(Label17, row.FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO"),
                   "KORVU_GER.OBJETO_CUSTO", "descricao", "codigo_objeto_custo");
    DescreveCodigo(Label18, row.FieldByName("CODIGO_EMPENHO"), "KORVU_GER.EMPENHO", "descricao",
                   "codigo_empenho");
    DescreveCodigo(Label21, row.FieldByName("CODIGO_FUNCIONARIO"), "KORVU_RH.FUNCIONARIO", "nome",
                   "codigo_funcionario");
    if (VazioOuZero(row.FieldByName("SEQUENCIAL_ORDEM_SERVICO")))
        txtOrdemServico->SetCaption("");
    else
        txtOrdemServico->SetCaption(row.FieldByName("DESCRICAO_ORDEM_SERVICO").AsString());
}

void TF_Detalhe_Solicitacao_Compra2_Novo::NumeraNovaSolicitacao(bool sempre) {
    db::TQuery& row = Row();
    db::TField& numero = row.FieldByName("NUMERO_SOLICITACAO");
    if (sempre || numero.IsNull()) {
        Q_Numero_Solicitacao->Close();
        Q_Numero_Solicitacao->Open();
        numero.SetAsFloat(Q_Numero_Solicitacao->FieldByName("NUMERO").AsFloat());
    }
    const TDateTime agora = Now();
    row.FieldByName("ANO_SOLICITACAO").SetAsString(FormatDateTime("yyyy", agora));
    row.FieldByName("FORMA").SetAsInteger(1);
    row.FieldByName("DATA").SetAsDateTime(agora);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::TravaMaterial() {
    db::TQuery& row = Row();
    const bool emProcesso =
        row.State() == db::dsEdit && !VazioOuZero(row.FieldByName("NUMERO_PROCESSO"));
    for (TDBEdit* edit : {DBEdit2, DBEdit3}) {
        edit->SetEnabled(!emProcesso);
        edit->SetColor(emProcesso ? clMenu : clWindow);
    }
    SpeedButton6->SetEnabled(!emProcesso);
    if (row.State() == db::dsInsert) {
        db::TField& prioridade = row.FieldByName("PRIORIDADE");
        const bool compra = !prioridade.IsNull() && prioridade.AsInteger() == 1;
        prioridade.SetAsInteger(compra ? 1 : 0);
    }
}

void TF_Detalhe_Solicitacao_Compra2_Novo::AjustaEmpresa() {
    const Variant replicacao = ValorConfiguracao("utiliza_replicacao_dados");
    const bool replica = !replicacao.IsNullOrEmpty() && replicacao.AsFloat() == 1;
    const bool editavel = !replica || Row().State() == db::dsInsert;
    DBEdit1->SetEnabled(editavel);
    b_Empresa->SetEnabled(editavel);
    DBEdit1->SetColor(editavel ? clWindow : clMenu);
    if (replica && editavel)
        Foca(DBEdit1);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::MostraClassificacao(bool visivel) {
    GroupBox1->SetVisible(visivel);
    SetHeight(visivel ? kAlturaComClassificacao : kAlturaComClassificacao - GroupBox1->Height());
}

// --- New, Save, Exit, close -------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::ValidaItem() {
    if (!Trim(DBEdit14->Text()).empty())
        DBEdit14Exit(DBEdit14);
    else
        DBEdit2Exit(DBEdit2);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::ExigeContaESolicitante() {
    if (Trim(DBEdit14->Text()).empty() && GroupBox1->Visible()) {
        MessageDlg("É necessário informar o Empenho !", mtError, {mbOK});
        Foca(DBEdit12);
        Abort();
    }
    if (Trim(DBEdit11->Text()).empty()) {
        MessageDlg("Precisa digitar Solicitante !", mtError, {mbOK});
        Foca(DBEdit11);
        Abort();
    }
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_NovoClick(TObject* Sender) {
    ValidaItem();
    AtualizaPainelMaterial();
    ExigeContaESolicitante();

    Lista()->situacao = "N";
    Row().FieldByName("PREVISAO_ENTREGA").SetValue(AdrockDBDateTimeEdit2->EditValue());
    AdrockDBRadioGroup1->SetEnabled(true);
    SpeedButton6->SetEnabled(true);

    TF_DetailGrid2::B_NovoClick(Sender);
    materialDaPrevisao_ = Row().FieldByName("CODIGO_MATERIAL").Value();

    for (TLabel* label : {Label16, Label17, Label18, Label21})
        label->SetCaption("");
    HabilitaControles(Panel1, true);
    HabilitaControles(PageControl1, true);
    B_Grava->SetEnabled(true);
    for (TDBEdit* edit : {DBEdit2, DBEdit3, DBEdit13, DBEdit5, edtOrdemServico, DBEdit1}) {
        edit->SetEnabled(true);
        edit->SetColor(clWindow);
    }
    for (TSpeedButton* button : {btnOrdemServico, SpeedButton6, b_Empresa})
        button->SetEnabled(true);
    TravaCamposExibidos();

    DBEdit11Exit(DBEdit11);
    if (AdrockDBRadioGroup1->Enabled())
        AjustaOrdemServico();
    if (Lista()->situacao == "N") {
        Row().FieldByName("TIPO").SetAsInteger(1);
        AdrockDBRadioGroup1->SetEnabled(true);
        NumeraNovaSolicitacao(false);
    }
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_GravaClick(TObject* Sender) {
    ValidaItem();
    const Variant entrega = AdrockDBDateTimeEdit2->EditValue();
    if (entrega.IsNullOrEmpty()) {
        MessageDlg("Atenção! A Previsão de Entrega deve ser preenchida. Por favor, verifique!",
                   mtError, {mbOK});
        Abort();
    }
    const Variant data = AdrockDBDateTimeEdit1->EditValue();
    if (!data.IsNullOrEmpty() && std::floor(entrega.AsDateTime()) < std::floor(data.AsDateTime())) {
        MessageDlg("A data de solicitação (" + AdrockDBDateTimeEdit1->Text() +
                       ")\rnão pode ser maior do que a\rdata prevista para entrega (" +
                       AdrockDBDateTimeEdit2->Text() + ").",
                   mtWarning, {mbOK});
        Abort();
    }
    SetActiveControl(nullptr);
    ExigeContaESolicitante();
    Lista()->situacao = "A";
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_SairClick(TObject*) {
    Close();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::FormClose(TObject* Sender, TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == caNone)
        return;
    GravaAnexoPendente();
    for (TLabel* label : {Label16, Label17, Label18, Label21})
        label->SetCaption("");
    AdrockDBRadioGroup1->SetEnabled(true);
    SpeedButton6->SetEnabled(true);
    HabilitaEdicao(true);
}

// --- Editing lock -----------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::HabilitaEdicao(bool habilita) {
    for (int i = 1; i < ComponentCount(); ++i) {
        TComponent* component = Components(i);
        auto* control = dynamic_cast<TControl*>(component);
        if (control == nullptr)
            continue;
        const bool dadosEditaveis = dynamic_cast<TDBEdit*>(control) != nullptr ||
                                    dynamic_cast<TDBMemo*>(control) != nullptr ||
                                    dynamic_cast<TDBCheckBox*>(control) != nullptr ||
                                    dynamic_cast<TDBRadioGroup*>(control) != nullptr;
        const bool botao = dynamic_cast<TSpeedButton*>(control) != nullptr &&
                           control->Name() != "B_VisualizaAnexo";
        if (dadosEditaveis || botao)
            control->SetEnabled(habilita);
    }
    B_Sair->SetEnabled(true);
    B_Novo->SetEnabled(true);
    TravaCamposExibidos();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::TravaCamposExibidos() {
    for (TDBEdit* edit : {DBEdit8, DBEdit7, DBEdit4, DBEdit6, DBEdit9, DBEdit10}) {
        edit->SetEnabled(false);
        edit->SetReadOnly(true);
    }
}

// --- Requisition type -------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::AdrockDBRadioGroup1PropertiesChange(TObject*) {
    ValidaTipoMaterial();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::ValidaTipoMaterial() {
    db::TQuery& row = Row();
    auto query = NovaConsulta(kSqlTipoMaterial);
    ParametroFloat(*query, "cod_material", row.FieldByName("CODIGO_MATERIAL").Value());
    query->Open();
    if (query->IsEmpty() || query->FieldByName("TIPO_MATERIAL").AsString() == "S" ||
        query->FieldByName("APLICACAO_DIRETA").AsInteger() != 1 ||
        AdrockDBRadioGroup1->Value() != "1" || !Editando(row))
        return;
    row.FieldByName("TIPO").SetAsString("2");
    Foca(AdrockDBRadioGroup1);
    MessageDlg("Para o material informado, o tipo de Aplicação deve ser Direta.", mtWarning,
               {mbOK});
}

void TF_Detalhe_Solicitacao_Compra2_Novo::AdrockDBRadioGroup1Click(TObject*) {
    MostraClassificacao(!(plano_contas_unificado == 1 && !AplicacaoDireta()));
    if (AdrockDBRadioGroup1->Enabled())
        AjustaOrdemServico();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::HabilitaOrdemServico() {
    const bool direta = AplicacaoDireta();
    edtOrdemServico->SetEnabled(direta);
    btnOrdemServico->SetEnabled(direta);
    edtOrdemServico->SetColor(direta ? clWindow : clBtnFace);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::AjustaOrdemServico() {
    HabilitaOrdemServico();
    db::TQuery& row = Row();
    if (!AplicacaoDireta() && Editando(row)) {
        row.FieldByName("SEQUENCIAL_ORDEM_SERVICO").Clear();
        txtOrdemServico->SetCaption("");
    }
}

// --- Company ----------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit1Exit(TObject*) {
    const db::TField& empresa = Row().FieldByName("CODIGO_EMPRESA");
    auto query = NovaConsulta(kSqlPermissaoEmpresa);
    ParametroFloat(*query, "p_codigo_empresa", empresa.Value());
    query->Open();
    if (!query->IsEmpty()) {
        Descreve(Label8, BuscaValor("KORVU_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "",
                                    empresa.Value()));
        return;
    }
    MessageDlg("Usuário não tem Permissão para esta Empresa! - Verifique!", mtWarning, {mbOK});
    Label8->SetCaption("");
    Foca(DBEdit1);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit1KeyDown(TObject*, TKey& Key, TShiftState) {
    AbreSeF3(Key, b_Empresa);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::b_EmpresaClick(TObject*) {
    Pesquisa2(DBEdit1, {kSqlPesquisaEmpresa, 1, 2, 1}, "CODIGO_EMPRESA");
}

// --- Requester --------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit11Exit(TObject*) {
    const std::string texto = Trim(DBEdit11->Text());
    if (texto.empty()) {
        Label21->SetCaption("");
        return;
    }
    auto query = NovaConsulta(kSqlFuncionario);
    db::TParam& funcionario = query->ParamByName("funcionario");
    funcionario.SetDataType(db::ftInteger);
    funcionario.SetAsInteger(StrToInt(texto));
    query->Open();
    if (!query->IsEmpty()) {
        Descreve(Label21,
                 BuscaValor("KORVU_RH.FUNCIONARIO", "nome", "codigo_funcionario", "", texto));
        return;
    }
    MessageDlg("Funcionário Inexistente !", mtError, {mbOK});
    Foca(DBEdit11);
    Label21->SetCaption("");
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit11KeyDown(TObject*, TKey& Key, TShiftState) {
    AbreSeF3(Key, b_usuario);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::b_usuarioClick(TObject*) {
    Foca(DBEdit11);
    TPesquisaGeracao1 pesquisa;
    pesquisa.Query = kSqlPesquisaFuncionario;
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    Escolhe(PesquisaGlobal(pesquisa), "CODIGO_FUNCIONARIO", DBEdit11);
}

// --- Warehouse --------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit13Exit(TObject*) {
    const std::string texto = Trim(DBEdit13->Text());
    if (texto.empty()) {
        lblAlmoxarifado->SetCaption("");
        return;
    }
    db::TQuery& row = Row();
    const Variant nome =
        BuscaValor("KORVU_MAT.V_ALMOXARIFADO", "NOME", "CODIGO_ALMOXARIFADO", "", texto);
    if (nome.IsNullOrEmpty()) {
        MessageDlg("Almoxarifado não cadastrado ou inativo no Sistema!", mtWarning, {mbOK});
        row.FieldByName("CODIGO_ALMOXARIFADO").Clear();
        Abort();
    }
    Descreve(lblAlmoxarifado, nome);
    if (!row.FieldByName("CODIGO_MATERIAL").IsNull())
        ValidaAlmoxarifado(row.FieldByName("CODIGO_ALMOXARIFADO").AsFloat(),
                           row.FieldByName("CODIGO_EMPRESA").AsFloat(),
                           row.FieldByName("CODIGO_MATERIAL").AsFloat());
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit13KeyDown(TObject*, TKey& Key, TShiftState) {
    AbreSeF3(Key, B_Almoxarifado);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_AlmoxarifadoClick(TObject*) {
    Pesquisa2(DBEdit13, {SqlPesquisaAlmoxarifado(), 2, 1, 1}, "CODIGO_ALMOXARIFADO");
}

std::string TF_Detalhe_Solicitacao_Compra2_Novo::SqlPesquisaAlmoxarifado() const {
    const db::TQuery& row = Row();
    std::string sql = "select /*PRG #1597*/ distinct A.Nome \"Nome\", A.Codigo_Almoxarifado "
                      "\"Almoxarifado\" from KORVU_MAT.V_Almoxarifado A, korvu_mat.estoque E "
                      "where A.codigo_almoxarifado = E.codigo_almoxarifado and E.ativo = 1 "
                      "and A.codigo_empresa = " +
                      FloatToStr(row.FieldByName("CODIGO_EMPRESA").AsFloat());
    const db::TField& material = row.FieldByName("CODIGO_MATERIAL");
    if (!VazioOuZero(material))
        sql += " and E.codigo_material = " + FloatToStr(material.AsFloat());
    return sql;
}

void TF_Detalhe_Solicitacao_Compra2_Novo::ValidaAlmoxarifado(double codigo_almoxarifado,
                                                             double codigo_empresa,
                                                             double codigo_material) {
    auto query = NovaConsulta(kSqlValidaAlmoxarifado);
    ParametroFloat(*query, "codigo_empresa", codigo_empresa);
    ParametroFloat(*query, "codigo_material", codigo_material);
    ParametroFloat(*query, "codigo_almoxarifado", codigo_almoxarifado);
    query->Open();
    const std::string almoxarifado = FloatToStr(codigo_almoxarifado);
    const std::string material = FloatToStr(codigo_material);
    if (query->IsEmpty()) {
        MessageDlg("ATENÇÃO: O almoxarifado " + almoxarifado + " não pertence a empresa " +
                       FloatToStr(codigo_empresa) + ", ou não pertence ao material " + material +
                       "! Por favor, verifique! ",
                   mtError, {mbOK});
        Abort();
    }
    if (query->FieldByName("ativo").AsInteger() == 0) {
        MessageDlg("Operação não permitida! Almoxarifado " + almoxarifado +
                       " desativado para o Material " + material +
                       "! Verifique o cadastro de Materiais!",
                   mtError, {mbOK});
        Abort();
    }
}

void TF_Detalhe_Solicitacao_Compra2_Novo::Pesquisa2(TDBEdit* edit,
                                                    const TPesquisaGeracao2& pesquisa,
                                                    const char* campo) {
    Foca(edit);
    Escolhe(PesquisaGlobal2(pesquisa), campo, edit);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::Escolhe(const Variant& escolha, const char* campo,
                                                  TDBEdit* edit) {
    if (escolha.IsNullOrEmpty())
        return;
    Row().FieldByName(campo).SetAsFloat(escolha.AsFloat());
    if (edit->OnExit)
        edit->OnExit(edit);
}

// --- Material -------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit2Exit(TObject*) {
    db::TQuery& row = Row();
    const db::TField& material = row.FieldByName("CODIGO_MATERIAL");
    if (Lista()->Material_Bloqueado(material.IsNull() ? 0 : material.AsFloat()))
        Recusa(DBEdit2, "Não é possível realizar esta operação com um material bloqueado !");
    const std::string texto = Trim(DBEdit2->Text());
    if (texto.empty()) {
        if (row.State() == db::dsInsert)
            row.FieldByName("PREVISAO_ENTREGA").Clear();
        return;
    }
    const double codigo = StrToFloat(texto);

    // Held in a warehouse (the one typed, when there is one) of a group the user may request.
    auto permitido = NovaConsulta(kSqlMaterialPermitido);
    permitido->SQL().Add("   AND M.codigo_material = :COD_MATERIAL");
    if (!AplicacaoDireta())
        permitido->SQL().Add("   AND nvl(M.APLICACAO_DIRETA,0) = 0");
    const std::string almoxarifado = Trim(DBEdit13->Text());
    if (!almoxarifado.empty())
        permitido->SQL().Add("   AND E.codigo_almoxarifado = :CODIGO_ALMOXARIFADO");
    permitido->SQL().Add(" ORDER BY M.NOME");
    ParametroFloat(*permitido, "COD_MATERIAL", codigo);
    if (!almoxarifado.empty())
        ParametroFloat(*permitido, "CODIGO_ALMOXARIFADO", StrToFloat(almoxarifado));
    permitido->Open();
    if (permitido->IsEmpty()) {
        const db::TField& baixa =
            Lista()->Q_Parametros->FieldByName("Utiliza_Baixa_Solicit_Compra");
        const bool modoBaixa = !baixa.IsNull() && baixa.AsInteger() == 1;
        Recusa(DBEdit2, modoBaixa ? "Material não cadastrado para o almoxarifado informado ou não "
                                    "Existente !"
                                  : "Material não Existente !");
    }
    if (permitido->FieldByName("codigo_almoxarifado").IsNull())
        Recusa(DBEdit2, "ATENÇÃO: O Material informado não possui um estoque padrão cadastrado !");
    if (!almoxarifado.empty())
        ValidaAlmoxarifado(row.FieldByName("CODIGO_ALMOXARIFADO").AsFloat(),
                           row.FieldByName("CODIGO_EMPRESA").AsFloat(), codigo);
    ContaAutomatica(*permitido);
    DBEdit12Exit(DBEdit12);

    Q_Pesquisa_Material->Close();
    db::TParam& param = Q_Pesquisa_Material->ParamByName("material");
    param.SetDataType(db::ftInteger);
    param.SetAsInteger(static_cast<int>(codigo));
    Q_Pesquisa_Material->Open();
    for (const char* campo : {"MATERIAL", "FAMILIA", "GRUPO", "UNIDADE_MEDIDA"})
        row.FieldByName(campo).SetValue(Q_Pesquisa_Material->FieldByName(campo).Value());
    const int efetuaCompra = Q_Pesquisa_Material->FieldByName("EFETUA_COMPRA").AsInteger();
    Q_Pesquisa_Material->Close(); // no read left open across the save
    if (efetuaCompra == 0)
        Recusa(DBEdit2, "ATENÇÃO: De acordo com a identificação deste material, ele não está "
                        "liberado para compra ! ");

    AtualizaPainelMaterial();
    if (row.State() == db::dsInsert)
        PrevisaoEntrega();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::PrevisaoEntrega() {
    db::TQuery& row = Row();
    auto config = NovaConsulta(kSqlUtilizaLeadTime);
    config->Open();
    const db::TField& utiliza = config->FieldByName("UTILIZA_LEAD_TIME");
    const bool leadTime = !utiliza.IsNull() && utiliza.AsInteger() == 1;
    AdrockDBDateTimeEdit2->SetEnabled(!leadTime);
    // New and Save run the check again: a date typed for this material stays.
    const Variant material = row.FieldByName("CODIGO_MATERIAL").Value();
    const bool outroMaterial = VarToStr(material) != VarToStr(materialDaPrevisao_);
    materialDaPrevisao_ = material;
    if (!leadTime) {
        if (outroMaterial)
            row.FieldByName("PREVISAO_ENTREGA").Clear();
        return;
    }
    ParametroFloat(*Q_Lead_Time, "material", row.FieldByName("CODIGO_MATERIAL").Value());
    Q_Lead_Time->Close();
    Q_Lead_Time->Open();
    // A forecast is a day: the requisition's day plus the lead time.
    const TDateTime dia = std::floor(row.FieldByName("DATA").AsDateTime());
    row.FieldByName("PREVISAO_ENTREGA")
        .SetAsDateTime(dia + Q_Lead_Time->FieldByName("LEAD_TIME").AsFloat());
    Q_Lead_Time->Close();
}

std::string TF_Detalhe_Solicitacao_Compra2_Novo::SqlPesquisaMaterial() const {
    std::string sql = "SELECT /*PRG #1597*/ DISTINCT M.CODIGO_MATERIAL \"Código\", M.NOME "
                      "\"Descrição\"";
    // The same tables and grants as the material exit, after its column list.
    for (std::size_t i = kPrimeiraLinhaOrigem; i < std::size(kSqlMaterialPermitido); ++i)
        sql += std::string(" ") + kSqlMaterialPermitido[i];
    sql += "   AND NOT EXISTS (SELECT 1 FROM KORVU_MAT.HISTORICO_BLOQUEIO_MATERIAL H"
           " WHERE H.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND H.TIPO = 'B'"
           " AND H.DATA = (SELECT MAX(H2.DATA) FROM KORVU_MAT.HISTORICO_BLOQUEIO_MATERIAL H2"
           " WHERE H2.CODIGO_MATERIAL = M.CODIGO_MATERIAL))";
    if (!AplicacaoDireta())
        sql += " AND nvl(M.APLICACAO_DIRETA,0) = 0";
    const std::string almoxarifado = Trim(DBEdit13->Text());
    if (!almoxarifado.empty())
        sql += " AND E.codigo_almoxarifado = " + QuotedLiteral(almoxarifado);
    return sql + " ORDER BY M.NOME";
}

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton6Click(TObject*) {
    Pesquisa2(DBEdit2, {SqlPesquisaMaterial(), 1, 2, 1}, "CODIGO_MATERIAL");
}

void TF_Detalhe_Solicitacao_Compra2_Novo::AtualizaPainelMaterial() {
    TStaticText* const figuras[] = {
        stEstoqueAtual,          stEstoqueMinimo,      stEstoqueMaximo,
        stConsumoMesAtual,       stConsumoMesAnterior, stConsumoMedio,
        stSolicitacoesPendentes, stOrdensPendentes,    stPrecoUltimaCompra};
    const db::TQuery& row = Row();
    const db::TField& material = row.FieldByName("CODIGO_MATERIAL");
    bool temLinha = false;
    if (!material.IsNull()) {
        const db::TField& almoxarifado = row.FieldByName("CODIGO_ALMOXARIFADO");
        db::TQuery& q = *Q_PainelMaterial;
        q.Close();
        ParametroFloat(q, "codigo_almoxarifado",
                       almoxarifado.IsNull() ? 0.0 : almoxarifado.AsFloat());
        ParametroFloat(q, "codigo_material", material.AsFloat());
        db::TParam& data = q.ParamByName("data_solicitacao");
        data.SetDataType(db::ftDateTime);
        data.SetAsDateTime(std::floor(row.FieldByName("DATA").AsDateTime()));
        for (const char* chave : {"codigo_empresa", "ano_solicitacao", "numero_solicitacao"})
            ParametroFloat(q, chave, row.FieldByName(chave).Value());
        q.Open();
        temLinha = !q.IsEmpty();
        for (int i = 0; temLinha && i < 9; ++i)
            figuras[i]->SetCaption(FormatFloat("###,##0.00", q.Fields(i).AsFloat()));
        q.Close();
    }
    if (!temLinha) {
        for (TStaticText* figura : figuras)
            figura->SetCaption("0.00");
    }
    const std::string pendente = stSolicitacoesPendentes->Caption();
    B_SolicitacoesPendentes->SetVisible(pendente != "0,00" && pendente != "0.00");
}

// --- F3 in the other code fields --------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit2KeyDown(TObject*, TKey& Key, TShiftState) {
    AbreSeF3(Key, SpeedButton6);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit14KeyDown(TObject*, TKey& Key, TShiftState) {
    AbreSeF3(Key, SpeedButton5);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit12KeyDown(TObject*, TKey& Key, TShiftState) {
    if (SpeedButton4->Enabled())
        AbreSeF3(Key, SpeedButton4);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::edtOrdemServicoKeyDown(TObject*, TKey& Key, TShiftState) {
    AbreSeF3(Key, btnOrdemServico);
}

// --- Ledger account and cost object ----------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::ContaAutomatica(const db::TQuery& material) {
    const Variant familia = material.FieldByName("codigo_familia").Value();
    const Variant grupo = material.FieldByName("codigo_grupo").Value();
    Q_Checagem->Close();
    ParametroFloat(*Q_Checagem, "familia", familia);
    ParametroFloat(*Q_Checagem, "grupo", grupo);
    Q_Checagem->Open();
    const bool grupoSemContas = Q_Checagem->FieldByName("CONTADOR").AsInteger() == 0;
    Q_Checagem->Close();
    if (!grupoSemContas && AplicacaoDireta())
        return;

    AbreContasPermitidas("", familia, grupo, material.FieldByName("codigo_material").Value(),
                         Variant::Null());
    db::TQuery& contas = *Q_Verifica_conta_contabil;
    const double primeira = contas.IsEmpty() ? 0 : contas.FieldByName("CÓDIGO").AsFloat();
    bool umaSo = false;
    if (!contas.IsEmpty()) {
        contas.Next();
        umaSo = contas.Eof();
    }
    contas.Close();
    if (!umaSo && AplicacaoDireta())
        return;
    Row().FieldByName("CODIGO_EMPENHO").SetAsFloat(primeira);
    DBEdit14Exit(DBEdit14);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::AbreContasPermitidas(const std::string& filtro,
                                                               const Variant& familia,
                                                               const Variant& grupo,
                                                               const Variant& material,
                                                               const Variant& empenho) {
    db::TQuery& contas = *Q_Verifica_conta_contabil;
    contas.Close();
    contas.SQL().Put(kLinhaFiltroConta, filtro);
    const auto inteiro = [&](const char* nome, const Variant& valor) {
        db::TParam& param = contas.ParamByName(nome);
        param.SetDataType(db::ftInteger);
        if (valor.IsNullOrEmpty())
            param.Clear();
        else
            param.SetAsInteger(static_cast<std::int64_t>(std::llround(valor.AsFloat())));
    };
    inteiro("CODIGO_EMPRESA", Row().FieldByName("CODIGO_EMPRESA").Value());
    inteiro("CODIGO_GRUPO", grupo);
    inteiro("CODIGO_FAMILIA", familia);
    inteiro("codigo_material", material);
    if (!filtro.empty())
        ParametroFloat(contas, "CODIGO_EMPENHO", empenho);
    contas.Open();
}

std::pair<Variant, Variant> TF_Detalhe_Solicitacao_Compra2_Novo::FamiliaGrupoDoMaterial() const {
    const std::string texto = Trim(DBEdit2->Text());
    if (texto.empty())
        return {Variant::Null(), Variant::Null()};
    auto query = NovaConsulta(kSqlFamiliaGrupo);
    ParametroInteiro(*query, "cod_material", texto);
    query->Open();
    return {query->FieldByName("codigo_familia").Value(),
            query->FieldByName("codigo_grupo").Value()};
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit14Exit(TObject*) {
    const std::string texto = Trim(DBEdit14->Text());
    if (texto.empty() || !GroupBox1->Visible())
        return;
    const bool unificado = plano_contas_unificado == 1;
    db::TQuery& row = Row();

    auto existe = NovaConsulta(kSqlEmpenho);
    ParametroInteiro(*existe, "empenho", texto);
    existe->Open();
    if (existe->IsEmpty()) {
        Label18->SetCaption("");
        Recusa(DBEdit14, unificado ? "Conta contábil inexistente !" : "Empenho Inexistente !");
    }
    Descreve(Label18, BuscaValor("KORVU_GER.EMPENHO", "descricao", "codigo_empenho", "", texto));
    if (unificado)
        verifica_conta_contabil(row.FieldByName("CODIGO_EMPENHO").AsFloat());

    auto ativo = NovaConsulta(kSqlEmpenhoAtivo);
    ativo->ParamByName("codigo_empenho").SetAsString(texto);
    ativo->Open();
    if (!ativo->IsEmpty() && ativo->FieldByName("ativo").AsInteger() == 0)
        Recusa(DBEdit14, "Empenho Desativado!!", mtWarning);

    if (!unificado) {
        const auto [familia, grupo] = FamiliaGrupoDoMaterial();
        Q_Checagem3->Close();
        ParametroFloat(*Q_Checagem3, "familia", familia);
        ParametroFloat(*Q_Checagem3, "grupo", grupo);
        ParametroFloat(*Q_Checagem3, "empenho", StrToFloat(texto));
        Q_Checagem3->Open();
        const Variant fixo = Q_Checagem3->IsEmpty()
                                 ? Variant::Null()
                                 : Q_Checagem3->FieldByName("CODIGO_OBJETO_CUSTO").Value();
        Q_Checagem3->Close();
        db::TField& objeto = row.FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO");
        if (!fixo.IsNullOrEmpty() && objeto.IsNull()) {
            objeto.SetValue(fixo);
            DBEdit12Exit(DBEdit12);
        }
    } else if (AplicacaoDireta()) {
        const auto [familia, grupo] = FamiliaGrupoDoMaterial();
        const std::string codigo = Trim(DBEdit2->Text());
        const Variant material =
            codigo.empty() ? Variant::Null() : Variant(static_cast<double>(StrToInt(codigo)));
        AbreContasPermitidas(kFiltroConta, familia, grupo, material, StrToFloat(texto));
        const bool permitida = !Q_Verifica_conta_contabil->IsEmpty();
        Q_Verifica_conta_contabil->Close();
        if (!permitida) {
            AbreContasPermitidas("", familia, grupo, material, Variant::Null());
            RecusaConta();
        }
    }
}

void TF_Detalhe_Solicitacao_Compra2_Novo::RecusaConta() {
    db::TQuery& contas = *Q_Verifica_conta_contabil;
    std::string mensagem;
    if (contas.IsEmpty())
        mensagem = "Código conta contábil informado não existe";
    else if (contas.FieldByName("MENSAGEM").AsString() == "1")
        mensagem =
            "Conta contábil inválida para o material informado (Material: " + DBEdit4->Text() +
            ").\r\nSó serão permitidas o uso das contas contábeis " +
            "configuradas na aba \"Consumo\" do cadastro do grupo deste material(Grupo: " +
            DBEdit9->Text() + ").";
    else
        mensagem = "Conta contábil inválida para esta empresa";
    contas.Close();
    Label18->SetCaption("");
    Recusa(DBEdit14, mensagem, mtWarning);
}

std::vector<std::string> TF_Detalhe_Solicitacao_Compra2_Novo::SqlPesquisaConta() const {
    const double material = StrToFloat(Trim(DBEdit2->Text()));
    auto familiaGrupo = NovaConsulta(kSqlFamiliaGrupo);
    ParametroFloat(*familiaGrupo, "cod_material", material);
    familiaGrupo->Open();
    if (plano_contas_unificado != 1)
        return {"SELECT /*PRG #1597*/ DESCRICAO \"Descrição\", CODIGO_EMPENHO \"Código\"",
                "  FROM KORVU_GER.EMPENHO", " WHERE ATIVO = 1 AND TIPO_EMPENHO_FINANCEIRO = 1",
                "   AND TRIM(UPPER(DESCRICAO)) LIKE TRIM(UPPER(:WORDSEARCH))"};

    const auto numero = [](const Variant& valor) {
        return valor.IsNullOrEmpty() ? std::string("NULL") : FloatToStr(valor.AsFloat());
    };
    const std::string empresa = numero(Row().FieldByName("CODIGO_EMPRESA").Value());
    std::vector<std::string> sql = {"SELECT /*PRG #1597*/ T.\"Descrição\", T.\"Código\"",
                                    "  FROM ("};
    for (const std::string& linha : SqlContasPermitidas(
             {empresa, empresa, numero(familiaGrupo->FieldByName("codigo_grupo").Value()),
              numero(familiaGrupo->FieldByName("codigo_familia").Value()), FloatToStr(material)},
             "Descrição", "Código", true))
        sql.push_back("       " + linha);
    sql.push_back("       ) T");
    return sql;
}

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton5Click(TObject*) {
    Foca(DBEdit14);
    if (Trim(DBEdit2->Text()).empty()) {
        MessageDlg("Informe o material antes de pesquisar a conta.", mtWarning, {mbOK});
        Abort();
    }
    TPesquisaGeracao1 pesquisa;
    pesquisa.Query = SqlPesquisaConta();
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    Escolhe(PesquisaGlobal(pesquisa), "CODIGO_EMPENHO", DBEdit14);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit12Exit(TObject*) {
    const std::string texto = Trim(DBEdit12->Text());
    if (texto.empty() || !GroupBox1->Visible())
        return;
    auto existe = NovaConsulta(kSqlObjetoCusto);
    ParametroInteiro(*existe, "objeto", texto);
    existe->Open();
    if (!existe->IsEmpty()) {
        Descreve(Label17, BuscaValor("KORVU_GER.OBJETO_CUSTO", "descricao", "codigo_objeto_custo",
                                     "", texto));
    } else {
        MessageDlg("Objeto de Custo Inexistente !", mtError, {mbOK});
        Foca(DBEdit12);
        Label17->SetCaption("");
    }
    auto ativo = NovaConsulta(kSqlObjetoCustoAtivo);
    ativo->ParamByName("codigo_objeto_custo").SetAsString(texto);
    ativo->Open();
    if (ativo->IsEmpty() || ativo->FieldByName("Ativo").AsInteger() == 0)
        Recusa(DBEdit12, "Objeto de Custo não esta Ativo!!", mtWarning);
}

std::vector<std::string>
TF_Detalhe_Solicitacao_Compra2_Novo::SqlPesquisaObjetoCusto(bool porConta) {
    std::vector<std::string> sql = {
        "SELECT /*PRG #1597*/ DISTINCT T.\"Descrição\", T.\"Objeto de Custo\"",
        "  FROM (SELECT O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Objeto de Custo\"",
        "          FROM KORVU_GER.Objeto_Custo_Funcionario OF2, KORVU_RH.Funcionario F,",
        "               KORVU_GER.Objeto_Custo O",
        "         WHERE OF2.Codigo_Funcionario = F.Codigo_Funcionario",
        "           AND O.Codigo_Objeto_Custo = OF2.Codigo_Objeto_Custo",
        "           AND F.UserName = :username",
        "           AND O.Descricao like :wordsearch",
        "           AND O.Ativo = 1",
        "        UNION",
        "        SELECT O.Descricao, O.Codigo_Objeto_Custo",
        "          FROM KORVU_RH.Funcionario F, KORVU_GER.Objeto_Custo O",
        "         WHERE O.Codigo_Objeto_Custo = F.Codigo_Objeto_Custo",
        "           AND F.UserName = :username",
        "           AND O.Descricao like :wordsearch",
        "           AND O.Ativo = 1) T",
    };
    if (porConta) {
        sql.push_back("   where exists (select 1 from korvu_fis.conta_contabil_objeto_custo co ");
        sql.push_back("                where co.codigo_objeto_custo = T.\"Objeto de Custo\" ");
        sql.push_back("                  and co.codigo_conta_contabil = :codigo_conta_contabil) ");
    }
    return sql;
}

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton4Click(TObject*) {
    Foca(DBEdit12);
    const bool unificado = plano_contas_unificado == 1;
    if (unificado)
        verifica_conta_contabil(Row().FieldByName("CODIGO_EMPENHO").AsFloat());
    const bool porConta = unificado && !Q_ContaContabil->IsEmpty() &&
                          Q_ContaContabil->FieldByName("possui_objeto_custo").AsInteger() > 1;
    TPesquisaGeracao1 pesquisa;
    pesquisa.Query = SqlPesquisaObjetoCusto(porConta);
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    pesquisa.Params.emplace_back("username", UsuarioAtual());
    if (porConta)
        pesquisa.Params.emplace_back("codigo_conta_contabil",
                                     Q_ContaContabil->FieldByName("codigo_conta_contabil").Value());
    Escolhe(PesquisaGlobal(pesquisa), "CODIGO_OBJETO_CUSTO_ORCAMENTO", DBEdit12);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::verifica_conta_contabil(double codigo_empenho) {
    db::TQuery& row = Row();
    db::TQuery& conta = *Q_ContaContabil;
    conta.Close();
    ParametroFloat(conta, "codigo_empenho", codigo_empenho);
    ParametroFloat(conta, "codigo_empresa", row.FieldByName("CODIGO_EMPRESA").Value());
    conta.Open();
    if (!Editando(row))
        row.Edit();
    const auto numero = [&](const char* campo) {
        return conta.IsEmpty() || conta.FieldByName(campo).IsNull()
                   ? 0
                   : conta.FieldByName(campo).AsInteger();
    };
    const std::int64_t centroCusto = numero("possui_centro_custo");
    db::TField& objeto = row.FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO");
    if (centroCusto == 1 && numero("possui_objeto_custo") == 1) {
        objeto.SetValue(conta.FieldByName("codigo_objeto_custo").Value());
        Descreve(Label17, conta.FieldByName("descricao").Value());
        ObjetoCustoEditavel(false);
    } else if (centroCusto != 0) {
        ObjetoCustoEditavel(true);
    } else {
        objeto.Clear();
        Label17->SetCaption("");
        ObjetoCustoEditavel(false);
    }
}

void TF_Detalhe_Solicitacao_Compra2_Novo::ObjetoCustoEditavel(bool editavel) {
    // A locked requisition keeps its cost object whatever the account allows.
    SpeedButton4->SetEnabled(editavel && DBEdit12->Enabled());
    DBEdit12->SetReadOnly(!editavel);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::VerificaPermissaoEmpenho() {
    auto query = NovaConsulta(kSqlPermissaoEmpenho);
    query->ParamByName("username").SetAsString(UsuarioAtual());
    query->Open();
    const bool pode = !query->IsEmpty() && query->FieldByName("Empenho").AsInteger() == 1;
    for (TControl* control :
         std::initializer_list<TControl*>{Label15, Label18, DBEdit14, SpeedButton5})
        control->SetEnabled(pode);
}

// --- Service order ----------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::edtOrdemServicoExit(TObject*) {
    const std::string texto = Trim(edtOrdemServico->Text());
    if (texto.empty()) {
        txtOrdemServico->SetCaption("");
        return;
    }
    auto query = NovaConsulta(kSqlOrdemServico);
    ParametroFloat(*query, "sequencial_ordem_servico", StrToFloat(texto));
    query->Open();
    if (!query->IsEmpty()) {
        txtOrdemServico->SetCaption(query->FieldByName("descricao_ordem_servico").AsString());
        return;
    }
    MessageDlg("Ordem de Serviço Inexistente ou Encerrada!", mtError, {mbOK});
    Foca(edtOrdemServico);
    txtOrdemServico->SetCaption("");
}

void TF_Detalhe_Solicitacao_Compra2_Novo::btnOrdemServicoClick(TObject*) {
    Pesquisa2(edtOrdemServico, {kSqlPesquisaOrdemServico, 1, 1, 1}, "SEQUENCIAL_ORDEM_SERVICO");
}

// --- Pending requisitions -----------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::B_SolicitacoesPendentesClick(TObject*) {
    const db::TQuery& row = Row();
    const auto numero = [&row](const char* campo) {
        const db::TField& field = row.FieldByName(campo);
        return field.IsNull() ? 0.0 : field.AsFloat();
    };
    ComponentPtr<TF_SolicitacoesPendentes> pendentes(Create<TF_SolicitacoesPendentes>(this));
    pendentes->atualiza_Grid(numero("CODIGO_MATERIAL"), numero("CODIGO_EMPRESA"),
                             numero("CODIGO_ALMOXARIFADO"), row.FieldByName("DATA").AsDateTime(),
                             numero("ANO_SOLICITACAO"), numero("NUMERO_SOLICITACAO"));
    pendentes->ShowModal();
}

// --- Attachments --------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::AbreAnexos() {
    const db::TQuery& row = Row();
    Q_Anexos->Close();
    ParametroFloat(*Q_Anexos, "ano_solicitacao", row.FieldByName("ANO_SOLICITACAO").Value());
    ParametroFloat(*Q_Anexos, "numero_solicitacao", row.FieldByName("NUMERO_SOLICITACAO").Value());
    Q_Anexos->Open();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::GravaAnexoPendente() {
    if (Q_Anexos->Active() && Editando(*Q_Anexos))
        Q_Anexos->Post();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_AdicionaAnexoClick(TObject*) {
    GravaAnexoPendente();
    if (Editando(Row())) {
        Grava();
        Altera();
    }
    Variant adicionado = Variant::Null();
    const std::optional<std::string> arquivo = Dialogs::Current().OpenFile("", "", "");
    std::error_code erro;
    if (arquivo && !Trim(*arquivo).empty() && std::filesystem::is_regular_file(*arquivo, erro)) {
        const std::uintmax_t tamanho = std::filesystem::file_size(*arquivo, erro);
        if (!erro && tamanho > kLimiteAnexo)
            MessageDlg("O arquivo " + std::filesystem::path(*arquivo).filename().string() +
                           " tem " + FormatFloat("###,##0.0", tamanho / 1048576.0) +
                           " MB; um anexo pode ter no máximo " +
                           std::to_string(kLimiteAnexo / 1048576) + " MB.",
                       mtError, {mbOK});
        else if (!erro)
            adicionado = InsereAnexo(*arquivo);
    }
    AbreAnexos();
    if (!adicionado.IsNull())
        Q_Anexos->Locate("ID_SOLICITACAO_COMPRA_ANEXOS", adicionado);
    // Ready for the description; a requisition without attachments gets no empty row.
    if (!Q_Anexos->IsEmpty())
        Q_Anexos->Edit();
}

double TF_Detalhe_Solicitacao_Compra2_Novo::InsereAnexo(const std::string& caminho) {
    const db::TQuery& row = Row();
    auto insere = NovaConsulta(kSqlInsereAnexo);
    db::TQuery& q = *insere;
    q.ParamByName("anexo").LoadFromFile(caminho);
    const double id = ProximoSequencial("KORVU_MAT.SQ_SOLICITACAO_COMPRA_ANEXOS");
    ParametroFloat(q, "id_solicitacao_compra_anexos", id);
    ParametroFloat(q, "ano_solicitacao", row.FieldByName("ANO_SOLICITACAO").Value());
    ParametroFloat(q, "numero_solicitacao", row.FieldByName("NUMERO_SOLICITACAO").Value());
    q.ParamByName("nome_arquivo").SetAsString(std::filesystem::path(caminho).filename().string());
    ParametroFloat(q, "enviar_fornecedor", 1.0);
    q.ParamByName("usuario").SetAsString(UsuarioAtual());
    db::TParam& data = q.ParamByName("data");
    data.SetDataType(db::ftDateTime);
    data.SetAsDateTime(std::floor(DataHoraServidor()));
    q.ExecSQL();
    return id;
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_ExcluiAnexoClick(TObject*) {
    if (!Q_Anexos->Active() || Q_Anexos->IsEmpty() ||
        Q_Anexos->FieldByName("ID_SOLICITACAO_COMPRA_ANEXOS").IsNull())
        return;
    if (MessageDlg("Deseja excluir o arquivo?", mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    cxGrid5DBTableView1->DeleteFocused();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_VisualizaAnexoClick(TObject*) {
    if (!Q_Anexos->Active() || Q_Anexos->IsEmpty())
        return;
    Dialogs& dialogs = Dialogs::Current();
    const std::string pasta =
        PrivateFolder(dialogs.TempFolder(), kAnexosPasta + std::to_string(::getuid()));
    const std::string caminho = WriteFileInPrivateFolder(
        pasta, FileNamePart(Q_Anexos->FieldByName("NOME_ARQUIVO").AsString(), "anexo"),
        Q_Anexos->FieldByName("ANEXO").AsBytes());
    if (!dialogs.OpenWithAssociatedProgram(caminho))
        MessageDlg("Nenhum programa abriu o arquivo " + caminho +
                       ". Abra-o com o programa do seu tipo a partir dessa pasta.",
                   mtWarning, {mbOK});
}

void TF_Detalhe_Solicitacao_Compra2_Novo::Q_AnexosAfterPost(db::TDataSet&) {
    GravaAlteracoesAnexos();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::Q_AnexosAfterDelete(db::TDataSet&) {
    GravaAlteracoesAnexos();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::GravaAlteracoesAnexos() {
    try {
        Q_Anexos->ApplyUpdates();
    } catch (...) {
        Q_Anexos->CancelUpdates();
        throw;
    }
    Q_Anexos->CommitUpdates();
}

} // namespace korvu
