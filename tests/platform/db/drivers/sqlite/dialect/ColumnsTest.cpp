// Names and kinds of result columns, as the engine will describe the fields.

#include "DialectFixture.h"

namespace korvu::db::sqlite::testing {
namespace {

struct ColumnsCase {
    const char* sql;
    const char* columns; // "NAME:kind ..." with kinds ?, N, T, D, B, M; "" when unknown
};
// GoogleTest finds this overload by the argument's type and prints the statement in place of the
// struct's raw bytes.
void PrintTo(const ColumnsCase& c, std::ostream* out) {
    *out << c.sql;
}

// Writes the columns in the notation of ColumnsCase, for example "UM:N"; no columns give the empty
// text that stands for unknown. The kind's numeric value is the index into the letters, so their
// order must follow the enumerators, and a new kind needs its letter here.
std::string Describe(const std::vector<ResultColumn>& columns) {
    static const char kinds[] = {'?', 'N', 'T', 'D', 'B', 'M'};
    std::string out;
    for (const ResultColumn& c : columns) {
        if (!out.empty())
            out += ' ';
        out += c.name + ":" + kinds[static_cast<int>(c.kind)];
    }
    return out;
}

class Columns : public DialectFixture, public ::testing::WithParamInterface<ColumnsCase> {};

// Checks the translator twice: its announced columns against the expected text, then against the
// names SQLite gives for the translated statement.
TEST_P(Columns, AreNamedAndTypedAsTheDatabaseDescribesThem) {
    const auto t = Translate(GetParam().sql);
    ASSERT_EQ(t.statements.size(), 1u);
    EXPECT_EQ(Describe(t.statements[0].columns), GetParam().columns) << GetParam().sql;
    // What the translator announces is what SQLite reports.
    sqlite3_stmt* statement = nullptr;
    // Preparing is enough, as SQLite knows the column names before the first step. It also proves
    // that the translated text is valid SQLite.
    ASSERT_EQ(sqlite3_prepare_v2(db_, t.statements[0].sql.c_str(), -1, &statement, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db_);
    const auto& columns = t.statements[0].columns;
    // An empty list means the translator could not tell the columns, so there is nothing to
    // compare.
    if (!columns.empty()) {
        EXPECT_EQ(static_cast<std::size_t>(sqlite3_column_count(statement)), columns.size());
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            EXPECT_EQ(sqlite3_column_name(statement, i), columns[static_cast<std::size_t>(i)].name);
    }
    // An unfinalized statement would make sqlite3_close in TearDown refuse to close the
    // connection.
    sqlite3_finalize(statement);
}

// An expression without an alias is named by its own text in capitals without blanks, so 'x' || 1
// becomes 'X'||1, while a quoted alias keeps its letter case. Kinds follow the operation: a date
// plus 1 is a date, a date minus a date is a number. A null literal does not decide the kind, so
// nvl(null, data_baixa) is a date. A package function and a bind variable have no known kind and
// show "?". A union takes its name from the first select.
INSTANTIATE_TEST_SUITE_P(
    Names, Columns,
    ::testing::Values(
        ColumnsCase{"select aprovado, s.data, trunc(s.data), trunc(s.data) data_dia, count(*), "
                    "nvl(s.quantidade, 0) qtd from korvu_mat.solicitacao_compra s group by "
                    "aprovado, s.data, s.quantidade",
                    "APROVADO:T DATA:D TRUNC(S.DATA):D DATA_DIA:D COUNT(*):N QTD:N"},
        ColumnsCase{"SELECT SYSDATE \"Data\", user \"USER\", 'x' || 1, to_char(1, '09') "
                    "Codigo, sysdate + 1, sysdate - sysdate, 7 / 2 FROM DUAL",
                    "Data:D USER:T 'X'||1:T CODIGO:T SYSDATE+1:D SYSDATE-SYSDATE:N 7/2:N"},
        ColumnsCase{"select * from korvu_mat.material",
                    "CODIGO_MATERIAL:N NOME:T CODIGO_GRUPO:N DATA_VISTO:D OBSERVACAO:M FOTO:B"},
        ColumnsCase{"select g.*, m.nome from korvu_mat.grupo g, korvu_mat.material m where "
                    "m.codigo_grupo = g.codigo_grupo",
                    "CODIGO_GRUPO:N NOME:T ATIVO:N NOME:T"},
        ColumnsCase{"select x.* from (select codigo_material cod, data_visto \"Visto\" from "
                    "korvu_mat.material) x",
                    "COD:N Visto:D"},
        ColumnsCase{"SELECT * FROM (select trunc(data) data, upper(aprovado) from "
                    "korvu_mat.solicitacao_compra) X",
                    "DATA:D UPPER(APROVADO):T"},
        ColumnsCase{"select decode(aprovado, 'S', data) d1, nvl(null, data_baixa) d2, case when "
                    "1 = 1 then null else quantidade end n, greatest(data, data_baixa) g, "
                    "add_months(data, 1) a, last_day(data) l, to_date('01/01/2024', "
                    "'DD/MM/YYYY') t, round(data, 'MM') r from korvu_mat.solicitacao_compra",
                    "D1:D D2:D N:N G:D A:D L:D T:D R:D"},
        ColumnsCase{"select (select max(data) from korvu_mat.solicitacao_compra) ultima, "
                    "length(nome), substr(nome, 1, 2) s, korvu.pkg_korvu.get_empresa e, :p "
                    "p, rowid from korvu_mat.material",
                    "ULTIMA:D LENGTH(NOME):N S:T E:? P:? ROWID:T"},
        ColumnsCase{"select codigo_material, nome, grupo from korvu_mat.v_material",
                    "CODIGO_MATERIAL:N NOME:T GRUPO:T"},
        ColumnsCase{"select \"RAZAO_SOCIAL\", korvu_fis.empresa.codigo_empresa from "
                    "korvu_fis.empresa",
                    "RAZAO_SOCIAL:T CODIGO_EMPRESA:N"},
        ColumnsCase{"select 1 um from dual union select 2 from dual", "UM:N"}));

// Not knowing the columns must not be confused with having none: the statement is still marked as
// returning rows.
TEST_F(DialectFixture, StarOverAnUnknownTableLeavesTheColumnsUnknown) {
    const auto t = Translate("select * from korvu_mat.nao_existe");
    EXPECT_TRUE(t.statements[0].columns.empty());
    EXPECT_TRUE(t.statements[0].returnsRows);
}

} // namespace
} // namespace korvu::db::sqlite::testing
