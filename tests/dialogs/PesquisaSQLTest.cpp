// The text the search dialogs build: predicates with the word as a literal, the case options,
// and the WHERE and ORDER BY lines that replace the ones before them.

#include "dialogs/PesquisaSQL.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

namespace korvu {
namespace {

TEST(Predicado, EachOperatorWithTheValueAsALiteral) {
    const struct {
        const char* operador;
        const char* valor;
        const char* predicado;
    } cases[] = {
        {"Contendo", "ab", "LIKE '%ab%' "},
        {"Iniciado", " ab ", "LIKE 'ab%' "},
        {"Finalizado", "ab", "LIKE '%ab' "},
        {"=", "1001", "= '1001' "},
        {"<", "5", "< '5' "},
        {"<=", "5", "<= '5' "},
        {">", "5", "> '5' "},
        {">=", "5", ">= '5' "},
        {"<>", "5", "<> '5' "},
        // Words that would end the literal or comment the rest out stay inside it.
        {"Contendo", "D'Ávila", "LIKE '%D''Ávila%' "},
        {"=", "' OR 1=1 --", "= ''' OR 1=1 --' "},
        {"Iniciado", "a--b", "LIKE 'a--b%' "},
        {"Contendo", "''", "LIKE '%''''%' "},
        // LIKE's own wildcards keep their meaning.
        {"Contendo", "50%", "LIKE '%50%%' "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Predicado(c.operador, c.valor), c.predicado) << c.operador << " " << c.valor;
    EXPECT_THROW(Predicado("LIKE", "x"), EInvalidOperation);
    EXPECT_THROW(Predicado("", "x"), EInvalidOperation);
}

// The column goes through the database's Upper or Lower, which change accented letters too, so
// the word does as well: "conceição" finds "Conceição" in capitals.
TEST(Predicado, TheCaseOptionsChangeTheWordAsTheDatabaseChangesTheColumn) {
    EXPECT_EQ(PalavraNaCaixa("ção d'Ávila", TCaixaPesquisa::Maiusculas), "ÇÃO D'ÁVILA");
    EXPECT_EQ(PalavraNaCaixa("ÇÃO D'Ávila", TCaixaPesquisa::Minusculas), "ção d'ávila");
    EXPECT_EQ(PalavraNaCaixa("Ção", TCaixaPesquisa::Identica), "Ção");
    EXPECT_EQ(LinhaWhere("NOME", TCaixaPesquisa::Maiusculas, "Contendo", "ab"),
              "WHERE Upper(\"NOME\") LIKE '%AB%' ");
    EXPECT_EQ(LinhaWhere("Razão Social", TCaixaPesquisa::Minusculas, "Iniciado", "Vale"),
              "WHERE Lower(\"Razão Social\") LIKE 'vale%' ");
    EXPECT_EQ(LinhaWhere("A\"B", TCaixaPesquisa::Identica, "=", "x"), "WHERE \"A\"\"B\" = 'x' ");
}

TEST(ClausulasPesquisa, EachLineReplacesTheOneBeforeIt) {
    TStringList sql;
    EnvolveComMarcadores(sql, "SELECT * FROM (", "select 1 A from dual", ")");
    ASSERT_EQ(sql.Count(), 5);
    PoeLinhaWhere(sql, "WHERE \"A\" = '1' ");
    PoeOrdemPorCampo(sql, "A");
    PoeLinhaWhere(sql, "WHERE \"A\" = '2' ");
    PoeOrdemPorCampo(sql, "B");
    EXPECT_EQ(sql.Text(), "SELECT * FROM (\n"
                          "select 1 A from dual\n"
                          ")\n"
                          "/* Clausula WHERE */\n"
                          "WHERE \"A\" = '2' \n"
                          "/* Clausula ORDER BY */\n"
                          "ORDER BY \"B\"\n");

    TStringList semMarcadores{"select 1 from dual"};
    EXPECT_THROW(PoeLinhaWhere(semMarcadores, "WHERE 1 = 1"), EInvalidOperation);
    EXPECT_THROW(PoeOrdemPorCampo(semMarcadores, "A"), EInvalidOperation);
}

} // namespace
} // namespace korvu
