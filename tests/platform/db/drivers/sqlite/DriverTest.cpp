#include "DriverTest.h"

#include <sqlite3.h>

using namespace korvu::db;

namespace korvu::testing {
namespace {

// korvu.pkg_teste: guarda(x) keeps a value on the connection, guardado returns it, dobro(x)
// doubles a number: stand-ins for the server's packages.
struct PackageState {
    double kept = 0;
};

void Keep(sqlite3_context* context, int, sqlite3_value** arguments) {
    static_cast<PackageState*>(sqlite3_user_data(context))->kept =
        sqlite3_value_double(arguments[0]);
    sqlite3_result_null(context);
}

void Kept(sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_double(context, static_cast<PackageState*>(sqlite3_user_data(context))->kept);
}

void Double(sqlite3_context* context, int, sqlite3_value** arguments) {
    sqlite3_result_double(context, 2 * sqlite3_value_double(arguments[0]));
}

} // namespace

DriverTest::DriverTest() {
    database.Exec(R"(
        CREATE TABLE DUAL (DUMMY VARCHAR2(1));
        INSERT INTO DUAL VALUES ('X');
        CREATE TABLE KORVU_SEQUENCE (SEQUENCE_NAME VARCHAR2(61) PRIMARY KEY,
            LAST_NUMBER NUMBER NOT NULL, INCREMENT_BY NUMBER NOT NULL DEFAULT 1);
        INSERT INTO KORVU_SEQUENCE VALUES ('KORVU_MAT.SQ_TESTE', 0, 1);
        CREATE TABLE korvu_mat__familia (CODIGO_FAMILIA NUMBER PRIMARY KEY, NOME VARCHAR2(60),
            ATIVO NUMBER);
        CREATE TABLE korvu_mat__material (CODIGO_MATERIAL NUMBER PRIMARY KEY,
            NOME VARCHAR2(60), CODIGO_FAMILIA NUMBER, DATA_VISTO DATE, PRECO NUMBER,
            ANEXO BLOB, OBSERVACAO CLOB);
        INSERT INTO korvu_mat__familia VALUES (1, 'Fixação', 1), (2, 'Proteção', 0),
            (3, 'Vazia', NULL);
        INSERT INTO korvu_mat__material VALUES
            (10, 'Parafuso', 1, 45000, 1.5, NULL, NULL),
            (11, 'parafuso sextavado', 1, NULL, 2, NULL, NULL),
            (12, 'Luva', 2, 45001.25, NULL, X'0102', 'de couro'),
            (13, 'Sem família', NULL, NULL, 3, NULL, NULL);
    )");
    auto* state = new PackageState;
    sqlite3* native = database.Native();
    sqlite3_create_function_v2(native, "korvu__pkg_teste__guarda", 1, SQLITE_UTF8, state, Keep,
                               nullptr, nullptr,
                               [](void* p) { delete static_cast<PackageState*>(p); });
    sqlite3_create_function_v2(native, "korvu__pkg_teste__guardado", 0, SQLITE_UTF8, state, Kept,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(native, "korvu__pkg_teste__dobro", 1,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, Double, nullptr,
                               nullptr, nullptr);
    ClearTrace();
}

std::unique_ptr<TQuery> DriverTest::Query(const std::string& sql) {
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName("Data_Base");
    query->SQL().SetText(sql);
    return query;
}

std::string DriverTest::Rows(TQuery& query) {
    std::string rows;
    for (query.First(); !query.Eof(); query.Next()) {
        if (!rows.empty())
            rows += ';';
        for (int i = 0; i < query.FieldCount(); ++i) {
            if (i > 0)
                rows += '|';
            rows += query.Fields(i).AsString();
        }
    }
    return rows;
}

} // namespace korvu::testing
