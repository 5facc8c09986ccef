// Each construct of the dialect, run on the fixture database against the rows expected.

#include "DialectFixture.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

namespace korvu::db::sqlite::testing {
namespace {

struct RunCase {
    const char* what;
    const char* sql;
    Parameters parameters;
    const char* rows; // rows separated by '\n', columns by '|'
};
void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.sql;
}

class Translation : public DialectFixture, public ::testing::WithParamInterface<RunCase> {};

TEST_P(Translation, GivesTheRowsTheDatabaseWould) {
    const RunCase& c = GetParam();
    EXPECT_EQ(Show(Run(c.sql, c.parameters)), c.rows) << c.what << "\n" << c.sql;
}

const RunCase kCases[] = {
    {"DUAL", "SELECT /*PRG# 2073*/ 1 FROM DUAL", {}, "1"},
    {"USER in upper case", "select user \"USER\" from dual", {}, "JOAO.SILVA"},
    {"NVL",
     "select nvl(data_baixa, 0), nvl(usuario_baixa, 'ninguém') from "
     "korvu_mat.solicitacao_compra where numero_solicitacao = 1",
     {},
     "0|ninguém"},
    {"DECODE matches NULL with NULL",
     "select numero_solicitacao, decode(aprovado, 'S', 'Aprovada', 'P', 'Pendente', NULL, "
     "'Nova', 'Outra') from korvu_mat.solicitacao_compra order by 1",
     {},
     "1|Aprovada\n2|Pendente\n3|Outra\n7|Nova"},
    {"DECODE with a parameter: 0 means all",
     "select count(*) from korvu_mat.solicitacao_compra s "
     "where s.codigo_empresa = decode(:codigo_empresa, 0, s.codigo_empresa, :CODIGO_EMPRESA)",
     {{"codigo_empresa", 0.0}},
     "4"},
    {"DECODE with a parameter: one company",
     "select count(*) from korvu_mat.solicitacao_compra s "
     "where s.codigo_empresa = decode(:codigo_empresa, 0, s.codigo_empresa, :CODIGO_EMPRESA)",
     {{"CODIGO_EMPRESA", 1.0}},
     "3"},
    {"TRUNC of dates and numbers",
     "select to_char(trunc(data), 'DD/MM/YYYY HH24:MI'), to_char(trunc(data, 'MM'), "
     "'DD/MM/YYYY'), to_char(trunc(data, 'YYYY'), 'DD/MM/YYYY'), trunc(7.89, 1), trunc(-7.5) "
     "from korvu_mat.solicitacao_compra where numero_solicitacao = 3",
     {},
     "28/02/2024 00:00|01/02/2024|01/01/2024|7.8|-7"},
    {"ROUND, decimal and half away from zero",
     "select round(2.675, 2), round(-2.5), round(1250, -2), round(1.005, 2) from dual",
     {},
     "2.68|-3|1300|1.01"},
    {"date arithmetic",
     "select to_date('10/01/2024 12:00', 'DD/MM/YYYY HH24:MI') - "
     "to_date('01/01/2024', 'DD/MM/YYYY'), to_char(data + 1, 'DD/MM/YYYY') "
     "from korvu_mat.solicitacao_compra where numero_solicitacao = 2",
     {},
     "9.5|02/02/2024"},
    {"real division", "select 7/2, 6/3 from dual", {}, "3.5|2"},
    {"|| with NULL as empty text and numbers as written",
     "select 'a' || null || 5 || 2.5, codigo_material || '-' || quantidade from "
     "korvu_mat.estoque where codigo_almoxarifado = 1 order by 2",
     {},
     "a52,5|10-5\na52,5|30-7,5"},
    {"|| of nothing is NULL", "select null || '' from dual", {}, "NULL"},
    {"operators of one precedence, left to right; parentheses group",
     "select 10 - 2 - 3, 10 - (2 - 3), 8 / 2 / 2, 8 / (2 / 2), 2 * 3 / 4 * 2, 1 + 2 * 3 - 4 / 2, "
     "1 + 1 || 'b' || 2 * 3 from dual",
     {},
     "5|11|2|8|3|5|2b6"},
    {"AND and OR chains keep AND before OR",
     "select count(*) from dual where 1 = 0 and 1 = 1 or 1 = 1 and 2 = 2 or 1 = 0",
     {},
     "1"},
    {"the empty literal is NULL",
     "select count(*) from dual where '' is null and nvl('', 'v') = 'v'",
     {},
     "1"},
    {"LIKE tells capitals apart",
     "select nome from korvu_mat.material where nome like 'Par%'",
     {},
     "Parafuso"},
    {"LIKE with ESCAPE",
     "select nome from korvu_mat.material where nome like 'Cola\\_1%' escape "
     "'\\'",
     {},
     "Cola_100%"},
    {"NOT LIKE and _",
     "select count(*) from korvu_mat.material where nome not like '_leo'",
     {},
     "3"},
    {"UPPER of accented letters in a search",
     "select razao_social from korvu_fis.empresa where upper(razao_social) like '%SÃO%'",
     {},
     "Frigorífico São João Ltda"},
    {"text compared with a date column",
     "select numero_solicitacao from korvu_mat.solicitacao_compra where trunc(data) = "
     "'01/02/2024'",
     {},
     "2"},
    {"text compared with a number expression",
     "select nome from (select codigo_material + 0 c, nome from korvu_mat.material) where c = "
     "'30'",
     {},
     "Óleo"},
    {"search on a date column of a wrapped statement",
     "SELECT * FROM (\nselect numero_solicitacao, trunc(data) data from "
     "korvu_mat.solicitacao_compra\n)\n/* Clausula WHERE */\nWHERE Upper(\"DATA\") LIKE "
     "'%/02/%' \n/* Clausula ORDER BY */\nORDER BY \"DATA\" DESC",
     {},
     "3|45350\n2|45323"},
    {"CASE",
     "select nome, case when codigo_grupo is null then 'sem grupo' when codigo_grupo = "
     "1 then 'um' else 'outro' end from korvu_mat.material order by codigo_material",
     {},
     "Parafuso|um\nparafuso sextavado|um\nÓleo|outro\nCola_100%|sem grupo"},
    {"simple CASE",
     "select case codigo_grupo when 2 then 'dois' end from korvu_mat.material "
     "where codigo_material = 30",
     {},
     "dois"},
    {"EXISTS and IN with a subquery",
     "select g.nome from korvu_mat.grupo g where exists (select 1 from korvu_mat.material m "
     "where m.codigo_grupo = g.codigo_grupo) and g.codigo_grupo in (select codigo_grupo from "
     "korvu_mat.grupo where ativo = 1)",
     {},
     "Fixação"},
    {"NOT IN, BETWEEN, IS NOT NULL",
     "select numero_solicitacao from korvu_mat.solicitacao_compra where numero_solicitacao not "
     "in (2, 3) and quantidade between 2 and 10 and aprovado is not null",
     {},
     "1"},
    {"DISTINCT", "select distinct codigo_material from korvu_mat.estoque order by 1", {}, "10\n30"},
    {"GROUP BY and HAVING",
     "select codigo_empresa, count(*), sum(quantidade), min(numero_solicitacao), "
     "max(quantidade), avg(quantidade) from korvu_mat.solicitacao_compra group by "
     "codigo_empresa having count(*) > 1",
     {},
     "1|3|14.5|1|10|4.833333333"},
    {"UNION ordered by a name",
     "select codigo_empresa, '(' || to_char(codigo_empresa, '09') || ') ' || razao_social "
     "razao_social from korvu_fis.empresa e where korvu.permissao_empresa(e.codigo_empresa) = 1 "
     "union select 0, '<Todos>' from dual order by razao_social",
     {},
     "1|( 01) Frigorífico São João Ltda\n2|( 02) Açougue Central\n0|<Todos>"},
    {"UNION ALL keeps duplicates", "select 1 from dual union all select 1 from dual", {}, "1\n1"},
    {"MINUS",
     "select codigo_material from korvu_mat.material minus select codigo_material from "
     "korvu_mat.estoque",
     {},
     "20\n40"},
    {"INTERSECT",
     "select codigo_material from korvu_mat.material intersect select "
     "codigo_material from korvu_mat.estoque where ativo = 1",
     {},
     "10\n30"},
    {"parenthesized members of a compound query",
     "(select 2 from dual) union (select 1 from dual) order by 1",
     {},
     "1\n2"},
    {"derived table with alias sees the inner names",
     "select * from (select codigo_material cod, nome from korvu_mat.material) x where x.cod = "
     "10",
     {},
     "10|Parafuso"},
    {"derived table without alias",
     "SELECT * FROM (select nome from korvu_mat.grupo where ativo = 0)",
     {},
     "Lubrificantes"},
    {"WITH",
     "with g as (select codigo_grupo, nome from korvu_mat.grupo where ativo = 1) select "
     "nome from g order by nome desc",
     {},
     "Vazio\nFixação"},
    {"ORDER BY puts nulls last ascending",
     "select codigo_material from korvu_mat.material order by codigo_grupo, 1",
     {},
     "10\n20\n30\n40"},
    {"ORDER BY puts nulls first descending, quoted names and positions",
     "select codigo_material \"Cod\", codigo_grupo from korvu_mat.material order by 2 desc, "
     "\"Cod\" desc",
     {},
     "40|NULL\n30|2\n20|1\n10|1"},
    {"ROWID of a table",
     "select g.nome from korvu_mat.grupo g where g.rowid = (select max(rowid) from "
     "korvu_mat.grupo)",
     {},
     "Vazio"},
    {"a table without alias answers to its bare name",
     "select /*PRG #1597*/ codigo_empresa \"Código Empresa\" from korvu_fis.empresa where "
     "korvu.permissao_empresa(empresa.codigo_empresa) = 1 order by 1",
     {},
     "1\n2"},
    {"schema.table.column",
     "select korvu_fis.empresa.razao_social from korvu_fis.empresa where "
     "korvu_fis.empresa.codigo_empresa = 2",
     {},
     "Açougue Central"},
    {"schema.table.column of any schema",
     "select vendas.pedido.total from vendas.pedido where vendas.pedido.numero = 7",
     {},
     "120.5"},
    {"functions of any schema without parentheses",
     "select vendas.ultimo_pedido, Vendas.Pkg_Pedido.Ultimo from vendas.pedido "
     "where numero = vendas.ultimo_pedido",
     {},
     "8|8"},
    {"package function without parentheses",
     "select KORVU.PKG_KORVU.Get_Empresa EMPRESA from dual",
     {},
     "1"},
    {"package function inside a condition",
     "SELECT RAZAO_SOCIAL FROM KORVU_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = "
     "KORVU.PKG_KORVU.GET_EMPRESA",
     {},
     "Frigorífico São João Ltda"},
    {"a view",
     "select grupo from korvu_mat.v_material where codigo_material = 30",
     {},
     "Lubrificantes"},
    {"the same parameter twice, any case",
     "select count(*) from korvu_mat.solicitacao_compra where ano_solicitacao = :ano or "
     "numero_solicitacao = :Ano",
     {{"ANO", 7LL}},
     "1"},
};

INSTANTIATE_TEST_SUITE_P(Constructs, Translation, ::testing::ValuesIn(kCases));

class Statements : public DialectFixture {};

TEST_F(Statements, DeleteWithoutFromAndInsertAndUpdate) {
    Run("delete korvu_mat.estoque where ativo = 0");
    EXPECT_EQ(Show(Run("select count(*) from korvu_mat.estoque")), "2");

    Run("insert into KORVU_MAT.ESTOQUE (codigo_material, codigo_almoxarifado, quantidade, ativo) "
        "values (:m, :a, :q, '')",
        {{"m", 40LL}, {"A", 2LL}, {"q", 1.5}});
    EXPECT_EQ(Show(Run("select quantidade, nvl(ativo, -1) from korvu_mat.estoque where "
                       "codigo_material = 40")),
              "1.5|-1");

    Run("insert into korvu_mat.estoque select codigo_material, 9, 0, 1 from korvu_mat.material "
        "where codigo_grupo = 1");
    EXPECT_EQ(Show(Run("select count(*) from korvu_mat.estoque where codigo_almoxarifado = 9")),
              "2");

    Run("update /*PRG# 2073*/ korvu_mat.solicitacao_compra s set s.data_baixa = "
        "to_date('05/03/2024', 'DD/MM/YYYY'), usuario_baixa = user where s.numero_solicitacao "
        "in (:n1, :n2)",
        {{"n1", 1LL}, {"n2", 2LL}});
    EXPECT_EQ(Show(Run("select numero_solicitacao, to_char(data_baixa, 'DD/MM/YYYY'), "
                       "usuario_baixa from korvu_mat.solicitacao_compra where data_baixa is not "
                       "null order by 1")),
              "1|05/03/2024|JOAO.SILVA\n2|05/03/2024|JOAO.SILVA\n3|09/03/2024|MARIA");

    Run("update korvu_mat.solicitacao_compra set data_baixa = '10/03/2024' where "
        "numero_solicitacao = 1");
    EXPECT_EQ(Show(Run("select to_char(data_baixa, 'DD/MM/YYYY') from "
                       "korvu_mat.solicitacao_compra where numero_solicitacao = 1")),
              "10/03/2024");
}

TEST_F(Statements, SessionHandOffStatements) {
    Exec("INSERT INTO korvu__korvu_session VALUES ('*BDE*USER NAME', 'joao', 2), "
         "('*BDE*SERVER NAME', 'srv', 1), ('OTHER', 'x', 0), ('*bde*lower', 'y', 3)");
    EXPECT_EQ(Show(Run("select * from korvu.korvu_session where name like '*BDE*%' order by "
                       "n_value")),
              "*BDE*SERVER NAME|srv|1\n*BDE*USER NAME|joao|2");
    Run("delete korvu.korvu_session where name like '*BDE*%'");
    EXPECT_EQ(Show(Run("select count(*) from korvu.korvu_session")), "2");
}

TEST_F(Statements, AnonymousBlocksRunEachStatement) {
    const auto block = Translate("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:empresa); NULL; END;");
    ASSERT_TRUE(block.isBlock);
    ASSERT_EQ(block.statements.size(), 1u);
    EXPECT_EQ(block.statements[0].sql, "SELECT korvu__pkg_korvu__set_empresa(?1)");
    EXPECT_EQ(block.statements[0].parameters, std::vector<std::string>{"EMPRESA"});
    EXPECT_FALSE(block.statements[0].returnsRows);

    Run("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:empresa); END;", {{"empresa", 2.0}});
    EXPECT_EQ(currentCompany_, 2.0);

    const auto two = Translate("BEGIN  KORVU.SET_NLS_PARAMETERS;  DELETE "
                               "KORVU_MAT.ESTOQUE;END;");
    ASSERT_EQ(two.statements.size(), 2u);
    EXPECT_EQ(two.statements[0].sql, "SELECT korvu__set_nls_parameters()");
    EXPECT_EQ(two.statements[1].sql, "DELETE FROM \"korvu_mat__estoque\" AS \"ESTOQUE\"");
    EXPECT_TRUE(Translate("begin null; end;").statements.empty());
}

TEST_F(Statements, SequencesAreCalledByFullName) {
    const auto next = Translate("SELECT /*PRG #1597*/ KORVU_MAT.SQ_SOLICITACAO_COMPRA.NEXTVAL "
                                "\"NUMERO\" FROM DUAL");
    EXPECT_EQ(next.statements[0].sql,
              "SELECT korvu_nextval('KORVU_MAT.SQ_SOLICITACAO_COMPRA') AS \"NUMERO\" FROM "
              "\"dual\" AS \"DUAL\"");
    const auto current = Translate("select korvu_mat.sq_anexos.currval from dual");
    EXPECT_NE(current.statements[0].sql.find("korvu_currval('KORVU_MAT.SQ_ANEXOS')"),
              std::string::npos);
    const Rows rows = Run("select korvu_mat.sq_x.nextval a, korvu_mat.sq_x.nextval b from dual");
    ASSERT_EQ(rows.size(), 1u);
}

TEST_F(Statements, ParametersAreNumberedByFirstOccurrenceAndCommentsDropped) {
    const auto t = Translate("select /* :x */ 1 from dual -- :y\n where :b = :a and :B = 1");
    ASSERT_EQ(t.statements.size(), 1u);
    EXPECT_EQ(t.statements[0].parameters, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(t.statements[0].sql,
              "SELECT 1 AS \"1\" FROM \"dual\" AS \"DUAL\" WHERE (?1 = ?2) AND (?1 = 1)");
    EXPECT_TRUE(t.statements[0].returnsRows);
    EXPECT_FALSE(t.isBlock);
}

TEST_F(Statements, DivisionByZeroIsAnError) {
    try {
        Run("select 1/0 from dual");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-01476: divisor is equal to zero"),
                  std::string::npos);
    }
}

TEST_F(Statements, SysdateFollowsTheServerClockOffset) {
    ::setenv("KORVU_SERVER_CLOCK_OFFSET_SECONDS", "172800", 1);
    const Rows shifted = Run("select round(sysdate - :now, 2) from dual", {{"now", korvu::Now()}});
    ::unsetenv("KORVU_SERVER_CLOCK_OFFSET_SECONDS");
    const Rows local = Run("select round(sysdate - :now, 2) from dual", {{"now", korvu::Now()}});
    EXPECT_EQ(Show(shifted), "2");
    EXPECT_EQ(Show(local), "0");
}

} // namespace
} // namespace korvu::db::sqlite::testing
