// (+) outer joins: rewritten into LEFT JOINs from the FROM list and the WHERE conjuncts.

#include "DialectFixture.h"

#include "platform/core/Exceptions.h"

namespace korvu::db::sqlite::testing {
namespace {

struct JoinCase {
    const char* what;
    const char* sql;
    const char* rows;
};
void PrintTo(const JoinCase& c, std::ostream* out) {
    *out << c.sql;
}

class OuterJoin : public DialectFixture, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(OuterJoin, KeepsTheRowsOfTheRequiredTable) {
    EXPECT_EQ(Show(Run(GetParam().sql)), GetParam().rows) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Joins, OuterJoin,
    ::testing::Values(
        JoinCase{"a condition against a constant goes into the ON clause",
                 "select m.codigo_material, e.codigo_almoxarifado from korvu_mat.material m, "
                 "korvu_mat.estoque e where e.codigo_material(+) = m.codigo_material and "
                 "e.ativo(+) = 1 order by 1, 2",
                 "10|1\n20|NULL\n30|1\n40|NULL"},
        JoinCase{"(+) on the right-hand side",
                 "select m.codigo_material, e.quantidade from korvu_mat.material m, "
                 "korvu_mat.estoque e where m.codigo_material = e.codigo_material(+) and "
                 "m.codigo_material >= 20 order by 1",
                 "20|NULL\n30|7.5\n40|NULL"},
        JoinCase{"a chain written in reverse order joins each table after what it needs",
                 "select m.nome, a.nome from korvu_mat.almoxarifado a, korvu_mat.estoque e, "
                 "korvu_mat.material m where a.codigo_almoxarifado(+) = e.codigo_almoxarifado "
                 "and e.codigo_material(+) = m.codigo_material and e.ativo(+) = 1 order by "
                 "m.codigo_material",
                 "Parafuso|Central\nparafuso sextavado|NULL\nÓleo|Central\nCola_100%|NULL"},
        JoinCase{"a condition without (+) on the optional table stays in WHERE",
                 "select m.codigo_material, e.codigo_almoxarifado from korvu_mat.material m, "
                 "korvu_mat.estoque e where e.codigo_material(+) = m.codigo_material and "
                 "e.quantidade > 1 order by 1",
                 "10|1\n30|1"},
        JoinCase{"two required tables and an optional one",
                 "select m.nome, g.nome, e.quantidade from korvu_mat.material m, "
                 "korvu_mat.grupo g, korvu_mat.estoque e where g.codigo_grupo = m.codigo_grupo "
                 "and e.codigo_material(+) = m.codigo_material and e.codigo_almoxarifado(+) = "
                 "1 order by m.codigo_material",
                 "Parafuso|Fixação|5\nparafuso sextavado|Fixação|NULL\nÓleo|Lubrificantes|7.5"},
        JoinCase{"an unqualified marked column found through the catalog",
                 "select g.nome, m.nome from korvu_mat.grupo g, korvu_mat.material m where "
                 "codigo_material(+) = 30 and m.codigo_grupo(+) = g.codigo_grupo order by "
                 "g.codigo_grupo",
                 "Fixação|NULL\nLubrificantes|Óleo\nVazio|NULL"},
        JoinCase{"a lone table marked (+) is an ordinary condition",
                 "select nome from korvu_mat.grupo where ativo(+) = 0", "Lubrificantes"}));

TEST_F(DialectFixture, OuterJoinReorderedStarKeepsTheWrittenColumnOrder) {
    const auto t = Translate("select * from korvu_mat.estoque e, korvu_mat.almoxarifado a where "
                             "e.codigo_almoxarifado(+) = a.codigo_almoxarifado and "
                             "e.codigo_material(+) = 30");
    const auto& columns = t.statements[0].columns;
    ASSERT_EQ(columns.size(), 6u);
    EXPECT_EQ(columns[0].name, "CODIGO_MATERIAL");
    EXPECT_EQ(columns[4].name, "CODIGO_ALMOXARIFADO");
    EXPECT_EQ(columns[5].name, "NOME");
    EXPECT_EQ(Show(Run("select * from korvu_mat.estoque e, korvu_mat.almoxarifado a where "
                       "e.codigo_almoxarifado(+) = a.codigo_almoxarifado and "
                       "e.codigo_material(+) = 30 order by a.codigo_almoxarifado")),
              "30|1|7.5|1|1|Central\nNULL|NULL|NULL|NULL|2|Filial");
}

TEST_F(DialectFixture, OuterJoinsThatTheDatabaseRefuses) {
    struct Bad {
        const char* sql;
        const char* message;
    };
    const Bad cases[] = {
        {"select 1 from korvu_mat.material m, korvu_mat.estoque e where e.codigo_material(+) = "
         "m.codigo_material and m.codigo_grupo(+) = e.codigo_almoxarifado",
         "ORA-01416"},
        {"select 1 from korvu_mat.material m, korvu_mat.estoque e where e.codigo_material(+) = "
         "m.codigo_material or e.ativo(+) = 1",
         "ORA-01719"},
        {"select 1 from korvu_mat.material m, korvu_mat.estoque e where e.codigo_material(+) = "
         "m.codigo_material(+)",
         "ORA-01468"},
        {"select 1 from korvu_mat.material m join korvu_mat.grupo g on g.codigo_grupo = "
         "m.codigo_grupo, korvu_mat.estoque e where e.codigo_material(+) = m.codigo_material",
         "ORA-25156"},
    };
    for (const Bad& bad : cases) {
        try {
            Translate(bad.sql);
            ADD_FAILURE() << bad.sql;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message().substr(0, 9), bad.message) << e.Message();
            EXPECT_EQ(e.Statement(), bad.sql);
        }
    }
}

} // namespace
} // namespace korvu::db::sqlite::testing
