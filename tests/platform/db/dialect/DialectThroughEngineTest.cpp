// The screens' dialect run through the whole engine (query, parameters, fields), on both
// engines: each construct with its statement and the rows it must give, and Oracle's rules one
// by one.

#include "platform/core/Exceptions.h"
#include "platform/db/trace/SqlTrace.h"
#include "tests/support/DialectSchema.h"

#include <functional>
#include <map>
#include <string_view>

#include <pthread.h>

using namespace korvu;
using namespace korvu::db;

namespace korvu::testing {
namespace {

class DialectTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        KORVU_SKIP_WITHOUT_ENGINE(GetParam());
        database = NewDialectDatabase(GetParam());
        // Making the database may itself leave entries in the trace. Clearing them last means that
        // a test which counts entries sees just its own statements.
        trace.Clear();
    }

    static std::unique_ptr<TQuery> Query(const std::string& sql) { return DialectQuery(sql); }
    static std::string Rows(TQuery& query) { return RowsText(query); }

    std::unique_ptr<TestDatabase> database;
    // Members are built before SetUp runs, so tracing is already on while the database is made. It
    // is destroyed before the database, in reverse order of declaration.
    ScopedMemoryTrace trace;
};

struct ConstructCase {
    const char* construct;
    const char* sql;
    // The names are given without the colon, and the map stays empty for a statement without
    // parameters.
    std::map<std::string, Variant> params;
    // Rows are separated by ";" and columns by "|", and a null shows as nothing: "Luva|" is one
    // row whose second column is null.
    const char* rows;
};

TEST_P(DialectTest, EachConstructGivesTheRowsOracleWould) {
    // Some rows rest on fine points. With F.ATIVO(+) = 1, Luva stays although its family fails the
    // condition; without the (+) the row would be lost. MINUS and UNION run from left to right:
    // families 1, 2, 3 less 1, 2 leave 3, and then 9 joins; taking UNION first would lose the 9.
    // "nulo" precedes "não" because sorting by position uses the character codes, where "u" comes
    // before "ã".
    const ConstructCase cases[] = {
        {"DUAL and arithmetic", "SELECT 1 + 1 FROM DUAL", {}, "2"},
        {"real division", "SELECT 7 / 2 FROM DUAL", {}, "3,5"},
        {"text compared with a number is read as one, on either side",
         "SELECT 1 FROM DUAL WHERE '9' < 10 AND 10 > '9'",
         {},
         "1"},
        {"schema.table with a named parameter",
         "SELECT /*PRG# 2073*/ NOME FROM korvu_mat.material WHERE codigo_material = :codigo",
         {{"codigo", 12}},
         "Luva"},
        {"positional-style parameter :1",
         "SELECT nome FROM KORVU_MAT.FAMILIA WHERE codigo_familia = :1",
         {{"1", "2"}},
         "Proteção"},
        {"NVL",
         "SELECT NVL(PRECO, 0) FROM korvu_mat.material ORDER BY CODIGO_MATERIAL",
         {},
         "1,5;2;0;3"},
        {"DECODE matches NULL with NULL",
         "SELECT DECODE(ATIVO, NULL, 'nulo', 1, 'sim', 'não') FROM korvu_mat.familia ORDER BY 1",
         {},
         "nulo;não;sim"},
        {"|| treats NULL as empty text",
         "SELECT NOME || NULL || '!' FROM korvu_mat.material WHERE CODIGO_MATERIAL = 10",
         {},
         "Parafuso!"},
        {"(+) outer join keeps rows without a match",
         "SELECT M.NOME, F.NOME FAMILIA FROM korvu_mat.material M, korvu_mat.familia F "
         "WHERE F.CODIGO_FAMILIA(+) = M.CODIGO_FAMILIA ORDER BY M.CODIGO_MATERIAL",
         {},
         "Parafuso|Fixação;parafuso sextavado|Fixação;Luva|Proteção;Sem família|"},
        {"(+) with a condition on the optional table",
         "SELECT M.NOME, F.NOME FROM korvu_mat.material M, korvu_mat.familia F "
         "WHERE F.CODIGO_FAMILIA(+) = M.CODIGO_FAMILIA AND F.ATIVO(+) = 1 "
         "AND M.CODIGO_MATERIAL IN (10, 12)",
         {},
         "Parafuso|Fixação;Luva|"},
        {"TRUNC and TO_CHAR of a date",
         "SELECT TRUNC(DATA_VISTO), TO_CHAR(DATA_VISTO, 'DD/MM/YYYY HH24:MI') "
         "FROM korvu_mat.material WHERE CODIGO_MATERIAL = 12",
         {},
         "16/03/2023|16/03/2023 06:00"},
        {"TO_DATE, ADD_MONTHS, LAST_DAY",
         "SELECT LAST_DAY(ADD_MONTHS(TO_DATE('31/01/2024', 'DD/MM/YYYY'), 1)) FROM DUAL",
         {},
         "29/02/2024"},
        {"TO_CHAR with a number mask", "SELECT TO_CHAR(5, '09') FROM DUAL", {}, " 05"},
        {"SUBSTR counts from the end", "SELECT SUBSTR('korvu', -3, 2) FROM DUAL", {}, "rv"},
        {"GROUP BY and HAVING",
         "SELECT CODIGO_FAMILIA, COUNT(*) FROM korvu_mat.material GROUP BY CODIGO_FAMILIA "
         "HAVING COUNT(*) > 1",
         {},
         "1|2"},
        {"UNION and MINUS",
         "SELECT CODIGO_FAMILIA FROM korvu_mat.familia MINUS SELECT CODIGO_FAMILIA FROM "
         "korvu_mat.material UNION SELECT 9 FROM DUAL ORDER BY 1",
         {},
         "3;9"},
        {"EXISTS, IN and BETWEEN",
         "SELECT F.NOME FROM korvu_mat.familia F WHERE EXISTS (SELECT 1 FROM "
         "korvu_mat.material M WHERE M.CODIGO_FAMILIA = F.CODIGO_FAMILIA AND M.PRECO BETWEEN "
         "1 AND 2) AND F.CODIGO_FAMILIA IN (1, 2)",
         {},
         "Fixação"},
        {"a table referenced by its bare name",
         "SELECT material.NOME FROM korvu_mat.material WHERE material.CODIGO_MATERIAL = 13",
         {},
         "Sem família"},
        {"derived table and the ORDER BY marker",
         "SELECT * FROM ( SELECT NOME FROM korvu_mat.material WHERE PRECO > 1) X\n"
         "/* Clausula ORDER BY */\nORDER BY \"NOME\" DESC",
         {},
         "Sem família;parafuso sextavado;Parafuso"},
        {"package functions with and without parentheses",
         "SELECT KORVU.PKG_TESTE.DOBRO(21), korvu.pkg_teste.guardado FROM DUAL",
         {},
         "42|0"},
        {"USER", "select user \"USER\" from dual", {}, "KORVU_TESTE"},
        {"sequence NEXTVAL", "SELECT KORVU_MAT.SQ_TESTE.NEXTVAL FROM DUAL", {}, "1"},
    };
    for (const auto& testCase : cases) {
        auto query = Query(testCase.sql);
        for (const auto& [name, value] : testCase.params)
            query->ParamByName(name).SetValue(value);
        // The error is caught inside the loop, so a construct that one engine refuses is reported
        // by name and the remaining ones still run.
        try {
            query->Open();
            EXPECT_EQ(Rows(*query), testCase.rows) << testCase.construct;
        } catch (const Exception& error) {
            ADD_FAILURE() << testCase.construct << ": " << error.what();
        }
    }
}

TEST_P(DialectTest, ColumnNamesAreUpperCaseUnlessQuotedAndFieldsFollowTheColumnKinds) {
    auto query = Query("select nome, codigo_material cod, preco \"Preço\", data_visto, "
                       "trunc(data_visto) dia, anexo, observacao, SYSDATE \"Data\" "
                       "from korvu_mat.material where codigo_material = 12");
    query->Open();
    const std::pair<const char*, const char*> expected[] = {
        {"NOME", "TStringField"},         {"COD", "TFloatField"},     {"Preço", "TFloatField"},
        {"DATA_VISTO", "TDateTimeField"}, {"DIA", "TDateTimeField"},  {"ANEXO", "TBlobField"},
        {"OBSERVACAO", nullptr},          {"Data", "TDateTimeField"},
    };
    // This has to be an ASSERT, because the loop below reads fields 0 to 7 and must not run with
    // fewer.
    ASSERT_EQ(query->FieldCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(query->Fields(i).FieldName(), expected[i].first);
        if (expected[i].second) { // a long text is a memo on one engine, a text on the other
            EXPECT_STREQ(query->Fields(i).ClassName(), expected[i].second) << expected[i].first;
        }
    }
    // The field is asked for in small letters although its name is ANEXO, so the lookup must
    // ignore case.
    EXPECT_EQ(query->FieldByName("anexo").AsBytes(), (Bytes{0x01, 0x02}));
    EXPECT_EQ(query->FieldByName("OBSERVACAO").AsString(), "de couro");
}

// The rule is checked at three points: an empty literal in the SQL, an empty parameter that is
// read, and an empty parameter that is stored. The parameter cases matter by themselves, since
// their text is not part of the statement.
TEST_P(DialectTest, TheEmptyTextIsNull) {
    auto literal = Query("SELECT COUNT(*) FROM DUAL WHERE '' IS NULL");
    literal->Open();
    EXPECT_EQ(Rows(*literal), "1");

    auto bound = Query("SELECT NVL(:TEXTO, 'vazio') FROM DUAL");
    bound->ParamByName("TEXTO").SetAsString("");
    bound->Open();
    EXPECT_EQ(Rows(*bound), "vazio");

    auto stored = Query("UPDATE korvu_mat.material SET NOME = :NOME WHERE CODIGO_MATERIAL = 13");
    stored->ParamByName("NOME").SetAsString("");
    stored->ExecSQL();
    EXPECT_EQ(database->Value("SELECT COUNT(*) FROM korvu_mat.material WHERE NOME IS NULL "
                              "AND CODIGO_MATERIAL = 13"),
              "1");
}

// Text is sorted as a Brazilian reader orders words: an accented letter with its base letter,
// small and capital letters together (the unaccented, then the small first), in every way a
// statement sorts; equality and LIKE still tell them apart.
TEST_P(DialectTest, TextSortsAsABrazilianReadsIt) {
    // The rows that come with the database go first, so that the nine names inserted below are the
    // whole result.
    Query("DELETE FROM korvu_mat.material WHERE CODIGO_MATERIAL > 0")->ExecSQL();
    // Codes run from 100 to 108 in the order of the list. The compound query splits them at 104,
    // so each half holds names that must be merged with the other's.
    int codigo = 100;
    for (const char* nome :
         {"Zebra", "Óleo", "ação", "oleo", "Tinta", "éter", "Acabamento", "abacaxi", "Oleo"}) {
        auto insere = Query("INSERT INTO korvu_mat.material (CODIGO_MATERIAL, NOME) "
                            "VALUES (:C, :N)");
        insere->ParamByName("C").SetAsInteger(codigo++);
        insere->ParamByName("N").SetAsString(nome);
        insere->ExecSQL();
    }
    // Base letters decide first: "Acabamento" precedes "ação" because "b" comes before "o" in
    // fourth place. Accent and case only break ties, as between oleo, Oleo and Óleo.
    const std::string ordem = "abacaxi;Acabamento;ação;éter;oleo;Oleo;Óleo;Tinta;Zebra";
    const std::string inversa = "Zebra;Tinta;Óleo;Oleo;oleo;éter;ação;Acabamento;abacaxi";
    const struct {
        const char* como;
        const char* sql;
        std::string rows;
    } cases[] = {
        {"by the column", "SELECT NOME FROM korvu_mat.material ORDER BY NOME", ordem},
        {"descending", "SELECT NOME FROM korvu_mat.material ORDER BY NOME DESC", inversa},
        {"by an alias", "SELECT NOME \"Nome\" FROM korvu_mat.material ORDER BY \"Nome\"", ordem},
        {"by an expression's alias", "SELECT NVL(NOME, '-') N FROM korvu_mat.material ORDER BY N",
         ordem},
        {"a derived table",
         "SELECT * FROM (SELECT NOME FROM korvu_mat.material) X ORDER BY \"NOME\"", ordem},
        {"DISTINCT", "SELECT DISTINCT NOME FROM korvu_mat.material ORDER BY NOME", ordem},
        {"a compound query",
         "SELECT NOME FROM korvu_mat.material WHERE CODIGO_MATERIAL < 104 UNION "
         "SELECT NOME FROM korvu_mat.material WHERE CODIGO_MATERIAL >= 104 ORDER BY NOME",
         ordem},
        {"by a position, as written", "SELECT NOME FROM korvu_mat.material ORDER BY 1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.como);
        auto query = Query(c.sql);
        query->Open();
        // Empty expected rows mean that the order is not compared, just that the statement opens
        // and gives something.
        if (!c.rows.empty()) {
            EXPECT_EQ(Rows(*query), c.rows);
        } else {
            EXPECT_FALSE(query->IsEmpty());
        }
    }
    auto igual = Query("SELECT COUNT(*) FROM korvu_mat.material WHERE NOME = 'oleo'");
    igual->Open();
    EXPECT_EQ(Rows(*igual), "1") << "equality compares the letters as stored";
    // 'O%' leaves out both "oleo" and "Óleo", although the three names sort side by side.
    auto parecido = Query("SELECT NOME FROM korvu_mat.material WHERE NOME LIKE 'O%' ORDER BY NOME");
    parecido->Open();
    EXPECT_EQ(Rows(*parecido), "Oleo") << "LIKE too";
}

TEST_P(DialectTest, LikeIsCaseSensitive) {
    auto query = Query("SELECT NOME FROM korvu_mat.material WHERE NOME LIKE :P ORDER BY 1");
    query->ParamByName("P").SetAsString("parafuso%");
    query->Open();
    EXPECT_EQ(Rows(*query), "parafuso sextavado");
    // The query is closed before its parameter changes, so that the second Open runs the statement
    // again with the new pattern.
    query->Close();
    // "_" stands for exactly one character: "Parafuso" matches through "ara", while "Luva" has no
    // two letters "a" that far apart. "P" sorts before "p" by character code.
    query->ParamByName("P").SetAsString("%a_a%");
    query->Open();
    EXPECT_EQ(Rows(*query), "Parafuso;parafuso sextavado"); // binary order, as Oracle's
}

TEST_P(DialectTest, DeleteWithoutFromAndAnonymousBlocksOnTheSameConnection) {
    auto erase = Query("DELETE korvu_mat.familia WHERE CODIGO_FAMILIA = 3");
    erase->ExecSQL();
    EXPECT_EQ(erase->RowsAffected(), 1);

    // Each statement of the block runs on the connection the query runs on, so the state a
    // package keeps there is seen by the next statement and by later queries.
    auto block = Query("BEGIN\n  KORVU.PKG_TESTE.GUARDA(:EMPRESA);\n  NULL;\n"
                       "  UPDATE korvu_mat.material SET PRECO = korvu.pkg_teste.guardado "
                       "WHERE CODIGO_MATERIAL = 12;\nEND;");
    // The value travels through the package: GUARDA keeps 7, the UPDATE in the same block reads it
    // into PRECO, and the later query finds 7 in both places. A statement run on another
    // connection would not see it.
    block->ParamByName("EMPRESA").SetAsFloat(7);
    block->ExecSQL();
    auto check = Query("SELECT PRECO, KORVU.PKG_TESTE.GUARDADO FROM korvu_mat.material "
                       "WHERE CODIGO_MATERIAL = 12");
    check->Open();
    EXPECT_EQ(Rows(*check), "7|7");
}

TEST_P(DialectTest, AStatementTheDialectCannotReadIsRefusedWithTheStatement) {
    const std::string statement = "SELECT NOME FROM korvu_mat.material WHERE";
    auto query = Query(statement);
    try {
        query->Open();
        // Reached when Open throws nothing. FAIL ends the test at once, so the trace checks below
        // are not run on a statement that was accepted.
        FAIL() << "an incomplete statement opened";
    } catch (const EDatabaseError& error) {
        // The error must carry the text as the caller wrote it, not a form rewritten for the
        // engine.
        EXPECT_EQ(error.Statement(), statement);
        EXPECT_FALSE(std::string(error.what()).empty());
    }
    const auto entries = trace.Entries();
    // A refused statement is still traced, exactly once and with its error. ASSERT guards the two
    // reads of entries[0] that follow.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].statement, statement);
    EXPECT_FALSE(entries[0].error.empty());
}

// `count` aliases of one table, "T1, T2, ...", for a FROM list.
std::string Aliases(int first, int count) {
    // Aliases(11, 2) gives "korvu_mat.familia T11, korvu_mat.familia T12". The starting number
    // lets several lists in one statement use different aliases.
    std::string out;
    for (int i = first; i < first + count; ++i)
        out += (out.empty() ? "" : ", ") + std::string("korvu_mat.familia T") + std::to_string(i);
    return out;
}

// However the tables are spread over a statement's FROM lists (one join, (+) joins, subqueries of
// a criterion), 64 run and one more is refused, with the same message on each engine.
TEST_P(DialectTest, AStatementNamesAtMost64Tables) {
    struct Case {
        const char* what;
        std::string sql;
        const char* rows; // nullptr: refused
    };
    // `count` aliases, each joined to the first by its key (with (+) when `outer`): one row,
    // however many tables.
    const auto join = [](int count, bool outer) {
        // T1 is held to family 1 and the others are tied to its key, so each alias finds the same
        // single row. The count stays 1 instead of growing with every table, as it would in an
        // unrestricted product.
        std::string sql =
            "SELECT COUNT(*) FROM " + Aliases(1, count) + " WHERE T1.CODIGO_FAMILIA = 1";
        for (int i = 2; i <= count; ++i)
            sql += " AND T" + std::to_string(i) + ".CODIGO_FAMILIA" + (outer ? "(+)" : "") +
                   " = T1.CODIGO_FAMILIA";
        return sql;
    };
    // Ten subqueries name T1 to T10, T11 to T20 and so on up to T100. No list is longer than ten,
    // so this statement is refused only if the tables are counted over all its lists together.
    std::string exists;
    for (int i = 0; i < 10; ++i)
        exists += " AND EXISTS (SELECT 1 FROM " + Aliases(10 * i + 1, 10) + ")";
    const Case cases[] = {
        {"a join of 64", join(64, false), "1"},
        {"a join of 65", join(65, false), nullptr},
        {"(+) joins of 64", join(64, true), "1"},
        {"(+) joins of 65", join(65, true), nullptr},
        {"a criterion joining 100 tables in subqueries",
         "SELECT COUNT(*) FROM korvu_mat.familia WHERE 1 = 1" + exists, nullptr},
    };
    for (const Case& c : cases) {
        auto query = Query(c.sql);
        try {
            query->Open();
            // A statement that opens when it should be refused is compared with "(refused)", which
            // no count can equal, so the case fails and shows the rows it gave.
            EXPECT_EQ(Rows(*query), c.rows ? c.rows : "(refused)") << c.what;
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(c.rows, nullptr) << c.what << ": " << error.what();
            EXPECT_NE(std::string(error.what())
                          .find("PLS-00123: program too large (the statement names more than 64 "
                                "tables in its FROM lists)"),
                      std::string::npos)
                << c.what << ": " << error.what();
        }
    }
}

// Runs `work` on a thread of its own with a stack of `bytes`, as a desktop's user-interface
// thread may have, and waits for it.
void OnSmallStack(std::size_t bytes, const std::function<void()>& work) {
    // std::thread has no way to choose a stack size, so the thread is made with pthread. ASSERT
    // returns from this helper alone: if a step before the start fails, `work` does not run and
    // the caller goes on.
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    pthread_t thread;
    // pthread takes a plain function pointer, which a lambda without captures can become, so
    // `work` travels as the data pointer. An exception that leaves `work` would end the process,
    // as nothing on this thread catches it; callers must handle their own.
    const auto run = [](void* data) -> void* {
        (*static_cast<const std::function<void()>*>(data))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)),
              0);
    // Joining before the return keeps `work` alive while the thread uses it, and makes what it
    // wrote visible to the caller.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

std::string Repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Statements nested as deep as the parser allows, read and written for each engine on a 1 MB
// stack: the rows, or PLS-00123 before the stack runs out, never a crash.
TEST_P(DialectTest, DeepStatementsEndWithRowsOrPls00123OnA1MbStack) {
    // Two ends are covered: an ordinary depth of 20 must still give its row, and a depth of 999
    // must be refused, through each kind of nesting in the table: parentheses, calls, subqueries
    // and NOT.
    struct Case {
        const char* what;
        std::string sql;
        const char* rows; // nullptr: PLS-00123
    };
    const Case cases[] = {
        {"20 nested parentheses",
         "SELECT " + Repeated("(", 20) + "1" + Repeated(")", 20) + " FROM DUAL", "1"},
        {"999 nested parentheses",
         "SELECT " + Repeated("(", 999) + "1" + Repeated(")", 999) + " FROM DUAL", nullptr},
        {"999 nested calls",
         "SELECT " + Repeated("ABS(", 999) + "1" + Repeated(")", 999) + " FROM DUAL", nullptr},
        {"999 nested subqueries",
         Repeated("SELECT (", 999) + "SELECT 1 FROM DUAL" + Repeated(") FROM DUAL", 999), nullptr},
        {"999 nested NOTs", "SELECT 1 FROM DUAL WHERE " + Repeated("NOT ", 999) + "1 = 0", nullptr},
    };
    for (const Case& c : cases) {
        // It stays empty if the thread never starts or `work` ends early, and an empty outcome
        // matches neither a row nor the refusal.
        std::string outcome;
        // The query is made, opened, read and destroyed inside, so all of this has to fit in the
        // small stack, including the release of whatever the query holds.
        OnSmallStack(1024 * 1024, [&] {
            try {
                auto query = Query(c.sql);
                query->Open();
                outcome = Rows(*query);
            } catch (const EDatabaseError& error) {
                outcome = error.what();
            }
        });
        // rfind with position 0 tests the beginning of the text only, so the refusal must open
        // with PLS-00123. The report is cut at 300 characters because the statements are very
        // long.
        if (c.rows)
            EXPECT_EQ(outcome, c.rows) << c.what;
        else
            EXPECT_EQ(outcome.rfind("PLS-00123: program too large", 0), 0u)
                << c.what << ": " << outcome.substr(0, 300);
    }
}

// A criterion cannot change a setting of the session, sleep or read the server's catalog
// through a function PostgreSQL has: on either engine the dialect calls its built-ins and the
// server's functions only.
TEST_P(DialectTest, FunctionsOfTheEngineItselfAreNoFunctionsOfTheDialect) {
    // The list mixes plain names with names qualified by a schema, so that writing the schema in
    // front is no way past the dialect's own list of functions.
    for (const char* call :
         {"set_config('korvu.empresa', '2', false)",
          "pg_catalog.set_config('korvu.empresa', '2', false)", "pg_sleep(0)",
          "current_setting('is_superuser')", "information_schema._pg_truetypid(1, 1)"}) {
        // Both engines must refuse these calls, even the one that has such functions, so that a
        // statement behaves alike on either.
        auto query = Query(std::string("SELECT ") + call + " FROM DUAL");
        EXPECT_THROW(query->Open(), EDatabaseError) << call;
    }
    // Refusing is not enough if the call ran first, so the setting itself is read on PostgreSQL
    // and must still be empty. The argument true makes an unknown setting null instead of an
    // error.
    EXPECT_EQ(database->NativeValue("SELECT ''", "SELECT current_setting('korvu.empresa', true)"),
              "");
}

INSTANTIATE_TEST_SUITE_P(, DialectTest, AllEngines(), EngineTestName);

} // namespace
} // namespace korvu::testing
