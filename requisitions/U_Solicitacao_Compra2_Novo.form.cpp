// Form definition of TF_Solicitacao_Compra2_Novo.

#include "requisitions/U_Solicitacao_Compra2_Novo.h"

#include "requisitions/Consultas.h"

#include "framework/BaseFormParts.h"
#include "host/DataBaseName.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/dataset/TUpdateSQL.h"

namespace korvu {

using namespace ui;

namespace {

// The columns of the list, the same in both texts of the main query.
const char* const kColunas[] = {
    "SELECT /*PRG# 2073*/ S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO, S.CODIGO_EMPENHO,",
    "       S.CODIGO_OBJETO_CUSTO, S.CODIGO_MATERIAL, S.ANO_PROCESSO, S.NUMERO_PROCESSO,",
    "       S.CODIGO_OBJETO_CUSTO_ORCAMENTO, TRUNC(S.DATA) DATA, S.QUANTIDADE,",
    "       S.PREVISAO_ENTREGA, S.APROVADO, S.AUTORIZANTE, S.MARCA, S.CODIGO_USUARIO, S.TIPO,",
    "       S.FORMA, S.OBSERVACAO, S.CODIGO_ANTIGO, S.CODIGO_FUNCIONARIO, S.USO_INTERNO,",
    "       S.CODIGO_UNIDADE_MEDIDA, S.CODIGO_EMPRESA, S.DATA_APROVACAO, S.PRIORIDADE,",
    "       S.DATA_BAIXA, S.USUARIO_BAIXA, S.CODIGO_ALMOXARIFADO, S.USUARIO_REDIRECIONAMENTO,",
    "       S.DATA_REDIRECIONAMENTO, S.ID_ITEM_COMPRA, S.BK_USUARIO, S.ID_SOLICITACAO_COMPRA,",
    "       S.ID_SOLICITACAO_LOTE, S.SEQUENCIAL_ORDEM_SERVICO, S.EMPENHO,",
    "       S.CODIGO_GRUPO_EMPENHO, S.GRUPO_EMPENHO, S.MATERIAL, S.CODIGO_GRUPO,",
    "       S.UNIDADE_MEDIDA_MATERIAL, S.CODIGO_FAMILIA, S.FAMILIA, S.GRUPO, S.UNIDADE_MEDIDA,",
    "       S.ORDEM_COMPRA, S.DESCRICAO_ORDEM_SERVICO",
    "  FROM korvu_mat.v_solicitacao_compra_aberto S",
};

// The company chosen in the list, every company for 0.
const char* const kEmpresaEscolhida[] = {
    " WHERE S.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,S.CODIGO_EMPRESA,:CODIGO_EMPRESA)",
};

// One requisition by its key, whatever its company and class.
const char* const kChave[] = {
    " WHERE S.ANO_SOLICITACAO = :ANO_SOLICITACAO",
    "   AND S.NUMERO_SOLICITACAO = :NUMERO_SOLICITACAO",
};

// The status classes of the standard list.
const char* const kSituacoes[] = {
    "   AND ((:AGUARDANDO = 'S' AND S.APROVADO = 'P' AND S.DATA_APROVACAO IS NULL)",
    "     OR (:APROVADA = 'S' AND S.APROVADO = 'S' AND NVL(S.NUMERO_PROCESSO,0) = 0",
    "         AND S.DATA_APROVACAO IS NOT NULL)",
    "     OR (:NAO_APROVADA = 'S' AND S.APROVADO = 'N' AND S.DATA_BAIXA IS NULL)",
    "     OR (:EM_COMPRA = 'S' AND NVL(S.NUMERO_PROCESSO,0) <> 0 AND S.ORDEM_COMPRA = 0)",
    "     OR (:COMPRADA = 'S' AND S.ORDEM_COMPRA > 0))",
    "/*FILTRO*/",
};

// The status classes of the write-off mode list: written-off requisitions only under
// "Baixadas".
const char* const kSituacoesBaixa[] = {
    "   AND ((:AGUARDANDO = 'S' AND S.APROVADO = 'P' AND S.DATA_BAIXA IS NULL)",
    "     OR (:APROVADA = 'S' AND S.APROVADO = 'S' AND NVL(S.NUMERO_PROCESSO,0) = 0",
    "         AND S.DATA_BAIXA IS NULL)",
    "     OR (:NAO_APROVADA = 'S' AND S.APROVADO = 'N' AND S.DATA_BAIXA IS NULL)",
    "     OR (:EM_COMPRA = 'S' AND NVL(S.NUMERO_PROCESSO,0) <> 0 AND S.ORDEM_COMPRA = 0",
    "         AND S.DATA_BAIXA IS NULL)",
    "     OR (:COMPRADA = 'S' AND S.ORDEM_COMPRA > 0 AND S.DATA_BAIXA IS NULL)",
    "     OR (:BAIXADA = 'S' AND S.DATA_BAIXA IS NOT NULL))",
    "/*FILTRO*/",
};

// The parameters bear the names of the list's columns, so each value comes from the column of that
// name in the row being saved. Both cost object columns take :CODIGO_OBJETO_CUSTO_ORCAMENTO: a row
// with 120 there is stored with 120 in CODIGO_OBJETO_CUSTO too, whatever the list read for that
// column. ID_SOLICITACAO_COMPRA and the write-off columns are not written, so a new row knows its
// stored key only after it is read back.
const char* const kInsert[] = {
    "INSERT /*PRG# 2073*/ INTO korvu_mat.solicitacao_compra",
    "  (ANO_SOLICITACAO, NUMERO_SOLICITACAO, CODIGO_OBJETO_CUSTO, CODIGO_MATERIAL,",
    "   ANO_PROCESSO, NUMERO_PROCESSO, DATA, QUANTIDADE, PREVISAO_ENTREGA, APROVADO,",
    "   AUTORIZANTE, MARCA, CODIGO_USUARIO, TIPO, FORMA, CODIGO_OBJETO_CUSTO_ORCAMENTO,",
    "   CODIGO_EMPENHO, OBSERVACAO, CODIGO_FUNCIONARIO, USO_INTERNO, CODIGO_UNIDADE_MEDIDA,",
    "   CODIGO_EMPRESA, DATA_APROVACAO, PRIORIDADE, CODIGO_ALMOXARIFADO,",
    "   SEQUENCIAL_ORDEM_SERVICO)",
    "VALUES",
    "  (:ANO_SOLICITACAO, :NUMERO_SOLICITACAO, :CODIGO_OBJETO_CUSTO_ORCAMENTO, :CODIGO_MATERIAL,",
    "   :ANO_PROCESSO, :NUMERO_PROCESSO, :DATA, :QUANTIDADE, :PREVISAO_ENTREGA, :APROVADO,",
    "   :AUTORIZANTE, :MARCA, :CODIGO_USUARIO, :TIPO, :FORMA, :CODIGO_OBJETO_CUSTO_ORCAMENTO,",
    "   :CODIGO_EMPENHO, :OBSERVACAO, :CODIGO_FUNCIONARIO, :USO_INTERNO, :CODIGO_UNIDADE_MEDIDA,",
    "   :CODIGO_EMPRESA, :DATA_APROVACAO, :PRIORIDADE, :CODIGO_ALMOXARIFADO,",
    "   :SEQUENCIAL_ORDEM_SERVICO)",
};

// Process, approver and approval date are never changed from the list.
const char* const kModify[] = {
    "UPDATE /*PRG# 2073*/ korvu_mat.solicitacao_compra",
    "   SET ANO_SOLICITACAO = :ANO_SOLICITACAO,",
    "       NUMERO_SOLICITACAO = :NUMERO_SOLICITACAO,",
    "       CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO_ORCAMENTO,",
    "       CODIGO_MATERIAL = :CODIGO_MATERIAL,",
    "       DATA = :DATA,",
    "       QUANTIDADE = :QUANTIDADE,",
    "       PREVISAO_ENTREGA = :PREVISAO_ENTREGA,",
    "       APROVADO = :APROVADO,",
    "       MARCA = :MARCA,",
    "       CODIGO_USUARIO = :CODIGO_USUARIO,",
    "       TIPO = :TIPO,",
    "       FORMA = :FORMA,",
    "       CODIGO_OBJETO_CUSTO_ORCAMENTO = :CODIGO_OBJETO_CUSTO_ORCAMENTO,",
    "       CODIGO_EMPENHO = :CODIGO_EMPENHO,",
    "       OBSERVACAO = :OBSERVACAO,",
    "       CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO,",
    "       USO_INTERNO = :USO_INTERNO,",
    "       CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA,",
    "       CODIGO_EMPRESA = :CODIGO_EMPRESA,",
    "       PRIORIDADE = :PRIORIDADE,",
    "       CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO,",
    "       SEQUENCIAL_ORDEM_SERVICO = :SEQUENCIAL_ORDEM_SERVICO",
    " WHERE ANO_SOLICITACAO = :OLD_ANO_SOLICITACAO",
    "   AND NUMERO_SOLICITACAO = :OLD_NUMERO_SOLICITACAO",
};

// The OLD_ parameters carry the key as it was read, not as it may stand in the edited row. kModify
// needs the same, because it also sets the key columns: with the new values in its WHERE, a
// changed number would match no stored row.
const char* const kDelete[] = {
    "DELETE /*PRG# 2073*/ FROM korvu_mat.solicitacao_compra",
    " WHERE ANO_SOLICITACAO = :OLD_ANO_SOLICITACAO",
    "   AND NUMERO_SOLICITACAO = :OLD_NUMERO_SOLICITACAO",
};

const char* const kEmpresas[] = {
    "SELECT /*PRG# 2073*/ codigo_empresa,",
    "       '(' || TO_CHAR(codigo_empresa,'09') || ') ' || razao_social razao_social",
    "  FROM korvu_fis.empresa",
    " WHERE korvu.permissao_empresa(codigo_empresa) = 1",
    "UNION",
    "SELECT 0 codigo_empresa, '<Todos>' razao_social FROM DUAL",
    " ORDER BY razao_social",
};

// Gives a query the form as its owner and the shared database name, so the callers have only the
// SQL and its parameters to add. It opens nothing.
db::TQuery* NewQuery(TComponent* owner, const std::string& name) {
    db::TQuery* query = NewOwnedObject<db::TQuery>(owner, name);
    query->SetName(name);
    query->SetDatabaseName(kDataBaseName);
    return query;
}

} // namespace

// Builds the data side first and the controls last, because DefineControls hands DSQ_Empresa and
// DSQ_Solicitacao_Compra to the selector and the grid, and both pointers are null until they are
// created here. No query is opened in this method.
void TF_Solicitacao_Compra2_Novo::DefineForm() {
    // Queries, in the order the screen declares them.
    Q_Solicitacao_Compra = NewQuery(this, "Q_Solicitacao_Compra");
    // Posted changes stay in the query's cache until they are applied, and are then written with
    // the statements of UpdateSQL1. The select reads a view, while those statements write the
    // table korvu_mat.solicitacao_compra.
    Q_Solicitacao_Compra->SetCachedUpdates(true);
    Q_Solicitacao_Compra->RequestLive = true;
    // The three pieces form one statement and work only in this order: the columns end with the
    // FROM, the company piece opens the WHERE, and the status piece continues it with AND.
    AddLines(Q_Solicitacao_Compra->SQL(), kColunas);
    AddLines(Q_Solicitacao_Compra->SQL(), kEmpresaEscolhida);
    AddLines(Q_Solicitacao_Compra->SQL(), kSituacoes);
    // ParamByName finds a parameter of the SQL text, so the types are set after the lines are
    // added. The name occurs twice in the DECODE but takes one value: 0 compares S.CODIGO_EMPRESA
    // with itself and keeps every row that has a company, while 3 keeps the rows of company 3.
    Q_Solicitacao_Compra->ParamByName("CODIGO_EMPRESA").SetDataType(db::ftFloat);
    // BAIXADA is missing here because kSituacoes has no such parameter; it belongs to the
    // write-off text alone. Each of these takes 'S' to let its class through, and since the
    // classes are joined by OR, a list with none of them at 'S' is empty.
    for (const char* situacao : {"AGUARDANDO", "APROVADA", "NAO_APROVADA", "EM_COMPRA", "COMPRADA"})
        Q_Solicitacao_Compra->ParamByName(situacao).SetDataType(db::ftString);

    UpdateSQL1 = NewOwnedObject<db::TUpdateSQL>(this, "UpdateSQL1");
    UpdateSQL1->SetName("UpdateSQL1");
    AddLines(UpdateSQL1->InsertSQL(), kInsert);
    AddLines(UpdateSQL1->ModifySQL(), kModify);
    AddLines(UpdateSQL1->DeleteSQL(), kDelete);
    // Ties the three statements to the main query; a column added to the list is saved only if it
    // is added to kInsert and kModify as well.
    Q_Solicitacao_Compra->SetUpdateObject(UpdateSQL1);

    // The grid and the detail screen both work through this source, so they share one current row:
    // moving in the grid changes what the detail screen edits.
    DSQ_Solicitacao_Compra = NewOwnedObject<db::TDataSource>(this, "DSQ_Solicitacao_Compra");
    DSQ_Solicitacao_Compra->SetName("DSQ_Solicitacao_Compra");
    DSQ_Solicitacao_Compra->SetDataSet(Q_Solicitacao_Compra);

    // Holds the main query's text for write-off mode, with the same columns so that the grid and
    // the update statements fit either text. The difference shows in a requisition with APROVADO
    // 'S', no process, an approval date and a write-off date: the standard text lists it under
    // APROVADA, this one only under BAIXADA.
    Q_Bkp_Solicitacao_Compra = NewQuery(this, "Q_Bkp_Solicitacao_Compra");
    AddLines(Q_Bkp_Solicitacao_Compra->SQL(), kColunas);
    AddLines(Q_Bkp_Solicitacao_Compra->SQL(), kEmpresaEscolhida);
    AddLines(Q_Bkp_Solicitacao_Compra->SQL(), kSituacoesBaixa);

    // Selects by key without the company and status conditions, so a requisition is still found
    // when the save has moved it out of the classes ticked in the list. The columns are those of
    // the main query, which lets the values be carried over field by field.
    Q_Linha_Gravada = NewQuery(this, "Q_Linha_Gravada");
    AddLines(Q_Linha_Gravada->SQL(), kColunas);
    AddLines(Q_Linha_Gravada->SQL(), kChave);

    Q_Empresa = NewQuery(this, "Q_Empresa");
    AddLines(Q_Empresa->SQL(), kEmpresas);
    DSQ_Empresa = NewOwnedObject<db::TDataSource>(this, "DSQ_Empresa");
    DSQ_Empresa->SetName("DSQ_Empresa");
    DSQ_Empresa->SetDataSet(Q_Empresa);

    Q_Parametros = NewQuery(this, "Q_Parametros");
    Q_Parametros->SQL().Add("select /*PRG# 2073*/ utiliza_baixa_solicit_compra from "
                            "korvu.config_korvu");

    Q_Funcionario = NewQuery(this, "Q_Funcionario");
    Q_Funcionario->SQL().Add(
        "SELECT /*PRG# 2073*/ codigo_objeto_custo, codigo_funcionario FROM KORVU_RH.Funcionario");
    // Both sides are put in upper case, so a login typed "maria" finds a username stored as
    // "Maria".
    Q_Funcionario->SQL().Add(" WHERE UPPER(username) = UPPER(:username) ");

    // The handlers follow a row through its life: defaults on insert, the button caption on each
    // move, attachments before a delete, the save rules before a post. The last two run before the
    // change is made, so an exception raised there stops it. The lambdas capture this form, which
    // also owns the query.
    Q_Solicitacao_Compra->AfterInsert = [this](db::TDataSet& d) {
        Q_Solicitacao_CompraAfterInsert(d);
    };
    Q_Solicitacao_Compra->AfterScroll = [this](db::TDataSet& d) {
        Q_Solicitacao_CompraAfterScroll(d);
    };
    Q_Solicitacao_Compra->BeforeDelete = [this](db::TDataSet& d) {
        Q_Solicitacao_CompraBeforeDelete(d);
    };
    Q_Solicitacao_Compra->BeforePost = [this](db::TDataSet& d) {
        Q_Solicitacao_CompraBeforePost(d);
    };
    // The colour rule runs for every cell drawn, so its fields are looked up once per opening
    // instead of by name each time. They are cleared on closing, so that no pointer is kept to a
    // field of a closed result.
    Q_Solicitacao_Compra->AfterOpen = [this](db::TDataSet&) { LocalizaCamposCor(); };
    Q_Solicitacao_Compra->AfterClose = [this](db::TDataSet&) { camposCor_ = {}; };

    DefineControls();
}

namespace {

TLabel* NewLabel(TComponent* owner, const std::string& name, TWinControl* parent,
                 const std::string& caption, int left, int top) {
    auto* label = NewControl<TLabel>(owner, name, parent);
    label->SetLeft(left);
    label->SetTop(top);
    label->SetCaption(caption);
    return label;
}

// All status boxes share top 36 and height 17, so the caller places them along one line with left
// and width alone. Passing clDefault leaves the font colour untouched.
TCheckBox* NewStatusBox(TComponent* owner, const std::string& name, TWinControl* parent,
                        const std::string& caption, TColor color, bool checked, int left,
                        int width) {
    auto* box = NewControl<TCheckBox>(owner, name, parent);
    box->SetBounds(left, 36, width, 17);
    box->SetCaption(caption);
    box->SetChecked(checked);
    box->Font().SetStyle({fsBold});
    if (color != clDefault)
        box->Font().SetColor(color);
    return box;
}

// One grid column: the field it shows, its title and its width in pixels.
struct Coluna {
    const char* campo;
    const char* titulo;
    int largura; // 0: as wide as its field or title
};

// The order here is the order on the screen. Each field name must be one of the columns selected
// in kColunas, or the grid column has no field to show.
const Coluna kColunasGrid[] = {
    {"CODIGO_EMPRESA", "Empresa", 0},
    {"TIPO", "Tipo", 27},
    {"DATA", "Data", 0},
    {"ID_SOLICITACAO_COMPRA", "Chave", 44},
    {"ANO_SOLICITACAO", "Ano", 35},
    {"NUMERO_SOLICITACAO", "Nº Solicitação", 73},
    {"CODIGO_MATERIAL", "Código", 51},
    {"MATERIAL", "Material", 280},
    {"QUANTIDADE", "Quantidade", 0},
    {"UNIDADE_MEDIDA", "Und.", 53},
    {"CODIGO_OBJETO_CUSTO_ORCAMENTO", "Obj. de Custo", 72},
    {"CODIGO_EMPENHO", "Conta Contábil", 79},
    {"FAMILIA", "Família", 177},
    {"GRUPO", "Grupo", 175},
    {"DATA_APROVACAO", "Data Aprovação", 86},
    {"AUTORIZANTE", "Usuário Aprovação", 140},
};

} // namespace

// Uses B_Print, B_Novo, ToolBar1 and PopupMenu1 without creating them, so the base form must have
// built them before this runs. Panels are created before the controls placed on them, and the
// handlers are attached as each control is made.
void TF_Solicitacao_Compra2_Novo::DefineControls() {
    SetName("F_Solicitacao_Compra2_Novo");
    SetCaption("Solicitação de Compra");
    SetClientWidth(849);
    SetClientHeight(520);

    // Toolbar: the list's own buttons after those of every list.
    B_Print->SetEnabled(true);
    // B_NovoClick is not an override of a base handler, unlike those for change, delete, filter
    // and print, so it has to be attached here.
    B_Novo->OnClick = Bind(this, &TF_Solicitacao_Compra2_Novo::B_NovoClick);
    ToolButton4 = NewToolbarDivider(this, "ToolButton4", ToolBar1);
    b_legenda = NewFlatButton(this, "b_legenda", ToolBar1, "&Legenda", 75);
    b_legenda->OnClick = Bind(this, &TF_Solicitacao_Compra2_Novo::b_legendaClick);
    ToolButton5 = NewToolbarDivider(this, "ToolButton5", ToolBar1);
    // The width leaves room for the longer "&Cancelar baixa", which replaces this caption when the
    // current row is written off.
    b_baixar = NewFlatButton(this, "b_baixar", ToolBar1, "&Baixar", 116);
    b_baixar->OnClick = Bind(this, &TF_Solicitacao_Compra2_Novo::b_baixarClick);
    ToolButton3 = NewToolbarDivider(this, "ToolButton3", ToolBar1);
    b_LimparSolicitacoes =
        NewFlatButton(this, "b_LimparSolicitacoes", ToolBar1, "Limpar Solicitação(ões)", 140);
    b_LimparSolicitacoes->OnClick =
        Bind(this, &TF_Solicitacao_Compra2_Novo::b_LimparSolicitacoesClick);

    // The filter panel: company, status classes, and the pick list of the write-off.
    Panel1 = NewControl<TPanel>(this, "Panel1", this);
    // The panel keeps its 100 pixels at the top and the grid, aligned to the client area, takes
    // the rest. The lowest controls on it end at 67 + 21 = 88.
    Panel1->SetAlign(alTop);
    Panel1->SetHeight(100);
    Panel1->SetBevelOuter(bvNone);

    Label1 = NewLabel(this, "Label1", Panel1, "Empresa", 8, 11);
    DBLookupComboBox1 = NewControl<TDBLookupComboBox>(this, "DBLookupComboBox1", Panel1);
    DBLookupComboBox1->SetBounds(64, 7, 360, 21);
    // The selector has a list source but no data field, so choosing a company changes no
    // requisition. Its key value is the company code and its text the RAZAO_SOCIAL built in
    // kEmpresas.
    DBLookupComboBox1->SetListSource(DSQ_Empresa);
    DBLookupComboBox1->SetKeyField("CODIGO_EMPRESA");
    DBLookupComboBox1->SetListField("RAZAO_SOCIAL");
    DBLookupComboBox1->SetDropDownCount(12);
    DBLookupComboBox1->OnCloseUp =
        Bind(this, &TF_Solicitacao_Compra2_Novo::DBLookupComboBox1CloseUp);
    b_executa = NewFlatButton(this, "b_executa", Panel1, "Executar", 80);
    b_executa->SetBounds(432, 5, 80, 25);
    b_executa->SetHint("Executar consulta F9");
    b_executa->SetShowHint(true);
    b_executa->OnClick = Bind(this, &TF_Solicitacao_Compra2_Novo::b_executaClick);

    Label2 = NewLabel(this, "Label2", Panel1, "Situação", 8, 37);
    // The initial ticks make the first list show waiting, approved and in-purchase requisitions.
    // The boxes are laid out with 4 pixels between them: this one ends at 64 + 168 = 232 and the
    // next starts at 236, so a wider caption means moving all those to its right.
    CheckBox1 =
        NewStatusBox(this, "CheckBox1", Panel1, "Aguardando Aprovação", clPurple, true, 64, 168);
    CheckBox2 = NewStatusBox(this, "CheckBox2", Panel1, "Aprovadas", clGreen, true, 236, 96);
    CheckBox3 = NewStatusBox(this, "CheckBox3", Panel1, "Não Aprovadas", clRed, false, 336, 124);
    CheckBox4 = NewStatusBox(this, "CheckBox4", Panel1, "Em Compra", clBlue, true, 464, 100);
    CheckBox5 = NewStatusBox(this, "CheckBox5", Panel1, "Compradas", clDefault, false, 568, 96);
    // Its status parameter exists only in the write-off text, so this box has a say in the list
    // only in that mode.
    CheckBox6 = NewStatusBox(this, "CheckBox6", Panel1, "Baixadas", clGray, false, 668, 96);

    Label3 = NewLabel(this, "Label3", Panel1, "Tipo", 8, 71);
    Combo_Tipo = NewControl<TComboBox>(this, "Combo_Tipo", Panel1);
    Combo_Tipo->SetBounds(64, 67, 110, 21);
    // A fixed list without free text: the write-off button acts on which of the two entries is
    // chosen, and index 0 makes "Baixar" the starting one.
    Combo_Tipo->SetStyle(csDropDownList);
    Combo_Tipo->Items().Add("Baixar");
    Combo_Tipo->Items().Add("Cancelar");
    Combo_Tipo->SetItemIndex(0);
    Label4 = NewLabel(this, "Label4", Panel1, "Solicitação(ões)", 190, 71);
    Edit_Solicitacao = NewControl<TEdit>(this, "Edit_Solicitacao", Panel1);
    Edit_Solicitacao->SetBounds(284, 67, 555, 21);
    // The field ends at 284 + 555 = 839, 10 pixels short of the client width of 849, and the right
    // anchor keeps that margin when the form is resized.
    Edit_Solicitacao->SetAnchors({akLeft, akTop, akRight}); // narrows with the write-off width
    Edit_Solicitacao->SetColor(clBtnFace);
    Edit_Solicitacao->Font().SetStyle({fsBold});
    Edit_Solicitacao->Font().SetColor(clNavy);

    // The list.
    DBGrid1 = NewControl<TDBGrid>(this, "DBGrid1", this);
    DBGrid1->SetAlign(alClient);
    DBGrid1->SetDataSource(DSQ_Solicitacao_Compra);
    // Cells are not edited in place; changes go through the detail screen, on the same row.
    DBGrid1->SetReadOnly(true);
    // Whole rows are selected, several at a time, and the selection stays visible when the focus
    // leaves the grid. dgTitleClick is what lets a click on a title reach the sorting handler.
    DBGrid1->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgRowSelect,
                         dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect,
                         dgTitleClick});
    DBGrid1->SetHint("Clique no registro e utilize Ctrl + A para seleção das solicitações");
    DBGrid1->SetShowHint(true);
    // With default drawing off the grid leaves the cell contents to DBGrid1DrawColumnCell, which
    // must therefore draw the text as well as choose its colour.
    DBGrid1->SetDefaultDrawing(false);
    for (const Coluna& coluna : kColunasGrid) {
        TColumn& column = DBGrid1->Columns().Add();
        column.SetFieldName(coluna.campo);
        column.SetTitleCaption(coluna.titulo);
        // A width of 0 is not passed on, so "Data" keeps the width the grid gives it, while
        // "Material" is set to 280.
        if (coluna.largura > 0)
            column.SetWidth(coluna.largura);
    }
    DBGrid1->OnDblClick = Bind(this, &TF_Solicitacao_Compra2_Novo::DBGrid1DblClick);
    DBGrid1->OnTitleClick = [this](TColumn& column) { DBGrid1TitleClick(column); };
    DBGrid1->OnDrawColumnCell = Bind(this, &TF_Solicitacao_Compra2_Novo::DBGrid1DrawColumnCell);

    // The grid's menu: that of every list and "Executar Consulta"; the screen's own menu.
    ExecutarConsulta1 = NewMenuItem(this, "ExecutarConsulta1", PopupMenu1->Items(),
                                    "Executar Consulta", ShortCut(VK_F9, {}));
    ExecutarConsulta1->OnClick = Bind(this, &TF_Solicitacao_Compra2_Novo::b_executaClick);
    // A right click on the grid brings up the base list's menu; elsewhere on the form PopupMenu2
    // applies, set as the form's own menu below.
    DBGrid1->SetPopupMenu(PopupMenu1);
    PopupMenu2 = NewComponent<TPopupMenu>(this, "PopupMenu2");
    ExecutarConsulta2 = NewMenuItem(this, "ExecutarConsulta2", PopupMenu2->Items(),
                                    "Executar Consulta", ShortCut(VK_F9, {}));
    // Goes through b_executa and so respects its enabled state, whereas the grid menu's item calls
    // the run handler directly.
    ExecutarConsulta2->OnClick = Bind(this, &TF_Solicitacao_Compra2_Novo::ExecutarConsulta2Click);
    N5 = NewMenuItem(this, "N5", PopupMenu2->Items(), "-");
    Sair2 = NewMenuItem(this, "Sair2", PopupMenu2->Items(), "Sair", ShortCut(VK_F4, {ssAlt}));
    Sair2->OnClick = Bind(this, &TF_Solicitacao_Compra2_Novo::B_SairClick);
    SetPopupMenu(PopupMenu2);

    // The list opens with the focus in the grid, where its shortcuts act.
    SetActiveControl(DBGrid1);
    // FormShow and FormDestroy are overrides of the base form's handlers and are not assigned
    // here; these two are declared by this class and need the binding.
    OnCreate = Bind(this, &TF_Solicitacao_Compra2_Novo::FormCreate);
    OnKeyDown = Bind(this, &TF_Solicitacao_Compra2_Novo::FormKeyDown);
}

} // namespace korvu
