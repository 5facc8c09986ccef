/*
 * Runs the list of purchase requisitions: binds the company and status filters to
 * Q_Solicitacao_Compra, colours its rows by status and hands the query to one detail screen for
 * inserting, editing and deleting. That screen is created with the form and freed before the query
 * is closed. On each show the parameters decide whether the write-off mode is on; if so, the query
 * text is replaced and more controls appear. In that mode numbers gathered in Edit_Solicitacao are
 * written off, or their write-off is cancelled, in a single transaction. After a save, the
 * callback given to the detail screen rereads one row instead of running the list again.
 */
#include "requisitions/U_Solicitacao_Compra2_Novo.h"

#include "requisitions/Consultas.h"

#include "host/DataBaseName.h"
#include "host/DatabaseRoutines.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Strings.h"
#include "platform/db/connection/TDatabase.h"
#include "platform/db/connection/TSession.h"
#include "platform/db/connection/TransactionScope.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/dataset/TUpdateSQL.h"
#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requisitions/U_Solicitacao_Compra2_Novo_Legenda.h"

#include <algorithm>

namespace korvu {

using namespace ui;

TF_Solicitacao_Compra2_Novo* F_Solicitacao_Compra2_Novo = nullptr;

namespace {

// A number field that is empty or 0.
bool VazioOuZero(const db::TField& field) {
    return field.IsNull() || field.AsFloat() == 0;
}

// The write-off: the picked numbers go in as :P1, :P2, ... (at most kNumerosPorComando per
// statement, the longest list the database takes after IN).
const char* const kSqlBaixa[] = {
    "UPDATE /*PRG# 2073*/ korvu_mat.solicitacao_compra",
    "   SET Data_Baixa = SYSDATE, Usuario_baixa = USER",
};
// Like kSqlBaixa, this has no WHERE of its own. BaixaSolicitacoes must append one before running
// it, or every requisition would be changed.
const char* const kSqlCancelaBaixa[] = {
    "UPDATE /*PRG# 2073*/ korvu_mat.solicitacao_compra",
    "   SET Data_Baixa = NULL, Usuario_baixa = NULL",
};
constexpr std::size_t kNumerosPorComando = 1000;

const char* const kSqlAprovacao[] = {
    "select s.aprovado ",
    "  from korvu_mat.solicitacao_compra s ",
    " where s.ano_solicitacao = :ano_solicitacao ",
    "   and s.numero_solicitacao = :numero_solicitacao ",
};

// The current row of the list has a write-off date.
bool LinhaBaixada(const db::TDataSet& dataSet) {
    // A closed or empty list counts as not written off, and so does a list without the DATA_BAIXA
    // column, which is why FindField is used and its null result tested.
    if (!dataSet.Active() || dataSet.IsEmpty())
        return false;
    const db::TField* baixa = dataSet.FindField("DATA_BAIXA");
    return baixa != nullptr && !baixa->IsNull();
}

} // namespace

TF_Solicitacao_Compra2_Novo::TF_Solicitacao_Compra2_Novo(TComponent* Owner) : TF_EntryGrid2(Owner) {
    DefineForm();
}

// --- Creating, showing, destroying ------------------------------------------------------------

void TF_Solicitacao_Compra2_Novo::FormCreate(TObject*) {
    VinculaEmpresa(EmpresaAtual());
    MainTable = Q_Solicitacao_Compra;
    // The one detail screen is reused by New, Edit and Delete until FormDestroy frees it.
    CriaDetalhe();
}

void TF_Solicitacao_Compra2_Novo::FormShow(TObject* Sender) {
    Combo_Tipo->SetItemIndex(0);
    Q_Parametros->Close();
    Q_Parametros->Open();
    const db::TField* baixa = Q_Parametros->FindField("Utiliza_Baixa_Solicit_Compra");
    // The mode needs a parameter row, the column and a value of exactly 1; if one of them is
    // missing the screen works as the plain list.
    modoBaixa_ =
        !Q_Parametros->IsEmpty() && baixa != nullptr && !baixa->IsNull() && baixa->AsFloat() == 1;
    // Filters, and in write-off mode the query text, are settled before the base FormShow runs.
    // AjustaModoBaixa depends on modoBaixa_ having been read above.
    VinculaEmpresa(EmpresaAtual());
    VinculaSituacoes();
    AjustaModoBaixa();
    TF_EntryGrid2::FormShow(Sender);

    Q_Empresa->Close();
    Q_Empresa->Open();
    // Comes after Q_Empresa is opened, so the company combo has its rows when the key is set.
    MostraEmpresa(EmpresaAtual());

    const Variant unificado = ValorConfiguracao("plano_contas_unificado");
    // A missing or empty setting counts as off, which gives the column the title Empenho.
    const bool contaContabil = !unificado.IsNullOrEmpty() && unificado.AsFloat() == 1;
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        TColumn& column = DBGrid1->Columns()[i];
        if (SameText(column.FieldName(), "CODIGO_EMPENHO"))
            column.SetTitleCaption(contaContabil ? "Conta Contábil" : "Empenho");
    }
}

void TF_Solicitacao_Compra2_Novo::AjustaModoBaixa() {
    const bool modoBaixa = ModoBaixa();
    Panel1->SetHeight(modoBaixa ? 100 : 60);
    for (TControl* control :
         std::initializer_list<TControl*>{b_baixar, b_LimparSolicitacoes, Label3, Combo_Tipo,
                                          Label4, Edit_Solicitacao, CheckBox6, ToolButton3})
        control->SetVisible(modoBaixa);
    // Without the mode the query keeps its own text and BAIXADA is not touched, so other code that
    // sets that parameter has to test the mode first, as b_executaClick does.
    if (!modoBaixa)
        return;
    // The parameters bound so far keep their values: the text names the same ones.
    Q_Solicitacao_Compra->SQL() = Q_Bkp_Solicitacao_Compra->SQL();
    Q_Solicitacao_Compra->ParamByName("BAIXADA").SetAsString(CheckBox6->Checked() ? "S" : "N");
}

void TF_Solicitacao_Compra2_Novo::FormDestroy(TObject* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
    // The detail screen works on Q_Solicitacao_Compra, so it goes before that query is closed.
    LiberaDetalhe();
    Q_Solicitacao_Compra->Close();
}

// --- Running the list -------------------------------------------------------------------------

void TF_Solicitacao_Compra2_Novo::VinculaEmpresa(const Variant& codigoEmpresa) {
    // Only changes the parameter; the rows shown stay the same until the query is opened again. A
    // value of 0 means the list is not limited to one company, which SoDaEmpresa relies on.
    db::TParam& empresa = Q_Solicitacao_Compra->ParamByName("CODIGO_EMPRESA");
    empresa.SetDataType(db::ftFloat);
    empresa.SetValue(codigoEmpresa);
}

void TF_Solicitacao_Compra2_Novo::VinculaSituacoes() {
    // Each box is bound as S or N and takes effect at the next Open, not when it is clicked.
    const auto vincula = [this](const char* parametro, const TCheckBox* box) {
        Q_Solicitacao_Compra->ParamByName(parametro).SetAsString(box->Checked() ? "S" : "N");
    };
    vincula("AGUARDANDO", CheckBox1);
    vincula("APROVADA", CheckBox2);
    vincula("NAO_APROVADA", CheckBox3);
    vincula("EM_COMPRA", CheckBox4);
    vincula("COMPRADA", CheckBox5);
}

// Turns an empty combo into 0, so callers can bind the result directly or test it against 0.
double TF_Solicitacao_Compra2_Novo::EmpresaEscolhida() const {
    const Variant key = DBLookupComboBox1->KeyValue();
    if (key.IsNullOrEmpty())
        return 0;
    return key.AsFloat();
}

void TF_Solicitacao_Compra2_Novo::MostraEmpresa(const Variant& codigoEmpresa) {
    DBLookupComboBox1->SetKeyValue(codigoEmpresa);
}

void TF_Solicitacao_Compra2_Novo::b_executaClick(TObject*) {
    // The controls show the list run again at once, never the closed list in between.
    const db::ControlsQuiet quiet(*Q_Solicitacao_Compra);
    Q_Solicitacao_Compra->Close();
    VinculaEmpresa(EmpresaEscolhida());
    VinculaSituacoes();
    if (ModoBaixa()) {
        SetWidth(800);
        Q_Solicitacao_Compra->ParamByName("BAIXADA").SetAsString(CheckBox6->Checked() ? "S" : "N");
    }
    Q_Solicitacao_Compra->Open();
}

void TF_Solicitacao_Compra2_Novo::ExecutarConsulta2Click(TObject*) {
    if (b_executa->Enabled())
        b_executa->Click();
}

// Applies the new company at once but does not read the status boxes: a box changed since the last
// run still waits for b_executaClick.
void TF_Solicitacao_Compra2_Novo::DBLookupComboBox1CloseUp(TObject*) {
    Q_Solicitacao_Compra->Close();
    VinculaEmpresa(EmpresaEscolhida());
    Q_Solicitacao_Compra->Open();
}

void TF_Solicitacao_Compra2_Novo::B_FiltroClick(TObject* Sender) {
    // The base filter runs first because the combo is then set from the rows it leaves. If they
    // all belong to company 3 the combo shows 3; with companies 3 and 5 mixed, or with no rows, it
    // is set to 0.
    TF_EntryGrid2::B_FiltroClick(Sender);
    if (Q_Solicitacao_Compra->Active() && !Q_Solicitacao_Compra->IsEmpty()) {
        const Variant empresa = Q_Solicitacao_Compra->FieldByName("CODIGO_EMPRESA").Value();
        MostraEmpresa(SoDaEmpresa(empresa) ? empresa : Variant(0));
    } else {
        MostraEmpresa(0);
    }
}

// Tells whether the whole list belongs to the given company, stopping at the first row that
// differs. An empty list would give true, so the caller rules that out beforehand.
bool TF_Solicitacao_Compra2_Novo::SoDaEmpresa(const Variant& empresa) {
    db::TQuery& q = *Q_Solicitacao_Compra;
    if (q.ParamByName("CODIGO_EMPRESA").AsFloat() != 0)
        return true; // the query ran on that company alone
    const int linhas = q.RecordCount();
    for (int linha = 0; linha < linhas; ++linha) {
        // A row that cannot be viewed counts as a different company, so the combo falls back to 0.
        // Each view that was begun is ended before the result is tested, so the early return
        // leaves none open.
        if (!q.BeginRowView(linha))
            return false;
        const bool mesma = q.FieldByName("CODIGO_EMPRESA").AsFloat() == empresa.AsFloat();
        q.EndRowView();
        if (!mesma)
            return false;
    }
    return true;
}

void TF_Solicitacao_Compra2_Novo::DBGrid1TitleClick(TColumn& Column) {
    OrdenaPorColuna(DBGrid1, &Column);
}

void TF_Solicitacao_Compra2_Novo::B_PrintClick(TObject* Sender) {
    // Set before the base handler is called, so that it finds this grid in Grid.
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick(Sender);
}

// --- Record buttons ---------------------------------------------------------------------------

void TF_Solicitacao_Compra2_Novo::B_NovoClick(TObject*) {
    situacao = "N";
    DetalheNovoRegistro();
}

void TF_Solicitacao_Compra2_Novo::B_AlteraClick(TObject* Sender) {
    // The base handler goes first: if it raises, situacao keeps its old value and the detail
    // screen is not opened. B_ExcluiClick follows the same order.
    TF_EntryGrid2::B_AlteraClick(Sender);
    situacao = "A";
    DetalheAlteraRegistro();
}

void TF_Solicitacao_Compra2_Novo::B_ExcluiClick(TObject* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    DetalheExcluiRegistro();
}

void TF_Solicitacao_Compra2_Novo::DBGrid1DblClick(TObject* Sender) {
    B_AlteraClick(Sender);
}

// --- Events of the main query -----------------------------------------------------------------

void TF_Solicitacao_Compra2_Novo::Q_Solicitacao_CompraAfterInsert(db::TDataSet& DataSet) {
    db::TQuery funcionario;
    funcionario.SetDatabaseName(kDataBaseName);
    funcionario.SQL().Add(
        "SELECT /*PRG# 2073*/ codigo_objeto_custo, codigo_funcionario FROM KORVU_RH.Funcionario");
    // Both sides are put in upper case, so the login matches whatever case the employee record
    // uses.
    funcionario.SQL().Add(" WHERE UPPER(username) = UPPER(:username) ");
    funcionario.ParamByName("username").SetAsString(UsuarioAtual());
    funcionario.Open();
    // A user with no employee record can still start a requisition: the cost object stays Null and
    // the employee becomes 0.
    if (funcionario.IsEmpty()) {
        DataSet.FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO").Clear();
        DataSet.FieldByName("CODIGO_FUNCIONARIO").SetAsInteger(0);
    } else {
        DataSet.FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO")
            .SetValue(funcionario.FieldByName("codigo_objeto_custo").Value());
        DataSet.FieldByName("CODIGO_FUNCIONARIO")
            .SetValue(funcionario.FieldByName("codigo_funcionario").Value());
    }

    // A new row takes the company chosen in the combo. With 0, which is no single company, it
    // takes the user's current one instead.
    const double escolhida = EmpresaEscolhida();
    if (escolhida != 0)
        DataSet.FieldByName("CODIGO_EMPRESA").SetAsFloat(escolhida);
    else
        DataSet.FieldByName("CODIGO_EMPRESA").SetValue(EmpresaAtual());
    DataSet.FieldByName("PRIORIDADE").SetAsInteger(0);
}

void TF_Solicitacao_Compra2_Novo::Q_Solicitacao_CompraAfterScroll(db::TDataSet& DataSet) {
    // The caption follows the current row, but Combo_Tipo picks the operation; b_baixarClick
    // refuses when the two do not agree.
    b_baixar->SetCaption(LinhaBaixada(DataSet) ? "&Cancelar baixa" : "&Baixar");
}

void TF_Solicitacao_Compra2_Novo::Q_Solicitacao_CompraBeforeDelete(db::TDataSet& DataSet) {
    const db::TDatabase* banco = Q_Solicitacao_Compra->Database();
    // Checked before anything is removed. Outside a transaction, attachments could be gone while
    // the requisition's own delete fails.
    if (banco == nullptr || !banco->InTransaction())
        throw EInvalidOperation("A requisition is deleted with its attachments in one transaction");
    db::TQuery anexos;
    anexos.SetDatabaseName(kDataBaseName);
    anexos.SQL().Add("DELETE /*PRG# 2073*/ FROM korvu_mat.solicitacao_compra_anexos");
    anexos.SQL().Add(" WHERE ano_solicitacao = :ano_solicitacao");
    anexos.SQL().Add("   AND numero_solicitacao = :numero_solicitacao");
    // The row is still there in this event, so its year and number can be read. Both are needed to
    // pick the attachments of this requisition alone.
    db::TParam& ano = anexos.ParamByName("ano_solicitacao");
    ano.SetDataType(db::ftFloat);
    ano.SetValue(DataSet.FieldByName("ANO_SOLICITACAO").Value());
    db::TParam& numero = anexos.ParamByName("numero_solicitacao");
    numero.SetDataType(db::ftFloat);
    numero.SetValue(DataSet.FieldByName("NUMERO_SOLICITACAO").Value());
    anexos.ExecSQL();
}

// --- Colours ----------------------------------------------------------------------------------

void TF_Solicitacao_Compra2_Novo::LocalizaCamposCor() {
    // Keeps the five fields so that drawing does not look them up by name for every cell. The
    // pointers belong to the query, so this has to run again whenever its fields are rebuilt; a
    // missing column leaves a null that CorDaLinha checks.
    const db::TQuery& q = *Q_Solicitacao_Compra;
    camposCor_.aprovado = q.FindField("APROVADO");
    camposCor_.dataAprovacao = q.FindField("DATA_APROVACAO");
    camposCor_.numeroProcesso = q.FindField("NUMERO_PROCESSO");
    camposCor_.ordemCompra = q.FindField("ORDEM_COMPRA");
    camposCor_.dataBaixa = q.FindField("DATA_BAIXA");
}

// Picks the font colour by the first rule that matches, so the order of the tests is part of the
// result. clDefault means no colour of its own, and the drawing code then leaves the font alone.
TColor TF_Solicitacao_Compra2_Novo::CorDaLinha(bool selecionadaComFoco) const {
    if (selecionadaComFoco)
        return clWhite;
    const CamposCor& c = camposCor_;
    if (c.aprovado == nullptr || c.dataAprovacao == nullptr || c.numeroProcesso == nullptr ||
        c.ordemCompra == nullptr || c.dataBaixa == nullptr)
        return clDefault; // a filter that left the status columns out
    const std::string aprovado = c.aprovado->AsString();
    const bool comDataAprovacao = !c.dataAprovacao->IsNull();
    // Comes before the status tests, so in write-off mode a written-off row is grey even if it was
    // refused or bought. Outside the mode the date is ignored.
    if (ModoBaixa() && !c.dataBaixa->IsNull())
        return clGray;
    if (aprovado == "N")
        return clRed;
    // An approval date is enough even without an S: a row with P, a date and no process number is
    // green. That is why the purple test below asks for no date.
    if ((aprovado == "S" || comDataAprovacao) && VazioOuZero(*c.numeroProcesso))
        return clGreen;
    if (aprovado == "P" && !comDataAprovacao)
        return clPurple;
    // With process 12 and no order the row is blue; with process 12 and order 7 it is black. An
    // order of 0 counts as none.
    if (!VazioOuZero(*c.numeroProcesso))
        return !c.ordemCompra->IsNull() && c.ordemCompra->AsFloat() > 0 ? clBlack : clBlue;
    return clDefault;
}

void TF_Solicitacao_Compra2_Novo::DBGrid1DrawColumnCell(TObject*, const TRect& Rect, int DataCol,
                                                        TColumn& Column, TGridDrawState State) {
    // A selected row turns white only while the grid has the focus; otherwise it keeps its status
    // colour.
    const TColor cor = CorDaLinha(State.Contains(gdSelected) && DBGrid1->Focused());
    // Has to be set before the default drawing, which writes the text with the canvas font.
    if (cor != clDefault)
        DBGrid1->Canvas().Font().SetColor(cor);
    DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

// --- Picking and write-off --------------------------------------------------------------------

void TF_Solicitacao_Compra2_Novo::FormKeyDown(TObject*, TKey& Key, TShiftState Shift) {
    // Ctrl must be the only modifier: Ctrl+Shift+A passes through untouched.
    if (Key != 'A' || Shift != TShiftState{ssCtrl})
        return;
    // The key is consumed even when the list is closed or empty and there is nothing to pick.
    Key = 0;
    if (!Q_Solicitacao_Compra->Active() || Q_Solicitacao_Compra->IsEmpty())
        return;
    // Read before the row is taken off the display, because afterwards the current row may be
    // another one.
    aux = Q_Solicitacao_Compra->FieldByName("NUMERO_SOLICITACAO").AsString();
    // The picked rows leave the list on the screen only: nothing changes in the database.
    DBGrid1->SelectedRows().RemoveFromDisplay();
    // Picking 101 and then 102 gives "101,102". An empty edit starts soma again, so numbers
    // already handled do not come back after b_baixarClick, which clears the edit but not soma.
    if (Edit_Solicitacao->Text().empty())
        soma = aux;
    else
        soma = soma + "," + aux;
    Edit_Solicitacao->SetText(soma);
}

void TF_Solicitacao_Compra2_Novo::b_LimparSolicitacoesClick(TObject*) {
    Edit_Solicitacao->SetText("");
    soma.clear();
}

namespace {

// The messages of one operation of b_baixarClick.
struct OperacaoBaixa {
    // True to write off, false to cancel. It is compared with the state of the current row and
    // also selects the statement in BaixaSolicitacoes.
    bool baixar;
    const char* pergunta;
    const char* feito;
    // Shown when the user does not answer Yes to pergunta; nothing has been changed by then.
    const char* desistiu;
    const char* semPermissao;
};

const OperacaoBaixa kBaixar{true, "Deseja baixar o(s) registro(s) selecionado(s) ?",
                            "Registro(s) baixado(s)!!", "Registro(s) não baixado(s)!",
                            "Usuário sem permissão para alterar solicitações: a baixa não é "
                            "permitida."};
const OperacaoBaixa kCancelar{false, "Deseja cancelar a(s) baixa(s) deste(s) registro(s) ?",
                              "Registro(s) cancelado(s)!!", "Baixa(s) cancelada(s)!",
                              "Usuário sem permissão para alterar solicitações: o cancelamento "
                              "da baixa não é permitido."};

} // namespace

// Goes through mode, permission, current row, list and confirmation in that order, and reaches the
// database only after all of them pass.
void TF_Solicitacao_Compra2_Novo::b_baixarClick(TObject*) {
    if (!ModoBaixa())
        return;
    // Only index 1 cancels; any other index, including no selection, writes off.
    const OperacaoBaixa& operacao = Combo_Tipo->ItemIndex() == 1 ? kCancelar : kBaixar;
    // Both operations change requisitions: a user who may not change them does neither.
    if (NO_Update) {
        MessageDlg(operacao.semPermissao, mtError, mbOKOnly);
        // Ends the operation with an abort exception, since the user has already been told why.
        throw EAbort();
    }
    // Writing off needs a current row that is not written off; cancelling, one that is.
    if (LinhaBaixada(*Q_Solicitacao_Compra) == operacao.baixar) {
        ShowMessage("Tipo selecionado incorreto!! Selecione outro.");
        return;
    }
    const std::string lista = Edit_Solicitacao->Text();
    if (Trim(lista).empty()) {
        ShowMessage("Selecione a(s) solicitação(ões) primeiro!");
        return;
    }
    // Parsed before the question is asked, so an entry that is not a number stops the operation
    // before the user confirms anything.
    const std::vector<std::int64_t> numeros = SolicitacoesDaLista(lista);
    if (MessageDlg(operacao.pergunta, mtConfirmation, mbYesNo) != mrYes) {
        ShowMessage(operacao.desistiu);
        return;
    }
    // The edit is cleared only after this returns. If it raises, the picked numbers are still
    // there for another try.
    BaixaSolicitacoes(numeros, operacao.baixar);
    Edit_Solicitacao->SetText("");
    ShowMessage(operacao.feito);
}

// Turns the typed list into distinct numbers in order of first appearance: "12, 15,12" gives 12
// and 15. Spaces around an entry are ignored, and a repeated number does not take up a second
// place in the IN list.
std::vector<std::int64_t>
TF_Solicitacao_Compra2_Novo::SolicitacoesDaLista(const std::string& lista) {
    std::vector<std::int64_t> numeros;
    for (const std::string& entrada : Split(lista, ',')) {
        const std::int64_t numero = StrToInt(Trim(entrada));
        if (std::find(numeros.begin(), numeros.end(), numero) == numeros.end())
            numeros.push_back(numero);
    }
    return numeros;
}

void TF_Solicitacao_Compra2_Novo::BaixaSolicitacoes(const std::vector<std::int64_t>& numeros,
                                                    bool baixar) {
    db::TDatabase& database = db::Session().OpenDatabase(kDataBaseName);
    // One transaction covers all the statements, and its Commit comes after the last one, so a
    // failure part way never reaches it.
    db::TransactionScope transacao(database);
    // 2500 numbers run as three statements, with 1000, 1000 and 500. An empty vector runs none.
    for (std::size_t inicio = 0; inicio < numeros.size(); inicio += kNumerosPorComando) {
        const std::size_t fim = std::min(numeros.size(), inicio + kNumerosPorComando);
        db::TQuery query;
        query.SetDatabaseName(kDataBaseName);
        if (baixar)
            AddLines(query.SQL(), kSqlBaixa);
        else
            AddLines(query.SQL(), kSqlCancelaBaixa);
        // Numbering restarts in each statement: the number at index 1000 is :P1 of the second one.
        // The binding loop below computes the same names, so the two formulas must stay alike.
        std::string marcadores;
        for (std::size_t i = inicio; i < fim; ++i)
            marcadores += (i == inicio ? ":P" : ", :P") + std::to_string(i - inicio + 1);
        query.SQL().Add(" WHERE numero_solicitacao IN (" + marcadores + ")");
        for (std::size_t i = inicio; i < fim; ++i) {
            db::TParam& numero = query.ParamByName("P" + std::to_string(i - inicio + 1));
            numero.SetDataType(db::ftFloat);
            numero.SetAsFloat(static_cast<double>(numeros[i]));
        }
        query.ExecSQL();
    }
    transacao.Commit();
}

void TF_Solicitacao_Compra2_Novo::atualizaAprovacaoSolicitacaoCompra() {
    db::TQuery& row = *Q_Solicitacao_Compra;
    // Acts only on a row being edited, which is the state needed to write APROVADO below. It
    // brings in the approval as the database holds it now, since that may have changed after the
    // list was read.
    if (row.State() != db::dsEdit)
        return;
    auto query = NovaConsulta(kSqlAprovacao);
    for (const char* chave : {"ano_solicitacao", "numero_solicitacao"})
        ParametroFloat(*query, chave, row.FieldByName(chave).Value());
    query->Open();
    if (!query->IsEmpty())
        row.FieldByName("APROVADO").SetValue(query->FieldByName("aprovado").Value());
}

void TF_Solicitacao_Compra2_Novo::MostraLinhaGravada() {
    db::TQuery& row = *Q_Solicitacao_Compra;
    // Runs only when the list is browsing a row; one still being inserted or edited is left alone
    // so that its pending values are not replaced.
    if (!row.Active() || row.IsEmpty() || row.State() != db::dsBrowse)
        return;
    db::TQuery& gravada = *Q_Linha_Gravada;
    gravada.Close();
    for (const char* chave : {"ANO_SOLICITACAO", "NUMERO_SOLICITACAO"})
        ParametroFloat(gravada, chave, row.FieldByName(chave).Value());
    // Closes the query on every way out, including the early return below and an exception during
    // the Open or the copy.
    const struct Fecha {
        db::TQuery& query;
        ~Fecha() { query.Close(); }
    } fecha{gravada};
    gravada.Open();
    // A row that is no longer found keeps what the list shows.
    if (gravada.IsEmpty())
        return;
    std::vector<Variant> valores;
    valores.reserve(static_cast<std::size_t>(row.FieldCount()));
    // RefreshRecord gets one value per list field, in the list's own order, while the reread
    // columns are matched by name. A column that Q_Linha_Gravada lacks keeps its current value, so
    // no position is skipped.
    for (int i = 0; i < row.FieldCount(); ++i) {
        const db::TField* lido = gravada.FindField(row.Fields(i).FieldName());
        valores.push_back(lido != nullptr ? lido->Value() : row.Fields(i).Value());
    }
    row.RefreshRecord(valores);
}

// --- Blocked materials ------------------------------------------------------------------------

bool TF_Solicitacao_Compra2_Novo::Material_Bloqueado(double codigo_material) {
    // The newest history row decides: the material is blocked if its type is B. A material without
    // history is not blocked, and the same holds for a code of 0 that has no history rows, which
    // the detail screen passes when no material is set.
    db::TQuery query;
    query.SetDatabaseName(kDataBaseName);
    query.SQL().Add("SELECT /*PRG# 2073*/ tipo FROM korvu_mat.historico_bloqueio_material");
    query.SQL().Add(" WHERE codigo_material = :codigo_material");
    query.SQL().Add("   AND data = (SELECT MAX(data) FROM korvu_mat.historico_bloqueio_material");
    query.SQL().Add("                where codigo_material = :codigo_material)");
    // The name occurs twice in the text, in the outer query and in the MAX subquery, and this one
    // binding is meant for both.
    db::TParam& material = query.ParamByName("codigo_material");
    material.SetDataType(db::ftFloat);
    material.SetAsFloat(codigo_material);
    query.Open();
    return !query.IsEmpty() && query.FieldByName("tipo").AsString() == "B";
}

// --- Screens opened from the list -------------------------------------------------------------

void TF_Solicitacao_Compra2_Novo::CriaDetalhe() {
    Detalhe = Create<TF_Detalhe_Solicitacao_Compra2_Novo>(this);
    // The callback captures this form, so the detail screen must not outlive it; LiberaDetalhe,
    // called from FormDestroy, sees to that.
    Detalhe->AposGravar = [this] { MostraLinhaGravada(); };
}

void TF_Solicitacao_Compra2_Novo::LiberaDetalhe() {
    FreeAndNil(Detalhe);
}

void TF_Solicitacao_Compra2_Novo::DetalheNovoRegistro() {
    // Passes the list's own query, so the detail screen works on the same rows the grid shows.
    // Like the two methods below, it needs Detalhe to exist, which holds from FormCreate to
    // FormDestroy.
    Detalhe->NovoRegistro(*Q_Solicitacao_Compra);
}

void TF_Solicitacao_Compra2_Novo::DetalheAlteraRegistro() {
    Detalhe->AlteraRegistro(*Q_Solicitacao_Compra);
}

void TF_Solicitacao_Compra2_Novo::DetalheExcluiRegistro() {
    Detalhe->ExcluiRegistro(*Q_Solicitacao_Compra);
}

void TF_Solicitacao_Compra2_Novo::b_legendaClick(TObject*) {
    MostraLegenda();
}

void TF_Solicitacao_Compra2_Novo::MostraLegenda() {
    ComponentPtr<TF_Solicitacao_Compra2_Novo_Legenda> legenda(
        Create<TF_Solicitacao_Compra2_Novo_Legenda>(this));
    legenda->ShowModal();
}

} // namespace korvu
