/*
 * Runs a look-up that returns a list of values, from one chosen row or from several ticked ones.
 * The caller fills parametrosPesquisa and calls Open, which sets up the grid and search panel from
 * the statement's fields, shows the dialog and collects the values while Query is still open. Each
 * search rebuilds the text from the caller's statement and then adds its own conditions. In
 * multiple selection the ticks live in the SEL field, which the statement must supply first. Open
 * clears the parameters on every way out, so they must be filled again for each look-up.
 */
#include "dialogs/C_PesquisaGlobal5Report.h"

#include "dialogs/PesquisaParts.h"
#include "platform/core/Strings.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/field/TField.h"

namespace korvu {

using namespace ui;

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

constexpr int kColunasDeDados = 9;
constexpr TColor kFundoSelecionado = RGB(10, 36, 106);

int Inteiro(const Variant& value) {
    return static_cast<int>(value.AsInteger());
}

// The rule of each selection button for a row's SEL.
int Marcado(const db::TField&) {
    return 1;
}
int Desmarcado(const db::TField&) {
    return 0;
}
int Invertido(const db::TField& sel) {
    // 0 becomes 1, and any other value, null included, becomes 0.
    return !sel.IsNull() && sel.AsFloat() == 0 ? 1 : 0;
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(TComponent* Owner) : TForm(Owner) {
    DefineForm();
    LimpaParametros();
}

void TF_PesquisaGlobal5Report::LimpaParametros() {
    parametrosPesquisa = TParametrosPesquisa();
}

std::string TF_PesquisaGlobal5Report::Predicado(const std::string& operador,
                                                const std::string& valor) const {
    // The qualifier is needed: without it the name would find this method, which would call itself
    // endlessly.
    return korvu::Predicado(operador, valor);
}

void TF_PesquisaGlobal5Report::MontaSQLPesquisa() {
    Query->Close();
    // With the caller's statement as derived table T, conditions can be added outside it on its
    // output columns. Query is closed before its text changes.
    EnvolveComMarcadores(Query->SQL(), "SELECT T.*  FROM (", parametrosPesquisa.Sql, ") T ");
    Query->Open();
}

// --- The look-up ----------------------------------------------------------------------------

std::unique_ptr<TStringList> TF_PesquisaGlobal5Report::Open() {
    const FechaAoSair fecha(*Query);
    try {
        Prepara();
        if (ShowModal() != mrOk) {
            LimpaParametros();
            return nullptr;
        }
        // Read before LimpaParametros, since Resultado needs ResultField, and before fecha closes
        // Query.
        std::unique_ptr<TStringList> resultado = Resultado();
        LimpaParametros();
        return resultado;
    } catch (...) {
        // A failure anywhere above gives nullptr, just as cancelling does.
        LimpaParametros();
        return nullptr;
    }
}

// Everything Open does before showing the dialog.
void TF_PesquisaGlobal5Report::Prepara() {
    TParametrosPesquisa& p = parametrosPesquisa;
    multiplaSelecao_ = p.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->SetVisible(multiplaSelecao_);
    grdColunSelecionado->SetVisible(multiplaSelecao_);
    if (p.nomeCampoAtivo.empty() && UpperCase(p.Sql).find("ATIVO") != std::string::npos)
        p.nomeCampoAtivo = "ATIVO";
    pnlAtivo->SetVisible(!p.nomeCampoAtivo.empty());
    if (pnlAtivo->Visible())
        grdAtivo->SetFieldName(p.nomeCampoAtivo);
    {
        CursorGuard hourglass;
        MontaSQLPesquisa();
    }
    B_Localiza->SetVisible(true);
    Panel1->SetVisible(true);
    Localizar1->SetEnabled(true);

    // The fields: searchable entries, grid columns (SEL in column 0, the others from 1).
    const std::vector<std::string> campos = Query->FieldNames();
    ComboBox1->Items().Assign(campos);
    int indiceAtivo = -1;
    int indiceSel = -1;
    for (int i = 0; i < static_cast<int>(campos.size()); ++i) {
        const std::string nome = UpperCase(campos[static_cast<std::size_t>(i)]);
        // Only nome has been upper-cased, so a status field named by the caller has to be in
        // capitals to be recognised.
        if (nome == p.nomeCampoAtivo)
            indiceAtivo = i;
        if (multiplaSelecao_ && nome == "SEL")
            indiceSel = i;
        // SEL, CODIGO, NOME go to columns 0, 1, 2 in multiple selection; CODIGO, NOME go to 1, 2
        // otherwise, which leaves column 0 unused.
        const int coluna = multiplaSelecao_ ? i : i + 1;
        if (coluna >= cxGrid1DBTableView1->ColumnCount())
            throw EInvalidOperation("A pesquisa tem mais colunas do que a grade mostra");
        cxGrid1DBTableView1->Columns(coluna).SetFieldName(campos[static_cast<std::size_t>(i)]);
    }
    if (indiceAtivo >= 0)
        ComboBox1->Items().Delete(indiceAtivo);
    const int entradas = ComboBox1->Items().Count();
    // entradas no longer counts the status field but still counts SEL. SEL, CODIGO, NOME, ATIVO
    // leaves 3 entries, so columns 1 and 2 show and 3 is hidden. This relies on the status field
    // being the last one.
    const int primeiraOculta = multiplaSelecao_ ? entradas : entradas + 1;
    for (int coluna = 1; coluna <= kColunasDeDados; ++coluna)
        cxGrid1DBTableView1->Columns(coluna).SetVisible(coluna < primeiraOculta);
    if (multiplaSelecao_)
        grdColunSelecionado->SetCaption("");
    cxGrid1DBTableView1->SetColumnAutoWidth(entradas <= 3);
    if (entradas > 3)
        cxGrid1DBTableView1->ApplyBestFit();
    // SEL moves up one place if the status field was deleted before it: with ATIVO at 0 and SEL at
    // 1, the entry to delete is now 0. It goes only now because entradas had to count it.
    if (indiceSel >= 0)
        ComboBox1->Items().Delete(indiceAtivo >= 0 && indiceAtivo < indiceSel ? indiceSel - 1
                                                                              : indiceSel);
    // DefaultField counts from 1 among the entries left, so SEL and the status field are not
    // counted.
    ComboBox1->SetItemIndex(Inteiro(p.DefaultField) - 1);
    ComboBox2->SetItemIndex(Inteiro(p.DefaultOperator) - 1);
}

// The values chosen, as the dialog closed with OK.
std::unique_ptr<TStringList> TF_PesquisaGlobal5Report::Resultado() {
    auto lista = std::make_unique<TStringList>();
    const int coluna = Inteiro(parametrosPesquisa.ResultField);
    if (!multiplaSelecao_) {
        lista->Add(Query->Fields(coluna - 1).AsString());
        return lista;
    }
    // A single row is returned even when it is not ticked. SEL is field 0 here, so the 1-based
    // ResultField is used without the - 1 of the single choice.
    if (UmaSoLinha(*Query)) {
        lista->Add(Query->Fields(coluna).AsString());
        return lista;
    }
    const db::TField& sel = Query->FieldByName("SEL");
    // With no row ticked the list is empty, unlike the nullptr of a cancelled look-up.
    for (Query->First(); !Query->Eof(); Query->Next())
        if (!sel.IsNull() && sel.AsFloat() == 1)
            lista->Add(Query->Fields(coluna).AsString());
    return lista;
}

// --- Showing and searching ------------------------------------------------------------------

void TF_PesquisaGlobal5Report::FormShow(TObject*) {
    Word_Search->SetFocus();
    Word_Search->SelectAll();
    // Keeps the click handlers of the two boxes from searching while they are set; one search is
    // started below.
    ajustandoSituacao_ = true;
    chkInativos->SetChecked(false);
    chkAtivos->SetChecked(true);
    ajustandoSituacao_ = false;
    B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(TObject*) {
    if (pnlAtivo->Visible() && !chkAtivos->Checked() && !chkInativos->Checked()) {
        MessageDlg("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", mtInformation, {mbOK});
        return;
    }
    const std::string linha =
        LinhaWhereDoPainel(*ComboBox1, *ComboBox2, *Word_Search, *RadioMaiuscula, *RadioMinuscula);
    CursorGuard hourglass;
    MontaSQLPesquisa();
    // MontaSQLPesquisa has dropped the conditions of the previous search but also opened the
    // query, so it is closed again before the text grows.
    Query->Close();
    PoeLinhaWhere(Query->SQL(), linha);
    if (pnlAtivo->Visible()) {
        const std::string& ativo = parametrosPesquisa.nomeCampoAtivo;
        // Starts with AND, so it counts on a WHERE already in the text. With the field ATIVO,
        // active alone gives ATIVO = 1, inactive alone ATIVO = 0, and both together add no
        // restriction.
        std::string situacao;
        if (chkAtivos->Checked() && !chkInativos->Checked())
            situacao = " AND " + ativo + " = 1 ";
        else if (chkInativos->Checked() && !chkAtivos->Checked())
            situacao = " AND " + ativo + " = 0 ";
        Query->SQL().Add(situacao);
    }
    Query->Open();
    if (UmaSoLinha(*Query))
        B_OK->Click();
}

void TF_PesquisaGlobal5Report::Localizar1Click(TObject*) {
    B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::Localizar2Click(TObject*) {
    B_Localiza->Click();
    // The search may have found one row and accepted it, so the grid gets the focus only while the
    // dialog is still visible.
    if (Visible())
        cxGrid1->SetFocus();
}

void TF_PesquisaGlobal5Report::Word_SearchChange(TObject*) {
    B_Localiza->SetEnabled(!Word_Search->Text().empty());
}

void TF_PesquisaGlobal5Report::Word_SearchKeyPress(TObject*, TChar& Key) {
    if (Key != 13)
        return;
    Key = 0;
    B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::chkAtivosClick(TObject*) {
    if (!ajustandoSituacao_)
        B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::chkInativosClick(TObject*) {
    if (!ajustandoSituacao_)
        B_Localiza->Click();
}

// --- Ticking --------------------------------------------------------------------------------

void TF_PesquisaGlobal5Report::Marca(int (*novoValor)(const db::TField& sel)) {
    if (Query->IsEmpty())
        return;
    const db::TBookmark atual = Query->GetBookmark();
    db::TField& sel = Query->FieldByName("SEL");
    // Keeps the grid from following every row of the walk. Both ways out, the exception included,
    // must enable the controls again.
    Query->DisableControls();
    try {
        for (Query->First(); !Query->Eof(); Query->Next()) {
            Query->Edit();
            sel.SetAsInteger(novoValor(sel));
            Query->Post();
        }
        Query->GotoBookmark(atual);
    } catch (...) {
        Query->EnableControls();
        throw;
    }
    Query->EnableControls();
}

void TF_PesquisaGlobal5Report::btnSelecionarTodosClick(TObject*) {
    Marca(Marcado);
}

void TF_PesquisaGlobal5Report::btnDesmarcarTodosClick(TObject*) {
    Marca(Desmarcado);
}

void TF_PesquisaGlobal5Report::btnInverterSelecaoClick(TObject*) {
    Marca(Invertido);
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(TObject*) {
    // Resultado returns ticked rows, so the double-clicked one is ticked before OK; rows ticked
    // earlier are returned with it.
    if (multiplaSelecao_ && !Query->IsEmpty()) {
        Query->Edit();
        Query->FieldByName("SEL").SetAsInteger(1);
        Query->Post();
    }
    B_OK->Click();
}

// --- Drawing and closing --------------------------------------------------------------------

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(TGridTableView& Sender,
                                                                 TGridCanvas& Canvas,
                                                                 const TGridCellViewInfo& Info,
                                                                 bool&) {
    if (Info.RecordIndex == Sender.FocusedRecordIndex()) {
        Canvas.SetBrushColor(kFundoSelecionado);
        Canvas.Font().SetColor(clWhite);
        return;
    }
    Canvas.Font().SetColor(clBlack);
    if (!pnlAtivo->Visible())
        return;
    const db::TField* ativo = grdAtivo->Field();
    // No bound field, or any text other than "1", is drawn in red.
    if (ativo == nullptr || ativo->AsString() != "1")
        Canvas.Font().SetColor(clRed);
}

void TF_PesquisaGlobal5Report::B_OKClick(TObject*) {
    // Query stays open here, because Resultado reads it after ShowModal returns.
    SetModalResult(mrOk);
}

void TF_PesquisaGlobal5Report::B_CancelaClick(TObject*) {
    SetModalResult(mrCancel);
}

void TF_PesquisaGlobal5Report::OK1Click(TObject*) {
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::Cancela1Click(TObject*) {
    B_Cancela->Click();
}

} // namespace korvu
