/*
 * Runs a modal look-up over a statement the caller has already put into Query. Open shows the
 * dialog, FormShow opens the rows, and each search binds a new pattern and opens them again.
 * B_OKClick copies the current row into Results and resultado_ before it closes Query, so Open and
 * GetResults work from copies and not from the data set. A title click rewrites the statement
 * itself, so the ordering stays in force for later searches.
 */
#include "dialogs/C_PesquisaGlobal.h"

#include "dialogs/PesquisaParts.h"
#include "framework/C_EntryGrid2.h"
#include "platform/core/Strings.h"
#include "platform/db/dataset/TQuery.h"

namespace korvu {

using namespace ui;

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

// The leading space matters because the text is appended straight after the quoted column name.
// AlternaOrdemColuna looks for the same text in the statement to tell which direction is in force.
constexpr const char* kOrdemAscendente = " ASC /* ORDER ASC */";
constexpr const char* kOrdemDescendente = " DESC /* ORDER DESC */";

// Part of `text` from `begin` up to `end`; empty when `end` does not lie after `begin`.
std::string Trecho(const std::string& text, std::size_t begin, std::size_t end) {
    // Guards substr, which throws for a start beyond the end: in "a b where" (9 characters) the
    // WHERE text would start at 4 + 6 = 10, and the result is empty instead.
    if (begin >= end || begin >= text.size())
        return {};
    return text.substr(begin, end - begin);
}

// The statement `texto` sorted by `campo` in `direcao`, rewritten around its first "where" and
// its first "order by" (found without regard to case): what stands before them, the WHERE
// text, and the new ordering, on one line.
std::string TextoOrdenado(const std::string& texto, const std::string& campo,
                          const std::string& direcao) {
    const std::string corpo =
        !texto.empty() && texto.back() == '\n' ? texto.substr(0, texto.size() - 1) : texto;
    // The keywords are sought in a lower-cased copy but the cuts are made in corpo, so LowerCase
    // must keep every character's position.
    const std::string minusculo = LowerCase(corpo);
    const std::size_t where = minusculo.find("where");
    const std::size_t orderBy = minusculo.find("order by");
    const bool temWhere = where != std::string::npos;
    const bool temOrderBy = orderBy != std::string::npos;

    std::string novo = corpo.substr(0, temWhere ? where : temOrderBy ? orderBy : corpo.size());
    if (temWhere) {
        const std::string textoWhere =
            Trecho(corpo, where + 6, temOrderBy ? orderBy : corpo.size());
        if (!textoWhere.empty())
            novo += " where " + Trim(textoWhere);
    }
    const std::string aspas = NomeCampoEntreAspas(campo);
    const std::string textoOrderBy = temOrderBy ? Trecho(corpo, orderBy + 9, corpo.size()) : "";
    if (textoOrderBy != aspas)
        novo += " order by " + aspas + direcao;
    return novo;
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(TComponent* Owner) : TForm(Owner) {
    DefineForm();
}

Variant TF_PesquisaGlobal::Open() {
    const FechaAoSair fecha(*Query);
    resultado_ = Variant::Null();
    if (ShowModal() != mrOk)
        return Variant::Null();
    return resultado_;
}

Variant TF_PesquisaGlobal::GetResults(int index) const {
    if (index < 1 || index > static_cast<int>(Results.size()))
        throw EInvalidOperation("A pesquisa não tem a coluna " + std::to_string(index) +
                                " no último registro escolhido");
    return Results[static_cast<std::size_t>(index - 1)];
}

// --- Showing and searching ----------------------------------------------------------------

void TF_PesquisaGlobal::FormShow(TObject*) {
    Pesquisar1->SetEnabled(WordSearch);
    Word_Search->Clear();
    Panel1->SetVisible(WordSearch);
    if (WordSearch) {
        Word_Search->SetFocus();
        VinculaPalavra();
    }
    CursorGuard hourglass;
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::VinculaPalavra() {
    const std::string palavra = Trim(UpperCase(Word_Search->Text()));
    std::string padrao = "%" + palavra + "%";
    if (RadioButton2->Checked())
        padrao = palavra + "%";
    else if (RadioButton3->Checked())
        padrao = "%" + palavra;
    // Takes effect at the next opening, so callers bind first and open afterwards. The word "ana"
    // gives %ANA%, ANA% or %ANA by mode; an empty word gives %% or %.
    Query->ParamByName("WordSearch").SetAsString(padrao);
}

void TF_PesquisaGlobal::B_PesquisaClick(TObject*) {
    CursorGuard hourglass;
    VinculaPalavra();
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::Pesquisar1Click(TObject*) {
    B_Pesquisa->Click();
}

void TF_PesquisaGlobal::Pesquisar2Click(TObject*) {
    B_Pesquisa->Click();
    DBGrid1->SetFocus();
}

// --- Choosing -----------------------------------------------------------------------------

void TF_PesquisaGlobal::B_OKClick(TObject*) {
    const int colunas = Query->FieldCount();
    std::vector<Variant> valores;
    valores.reserve(static_cast<std::size_t>(colunas));
    for (int i = 0; i < colunas; ++i)
        valores.push_back(Query->Fields(i).Value());
    // ResultField counts from 1 and Fields from 0. The values are read before Close, while the row
    // is still current.
    resultado_ = Query->Fields(ResultField - 1).Value();
    Results = std::move(valores);
    Query->Close();
    SetModalResult(mrOk);
}

void TF_PesquisaGlobal::B_CancelaClick(TObject*) {
    SetModalResult(mrCancel);
}

void TF_PesquisaGlobal::DBGrid1DblClick(TObject*) {
    B_OK->Click();
}

void TF_PesquisaGlobal::OK1Click(TObject*) {
    B_OK->Click();
}

void TF_PesquisaGlobal::Cancela1Click(TObject*) {
    B_Cancela->Click();
}

// --- Sorting ------------------------------------------------------------------------------

void TF_PesquisaGlobal::DBGrid1TitleClick(TColumn& Column) {
    AlternaOrdemColuna(*DBGrid1, Column);
}

void TF_PesquisaGlobal::AlternaOrdemColuna(TDBGrid& grid, TColumn& column) {
    CursorGuard hourglass;
    auto* query = dynamic_cast<db::TQuery*>(grid.DataSet());
    if (query == nullptr)
        return;
    const std::string antigo = query->SQL().Text();
    // A copy, not a reference, so the values survive the change of text and can be assigned to the
    // new statement or, after a failure, to the old one.
    const db::TParams parametros = query->Params();
    // Matches the ordering TextoOrdenado writes, letter for letter. For one column the first click
    // finds nothing and sorts ascending, the second finds the ascending text and sorts descending,
    // the third finds no ascending text and starts over.
    const bool ascendente = antigo.find(" order by " + NomeCampoEntreAspas(column.FieldName()) +
                                        kOrdemAscendente) != std::string::npos;
    const std::string novo = TextoOrdenado(antigo, column.FieldName(),
                                           ascendente ? kOrdemDescendente : kOrdemAscendente);
    try {
        query->Close();
        query->SQL().Clear();
        query->SQL().Add(novo);
        query->Params().AssignValues(parametros);
        query->Open();
    } catch (const EAbort&) {
        // Caught ahead of the general handler so that an abort passes on without the message.
        throw;
    } catch (const std::exception&) {
        MessageDlg("Erro no filtro!", mtError, {mbOK});
        query->Close();
        query->SQL().SetText(antigo);
        query->Params().AssignValues(parametros);
        query->Open();
    }
}

} // namespace korvu
