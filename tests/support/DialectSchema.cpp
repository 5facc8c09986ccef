/*
 * Builds the same small schema on either engine and gives tests short ways to query it and compare
 * rows as text. On PostgreSQL the package functions are SQL in the script; on SQLite they are C++
 * callbacks registered on the native connection after the tables exist. The two scripts hold
 * matching rows, so one expected text can serve both engines, and a change to one has to be made
 * in the other. NewDialectDatabase creates the database and fills it, after which DialectQuery and
 * RowsText work on it by its default name.
 */
#include "tests/support/DialectSchema.h"

#include "platform/core/Exceptions.h"
#include "platform/db/drivers/postgres/PgDriver.h"

#include <sqlite3.h>

namespace korvu::testing {
namespace {

// Schema and table are joined by two underscores, so korvu_mat.familia is korvu_mat__familia here.
// Dates are day numbers with the time as a fraction: 45000 is 2023-03-15 and 45001.25 is
// 2023-03-16 06:00, the values the PostgreSQL script writes out. The sequence is a row in
// KORVU_SEQUENCE, where PostgreSQL has a real sequence.
constexpr const char* kSqliteSchema = R"(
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
)";

// guarda keeps its number in a session setting; the `false` makes it outlast the transaction.
// guardado asks for the setting with `true`, so one that was never set gives NULL instead of an
// error, and NULL or empty text both become 0. apaga has no STABLE or IMMUTABLE mark because it
// writes.
constexpr const char* kPostgresSchema = R"(
    CREATE SCHEMA korvu;
    CREATE SCHEMA korvu_mat;
    CREATE SEQUENCE korvu_mat.sq_teste;
    CREATE TABLE korvu_mat.familia (CODIGO_FAMILIA NUMERIC PRIMARY KEY, NOME VARCHAR(60),
        ATIVO NUMERIC);
    CREATE TABLE korvu_mat.material (CODIGO_MATERIAL NUMERIC PRIMARY KEY,
        NOME VARCHAR(60), CODIGO_FAMILIA NUMERIC, DATA_VISTO TIMESTAMP(0), PRECO NUMERIC,
        ANEXO BYTEA, OBSERVACAO TEXT);
    INSERT INTO korvu_mat.familia VALUES (1, 'Fixação', 1), (2, 'Proteção', 0),
        (3, 'Vazia', NULL);
    INSERT INTO korvu_mat.material VALUES
        (10, 'Parafuso', 1, '2023-03-15 00:00', 1.5, NULL, NULL),
        (11, 'parafuso sextavado', 1, NULL, 2, NULL, NULL),
        (12, 'Luva', 2, '2023-03-16 06:00', NULL, '\x0102', 'de couro'),
        (13, 'Sem família', NULL, NULL, 3, NULL, NULL);
    CREATE FUNCTION korvu.pkg_teste__guarda(p_valor NUMERIC) RETURNS void
    LANGUAGE sql AS $$ SELECT set_config('korvu_teste.guardado', p_valor::text, false) $$;
    CREATE FUNCTION korvu.pkg_teste__guardado() RETURNS NUMERIC
    LANGUAGE sql STABLE AS $$
        SELECT coalesce(nullif(current_setting('korvu_teste.guardado', true), ''), '0')::numeric
    $$;
    CREATE FUNCTION korvu.pkg_teste__dobro(p_valor NUMERIC) RETURNS NUMERIC
    LANGUAGE sql IMMUTABLE AS $$ SELECT 2 * p_valor $$;
    CREATE FUNCTION korvu.pkg_teste__apaga(p_codigo NUMERIC) RETURNS NUMERIC
    LANGUAGE plpgsql AS $$
    BEGIN
        DELETE FROM korvu_mat.material WHERE codigo_material = p_codigo;
        RETURN 0;
    END $$;
)";

// The package's state on an embedded connection.
struct PackageState {
    // Starts at 0, so guardado gives 0 before the first guarda, as on PostgreSQL.
    double kept = 0;
};

// The state arrives as the user data given at registration. SQLite reads a NULL argument as 0
// here.
void Keep(sqlite3_context* context, int, sqlite3_value** arguments) {
    static_cast<PackageState*>(sqlite3_user_data(context))->kept =
        sqlite3_value_double(arguments[0]);
    sqlite3_result_null(context);
}

void Kept(sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_double(context, static_cast<PackageState*>(sqlite3_user_data(context))->kept);
}

// Works in floating point, so 1.5 gives 3.0.
void Double(sqlite3_context* context, int, sqlite3_value** arguments) {
    sqlite3_result_double(context, 2 * sqlite3_value_double(arguments[0]));
}

// Runs the DELETE on the connection that called the function, so it belongs to the caller's
// transaction. The argument is read as an integer, so only digits and a sign can reach the SQL
// text. The result is 0 even when no material has that code.
void Delete(sqlite3_context* context, int, sqlite3_value** arguments) {
    const std::string sql = "DELETE FROM korvu_mat__material WHERE CODIGO_MATERIAL = " +
                            std::to_string(sqlite3_value_int64(arguments[0]));
    char* error = nullptr;
    if (sqlite3_exec(sqlite3_context_db_handle(context), sql.c_str(), nullptr, nullptr, &error) !=
        SQLITE_OK) {
        // SQLite copies the message, so it can be freed straight after, but not before.
        sqlite3_result_error(context, error, -1);
        sqlite3_free(error);
        return;
    }
    sqlite3_result_int(context, 0);
}

void CreateOnSqlite(TestDatabase& database) {
    database.Exec(kSqliteSchema);
    // guarda and guardado share this one state. Only guarda's registration carries the destructor,
    // which SQLite calls when that function is replaced or the connection closes; replacing guarda
    // alone would leave guardado with a dangling pointer.
    auto* state = new PackageState;
    sqlite3* native = database.Native();
    sqlite3_create_function_v2(native, "korvu__pkg_teste__guarda", 1, SQLITE_UTF8, state, Keep,
                               nullptr, nullptr,
                               [](void* p) { delete static_cast<PackageState*>(p); });
    sqlite3_create_function_v2(native, "korvu__pkg_teste__guardado", 0, SQLITE_UTF8, state, Kept,
                               nullptr, nullptr, nullptr);
    // Only dobro is marked deterministic, which lets SQLite reuse its result for the same
    // argument. guardado depends on the kept number and apaga writes, so neither may carry the
    // mark.
    sqlite3_create_function_v2(native, "korvu__pkg_teste__dobro", 1,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, Double, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(native, "korvu__pkg_teste__apaga", 1, SQLITE_UTF8, nullptr, Delete,
                               nullptr, nullptr, nullptr);
}

} // namespace

void CreateDialectSchema(TestDatabase& database) {
    if (database.GetEngine() == Engine::Sqlite) {
        CreateOnSqlite(database);
        return;
    }
    try {
        // Runs on the test's own connection, so its user must be allowed to create schemas; on an
        // empty database korvu_teste can, being the owner.
        db::postgres::RunScript(database.Database().Connection(), kPostgresSchema);
    } catch (const Exception& error) {
        ADD_FAILURE() << "The server refused the dialect's schema: " << error.Message();
    }
}

// With no image name the database starts empty, which the plain CREATE statements need: a second
// run on the same database would be refused.
std::unique_ptr<TestDatabase> NewDialectDatabase(Engine engine) {
    TestDatabaseOptions options;
    options.engine = engine;
    auto database = std::make_unique<TestDatabase>(options);
    CreateDialectSchema(*database);
    return database;
}

// The query comes back closed; the caller opens it, while a TestDatabase named "Data_Base" is
// alive.
std::unique_ptr<db::TQuery> DialectQuery(const std::string& sql) {
    auto query = std::make_unique<db::TQuery>();
    query->SetDatabaseName("Data_Base");
    query->SQL().SetText(sql);
    return query;
}

// Starts from the first row wherever the query stood and leaves it at the end. Rows (1, NULL) and
// (2, 'x') give "1|;2|x".
std::string RowsText(db::TQuery& query) {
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
