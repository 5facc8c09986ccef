// TF_Detalhe_Solicitacao_Compra2_Novo: its look-ups, preparing the screen for the row, New,
// Save, Exit and closing, the editing lock and the requisition type. The code edits live by
// concern beside it: .material.cpp (the material and its stock panel), .conta.cpp (the ledger
// account and the cost object), .anexos.cpp (attachments and the service order) and
// .cadastros.cpp (company, requester and warehouse).

#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"

#include "dialogs/C_PesquisaGlobal.h"
#include "dialogs/C_PesquisaGlobal2.h"
#include "platform/core/DateTime.h"
#include "platform/core/Seam.h"
#include "requisitions/Consultas.h"
#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.helpers.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"

#include <cmath>

namespace korvu {

using namespace ui;
using namespace detalhe_solicitacao;

namespace {

const char* const kSqlTipoMaterial =
    "SELECT /*PRG #1597*/ nvl(APLICACAO_DIRETA,0)APLICACAO_DIRETA, TIPO_MATERIAL FROM "
    "KORVU_MAT.Material  WHERE codigo_material = :cod_material";

} // namespace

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
    // Each opening sets the delivery date anew: only the lead time of a new requisition's
    // material, once typed, takes it out of the user's hands.
    AdrockDBDateTimeEdit2->SetEnabled(true);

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
    AdrockDBDateTimeEdit2->SetEnabled(true); // until the next material's lead time says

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

// --- Look-ups of the code edits ----------------------------------------------------------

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

} // namespace korvu
