// Form definition of TF_Detalhe_Solicitacao_Compra2_Novo.

#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"

#include "host/DataBaseName.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/dataset/TUpdateSQL.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace korvu {

using namespace ui;

namespace {

// Every data-aware control of the screen shows the list's requisition row.
db::TDataSource* FonteDaLista(TComponent* owner) {
    // The owner is tried before the global instance, so a detail screen created by a particular
    // list binds to that list's row even if the global points to another one. The cast gives null
    // for an owner of another type and for no owner at all.
    if (auto* lista = dynamic_cast<TF_Solicitacao_Compra2_Novo*>(owner))
        return lista->DSQ_Solicitacao_Compra;
    // With neither an owning list nor a global one the result is null, and the Define methods hand
    // that null to their controls as the data source.
    return F_Solicitacao_Compra2_Novo != nullptr
               ? F_Solicitacao_Compra2_Novo->DSQ_Solicitacao_Compra
               : nullptr;
}

// Places and binds the controls of one screen.
class Layout {
public:
    // Both pointers are borrowed. Each Define method that places controls through a Layout builds
    // its own on the stack, while the controls themselves go to the owner. A null source is
    // acceptable as long as Campo and Exibicao are not called, since no other method reads it.
    Layout(TComponent* owner, db::TDataSource* source) : owner_(owner), source_(source) {}

    // Sets a position but no size; a caller that needs a fixed box, such as Descricao, sets it
    // afterwards.
    TLabel* Label(const std::string& name, TWinControl* parent, const std::string& caption,
                  int left, int top) const {
        auto* label = NewControl<TLabel>(owner_, name, parent);
        label->SetLeft(left);
        label->SetTop(top);
        label->SetCaption(caption);
        return label;
    }
    /// A navy bold text that a lookup fills.
    TLabel* Descricao(const std::string& name, TWinControl* parent, int left, int top,
                      int width) const {
        TLabel* label = Label(name, parent, "", left, top);
        // The text arrives later and its length is unknown here, so the box is fixed: a long
        // description is cut at the given width instead of running over the neighbouring controls.
        label->SetAutoSize(false);
        label->SetWidth(width);
        label->SetHeight(16);
        // An ampersand in a looked-up description must show as itself and not turn the next letter
        // into an underlined shortcut.
        label->SetShowAccelChar(false);
        label->Font().SetStyle({fsBold});
        label->Font().SetColor(clNavy);
        return label;
    }
    // T may be any control that has SetDataSource and SetDataField, such as an edit, a date edit
    // or a memo. The height is always 21, so a memo has to be made taller after this call.
    template <class T>
    T* Campo(const std::string& name, TWinControl* parent, const std::string& field, int left,
             int top, int width) const {
        auto* edit = NewControl<T>(owner_, name, parent);
        edit->SetBounds(left, top, width, 21);
        edit->SetDataSource(source_);
        edit->SetDataField(field);
        return edit;
    }
    /// A field the screen fills and the user never types.
    TDBEdit* Exibicao(const std::string& name, TWinControl* parent, const std::string& field,
                      int left, int top, int width) const {
        // Starts as an ordinary bound field, so it still follows the row, and is then closed to
        // the mouse, to typing and to the Tab key.
        auto* edit = Campo<TDBEdit>(name, parent, field, left, top, width);
        edit->SetEnabled(false);
        edit->SetReadOnly(true);
        edit->SetTabStop(false);
        return edit;
    }
    /// The search button beside a code field.
    TSpeedButton* Pesquisa(const std::string& name, TWinControl* parent, int left, int top,
                           const std::string& hint) const {
        // The button comes back without a click handler, and each caller must bind one. Callers
        // place it 2 pixels after the code field: a field at 96 that is 60 wide ends at 156, so
        // its button goes to 158, and the description follows at 186.
        auto* button = NewControl<TSpeedButton>(owner_, name, parent);
        button->SetBounds(left, top, 23, 21);
        button->SetCaption("...");
        button->SetHint(hint);
        button->SetShowHint(true);
        return button;
    }
    TGroupBox* Caixa(const std::string& name, TWinControl* parent, const std::string& caption,
                     int left, int top, int width, int height) const {
        auto* box = NewControl<TGroupBox>(owner_, name, parent);
        box->SetBounds(left, top, width, height);
        box->SetCaption(caption);
        return box;
    }
    /// A figure of the stock and consumption panel, with its caption before it.
    TStaticText* Figura(const std::string& labelName, const std::string& name, TGroupBox* box,
                        const std::string& caption, int row, int captionWidth) const {
        // Rows are 22 pixels apart, counted from 0: rows 0, 1 and 2 start at 20, 42 and 64. With a
        // height of 18 the third figure ends at 82, inside the 92 pixel boxes that DefinePanels
        // makes; a fourth row would not fit.
        const int top = 20 + row * 22;
        Label(labelName, box, caption, 10, top + 2);
        auto* figure = NewControl<TStaticText>(owner_, name, box);
        figure->SetAutoSize(false);
        // captionWidth is the room kept for the caption, not the caption's measured width. With 66
        // the figure spans 76 to 156, with 152 it spans 162 to 242; a caption longer than its room
        // would run under the figure.
        figure->SetBounds(10 + captionWidth, top, 80, 18);
        figure->SetAlignment(taRightJustify);
        figure->SetBorderStyle(sbsSunken);
        // Shown until the screen writes a real figure, so the panel is never blank.
        figure->SetCaption("0.00");
        return figure;
    }

private:
    TComponent* owner_;
    db::TDataSource* source_;
};

// Builds a query that belongs to the owner and is set up but not opened. Each entry of linhas
// becomes one line of SQL, and an empty list is valid: DefineAnexos uses it and adds the text
// afterwards. Adjacent literals without a comma between them join into a single entry, so a
// missing comma merges two lines without any compile error.
db::TQuery* Consulta(TComponent* owner, const char* name,
                     std::initializer_list<const char*> linhas) {
    auto* query = NewOwnedObject<db::TQuery>(owner, name);
    query->SetName(name);
    query->SetDatabaseName(kDataBaseName);
    for (const char* linha : linhas)
        query->SQL().Add(linha);
    return query;
}

// A requisition is identified by year and number together, so both are needed in the filter. The
// attachment's own id is selected as well because the update and delete statements find their row
// by it.
const char* const kSqlAnexos[] = {
    "SELECT a.id_solicitacao_compra_anexos,",
    "       a.ano_solicitacao,",
    "       a.numero_solicitacao,",
    "       a.nome_arquivo,",
    "       a.observacao,",
    "       a.anexo,",
    "       a.enviar_fornecedor,",
    "       a.usuario,",
    "       a.data",
    "  FROM korvu_mat.solicitacao_compra_anexos a",
    " WHERE a.ano_solicitacao    = :ano_solicitacao",
    "   AND a.numero_solicitacao = :numero_solicitacao",
};

// Only the note and the send-to-supplier flag can change after an attachment is stored; the name,
// content, user and date stay as inserted. The OLD_ prefix makes the update object bind the value
// the field had when the row was read, so the row is still found if the field was edited since.
const char* const kModificaAnexo[] = {
    "update korvu_mat.solicitacao_compra_anexos", "set",   "  OBSERVACAO = :OBSERVACAO,",
    "  ENVIAR_FORNECEDOR = :ENVIAR_FORNECEDOR",   "where", "  ID_SOLICITACAO_COMPRA_ANEXOS = ",
    ":OLD_ID_SOLICITACAO_COMPRA_ANEXOS",
};

// Deletes by the id alone, again with its value as read.
const char* const kExcluiAnexo[] = {
    "delete from korvu_mat.solicitacao_compra_anexos",
    "where",
    "  ID_SOLICITACAO_COMPRA_ANEXOS = ",
    ":OLD_ID_SOLICITACAO_COMPRA_ANEXOS",
};

// The id is an ordinary parameter and the statement generates none, so the new row has to supply
// one, like the other eight columns.
const char* const kIncluiAnexo[] = {
    "insert into korvu_mat.solicitacao_compra_anexos",
    "  (ID_SOLICITACAO_COMPRA_ANEXOS, ANO_SOLICITACAO, NUMERO_SOLICITACAO, NOME_ARQUIVO,",
    "   OBSERVACAO, ANEXO, ENVIAR_FORNECEDOR, USUARIO, DATA)",
    "values",
    "  (:ID_SOLICITACAO_COMPRA_ANEXOS, :ANO_SOLICITACAO, :NUMERO_SOLICITACAO, :NOME_ARQUIVO,",
    "   :OBSERVACAO, :ANEXO, :ENVIAR_FORNECEDOR, :USUARIO, :DATA)",
};

// Takes the array by reference so that its length is deduced and no terminator is needed. The
// lines are appended to whatever the list already holds; nothing is cleared first.
template <std::size_t N> void AddLines(TStringList& strings, const char* const (&lines)[N]) {
    for (const char* line : lines)
        strings.Add(line);
}

// One column of the attachment grid. The field name serves twice, as the data binding and as the
// end of the column's component name, and membro tells DefineAnexos which member of the screen
// receives the created column.
struct ColunaAnexo {
    const char* campo;
    const char* titulo;
    // In pixels. The five widths add up to 727, while a client width of 779 less the 92 of
    // pnlCteCad leaves at most 687.
    int largura;
    TGridColumn* TF_Detalhe_Solicitacao_Compra2_Novo::*membro;
};

// Wider together than the page beside pnlCteCad: the grid scrolls sideways to the last ones.
const ColunaAnexo kColunasAnexos[] = {
    {"OBSERVACAO", "Descrição", 285,
     &TF_Detalhe_Solicitacao_Compra2_Novo::cxGrid5DBTableView1OBSERVACAO},
    {"NOME_ARQUIVO", "Nome Arquivo", 146,
     &TF_Detalhe_Solicitacao_Compra2_Novo::cxGrid5DBTableView1NOME_ARQUIVO},
    {"ENVIAR_FORNECEDOR", "Envia p/ Fornecedor", 124,
     &TF_Detalhe_Solicitacao_Compra2_Novo::cxGrid5DBTableView1ENVIAR_FORNECEDOR},
    {"USUARIO", "Usuário", 101, &TF_Detalhe_Solicitacao_Compra2_Novo::cxGrid5DBTableView1USUARIO},
    {"DATA", "Data", 71, &TF_Detalhe_Solicitacao_Compra2_Novo::cxGrid5DBTableView1DATA},
};

} // namespace

// Narrows the list of allowed accounts to a single one. CÓDIGO is the column alias that
// DefineQueries passes to SqlContasPermitidas, so the alias and this text must change together.
const char* const TF_Detalhe_Solicitacao_Compra2_Novo::kFiltroConta =
    "WHERE CÓDIGO = :CODIGO_EMPENHO";

namespace {

// The account `cc` (an alias of KORVU_FIS.CONTA_CONTABIL) is a leaf of the chart of `empresa`
// or of the head company `empresa` is a branch of.
std::vector<std::string> FolhaDaEmpresa(const std::string& cc, const std::string& empresa,
                                        const std::string& recuo) {
    // The fragment starts with AND, so it must follow a condition that is already there. The two
    // company tests share one pair of brackets, which lets the caller append further AND lines
    // without changing their meaning. empresa is pasted in as SQL text and may be a bind name or a
    // literal such as 1; recuo only indents the result.
    return {
        recuo + "AND KORVU_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(" + cc +
            ".CODIGO_CONTA_CONTABIL) = 0",
        recuo + "AND (" + cc + ".CODIGO_EMPRESA = " + empresa,
        recuo + "     OR " + cc + ".CODIGO_EMPRESA IN",
        recuo + "        (SELECT FI.CODIGO_EMPRESA",
        recuo + "           FROM KORVU_FIS.FILIAL FI",
        recuo + "          WHERE FI.CODIGO_EMPRESA_FILIAL = " + empresa,
        recuo + "        )",
        recuo + "    )",
    };
}

// Collects SQL lines in order. The two overloads let single lines and whole fragments from
// FolhaDaEmpresa stand in the same chain.
class Linhas {
public:
    Linhas& operator<<(std::string linha) {
        linhas_.push_back(std::move(linha));
        return *this;
    }
    // Copies the fragment to the end, keeping its order; an empty one changes nothing.
    Linhas& operator<<(const std::vector<std::string>& linhas) {
        linhas_.insert(linhas_.end(), linhas.begin(), linhas.end());
        return *this;
    }
    // Callable only on an expiring object, because it moves the lines out and leaves the builder
    // without them. A named builder therefore needs std::move at the call.
    std::vector<std::string> Texto() && { return std::move(linhas_); }

private:
    std::vector<std::string> linhas_;
};

} // namespace

// Builds the lines of a UNION with two halves: the company's accounts when the group restricts
// none, and the accounts the group allows. The members of c are pieces of SQL, bind names or
// literals, and not values. With pesquisa the result has two columns and expects :WORDSEARCH;
// without it a third column, MENSAGEM, tells which half a row came from. Neither form ends with an
// ORDER BY, so a caller can wrap the text in a subquery.
std::vector<std::string> TF_Detalhe_Solicitacao_Compra2_Novo::SqlContasPermitidas(
    const CodigosConta& c, const std::string& descricao, const std::string& codigo, bool pesquisa) {
    // Trimmed and upper-cased like the description it is compared with, so case and outer blanks
    // do not matter in the two filters that use it. No wildcard is added here: the bound value
    // must bring its own % signs, or LIKE matches the whole description.
    const std::string palavra = "TRIM(UPPER(:WORDSEARCH))";
    Linhas l;
    l << "/* 0: every active financial account of the company, */"
      << "/*    while the material group restricts none */";
    // In a UNION the first SELECT names the result columns, so the aliases appear here and nowhere
    // in the second half. They are quoted because callers may pass accented names. The comma after
    // the second column is written only if MENSAGEM follows, since a trailing comma would break
    // the statement.
    l << "SELECT E.DESCRICAO \"" + descricao + "\","
      << "       E.CODIGO_EMPENHO \"" + codigo + "\"" + (pesquisa ? "" : ",");
    // Both halves must have the same number of columns, so this condition and the one that adds
    // '1' further down have to stay alike.
    if (!pesquisa)
        l << "       '0' MENSAGEM";
    // These accounts are checked against the chart of c.empresaContas, while the restrictions
    // below are looked up in the chart of c.empresaGrupo. The two can be different companies.
    l << "  FROM KORVU_GER.EMPENHO E,"
      << "       KORVU_FIS.CONTA_CONTABIL CC"
      << " WHERE E.ATIVO = 1"
      << "   AND E.TIPO_EMPENHO_FINANCEIRO = 1"
      << "   AND CC.CONTA = E.CODIGO_EMPENHO" << FolhaDaEmpresa("CC", c.empresaContas, "   ");
    if (pesquisa)
        l << "   AND TRIM(UPPER(E.DESCRICAO)) LIKE " + palavra;
    // The subquery does not refer to E, so it switches the whole first half on or off. If the
    // group lists one account that is a leaf of its chart, this half returns nothing and only the
    // second half can supply rows. A listed account that is not a leaf there does not count as a
    // restriction.
    l << "   /* the group lists no account of the group's chart */"
      << "   AND NOT EXISTS"
      << "       (SELECT 1"
      << "          FROM KORVU_MAT.GRUPO_OBJETO_EMPENHO GE,"
      << "               KORVU_FIS.CONTA_CONTABIL C1"
      << "         WHERE GE.CODIGO_FAMILIA = " + c.familia
      << "           AND GE.CODIGO_GRUPO = " + c.grupo
      << "           AND C1.CONTA = GE.CODIGO_EMPENHO"
      << FolhaDaEmpresa("C1", c.empresaGrupo, "           ") << "       )";
    // Works as a switch too: a group with flag 0 and an own account that is a leaf of its chart
    // empties the first half. A null flag equals neither 0 nor 1, so it does not restrict here and
    // does not open all accounts in the second half either.
    l << "   /* nor keeps to an account of its own */"
      << "   AND NOT EXISTS"
      << "       (SELECT 1"
      << "          FROM KORVU_MAT.GRUPO G,"
      << "               KORVU_FIS.CONTA_CONTABIL C2"
      << "         WHERE G.CODIGO_FAMILIA = " + c.familia
      << "           AND G.CODIGO_GRUPO = " + c.grupo
      << "           AND G.PERMITE_TODAS_CONTAS_CONSUMO = 0"
      << "           AND C2.CONTA = G.CODIGO_EMPENHO"
      << FolhaDaEmpresa("C2", c.empresaGrupo, "           ") << "       )";
    // UNION drops equal rows, but MENSAGEM takes part in the comparison. For a group that lists
    // nothing and has flag 1, an account found in both charts comes twice without pesquisa, once
    // as 0 and once as 1. In a search there is no MENSAGEM, and the same account comes once.
    l << "UNION"
      << "/* 1: the accounts the material group allows, in the group's chart */";
    l << "SELECT A.DESCRICAO,"
      << "       A.CODIGO_EMPENHO" + std::string(pesquisa ? "" : ",");
    if (!pesquisa)
        l << "       '1'";
    // Three sources are merged before the chart is checked. The flag makes the second and third
    // exclusive: 0 gives the group's own account, 1 gives all active financial accounts, and the
    // listed accounts are added in either case. The third source reads family and group from the
    // material's row instead of from c.familia and c.grupo, so an unknown material empties that
    // source alone.
    l << "  FROM (/* the accounts the group lists */"
      << "        SELECT E.DESCRICAO,"
      << "               E.CODIGO_EMPENHO"
      << "          FROM KORVU_MAT.GRUPO_OBJETO_EMPENHO GE,"
      << "               KORVU_GER.EMPENHO E"
      << "         WHERE E.CODIGO_EMPENHO = GE.CODIGO_EMPENHO"
      << "           AND GE.CODIGO_FAMILIA = " + c.familia
      << "           AND GE.CODIGO_GRUPO = " + c.grupo << "        UNION"
      << "        /* its own account, when it allows no other */"
      << "        SELECT E.DESCRICAO,"
      << "               E.CODIGO_EMPENHO"
      << "          FROM KORVU_MAT.GRUPO G,"
      << "               KORVU_GER.EMPENHO E"
      << "         WHERE E.CODIGO_EMPENHO = G.CODIGO_EMPENHO"
      << "           AND G.CODIGO_FAMILIA = " + c.familia
      << "           AND G.CODIGO_GRUPO = " + c.grupo
      << "           AND G.PERMITE_TODAS_CONTAS_CONSUMO = 0"
      << "        UNION"
      << "        /* every active account, when it allows all */"
      << "        SELECT P.DESCRICAO,"
      << "               P.CODIGO_EMPENHO"
      << "          FROM KORVU_GER.EMPENHO P,"
      << "               KORVU_MAT.GRUPO G,"
      << "               KORVU_MAT.MATERIAL M"
      << "         WHERE P.ATIVO = 1"
      << "           AND P.TIPO_EMPENHO_FINANCEIRO = 1"
      << "           AND M.CODIGO_MATERIAL = " + c.material
      << "           AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA"
      << "           AND G.CODIGO_GRUPO = M.CODIGO_GRUPO"
      << "           AND G.PERMITE_TODAS_CONTAS_CONSUMO = 1";
    if (pesquisa)
        l << "           AND P.DESCRICAO LIKE :WORDSEARCH";
    // The leaf test stands outside the merged list so that it holds for all three sources at once.
    // An account with no row in the chart of c.empresaGrupo drops out here, even if the group
    // lists it.
    l << "       ) A,"
      << "       KORVU_FIS.CONTA_CONTABIL CC"
      << " WHERE CC.CONTA = A.CODIGO_EMPENHO"
      << "   /* a leaf of the group's chart */" << FolhaDaEmpresa("CC", c.empresaGrupo, "   ");
    if (pesquisa)
        l << "   AND TRIM(UPPER(A.DESCRICAO)) LIKE " + palavra;
    return std::move(l).Texto();
}

// Builds the attachments page. PageControl1 must exist, so DefineGeral has to run first;
// PopupMenu2 and its items Adiciona1, Exclui1 and Modifica1 are used without being created here
// and must be there too.
void TF_Detalhe_Solicitacao_Compra2_Novo::DefineAnexos() {
    using Self = TF_Detalhe_Solicitacao_Compra2_Novo;
    TabSheet2 = NewControl<TTabSheet>(this, "TabSheet2", PageControl1);
    TabSheet2->SetCaption("Anexos");

    Q_Anexos = Consulta(this, "Q_Anexos", {});
    AddLines(Q_Anexos->SQL(), kSqlAnexos);
    // The parameter types are declared up front, so both keys count as numbers before a value is
    // assigned.
    for (const char* chave : {"ano_solicitacao", "numero_solicitacao"})
        Q_Anexos->ParamByName(chave).SetDataType(db::ftFloat);
    // With cached updates a post or delete changes only the rows in memory. The three statements
    // of UPD_Anexos reach the database when the updates are applied, one statement for each
    // changed row.
    Q_Anexos->SetCachedUpdates(true);
    UPD_Anexos = NewOwnedObject<db::TUpdateSQL>(this, "UPD_Anexos");
    UPD_Anexos->SetName("UPD_Anexos");
    AddLines(UPD_Anexos->InsertSQL(), kIncluiAnexo);
    AddLines(UPD_Anexos->ModifySQL(), kModificaAnexo);
    AddLines(UPD_Anexos->DeleteSQL(), kExcluiAnexo);
    Q_Anexos->SetUpdateObject(UPD_Anexos);
    // The handlers capture this; the query is created with this form as its owner, so the two
    // belong together.
    Q_Anexos->AfterPost = [this](db::TDataSet& d) { Q_AnexosAfterPost(d); };
    Q_Anexos->AfterDelete = [this](db::TDataSet& d) { Q_AnexosAfterDelete(d); };
    DS_Anexos = NewOwnedObject<db::TDataSource>(this, "DS_Anexos");
    DS_Anexos->SetName("DS_Anexos");
    DS_Anexos->SetDataSet(Q_Anexos);

    pnlCteCad = NewControl<TPanel>(this, "pnlCteCad", TabSheet2);
    pnlCteCad->SetAlign(alRight);
    pnlCteCad->SetWidth(92);
    pnlCteCad->SetBevelOuter(bvNone);
    // One row per button: the member pointer says where the created button is stored and the
    // handler pointer what a click calls. Adding a button takes a new row plus the two members it
    // names.
    const struct {
        const char* nome;
        const char* legenda;
        const char* dica;
        TSpeedButton* Self::*membro;
        void (Self::*handler)(TObject*);
    } botoes[] = {
        {"B_AdicionaAnexo", "Adiciona", "Adiciona Anexo", &Self::B_AdicionaAnexo,
         &Self::B_AdicionaAnexoClick},
        {"B_ExcluiAnexo", "Exclui", "Exclui Anexo", &Self::B_ExcluiAnexo,
         &Self::B_ExcluiAnexoClick},
        {"B_VisualizaAnexo", "Visualiza", "Visualizar Anexo", &Self::B_VisualizaAnexo,
         &Self::B_VisualizaAnexoClick},
    };
    int top = 8;
    for (const auto& b : botoes) {
        auto* botao = NewControl<TSpeedButton>(this, b.nome, pnlCteCad);
        // The tops run 8, 40 and 72, which leaves 6 pixels between buttons 26 high. The width of
        // 80 from position 6 ends at 86, inside the panel's 92.
        botao->SetBounds(6, top, 80, 26);
        botao->SetCaption(b.legenda);
        botao->SetHint(b.dica);
        botao->SetShowHint(true);
        botao->OnClick = Bind(this, b.handler);
        this->*b.membro = botao;
        top += 32;
    }

    cxGrid5 = NewControl<TGrid>(this, "cxGrid5", TabSheet2);
    cxGrid5->SetAlign(alClient);
    cxGrid5->SetPopupMenu(PopupMenu2);
    // The view is a component and not a window, so it is created without a parent and appears only
    // once SetView attaches it to the grid.
    cxGrid5DBTableView1 = NewComponent<TGridTableView>(this, "cxGrid5DBTableView1");
    cxGrid5->SetView(cxGrid5DBTableView1);
    cxGrid5DBTableView1->SetDataSource(DS_Anexos);
    cxGrid5DBTableView1->SetGroupByBox(false);
    cxGrid5DBTableView1->SetGoToNextCellOnEnter(true);
    cxGrid5DBTableView1->SetFocusFirstCellOnNewRecord(true);
    for (const ColunaAnexo& coluna : kColunasAnexos) {
        // The name is the prefix plus the field, for example cxGrid5DBTableView1DATA, which
        // matches the member that receives the column.
        TGridColumn& column =
            cxGrid5DBTableView1->CreateColumn(std::string("cxGrid5DBTableView1") + coluna.campo);
        column.SetFieldName(coluna.campo);
        column.SetCaption(coluna.titulo);
        column.SetWidth(coluna.largura);
        this->*coluna.membro = &column;
    }
    // Has to follow the loop above, which fills these members. The two columns left editable,
    // OBSERVACAO and ENVIAR_FORNECEDOR, are the ones kModificaAnexo writes; opening another column
    // to editing would also need that statement extended, or the change would not be saved.
    for (TGridColumn* somenteLeitura :
         {cxGrid5DBTableView1NOME_ARQUIVO, cxGrid5DBTableView1USUARIO, cxGrid5DBTableView1DATA})
        somenteLeitura->SetReadOnly(true);
    // The field stores the texts 1 and 0, so the check box needs to be told which value stands for
    // each state.
    cxGrid5DBTableView1ENVIAR_FORNECEDOR->SetCheckBox("1", "0");
    cxGrid5DBTableView1ENVIAR_FORNECEDOR->SetDisplayChecked("1");
    cxGrid5DBTableView1ENVIAR_FORNECEDOR->SetDisplayUnchecked("0");
    // A click on the box passes the value to the dataset at once instead of waiting until the cell
    // is left.
    cxGrid5DBTableView1ENVIAR_FORNECEDOR->SetImmediatePost(true);

    // The menu items call the same handlers as the buttons, so both ways behave alike.
    Adiciona1->OnClick = Bind(this, &Self::B_AdicionaAnexoClick);
    Exclui1->OnClick = Bind(this, &Self::B_ExcluiAnexoClick);
    // Changes to an attachment are typed straight into the grid's two editable columns, and no
    // handler is bound to this item here.
    Modifica1->SetVisible(false);
    VisualizaAnexo1 = NewMenuItem(this, "VisualizaAnexo1", PopupMenu2->Items(), "Visualiza Anexo");
    VisualizaAnexo1->OnClick = Bind(this, &Self::B_VisualizaAnexoClick);
}

// Creates the lookup queries without opening any of them; their parameters must be filled before
// each use. Changing a parameter or column name here also affects the code that sets or reads it
// by name.
void TF_Detalhe_Solicitacao_Compra2_Novo::DefineQueries() {
    // All joins are inner, so a material whose family, group, unit or identification has no
    // matching row is not returned at all. The group is joined on family and group code together,
    // because the group code alone does not identify it.
    Q_Pesquisa_Material = Consulta(
        this, "Q_Pesquisa_Material",
        {"SELECT /*PRG #1597*/ MATERIAL.CODIGO_MATERIAL, MATERIAL.NOME MATERIAL,",
         "       MATERIAL.CODIGO_FAMILIA, MATERIAL.CODIGO_GRUPO, MATERIAL.CODIGO_UNIDADE_MEDIDA,",
         "       FAMILIA.NOME FAMILIA, GRUPO.NOME GRUPO, GRUPO.ATIVO GRUPO_ATIVO,",
         "       UNIDADE_MEDIDA.DESCRICAO UNIDADE_MEDIDA, IDENTIFICACAO.COMPRA EFETUA_COMPRA",
         "  FROM KORVU_MAT.MATERIAL, KORVU_MAT.FAMILIA, KORVU_MAT.GRUPO,",
         "       KORVU_MAT.UNIDADE_MEDIDA, KORVU_MAT.IDENTIFICACAO",
         " WHERE MATERIAL.CODIGO_FAMILIA = FAMILIA.CODIGO_FAMILIA",
         "   AND MATERIAL.CODIGO_FAMILIA = GRUPO.CODIGO_FAMILIA",
         "   AND MATERIAL.CODIGO_GRUPO = GRUPO.CODIGO_GRUPO",
         "   AND MATERIAL.CODIGO_UNIDADE_MEDIDA = UNIDADE_MEDIDA.CODIGO_UNIDADE_MEDIDA",
         "   AND MATERIAL.CODIGO_IDENTIFICACAO = IDENTIFICACAO.CODIGO_IDENTIFICACAO",
         "   AND MATERIAL.CODIGO_MATERIAL=:material"});
    // COUNT without GROUP BY returns exactly one row, so a group that lists no account gives 0 and
    // not an empty result.
    Q_Checagem =
        Consulta(this, "Q_Checagem",
                 {"SELECT /*PRG #1597*/ COUNT(*) CONTADOR", "FROM KORVU_MAT.GRUPO_OBJETO_EMPENHO",
                  "WHERE CODIGO_FAMILIA = :familia", "AND   CODIGO_GRUPO = :grupo"});
    // NVL turns an empty lead time into 0, but an unknown material still returns no row.
    Q_Lead_Time = Consulta(this, "Q_Lead_Time",
                           {"SELECT /*PRG #1597*/ NVL(LEAD_TIME,0) LEAD_TIME",
                            "FROM KORVU_MAT.MATERIAL", "WHERE CODIGO_MATERIAL=:material"});
    Q_Checagem3 =
        Consulta(this, "Q_Checagem3",
                 {"SELECT /*PRG #1597*/ CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO",
                  "FROM KORVU_MAT.GRUPO_OBJETO_EMPENHO", "WHERE CODIGO_FAMILIA = :familia",
                  "AND   CODIGO_GRUPO = :grupo", "AND   CODIGO_EMPENHO = :empenho"});
    // The inner SELECT counts the cost objects of each matching account, and the outer join keeps
    // accounts that have none, with a count of 0. DECODE fills CODIGO_OBJETO_CUSTO only if the
    // count is 1; with 0 or with 3 it is null, and the second outer join then leaves DESCRICAO
    // null too. The grouping includes the chart code, so an account present in the charts of both
    // the company and its head company gives two rows.
    Q_ContaContabil = Consulta(
        this, "Q_ContaContabil",
        {"SELECT /*PRG #1597*/ X.CODIGO_EMPENHO, X.POSSUI_CENTRO_CUSTO, X.POSSUI_OBJETO_CUSTO,",
         "       X.CODIGO_OBJETO_CUSTO, X.CODIGO_CONTA_CONTABIL, X.CONTA, O.DESCRICAO",
         "  FROM (SELECT E.CODIGO_EMPENHO, C.POSSUI_CENTRO_CUSTO, C.CODIGO_CONTA_CONTABIL, "
         "C.CONTA,",
         "               COUNT(CO.CODIGO_OBJETO_CUSTO) POSSUI_OBJETO_CUSTO,",
         "               DECODE(COUNT(CO.CODIGO_OBJETO_CUSTO), 1, MAX(CO.CODIGO_OBJETO_CUSTO),",
         "                      NULL) CODIGO_OBJETO_CUSTO",
         "          FROM KORVU_GER.EMPENHO E, KORVU_FIS.CONTA_CONTABIL C,",
         "               KORVU_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO",
         "         WHERE C.CONTA = E.CODIGO_EMPENHO",
         "           AND CO.CODIGO_CONTA_CONTABIL(+) = C.CODIGO_CONTA_CONTABIL",
         "           AND E.CODIGO_EMPENHO = :codigo_empenho",
         "           AND (C.CODIGO_EMPRESA = :codigo_empresa",
         "                OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVU_FIS.FILIAL F",
         "                                         WHERE F.CODIGO_EMPRESA_FILIAL = "
         ":codigo_empresa))",
         "         GROUP BY E.CODIGO_EMPENHO, C.POSSUI_CENTRO_CUSTO, C.CODIGO_CONTA_CONTABIL,",
         "                  C.CONTA) X, KORVU_GER.OBJETO_CUSTO O",
         " WHERE O.CODIGO_OBJETO_CUSTO(+) = X.CODIGO_OBJETO_CUSTO"});
    // The accounts of the material's group are those of company 1's chart (or of its head
    // company's): the group's restrictions are kept there.
    Q_Verifica_conta_contabil = Consulta(this, "Q_Verifica_conta_contabil",
                                         {"SELECT /*PRG #1597*/ X.\"DESCRIÇÃO\",",
                                          "       X.\"CÓDIGO\",", "       X.MENSAGEM", "  FROM ("});
    // The list goes inside a subquery so that the filter and the ordering can use its aliases. The
    // last argument is false because MENSAGEM is selected and sorted by; the search form lacks
    // that column.
    for (const std::string& linha : SqlContasPermitidas(
             {":CODIGO_EMPRESA", "1", ":CODIGO_GRUPO", ":CODIGO_FAMILIA", ":codigo_material"},
             "DESCRIÇÃO", "CÓDIGO", false))
        Q_Verifica_conta_contabil->SQL().Add("       " + linha);
    // The order of these lines matters, as the filter must come right after the subquery's alias.
    // Sorting by MENSAGEM first puts the 0 row ahead of the 1 row if the account comes from both
    // halves.
    for (const char* linha :
         {"       ) X", kFiltroConta, "ORDER BY", "      X.MENSAGEM,", "      X.\"CÓDIGO\""})
        Q_Verifica_conta_contabil->SQL().Add(linha);

    // The warehouse is the row's, or for 0 the stock row's; the consumption is the company's
    // of the material's default warehouse.
    Q_PainelMaterial = Consulta(
        this, "Q_PainelMaterial",
        {"SELECT /*PRG #1597*/",
         "       korvu_mat.estoque_atual_almoxarifado(m.codigo_material,",
         "           decode(:codigo_almoxarifado, 0, e.codigo_almoxarifado, :codigo_almoxarifado),",
         "           sysdate) estoque_atual,",
         "       nvl(e.estoque_minimo, m.estoque_minimo) estoque_minimo,",
         "       nvl(e.estoque_maximo, m.estoque_maximo) estoque_maximo,",
         "       korvu_mat.saidas(m.codigo_material, trunc(sysdate, 'MM'), sysdate,",
         "           a.codigo_empresa) consumo_mes_atual,",
         "       korvu_mat.saidas(m.codigo_material, add_months(trunc(sysdate, 'MM'), -1),",
         "           trunc(sysdate, 'MM') - 1, a.codigo_empresa) consumo_mes_anterior,",
         "       nvl(korvu_mat.pkg_solicitacao_compra.consumo_medio_trimestre(m.codigo_material,",
         "           :data_solicitacao, a.codigo_empresa), 0) consumo_medio_trimestral,",
         "       nvl(korvu_mat.pkg_solicitacao_compra.quantidade_solicitacao(m.codigo_material,",
         "           decode(:codigo_almoxarifado, 0, e.codigo_almoxarifado, :codigo_almoxarifado),",
         "           :codigo_empresa, :data_solicitacao, :ano_solicitacao, :numero_solicitacao),",
         "           0) qtde_solicitacao_pendente,",
         "       nvl(korvu_mat.pkg_ordem_compra.quantidade_pendente(m.codigo_material,",
         "           :codigo_empresa), 0) oc_pendente,",
         "       nvl(korvu_mat.pkg_solicitacao_compra.valor_ultima_compra(m.codigo_material,",
         "           :data_solicitacao, :codigo_empresa), 0) preco_ultima_compra",
         "  FROM korvu_mat.almoxarifado a, korvu_mat.material m, korvu_mat.estoque e",
         " WHERE m.codigo_material = :codigo_material",
         "   AND e.codigo_material(+) = m.codigo_material",
         "   AND a.codigo_almoxarifado = m.codigo_almoxarifado",
         "   AND e.ativo = 1",
         "   AND e.codigo_almoxarifado = decode(:codigo_almoxarifado, 0, m.codigo_almoxarifado,",
         "           :codigo_almoxarifado)"});
}

// Builds the whole screen once, in an order the parts depend on.
void TF_Detalhe_Solicitacao_Compra2_Novo::DefineForm() {
    SetName("F_Detalhe_Solicitacao_Compra2_Novo");
    SetCaption("Detalhe Solicitação de Compra");
    SetClientWidth(779);
    SetClientHeight(641);

    // Every run of this query takes a new number from the sequence. Sequence numbers are not given
    // back, so running it for a requisition that is then abandoned leaves a gap.
    Q_Numero_Solicitacao = NewOwnedObject<db::TQuery>(this, "Q_Numero_Solicitacao");
    Q_Numero_Solicitacao->SetName("Q_Numero_Solicitacao");
    Q_Numero_Solicitacao->SetDatabaseName(kDataBaseName);
    Q_Numero_Solicitacao->SQL().Add(
        "SELECT /*PRG #1597*/ KORVU_MAT.SQ_SOLICITACAO_COMPRA.NEXTVAL \"NUMERO\" FROM DUAL");

    // DefineGeral creates PageControl1 and Panel2, which the three calls after it use as parents.
    // DefineClassificacao also links captions to fields made by DefineHeader and DefineGeral, so
    // it cannot move ahead of either.
    DefineQueries();
    DefineHeader();
    DefineGeral();
    DefinePanels();
    DefineClassificacao();
    DefineAnexos();
    // Set after both pages exist, so the screen opens on the general page whichever was created
    // last.
    PageControl1->SetActivePage(TabSheet1);

    // Replaces the height that resulted from the client height of 641 above. This one is the outer
    // height, frame and title bar included.
    SetHeight(kAlturaComClassificacao);
    // Runs last, when all the controls of the Define methods exist.
    TravaCamposExibidos();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DefineHeader() {
    const Layout l(this, FonteDaLista(Owner()));
    Panel1 = NewControl<TPanel>(this, "Panel1", this);
    Panel1->SetAlign(alTop);
    Panel1->SetHeight(66);
    Panel1->SetBevelOuter(bvNone);

    AdrockDBRadioGroup1 = NewControl<TDBRadioGroup>(this, "AdrockDBRadioGroup1", Panel1);
    AdrockDBRadioGroup1->SetBounds(8, 4, 280, 56);
    AdrockDBRadioGroup1->SetCaption("Tipo Solicitação");
    AdrockDBRadioGroup1->SetColumns(2);
    AdrockDBRadioGroup1->SetTabStop(false);
    AdrockDBRadioGroup1->Items().Add("Estoque");
    AdrockDBRadioGroup1->Items().Add("Aplicação Direta");
    // Items and values pair up by position: Estoque stores 1 in TIPO and Aplicação Direta stores
    // 2. Reordering one list without the other would change what existing rows show.
    AdrockDBRadioGroup1->Values().Add("1");
    AdrockDBRadioGroup1->Values().Add("2");
    AdrockDBRadioGroup1->SetDataSource(FonteDaLista(Owner()));
    AdrockDBRadioGroup1->SetDataField("TIPO");
    AdrockDBRadioGroup1->OnClick =
        Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::AdrockDBRadioGroup1Click);
    AdrockDBRadioGroup1->OnChange =
        Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::AdrockDBRadioGroup1PropertiesChange);

    Label1 = l.Label("Label1", Panel1, "Empresa", 298, 6);
    // The first of the screen's lookups: a code field with exit and key handlers, a search button,
    // and a label that stays empty until a description is written to it. The hints name F3, so the
    // key handler of each field has to keep offering the search that its button opens.
    DBEdit1 = l.Campo<TDBEdit>("DBEdit1", Panel1, "CODIGO_EMPRESA", 298, 21, 48);
    DBEdit1->OnExit = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit1Exit);
    DBEdit1->OnKeyDown = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit1KeyDown);
    b_Empresa = l.Pesquisa("b_Empresa", Panel1, 348, 21, "Pesquisa empresas (F3)");
    b_Empresa->OnClick = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::b_EmpresaClick);
    Label8 = l.Descricao("Label8", Panel1, 298, 46, 262);

    Label2 = l.Label("Label2", Panel1, "Solicitação", 566, 6);
    // Year and number together identify the requisition. Both are display fields, so the user
    // cannot change the key of the row.
    DBEdit8 = l.Exibicao("DBEdit8", Panel1, "ANO_SOLICITACAO", 566, 21, 40);
    DBEdit7 = l.Exibicao("DBEdit7", Panel1, "NUMERO_SOLICITACAO", 608, 21, 56);
    Label3 = l.Label("Label3", Panel1, "Data", 670, 6);
    AdrockDBDateTimeEdit1 =
        l.Campo<TDBDateEdit>("AdrockDBDateTimeEdit1", Panel1, "DATA", 670, 21, 104);
    Label16 = l.Descricao("Label16", Panel1, 566, 46, 208);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DefineGeral() {
    const Layout l(this, FonteDaLista(Owner()));
    PageControl1 = NewControl<TPageControl>(this, "PageControl1", this);
    PageControl1->SetAlign(alClient);
    TabSheet1 = NewControl<TTabSheet>(this, "TabSheet1", PageControl1);
    TabSheet1->SetCaption("Geral");
    Panel2 = NewControl<TPanel>(this, "Panel2", TabSheet1);
    Panel2->SetAlign(alClient);
    Panel2->SetBevelOuter(bvNone);

    // Left edges of the two caption and field columns. Rows are 28 pixels apart, with fields at 8,
    // 36, 64 and so on and captions 4 lower to line up with the text. The right-hand side ends at
    // 766: 590 + 176 for DBEdit5, 684 + 82 for DBEdit10 and 186 + 580 for txtOrdemServico.
    constexpr int kRotulo = 8;
    constexpr int kCampo = 96;
    constexpr int kDireita = 512;
    constexpr int kCampoDireita = 590;

    Label4 = l.Label("Label4", Panel2, "Almoxarifado", kRotulo, 12);
    DBEdit13 = l.Campo<TDBEdit>("DBEdit13", Panel2, "CODIGO_ALMOXARIFADO", kCampo, 8, 60);
    DBEdit13->OnExit = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit13Exit);
    DBEdit13->OnKeyDown = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit13KeyDown);
    B_Almoxarifado = l.Pesquisa("B_Almoxarifado", Panel2, 158, 8, "Pesquisa almoxarifados (F3)");
    B_Almoxarifado->OnClick = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::B_AlmoxarifadoClick);
    lblAlmoxarifado = l.Descricao("lblAlmoxarifado", Panel2, 186, 12, 320);

    Label5 = l.Label("Label5", Panel2, "Material", kRotulo, 40);
    DBEdit2 = l.Campo<TDBEdit>("DBEdit2", Panel2, "CODIGO_MATERIAL", kCampo, 36, 60);
    DBEdit2->OnExit = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit2Exit);
    DBEdit2->OnKeyDown = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit2KeyDown);
    SpeedButton6 = l.Pesquisa("SpeedButton6", Panel2, 158, 36, "Pesquisa materiais (F3)");
    SpeedButton6->OnClick = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton6Click);
    DBEdit4 = l.Exibicao("DBEdit4", Panel2, "MATERIAL", 186, 36, 318);

    Label9 = l.Label("Label9", Panel2, "Qtde", kDireita, 40);
    DBEdit3 = l.Campo<TDBEdit>("DBEdit3", Panel2, "QUANTIDADE", kCampoDireita, 36, 90);
    DBEdit10 = l.Exibicao("DBEdit10", Panel2, "UNIDADE_MEDIDA", 684, 36, 82);

    Label6 = l.Label("Label6", Panel2, "Familia", kRotulo, 68);
    // Wide enough for the longest family and group names.
    DBEdit6 = l.Exibicao("DBEdit6", Panel2, "FAMILIA", kCampo, 64, 200);
    Label7 = l.Label("Label7", Panel2, "Grupo", 302, 68);
    DBEdit9 = l.Exibicao("DBEdit9", Panel2, "GRUPO", 338, 64, 166);

    Label10 = l.Label("Label10", Panel2, "Prev. Entrega", kDireita, 68);
    AdrockDBDateTimeEdit2 = l.Campo<TDBDateEdit>("AdrockDBDateTimeEdit2", Panel2,
                                                 "PREVISAO_ENTREGA", kCampoDireita, 64, 104);

    Label12 = l.Label("Label12", Panel2, "Solicitante", kRotulo, 96);
    DBEdit11 = l.Campo<TDBEdit>("DBEdit11", Panel2, "CODIGO_FUNCIONARIO", kCampo, 92, 60);
    // The requester starts locked together with its button, and the menu colour shows it. Unlike
    // an Exibicao field it is not read-only and has its handlers bound, so enabling both controls
    // is enough to open it; the colour has to be reset separately.
    DBEdit11->SetEnabled(false);
    DBEdit11->SetColor(clMenu);
    DBEdit11->OnExit = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit11Exit);
    DBEdit11->OnKeyDown = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit11KeyDown);
    b_usuario = l.Pesquisa("b_usuario", Panel2, 158, 92, "Pesquisa funcionários (F3)");
    b_usuario->SetEnabled(false);
    b_usuario->OnClick = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::b_usuarioClick);
    Label21 = l.Descricao("Label21", Panel2, 186, 96, 320);

    Label11 = l.Label("Label11", Panel2, "Marca", kDireita, 96);
    DBEdit5 = l.Campo<TDBEdit>("DBEdit5", Panel2, "MARCA", kCampoDireita, 92, 176);

    Label13 = l.Label("Label13", Panel2, "Ordem Serviço", kRotulo, 124);
    edtOrdemServico =
        l.Campo<TDBEdit>("edtOrdemServico", Panel2, "SEQUENCIAL_ORDEM_SERVICO", kCampo, 120, 60);
    edtOrdemServico->SetWholeNumbers(true);
    edtOrdemServico->OnExit = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::edtOrdemServicoExit);
    edtOrdemServico->OnKeyDown =
        Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::edtOrdemServicoKeyDown);
    btnOrdemServico =
        l.Pesquisa("btnOrdemServico", Panel2, 158, 120, "Pesquisa ordens de serviço (F3)");
    btnOrdemServico->OnClick =
        Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::btnOrdemServicoClick);
    txtOrdemServico = l.Descricao("txtOrdemServico", Panel2, 186, 124, 580);

    Label14 = l.Label("Label14", Panel2, "Observação", kRotulo, 152);
    DBMemo1 = l.Campo<TDBMemo>("DBMemo1", Panel2, "OBSERVACAO", kCampo, 148, 408);
    // Campo always makes a control 21 high, so the memo is enlarged afterwards. From 148 it now
    // ends at 248, just above the check box at 256.
    DBMemo1->SetHeight(100);
    DBMemo1->SetMaxLength(1024);
    Label19 = l.Label("Label19", Panel2, "Uso Interno", kDireita, 152);
    DBMemo2 = l.Campo<TDBMemo>("DBMemo2", Panel2, "USO_INTERNO", kCampoDireita, 148, 176);
    DBMemo2->SetHeight(100);
    DBMemo2->SetMaxLength(250);

    DBCheckBox1 = NewControl<TDBCheckBox>(this, "DBCheckBox1", Panel2);
    DBCheckBox1->SetBounds(kCampo, 256, 160, 17);
    DBCheckBox1->SetCaption("Prioridade Compra?");
    DBCheckBox1->SetDataSource(FonteDaLista(Owner()));
    DBCheckBox1->SetDataField("PRIORIDADE");
    // PRIORIDADE holds the texts 1 and 0, the same convention as ENVIAR_FORNECEDOR in the
    // attachment grid.
    DBCheckBox1->SetValueChecked("1");
    DBCheckBox1->SetValueUnchecked("0");
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DefinePanels() {
    // Nothing on these panels is bound to the requisition row. The figures are plain texts written
    // by code, so a null source is enough.
    const Layout l(this, nullptr);
    // The three boxes share one line from 282 to 374 with gaps of 8 between them: 8 to 184, 192 to
    // 400 and 408 to 766.
    GrupoEstoque = l.Caixa("GrupoEstoque", Panel2, "Estoque", 8, 282, 176, 92);
    // Disabling the box also keeps its contents from reacting to the user, so the figures need no
    // settings of their own.
    GrupoEstoque->SetEnabled(false);
    stEstoqueAtual = l.Figura("Label22", "stEstoqueAtual", GrupoEstoque, "Atual", 0, 66);
    stEstoqueMinimo = l.Figura("Label23", "stEstoqueMinimo", GrupoEstoque, "Mínimo", 1, 66);
    stEstoqueMaximo = l.Figura("Label24", "stEstoqueMaximo", GrupoEstoque, "Máximo", 2, 66);

    GrupoConsumo = l.Caixa("GrupoConsumo", Panel2, "Consumo", 192, 282, 208, 92);
    GrupoConsumo->SetEnabled(false);
    stConsumoMesAtual = l.Figura("Label25", "stConsumoMesAtual", GrupoConsumo, "Mês atual", 0, 98);
    stConsumoMesAnterior =
        l.Figura("Label26", "stConsumoMesAnterior", GrupoConsumo, "Mês anterior", 1, 98);
    stConsumoMedio = l.Figura("Label27", "stConsumoMedio", GrupoConsumo, "Consumo Médio", 2, 98);

    // Stays enabled, unlike the other two boxes, because it holds a button, and a button inside a
    // disabled box could not be clicked.
    GroupBox2 = l.Caixa("GroupBox2", Panel2, "Compras", 408, 282, 358, 92);
    stSolicitacoesPendentes =
        l.Figura("Label28", "stSolicitacoesPendentes", GroupBox2, "Solicitações Pendentes", 0, 152);
    stOrdensPendentes =
        l.Figura("Label29", "stOrdensPendentes", GroupBox2, "Ordens Pendentes", 1, 152);
    stPrecoUltimaCompra =
        l.Figura("Label30", "stPrecoUltimaCompra", GroupBox2, "Preço da última compra", 2, 152);
    // Placed on row 0, next to the pending requisitions: that figure ends at 10 + 152 + 80 = 242
    // and the button follows at 248. It starts hidden and must be made visible by code before it
    // can be used.
    B_SolicitacoesPendentes = l.Pesquisa("B_SolicitacoesPendentes", GroupBox2, 248, 20,
                                         "Mostra as solicitações pendentes deste material");
    B_SolicitacoesPendentes->SetVisible(false);
    B_SolicitacoesPendentes->OnClick =
        Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::B_SolicitacoesPendentesClick);
}

// Adds the consumption classification box and then links captions to fields for the whole general
// page and the header. That loop dereferences each label, so every control it names must have been
// created by this point.
void TF_Detalhe_Solicitacao_Compra2_Novo::DefineClassificacao() {
    const Layout l(this, FonteDaLista(Owner()));
    GroupBox1 = l.Caixa("GroupBox1", Panel2, "Classificação Consumo", 8, 382, 758, 76);
    // Bottom alignment overrides the left, top and width given above; only the height of 76 still
    // counts, and the box moves with the bottom edge of Panel2 when the screen's height changes.
    GroupBox1->SetAlign(alBottom);

    Label15 = l.Label("Label15", GroupBox1, "Empenho", 10, 22);
    DBEdit14 = l.Campo<TDBEdit>("DBEdit14", GroupBox1, "CODIGO_EMPENHO", 96, 18, 80);
    DBEdit14->OnExit = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit14Exit);
    DBEdit14->OnKeyDown = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit14KeyDown);
    SpeedButton5 = l.Pesquisa("SpeedButton5", GroupBox1, 178, 18, "Pesquisa contas (F3)");
    SpeedButton5->OnClick = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton5Click);
    Label18 = l.Descricao("Label18", GroupBox1, 206, 22, 540);

    Label20 = l.Label("Label20", GroupBox1, "Objeto Custo", 10, 48);
    DBEdit12 = l.Campo<TDBEdit>("DBEdit12", GroupBox1, "CODIGO_OBJETO_CUSTO_ORCAMENTO", 96, 44, 80);
    DBEdit12->OnExit = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit12Exit);
    DBEdit12->OnKeyDown = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit12KeyDown);
    SpeedButton4 = l.Pesquisa("SpeedButton4", GroupBox1, 178, 44, "Pesquisa objetos de custo (F3)");
    SpeedButton4->OnClick = Bind(this, &TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton4Click);
    Label17 = l.Descricao("Label17", GroupBox1, 206, 48, 540);

    // Each caption names the field after it, for the keyboard and for screen readers.
    for (const auto& [label, control] : std::initializer_list<std::pair<TLabel*, TWinControl*>>{
             {Label1, DBEdit1},
             {Label2, DBEdit7},
             {Label3, AdrockDBDateTimeEdit1},
             {Label4, DBEdit13},
             {Label5, DBEdit2},
             {Label9, DBEdit3},
             {Label6, DBEdit6},
             {Label7, DBEdit9},
             {Label10, AdrockDBDateTimeEdit2},
             {Label12, DBEdit11},
             {Label11, DBEdit5},
             {Label13, edtOrdemServico},
             {Label14, DBMemo1},
             {Label19, DBMemo2},
             {Label15, DBEdit14},
             {Label20, DBEdit12},
         })
        label->SetFocusControl(control);
}

} // namespace korvu
