#include "dialogs/PesquisaSQL.h"

#include "framework/C_EntryGrid2.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <array>

namespace korvu {
namespace {

// The operators of the search panels with the text around the value of their predicate.
struct Operador {
    const char* nome;
    const char* antes;
    const char* depois;
};
constexpr std::array<Operador, 9> kOperadores{{
    {"Contendo", "LIKE '%", "%' "},
    {"Iniciado", "LIKE '", "%' "},
    {"Finalizado", "LIKE '%", "' "},
    {"=", "= '", "' "},
    {"<", "< '", "' "},
    {"<=", "<= '", "' "},
    {">", "> '", "' "},
    {">=", ">= '", "' "},
    {"<>", "<> '", "' "},
}};

std::string ColunaNaCaixa(const std::string& campo, TCaixaPesquisa caixa) {
    const std::string coluna = NomeCampoEntreAspas(campo);
    switch (caixa) {
    case TCaixaPesquisa::Maiusculas:
        return "Upper(" + coluna + ")";
    case TCaixaPesquisa::Minusculas:
        return "Lower(" + coluna + ")";
    case TCaixaPesquisa::Identica:
        break;
    }
    return coluna;
}

// Index of the last line that contains `marcador`; -1 when none does.
int UltimaLinhaCom(const TStringList& sql, std::string_view marcador) {
    for (int i = sql.Count() - 1; i >= 0; --i)
        if (sql[i].find(marcador) != std::string::npos)
            return i;
    return -1;
}

int LinhaDoMarcador(const TStringList& sql, std::string_view marcador) {
    const int linha = UltimaLinhaCom(sql, marcador);
    if (linha < 0)
        throw EInvalidOperation("The search statement has lost its marker " +
                                std::string(marcador));
    return linha;
}

} // namespace

std::string Predicado(const std::string& operador, const std::string& valor) {
    const std::string texto = ReplaceAll(Trim(valor), "'", "''");
    for (const Operador& op : kOperadores)
        if (operador == op.nome)
            return op.antes + texto + op.depois;
    throw EInvalidOperation("Operador de pesquisa desconhecido: \"" + operador + "\"");
}

std::string PalavraNaCaixa(std::string_view palavra, TCaixaPesquisa caixa) {
    switch (caixa) {
    case TCaixaPesquisa::Maiusculas:
        return AnsiUpperCase(palavra);
    case TCaixaPesquisa::Minusculas:
        return AnsiLowerCase(palavra);
    case TCaixaPesquisa::Identica:
        break;
    }
    return std::string(palavra);
}

std::string LinhaWhere(const std::string& campo, TCaixaPesquisa caixa, const std::string& operador,
                       const std::string& palavra) {
    return "WHERE " + ColunaNaCaixa(campo, caixa) + " " +
           Predicado(operador, PalavraNaCaixa(palavra, caixa));
}

void EnvolveComMarcadores(TStringList& sql, const std::string& abertura,
                          const std::string& statement, const std::string& fechamento) {
    sql.BeginUpdate();
    sql.Clear();
    for (const std::string& linha : {abertura, statement, fechamento, std::string(kClausulaWhere),
                                     std::string(kClausulaOrderBy)})
        sql.Add(linha);
    sql.EndUpdate();
}

void PoeLinhaWhere(TStringList& sql, const std::string& linhaWhere) {
    const int where = LinhaDoMarcador(sql, kClausulaWhere);
    const int orderBy = UltimaLinhaCom(sql, kClausulaOrderBy);
    sql.BeginUpdate();
    if (orderBy > where)
        for (int i = where; i < orderBy; ++i)
            sql.Delete(where);
    sql.Insert(where, kClausulaWhere);
    sql.Insert(where + 1, linhaWhere);
    sql.EndUpdate();
}

void PoeOrdemPorCampo(TStringList& sql, const std::string& campo) {
    const int orderBy = LinhaDoMarcador(sql, kClausulaOrderBy);
    sql.BeginUpdate();
    while (sql.Count() > orderBy)
        sql.Delete(orderBy);
    sql.Add(kClausulaOrderBy);
    sql.Add("ORDER BY " + NomeCampoEntreAspas(campo));
    sql.EndUpdate();
}

} // namespace korvu
