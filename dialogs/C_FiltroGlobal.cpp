#include "dialogs/C_FiltroGlobal.h"

#include "framework/C_EntryGrid2.h"
#include "host/DatabaseRoutines.h"
#include "platform/core/DateTime.h"
#include "platform/core/Strings.h"
#include "platform/db/dataset/TQuery.h"

namespace korvu {

using namespace ui;

TF_FiltroGlobal* F_FiltroGlobal = nullptr;

namespace {

// The database's wording of a refused criterion; the message itself when the database gives
// none (the connection that refused it may be unable to word it).
std::string RedacaoDoErro(const std::string& mensagem) {
    try {
        std::string redacao = MensagemErro(mensagem);
        return redacao.empty() ? mensagem : redacao;
    } catch (const std::exception&) {
        return mensagem;
    }
}

constexpr const char* kMarcadorOrderBy = "/* Clausula ORDER BY */";
constexpr const char* kDescendente = " desc";

// A text between single quotes, inner quotes doubled, so the typed value stays one literal.
std::string Literal(const std::string& valor) {
    return "'" + ReplaceAll(valor, "'", "''") + "'";
}

bool TerminaEmDesc(const std::string& entrada) {
    const std::size_t n = std::string(kDescendente).size();
    return entrada.size() >= n && entrada.compare(entrada.size() - n, n, kDescendente) == 0;
}

} // namespace

TF_FiltroGlobal::TF_FiltroGlobal(TComponent* Owner) : TForm(Owner) {
    DefineForm();
}

// --- Preparing --------------------------------------------------------------------------------

std::string TF_FiltroGlobal::Filtro(db::TQuery& MainTable, bool Oculto) {
    MTable = &MainTable;
    GuardaParametros();
    const std::vector<std::string> campos = MTable->FieldNames();
    ListFieldWhere->Items().Assign(campos);
    ListFieldOrder->Items().Clear();
    const TStrings& escolhidos = ListFieldOrderSelect->Items();
    for (const std::string& campo : campos)
        if (escolhidos.IndexOf(campo) < 0 && escolhidos.IndexOf(campo + kDescendente) < 0)
            ListFieldOrder->Items().Add(campo);
    StrWhere = MemoWhere->Text();
    if (Oculto) {
        B_OKClick(this);
        return ResultCommand;
    }
    if (ShowModal() == mrOk)
        return ResultCommand;
    return MTable->SQL().Text();
}

void TF_FiltroGlobal::GuardaParametros() {
    ParametersValues.clear();
    for (const auto& param : MTable->Params())
        ParametersValues.push_back({param->Value(), param->Name(), param->DataType()});
    ParametersCount = static_cast<int>(ParametersValues.size());
}

// --- Criterion --------------------------------------------------------------------------------

std::string TF_FiltroGlobal::CampoSelecionado() const {
    const int index = ListFieldWhere->ItemIndex();
    return index < 0 ? std::string() : ListFieldWhere->Items()[index];
}

void TF_FiltroGlobal::AcrescentaAoCriterio(const std::string& fragmento) {
    if (!fragmento.empty())
        MemoWhere->SetText(MemoWhere->Text() + fragmento);
}

std::string TF_FiltroGlobal::Expressao(const std::string& titulo, const std::string& operador) {
    const std::string valor = InputBox(titulo, "", "");
    const std::string campo = CampoSelecionado();
    if (campo.empty()) {
        MessageDlg("Selecione um campo disponível!", mtError, {mbOK});
        return "";
    }
    if (valor.empty())
        return "";
    return " " + NomeCampoEntreAspas(campo) + " " + Trim(operador) + " " + FormataValor(valor);
}

std::string TF_FiltroGlobal::ExpressaoLike(int opcao) {
    const std::string campo = CampoSelecionado();
    if (campo.empty())
        throw Exception("Nenhum campo foi selecionado !");
    static const char* const kTitulos[] = {"Iniciado por", "Contendo", "Finalizado por"};
    const std::string valor = InputBox(kTitulos[opcao - 1], "", "");
    if (valor.empty())
        return "";
    const std::string texto = ReplaceAll(Trim(valor), "'", "''");
    const std::string padrao = opcao == 1   ? "'" + texto + "%'"
                               : opcao == 2 ? "'%" + texto + "%'"
                                            : "'%" + texto + "'";
    return " " + NomeCampoEntreAspas(campo) + " like " + padrao;
}

std::string TF_FiltroGlobal::FormataValor(const std::string& valor) const {
    const std::string classe = MTable->FieldByName(CampoSelecionado()).ClassName();
    if (classe == "TStringField")
        return Literal(valor);
    if (classe != "TDateTimeField")
        return valor;
    TDateTime data = 0;
    if (!TryStrToDate(valor, data)) {
        MessageDlg("Data Inválida!\n\rEstilo válido : DD/MM/AAAA", mtError, {mbOK});
        throw EAbort();
    }
    return "TO_DATE('" + FormatDateTime("dd/mm/yyyy", data) + "', 'DD-MM-YYYY')";
}

void TF_FiltroGlobal::SpeedButton3Click(TObject*) {
    AcrescentaAoCriterio(Expressao("Valor igual a", "="));
}

void TF_FiltroGlobal::SpeedButton6Click(TObject*) {
    AcrescentaAoCriterio(Expressao("Diferente de", "<>"));
}

void TF_FiltroGlobal::SpeedButton14Click(TObject*) {
    AcrescentaAoCriterio(Expressao("Menor que", "<"));
}

void TF_FiltroGlobal::SpeedButton16Click(TObject*) {
    AcrescentaAoCriterio(Expressao("Maior que", ">"));
}

void TF_FiltroGlobal::SpeedButton13Click(TObject*) {
    AcrescentaAoCriterio(Expressao("Menor ou igual a", "<="));
}

void TF_FiltroGlobal::SpeedButton15Click(TObject*) {
    AcrescentaAoCriterio(Expressao("Maior ou igual a", ">="));
}

void TF_FiltroGlobal::SpeedButton7Click(TObject*) {
    AcrescentaAoCriterio(ExpressaoLike(1));
}

void TF_FiltroGlobal::SpeedButton11Click(TObject*) {
    AcrescentaAoCriterio(ExpressaoLike(2));
}

void TF_FiltroGlobal::SpeedButton10Click(TObject*) {
    AcrescentaAoCriterio(ExpressaoLike(3));
}

void TF_FiltroGlobal::SpeedButton12Click(TObject*) {
    const std::string campo = CampoSelecionado();
    if (campo.empty()) {
        MessageDlg("Selecione um campo disponível!", mtError, {mbOK});
        return;
    }
    const std::string inicial = FormataValor(InputBox("Valor Inicial", "", ""));
    const std::string final = FormataValor(InputBox("Valor Final", "", ""));
    AcrescentaAoCriterio(" " + NomeCampoEntreAspas(campo) + " BETWEEN " + inicial + " AND " +
                         final);
}

void TF_FiltroGlobal::SpeedButton9Click(TObject*) {
    AcrescentaAoCriterio(" AND ");
}

void TF_FiltroGlobal::SpeedButton8Click(TObject*) {
    AcrescentaAoCriterio(" OR ");
}

void TF_FiltroGlobal::SpeedButton4Click(TObject*) {
    AcrescentaAoCriterio(" ( ");
}

void TF_FiltroGlobal::SpeedButton5Click(TObject*) {
    AcrescentaAoCriterio(" ) ");
}

void TF_FiltroGlobal::SpeedButton1Click(TObject*) {
    MemoWhere->Clear();
}

void TF_FiltroGlobal::SpeedButton2Click(TObject*) {
    MemoWhere->SetText(StrWhere);
}

// --- Ordering ---------------------------------------------------------------------------------

void TF_FiltroGlobal::B_adicionaClick(TObject*) {
    const int index = ListFieldOrder->ItemIndex();
    if (index < 0)
        return;
    const std::string campo = ListFieldOrder->Items()[index];
    ListFieldOrderSelect->Items().Add(ckDesc->Checked() ? campo + kDescendente : campo);
    ListFieldOrder->Items().Delete(index);
}

void TF_FiltroGlobal::B_RemoveClick(TObject*) {
    const int index = ListFieldOrderSelect->ItemIndex();
    if (index < 0)
        return;
    std::string campo = ListFieldOrderSelect->Items()[index];
    if (TerminaEmDesc(campo))
        campo.erase(campo.size() - std::string(kDescendente).size());
    ListFieldOrder->Items().Add(campo);
    ListFieldOrderSelect->Items().Delete(index);
}

// --- OK and Cancel ----------------------------------------------------------------------------

void TF_FiltroGlobal::B_OKClick(TObject*) {
    const std::string condicao = MontaCondicao(MemoWhere->Text(), CONDICAO_EXTRA);
    const std::string ordem = ListFieldOrderSelect->Items().Count() > 0
                                  ? AjustaOrderBy(Trim(ListFieldOrderSelect->Items().CommaText()))
                                  : std::string();
    const TComandoFiltro comando = MontaComandoFiltro(SQL_MAINTABLE, condicao, ordem);
    ResultCommand = comando.Resultado;
    try {
        Query1->Close();
        Query1->SQL().Clear();
        Query1->SQL().Add(comando.Verificacao);
        for (const TParametroFiltro& parametro : ParametersValues) {
            if (db::TParam* param = Query1->Params().FindParam(parametro.Nome)) {
                if (!parametro.Valor.IsEmpty()) // a parameter never given a value stays unbound
                    param->SetValue(parametro.Valor);
                param->SetDataType(parametro.Tipo);
            }
        }
        Query1->Open();
        Query1->Close();
    } catch (const std::exception& error) {
        MessageDlg(std::string("Erro no filtro!") + "\r" +
                       "Verifique se o CRITÉRIO DE SELEÇÃO não possui erros." + "\r" +
                       RedacaoDoErro(error.what()),
                   mtError, {mbOK});
        throw EAbort();
    }
    SetModalResult(mrOk);
}

void TF_FiltroGlobal::B_CancelaClick(TObject*) {
    SetModalResult(mrCancel);
}

// --- Building the statement -------------------------------------------------------------------

std::string MontaCondicao(const std::string& criterio, const std::string& condicaoExtra) {
    const bool temCriterio = !Trim(criterio).empty();
    const bool temExtra = !Trim(condicaoExtra).empty();
    if (temCriterio && temExtra)
        return "(" + criterio + ") AND (" + condicaoExtra + ")";
    if (temCriterio)
        return "(" + criterio + ")";
    if (temExtra)
        return "(" + condicaoExtra + ")";
    return "";
}

std::string AjustaOrderBy(const std::string& ordem) {
    std::string texto = ordem;
    const std::string procura = std::string(kDescendente) + "\"";
    for (std::size_t at = LowerCase(texto).find(procura); at != std::string::npos;
         at = LowerCase(texto).find(procura)) {
        texto.erase(at + procura.size() - 1, 1);
        texto.insert(at, "\"");
    }
    return texto;
}

TComandoFiltro MontaComandoFiltro(const std::string& sqlMainTable, const std::string& condicao,
                                  const std::string& ordem) {
    const std::string tabela = "SELECT * FROM ( " + sqlMainTable + ") X";
    const std::string where = Trim(condicao);
    const std::string orderBy =
        ordem.empty() ? "" : kMarcadorOrderBy + std::string(" order by ") + ordem;
    TComandoFiltro comando;
    comando.Resultado = tabela + (where.empty() ? "" : " where " + where) + orderBy;
    comando.Verificacao =
        tabela + (where.empty() ? " where 1 = 0" : " where " + where + " and 1 = 0") + orderBy;
    return comando;
}

// --- For the lists ----------------------------------------------------------------------------

TRespostaFiltro ExecutaFiltroGlobal(db::TQuery& query, const TPedidoFiltro& pedido) {
    const ComponentPtr<TF_FiltroGlobal> dialogo(Application().CreateForm<TF_FiltroGlobal>());
    F_FiltroGlobal = dialogo.get();
    struct Esquece {
        ~Esquece() { F_FiltroGlobal = nullptr; }
    } esquece;
    dialogo->SQL_MAINTABLE = pedido.SQL_MAINTABLE;
    dialogo->MemoWhere->SetText(pedido.MemoWhere);
    dialogo->CONDICAO_EXTRA = pedido.CONDICAO_EXTRA;
    dialogo->ListFieldOrderSelect->Items().SetCommaText(pedido.ListFieldOrderSelect);

    TRespostaFiltro resposta;
    resposta.SQL = dialogo->Filtro(query, pedido.Oculto);
    resposta.ParametersValues = std::move(dialogo->ParametersValues);
    dialogo->ParametersValues.clear();
    dialogo->ParametersCount = 0;
    resposta.MemoWhere = dialogo->MemoWhere->Text();
    resposta.ListFieldOrderSelect = dialogo->ListFieldOrderSelect->Items().CommaText();
    resposta.CONDICAO_EXTRA = dialogo->CONDICAO_EXTRA;
    return resposta;
}

} // namespace korvu
