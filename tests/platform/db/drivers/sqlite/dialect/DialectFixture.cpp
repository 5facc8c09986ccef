/*
 * Gives each test a private in-memory SQLite database and runs Oracle text against it. SetUp
 * registers the functions and creates the tables before it builds the catalog that Translate
 * consults. Run passes its text through Translate, then prepares, binds and steps each resulting
 * statement and renders the values as text. The two company functions share the fixture's
 * currentCompany_ through SQLite's user data pointer, so a value set by one statement is seen by
 * the next. SQLite's own errors leave Run as std::runtime_error.
 */
#include "DialectFixture.h"

#include "platform/core/DateTime.h"
#include "platform/core/Strings.h"

#include <cstdio>

namespace korvu::db::sqlite::testing {
namespace {

// Dates are stored as day numbers with the time as the fraction, so 45292.25 is six hours into day
// 45292. The rows hold edge cases on purpose of the queries: material 40 has no group, so the
// view's inner join gives 3 of the 4 materials, and one requisition has a null APROVADO. The
// declared types matter, as the expected column kinds rest on them.
constexpr const char* kSchema = R"(
CREATE TABLE dual (DUMMY VARCHAR2(1));
INSERT INTO dual VALUES ('X');
CREATE TABLE korvu__korvu_session (NAME VARCHAR2(60), C_VALUE VARCHAR2(200), N_VALUE NUMBER);
CREATE TABLE korvu_fis__empresa (CODIGO_EMPRESA NUMBER(4), RAZAO_SOCIAL VARCHAR2(60));
INSERT INTO korvu_fis__empresa VALUES (1, 'Frigorífico São João Ltda'), (2, 'Açougue Central'),
  (3, 'beta comércio');
CREATE TABLE korvu_mat__grupo (CODIGO_GRUPO NUMBER, NOME VARCHAR2(40), ATIVO NUMBER(1));
INSERT INTO korvu_mat__grupo VALUES (1, 'Fixação', 1), (2, 'Lubrificantes', 0), (3, 'Vazio', 1);
CREATE TABLE korvu_mat__material (CODIGO_MATERIAL NUMBER, NOME VARCHAR2(60),
  CODIGO_GRUPO NUMBER, DATA_VISTO DATE, OBSERVACAO CLOB, FOTO BLOB);
INSERT INTO korvu_mat__material VALUES (10, 'Parafuso', 1, 45292.0, 'aço', NULL),
  (20, 'parafuso sextavado', 1, NULL, NULL, NULL), (30, 'Óleo', 2, 45300.5, NULL, NULL),
  (40, 'Cola_100%', NULL, NULL, NULL, NULL);
CREATE TABLE korvu_mat__almoxarifado (CODIGO_ALMOXARIFADO NUMBER, NOME VARCHAR2(40));
INSERT INTO korvu_mat__almoxarifado VALUES (1, 'Central'), (2, 'Filial');
CREATE TABLE korvu_mat__estoque (CODIGO_MATERIAL NUMBER, CODIGO_ALMOXARIFADO NUMBER,
  QUANTIDADE NUMBER, ATIVO NUMBER(1));
INSERT INTO korvu_mat__estoque VALUES (10, 1, 5, 1), (10, 2, 0, 0), (30, 1, 7.5, 1);
CREATE TABLE korvu_mat__solicitacao_compra (ANO_SOLICITACAO NUMBER(4),
  NUMERO_SOLICITACAO NUMBER, CODIGO_EMPRESA NUMBER, CODIGO_MATERIAL NUMBER, DATA DATE,
  QUANTIDADE NUMBER, APROVADO VARCHAR2(1), DATA_BAIXA DATE, USUARIO_BAIXA VARCHAR2(30));
INSERT INTO korvu_mat__solicitacao_compra VALUES
  (2024, 1, 1, 10, 45292.25, 3, 'S', NULL, NULL),
  (2024, 2, 1, 30, 45323.0, 1.5, 'P', NULL, NULL),
  (2024, 3, 2, 10, 45350.75, 2, 'N', 45360.0, 'MARIA'),
  (2023, 7, 1, 20, 45000.0, 10, NULL, NULL, NULL);
CREATE TABLE vendas__pedido (NUMERO NUMBER, TOTAL NUMBER);
INSERT INTO vendas__pedido VALUES (7, 120.5), (8, 30);
CREATE VIEW korvu_mat__v_material AS SELECT m.CODIGO_MATERIAL, m.NOME, g.NOME AS GRUPO
  FROM korvu_mat__material m JOIN korvu_mat__grupo g ON g.CODIGO_GRUPO = m.CODIGO_GRUPO;
)";

// Answers 1 for companies 1 and 2 and 0 for others, so seeded company 3 is the refused one. A NULL
// argument reads as 0 and is refused too.
void PermissaoEmpresa(sqlite3_context* context, int, sqlite3_value** values) {
    const long long code = sqlite3_value_int64(values[0]);
    sqlite3_result_int(context, code == 1 || code == 2 ? 1 : 0);
}

void GetEmpresa(sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_double(context, *static_cast<double*>(sqlite3_user_data(context)));
}

// Writes through the same pointer that GetEmpresa reads. It stands for a procedure, so its result
// is NULL.
void SetEmpresa(sqlite3_context* context, int, sqlite3_value** values) {
    *static_cast<double*>(sqlite3_user_data(context)) = sqlite3_value_double(values[0]);
    sqlite3_result_null(context);
}

// The constant equals the higher NUMERO seeded in vendas__pedido.
void LastOrder(sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_int(context, 8);
}

// The counter is static: it runs on through the tests of one process and ignores the sequence name
// it is given. Only the first call gives 100, so a test should rely on the step between values and
// not on a fixed number.
void NextValue(sqlite3_context* context, int, sqlite3_value**) {
    static long long next = 100;
    sqlite3_result_int64(context, next++);
}

std::string Render(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return "NULL";
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT: {
        // Ten significant digits hide binary rounding and drop a trailing ".0": 0.1 + 0.2 reads
        // 0.3 and 25.0 reads 25.
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.10g", sqlite3_column_double(statement, column));
        return buffer;
    }
    default:
        return reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    }
}

// Indexes start at 1. Text is bound as SQLITE_TRANSIENT, so SQLite takes its own copy and the
// Value need not outlive the call. The remaining alternative, nullptr, is bound as NULL.
void Bind(sqlite3_stmt* statement, int index, const Value& value) {
    if (std::holds_alternative<long long>(value))
        sqlite3_bind_int64(statement, index, std::get<long long>(value));
    else if (std::holds_alternative<double>(value))
        sqlite3_bind_double(statement, index, std::get<double>(value));
    else if (std::holds_alternative<std::string>(value))
        sqlite3_bind_text(statement, index, std::get<std::string>(value).c_str(), -1,
                          SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(statement, index);
}

} // namespace

void DialectFixture::SetUp() {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    // The functions keep pointers to session_ and currentCompany_, which are members and so
    // outlive the connection closed in TearDown.
    RegisterOracleFunctions(db_, &session_);
    sqlite3_create_function(db_, "korvu__permissao_empresa", 1, SQLITE_UTF8, nullptr,
                            &PermissaoEmpresa, nullptr, nullptr);
    // A dotted Oracle name is registered with two underscores for each dot:
    // korvu.pkg_korvu.get_empresa is called by this name.
    sqlite3_create_function(db_, "korvu__pkg_korvu__get_empresa", 0, SQLITE_UTF8, &currentCompany_,
                            &GetEmpresa, nullptr, nullptr);
    sqlite3_create_function(db_, "korvu__pkg_korvu__set_empresa", 1, SQLITE_UTF8, &currentCompany_,
                            &SetEmpresa, nullptr, nullptr);
    // A schema the engine was never told of, found through the catalog like any other.
    for (const char* name : {"vendas__ultimo_pedido", "vendas__pkg_pedido__ultimo"})
        sqlite3_create_function(db_, name, 0, SQLITE_UTF8, nullptr, &LastOrder, nullptr, nullptr);
    sqlite3_create_function(db_, "korvu_nextval", 1, SQLITE_UTF8, nullptr, &NextValue, nullptr,
                            nullptr);
    Exec(kSchema);
    catalog_ = std::make_unique<SqliteCatalog>(db_);
}

void DialectFixture::TearDown() {
    // The catalog was given the connection, so it goes first; a statement still prepared on it
    // would keep sqlite3_close from closing.
    catalog_.reset();
    sqlite3_close(db_);
}

void DialectFixture::Exec(const std::string& sqliteSql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sqliteSql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Records a failure without stopping the test. The message was allocated by SQLite and
        // must be released with sqlite3_free.
        ADD_FAILURE() << error;
        sqlite3_free(error);
    }
}

Translation DialectFixture::Translate(const std::string& oracleSql) {
    return TranslateOracleToSqlite(oracleSql, *catalog_);
}

// One Oracle text may become several statements, run in order. Each is prepared only after those
// before it have run, so it can use what they changed.
Rows DialectFixture::Run(const std::string& oracleSql, const Parameters& parameters) {
    Rows rows;
    const Translation translation = Translate(oracleSql);
    for (const SqliteStatement& s : translation.statements) {
        // Just the last statement's rows are returned.
        rows.clear();
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, s.sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            const std::string message = sqlite3_errmsg(db_);
            throw std::runtime_error(message + " in: " + s.sql);
        }
        // The statement lists its parameter names in capitals by position, so the given names are
        // raised to match, and entry k is bound at SQLite's index k + 1. A name without a given
        // value stays NULL.
        for (std::size_t k = 0; k < s.parameters.size(); ++k) {
            for (const auto& [name, value] : parameters)
                if (AnsiUpperCase(name) == s.parameters[k])
                    Bind(statement, static_cast<int>(k + 1), value);
        }
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                row.push_back(Render(statement, c));
            rows.push_back(std::move(row));
        }
        // Copied before the statement is finalized, as a later SQLite call may replace the text.
        // Finalizing before the throw keeps the connection usable after an error.
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(message);
        // A statement marked as returning no rows may still produce some in SQLite; they are
        // dropped.
        if (!s.returnsRows)
            rows.clear();
    }
    return rows;
}

// Separators go between items, never at the end: rows (1, a) and (2, NULL) read "1|a", a line
// break, then "2|NULL".
std::string Show(const Rows& rows) {
    std::string out;
    for (const auto& row : rows) {
        if (!out.empty())
            out += '\n';
        for (std::size_t c = 0; c < row.size(); ++c)
            out += (c ? "|" : "") + row[c];
    }
    return out;
}

} // namespace korvu::db::sqlite::testing
