#include "framework/C_EntryGrid2.h"

#include "framework/Restricoes.h"
#include "host/DataBaseName.h"
#include "platform/core/Strings.h"
#include "platform/db/dataset/TQuery.h"

namespace korvu {

using namespace ui;

namespace {

constexpr const char* kMarcadorOrderBy = "/* Clausula ORDER BY */";
constexpr const char* kOrdemAscendente = " ASC /* ORDER ASC */";
constexpr const char* kOrdemDescendente = " DESC /* ORDER DESC */";

// The query behind a grid column while it is open (the sorts rewrite SQL, so only queries
// sort).
db::TQuery* QueryOfColumn(const TColumn* column) {
    const db::TField* field = column != nullptr ? column->Field() : nullptr;
    return field != nullptr ? dynamic_cast<db::TQuery*>(field->DataSet()) : nullptr;
}

} // namespace

TF_EntryGrid2::TF_EntryGrid2(TComponent* Owner) : TForm(Owner) {
    DefineForm();
}

void TF_EntryGrid2::SetMaintableFiltro(db::TQuery* query) {
    MainTableFiltro = query;
}

// --- Showing, keys, closing -------------------------------------------------------------------

void TF_EntryGrid2::FormShow(TObject*) {
    if (MainTableFiltro == nullptr)
        MainTableFiltro = MainTable;
    if (MainTableFiltro != nullptr)
        SQL_INICIAL_Filtro = MainTableFiltro->SQL().Text();
    Application().ProcessMessages();
    LeRestricoes();
    B_Novo->SetEnabled(!NO_Insert);
    B_Altera->SetCaption(NO_Update ? "&Visualiza" : "&Altera");
    B_Exclui->SetEnabled(!NO_Delete);
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    if (MainTable == nullptr)
        return;
    try {
        MainTable->Open();
    } catch (...) {
        // The error dialog tells what the database said; the screen stays open so the user
        // can change the filter and run the query again.
        Application().HandleException(this);
    }
}

void TF_EntryGrid2::LeRestricoes() {
    const TRestricoes restricoes = korvu::LeRestricoes();
    NO_Insert = restricoes.NO_Insert;
    NO_Update = restricoes.NO_Update;
    NO_Delete = restricoes.NO_Delete;
}

void TF_EntryGrid2::FormDestroy(TObject*) {
    if (MainTable != nullptr)
        MainTable->Close();
}

void TF_EntryGrid2::FormKeyPress(TObject*, TChar& Key) {
    if (Key != 13)
        return;
    Key = 0;
    SelectNext(FocusedControl(), true, true);
}

void TF_EntryGrid2::B_SairClick(TObject*) {
    Close();
}

// --- Record buttons ---------------------------------------------------------------------------

void TF_EntryGrid2::B_AlteraClick(TObject*) {}

void TF_EntryGrid2::B_ExcluiClick(TObject*) {}

void TF_EntryGrid2::Novo1Click(TObject*) {
    B_Novo->Click();
}

void TF_EntryGrid2::Altera1Click(TObject*) {
    B_Altera->Click();
}

void TF_EntryGrid2::Exclui1Click(TObject*) {
    B_Exclui->Click();
}

void TF_EntryGrid2::Filtro1Click(TObject*) {
    B_Filtro->Click();
}

void TF_EntryGrid2::Imprime1Click(TObject*) {
    B_Print->Click();
}

void TF_EntryGrid2::Sair1Click(TObject*) {
    B_Sair->Click();
}

// --- Filtering --------------------------------------------------------------------------------

void TF_EntryGrid2::B_FiltroClick(TObject*) {
    TPedidoFiltro pedido;
    pedido.SQL_MAINTABLE = SQL_INICIAL_Filtro;
    pedido.MemoWhere = ULTIMO_CRITERIO_Filtro;
    pedido.CONDICAO_EXTRA = ULTIMA_CONDICAO_EXTRA;
    pedido.ListFieldOrderSelect = ULTIMO_ORDER_BY_Filtro;
    ExecutaFiltroGlobal(pedido);
}

void TF_EntryGrid2::AplicaFiltro(const std::string& Condicao) {
    TPedidoFiltro pedido;
    pedido.SQL_MAINTABLE = SQL_INICIAL_Filtro;
    pedido.MemoWhere = ULTIMO_CRITERIO_Filtro;
    pedido.CONDICAO_EXTRA = Condicao;
    pedido.ListFieldOrderSelect = ULTIMO_ORDER_BY_Filtro;
    pedido.Oculto = true;
    ExecutaFiltroGlobal(pedido);
}

void TF_EntryGrid2::ExecutaFiltroGlobal(const TPedidoFiltro& pedido) {
    if (MainTableFiltro == nullptr)
        return;
    db::TQuery& query = *MainTableFiltro;
    const std::string oldText = query.SQL().Text();
    const TRespostaFiltro resposta = FrameworkSeams().FiltroGlobal(query, pedido);
    // A cancelled dialog hands the current text back: nothing to store, nothing to reopen.
    if (AnsiLowerCase(resposta.SQL) == AnsiLowerCase(oldText))
        return;

    const std::string oldCriterio = ULTIMO_CRITERIO_Filtro;
    const std::string oldOrderBy = ULTIMO_ORDER_BY_Filtro;
    const std::string oldCondicao = ULTIMA_CONDICAO_EXTRA;
    const db::TParams oldParams = query.Params();
    ULTIMO_CRITERIO_Filtro = resposta.MemoWhere;
    ULTIMO_ORDER_BY_Filtro = resposta.ListFieldOrderSelect;
    if (pedido.Oculto)
        ULTIMA_CONDICAO_EXTRA = resposta.CONDICAO_EXTRA;

    CursorGuard hourglass;
    try {
        query.Close();
        // From now on the statement carries the user's criterion: it may only read.
        query.SetReadOnlyStatement(true);
        query.SQL().SetText(resposta.SQL);
        for (const TParametroFiltro& parametro : resposta.ParametersValues) {
            if (db::TParam* param = query.Params().FindParam(parametro.Nome)) {
                param->SetDataType(parametro.Tipo);
                param->SetValue(parametro.Valor);
            }
        }
        query.Open();
    } catch (...) {
        // The list keeps the query and the filter it had.
        ULTIMO_CRITERIO_Filtro = oldCriterio;
        ULTIMO_ORDER_BY_Filtro = oldOrderBy;
        ULTIMA_CONDICAO_EXTRA = oldCondicao;
        query.Close();
        query.SQL().SetText(oldText);
        query.Params().AssignValues(oldParams);
        try {
            query.Open();
        } catch (...) { // the first failure is the one the user must see
        }
        throw;
    }
}

// --- Printing ---------------------------------------------------------------------------------

void TF_EntryGrid2::B_PrintClick(TObject*) {
    const std::string titulo = "Listagem " + Caption();
    if (Grid != nullptr)
        FrameworkSeams().ImprimeListagem(*Grid, titulo);
    else if (cxGridTV != nullptr)
        FrameworkSeams().ImprimeListagem5(*cxGridTV, titulo);
    else if (cxGridBandTV != nullptr)
        FrameworkSeams().ImprimeListagem5(*cxGridBandTV, titulo);
}

// --- Row refresh ------------------------------------------------------------------------------

void TF_EntryGrid2::AtualizaValueFields(const std::string& pChaveUnica) {
    // A row being inserted is not in the database yet: there is nothing to reload.
    if (MainTable == nullptr || !MainTable->Active() || MainTable->IsEmpty() ||
        MainTable->State() == db::dsInsert)
        return;
    db::TQuery& table = *MainTable;

    db::TQuery query;
    query.SetDatabaseName(kDataBaseName);
    query.SQL().Add("SELECT * FROM ( " + SQL_INICIAL_Filtro + " )");
    query.SQL().Add(" WHERE " + pChaveUnica + " = :pChaveUnica");
    for (int i = 0; i < query.ParamCount(); ++i) {
        db::TParam& param = query.Params()[i];
        if (SameText(param.Name(), "pChaveUnica")) {
            const db::TField& key = table.FieldByName(pChaveUnica);
            param.SetDataType(key.DataType());
            param.SetValue(key.Value());
            continue;
        }
        // The statement is the list's own, so its parameters stand where the list's do; a
        // list whose current SQL has them elsewhere is still bound by name.
        const db::TParam* source = i < table.ParamCount() ? &table.Params()[i] : nullptr;
        if (source == nullptr || !SameText(source->Name(), param.Name()))
            source = table.Params().FindParam(param.Name());
        if (source != nullptr)
            param.AssignValue(*source);
    }
    query.Open();
    if (query.IsEmpty())
        return;

    // Only this row takes the database's values; the pending changes of other rows stay in
    // the cache, unwritten.
    table.Cancel();
    std::vector<Variant> values;
    values.reserve(static_cast<std::size_t>(table.FieldCount()));
    for (int i = 0; i < table.FieldCount(); ++i)
        values.push_back(i < query.FieldCount() ? query.Fields(i).Value()
                                                : table.Fields(i).Value());
    table.RefreshRecord(values);
}

// --- Title sorts ------------------------------------------------------------------------------

std::string NomeCampoEntreAspas(const std::string& fieldName) {
    return "\"" + ReplaceAll(fieldName, "\"", "\"\"") + "\"";
}

void OrdenaQuery(db::TQuery& query, const std::string& fieldName, const std::string& direction) {
    CursorGuard hourglass;
    const std::string oldText = query.SQL().Text();
    const bool wasActive = query.Active();
    std::string text = oldText;
    const std::size_t marker = text.find(kMarcadorOrderBy);
    if (marker != std::string::npos)
        text.erase(marker);
    else
        text = "SELECT * FROM (" + text + ") X";

    TStringList sql;
    sql.SetText(text);
    sql.Add(kMarcadorOrderBy);
    sql.Add("ORDER BY " + NomeCampoEntreAspas(fieldName) + direction);
    try {
        query.Close();
        query.SQL() = sql;
        query.Open();
    } catch (...) {
        query.Close();
        query.SQL().SetText(oldText);
        if (wasActive) {
            try {
                query.Open();
            } catch (...) { // the first failure is the one the user must see
            }
        }
        throw;
    }
}

void TF_EntryGrid2::OnCliqueTitulo(TColumn* Column) {
    if (Column == nullptr || Column->FieldName().empty())
        return;
    db::TQuery* query = QueryOfColumn(Column);
    if (query == nullptr)
        return;
    const std::string quoted = NomeCampoEntreAspas(Column->FieldName());
    const bool ascending =
        query->SQL().Text().find("ORDER BY " + quoted + kOrdemAscendente) != std::string::npos;
    OrdenaQuery(*query, Column->FieldName(), ascending ? kOrdemDescendente : kOrdemAscendente);
    if (query == MainTableFiltro)
        ULTIMO_ORDER_BY_Filtro = quoted;
}

void OrdenaPorColuna(TDBGrid* grid, TColumn* column) {
    if (column == nullptr || column->FieldName().empty())
        return;
    db::TQuery* query = QueryOfColumn(column);
    if (query == nullptr)
        return;
    OrdenaQuery(*query, column->FieldName(), "");
    auto* form = dynamic_cast<TF_EntryGrid2*>(GetParentForm(grid));
    if (form != nullptr && form->MainTableFiltro == query)
        form->ULTIMO_ORDER_BY_Filtro = NomeCampoEntreAspas(column->FieldName());
}

} // namespace korvu
