// The one schema definition gives both engines the same catalog: every table with the same
// columns in the same order, of the same type and nullability, the same keys, indexes,
// foreign keys and rules; and the views give the same rows on the demo data to every user.

#include "platform/db/dataset/TQuery.h"
#include "platform/db/drivers/postgres/PgDriver.h"
#include "server/functions/Contracts.h"
#include "tests/server/BothDemos.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ResultRows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace korvu::testing {
namespace {

std::string Upper(std::string text) {
    for (auto& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// One table as both engines can describe it, in the definition's words.
struct TableShape {
    // A vector where the other members are sets: a column in another place is a difference, while
    // the order in which an engine lists its keys is not.
    std::vector<std::string> columns;  // "NAME TYPE [NOT NULL]", in order
    // Keys carry no name, since the engines may name them differently. Two unique keys on the same
    // columns fold into one entry.
    std::set<std::string> uniqueKeys;  // "(A, upper(B))": primary keys, unique constraints and
                                       // unique indexes alike, a column without case as upper()
    std::set<std::string> indexes;     // "NAME (A, B)" of the other indexes
    std::set<std::string> foreignKeys; // "(A) -> schema.table (B)"
    std::set<std::string> checks;      // names of the rules, the length limits left out
};

using Catalog = std::map<std::string, TableShape>; // "schema.table" -> shape

// The opening bracket alone has size 1, which is how the first item is told from the rest: A and B
// give "(A, B)", and no items give "()".
std::string Listed(const std::vector<std::string>& items) {
    std::string out = "(";
    for (const auto& item : items)
        out += (out.size() > 1 ? ", " : "") + item;
    return out + ")";
}

// Used in the failure message, one entry to a line, so that the shapes of both engines can be read
// one under the other.
std::ostream& operator<<(std::ostream& out, const TableShape& shape) {
    for (const auto& column : shape.columns)
        out << "  column " << column << "\n";
    for (const auto& key : shape.uniqueKeys)
        out << "  unique " << key << "\n";
    for (const auto& index : shape.indexes)
        out << "  index " << index << "\n";
    for (const auto& key : shape.foreignKeys)
        out << "  foreign key " << key << "\n";
    for (const auto& check : shape.checks)
        out << "  check " << check << "\n";
    return out;
}

// A member added to TableShape must be added here and to the printer above, or a difference in it
// passes unnoticed.
bool operator==(const TableShape& a, const TableShape& b) {
    return a.columns == b.columns && a.uniqueKeys == b.uniqueKeys && a.indexes == b.indexes &&
           a.foreignKeys == b.foreignKeys && a.checks == b.checks;
}

// ---- the embedded engine ------------------------------------------------------------------

std::vector<std::vector<std::string>> SqliteRows(sqlite3* db, const std::string& sql) {
    // Stays null when the statement cannot be prepared: the test is marked as failed, the loop is
    // skipped, and finalizing null does nothing.
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db) << "\n"
        << sql;
    std::vector<std::vector<std::string>> rows;
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            // SQLite gives a null pointer for NULL, which becomes an empty string here. The text
            // belongs to the statement and lasts only until the next step, so it is copied.
            const auto* text = sqlite3_column_text(statement, i);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    return rows;
}

// The embedded engine keeps the schema as part of the table's name: "korvu_mat__material" becomes
// "korvu_mat.material". Only the first double underscore is replaced, and a name without one is
// returned as it is.
std::string SqliteTableName(const std::string& name) {
    const auto split = name.find("__");
    return split == std::string::npos ? name : name.substr(0, split) + "." + name.substr(split + 2);
}

TableShape SqliteTable(sqlite3* db, const std::string& table, const std::string& sql) {
    TableShape shape;
    std::set<std::string> caseFree;
    // The searches below expect single spaces, so line breaks and indents in the CREATE text are
    // folded first.
    const std::string oneLine = std::regex_replace(sql, std::regex(R"(\s+)"), " ");
    for (const auto& column :
         SqliteRows(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_xinfo('" + table +
                            "') ORDER BY cid")) {
        // pk is the column's place in the primary key, counted from 1, and 0 outside it. SQLite
        // need not flag an INTEGER key as NOT NULL, but PostgreSQL's identity columns are, so NOT
        // NULL is added for it below.
        const bool identity = column[1] == "INTEGER" && column[3] == "1";
        shape.columns.push_back(Upper(column[0]) + " " + (identity ? "IDENTITY" : column[1]) +
                                (column[2] == "1" || identity ? " NOT NULL" : ""));
        if (oneLine.find(column[0] + " " + column[1] + " NOT NULL COLLATE NOCASE") !=
                std::string::npos ||
            oneLine.find(column[0] + " " + column[1] + " COLLATE NOCASE") != std::string::npos)
            caseFree.insert(column[0]);
    }
    // The list includes the indexes SQLite makes by itself for PRIMARY KEY and UNIQUE, so those
    // keys are gathered here along with the declared indexes.
    for (const auto& index : SqliteRows(
             db, "SELECT name, \"unique\", origin FROM pragma_index_list('" + table + "')")) {
        std::vector<std::string> columns;
        // key = 1 leaves out the rowid or key columns that SQLite appends to an index; seqno keeps
        // the order of the declared ones.
        for (const auto& column : SqliteRows(db, "SELECT name, coll FROM pragma_index_xinfo('" +
                                                     index[0] + "') WHERE key = 1 ORDER BY seqno"))
            columns.push_back(column[1] == "NOCASE" || caseFree.count(column[0])
                                  ? "upper(" + Upper(column[0]) + ")"
                                  : Upper(column[0]));
        // A unique index is recorded by its columns alone, any other one with its name, as on the
        // PostgreSQL side.
        if (index[1] == "1")
            shape.uniqueKeys.insert(Listed(columns));
        else
            shape.indexes.insert(Upper(index[0]) + " " + Listed(columns));
    }
    // An INTEGER primary key is the rowid itself and has no index to be listed above. PostgreSQL
    // does have a unique index for it, so the key is added by hand.
    for (const auto& rowid : SqliteRows(db, "SELECT name FROM pragma_table_xinfo('" + table +
                                                "') WHERE pk = 1 AND type = 'INTEGER'"))
        shape.uniqueKeys.insert(Listed({Upper(rowid[0])}));
    std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> keys;
    std::map<std::string, std::string> targets;
    for (const auto& key : SqliteRows(db, "SELECT id, \"table\", \"from\", \"to\" FROM "
                                          "pragma_foreign_key_list('" +
                                              table + "') ORDER BY id, seq")) {
        keys[key[0]].first.push_back(Upper(key[2]));
        keys[key[0]].second.push_back(Upper(key[3]));
        targets[key[0]] = SqliteTableName(key[1]);
    }
    for (const auto& [id, columns] : keys)
        shape.foreignKeys.insert(Listed(columns.first) + " -> " + targets[id] + " " +
                                 Listed(columns.second));
    // Only named rules are found, by name and not by condition. The CK_LEN_ ones are passed over
    // because SQLite does not enforce a declared length, while on PostgreSQL the length is part of
    // the column's type.
    const std::regex check(R"(CONSTRAINT (\w+) CHECK)");
    for (auto it = std::sregex_iterator(oneLine.begin(), oneLine.end(), check);
         it != std::sregex_iterator(); ++it)
        if (!(*it)[1].str().starts_with("CK_LEN_"))
            shape.checks.insert(Upper((*it)[1].str()));
    return shape;
}

Catalog SqliteCatalog(sqlite3* db) {
    Catalog catalog;
    // An underscore in LIKE stands for any character, so both are escaped: only names with a real
    // double underscore after the korvu prefix are taken.
    for (const auto& table :
         SqliteRows(db, "SELECT name, sql FROM sqlite_schema WHERE type = 'table' AND name LIKE"
                        " 'korvu%\\_\\_%' ESCAPE '\\'"))
        catalog[SqliteTableName(table[0])] = SqliteTable(db, table[0], table[1]);
    return catalog;
}

// ---- PostgreSQL ---------------------------------------------------------------------------

// PostgreSQL's name of a type in the definition's words.
std::string DefinitionType(const std::string& type, bool identity) {
    std::smatch match;
    if (identity)
        return "IDENTITY";
    // PostgreSQL writes out a scale of zero, so NUMBER(10) comes back as "numeric(10,0)". This
    // must be tried before the general pattern, which would turn it into "NUMBER(10,0)".
    if (std::regex_match(type, match, std::regex(R"(numeric\((\d+),0\))")))
        return "NUMBER(" + match[1].str() + ")";
    if (std::regex_match(type, match, std::regex(R"(numeric\((\d+),(\d+)\))")))
        return "NUMBER(" + match[1].str() + "," + match[2].str() + ")";
    if (std::regex_match(type, match, std::regex(R"(character varying\((\d+)\))")))
        return "VARCHAR2(" + match[1].str() + ")";
    const std::map<std::string, std::string> plain = {
        {"numeric", "NUMBER"}, {"timestamp(0) without time zone", "DATE"}, {"bytea", "BLOB"}};
    const auto found = plain.find(type);
    // A type without a counterpart keeps its PostgreSQL name behind a question mark, so it shows
    // up as a difference in the comparison instead of stopping the run.
    return found == plain.end() ? "? " + type : found->second;
}

Catalog PostgresCatalog(db::driver::Connection& connection) {
    using db::postgres::QueryRows;
    Catalog catalog;
    // Shared by the four queries below, so each of them must call the table's pg_class row c and
    // its schema n. Kind 'r' takes ordinary tables only, not views or indexes.
    const std::string korvuTables = " n.nspname LIKE 'korvu%' AND c.relkind = 'r' ";
    // The order by attnum matters, as the columns go into a vector. Numbers below 1 are system
    // columns, and a dropped column keeps its entry in pg_attribute, so both are left out.
    // Booleans arrive as the text "t".
    for (const auto& column : QueryRows(
             connection,
             "SELECT n.nspname || '.' || c.relname, a.attname, format_type(a.atttypid,"
             " a.atttypmod), a.attnotnull, a.attidentity <> ''"
             " FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
             " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
             " WHERE" +
                 korvuTables + "ORDER BY 1, a.attnum"))
        catalog[column[0]].columns.push_back(Upper(column[1]) + " " +
                                             DefinitionType(column[2], column[4] == "t") +
                                             (column[3] == "t" ? " NOT NULL" : ""));
    // Index columns: a plain column, or upper(column) for a key without case.
    for (const auto& index : QueryRows(
             connection,
             "SELECT n.nspname || '.' || c.relname, upper(i.relname), x.indisunique,"
             " (SELECT string_agg(upper(pg_get_indexdef(x.indexrelid, k, false)), ', ' ORDER BY k)"
             "    FROM generate_series(1, x.indnatts) k),"
             " EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = x.indexrelid)"
             " FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid"
             " JOIN pg_class c ON c.oid = x.indrelid JOIN pg_namespace n ON n.oid = c.relnamespace"
             " WHERE" +
                 korvuTables)) {
        // For a key without case the query gives, say, "UPPER((USUARIO)::TEXT)". The cast is taken
        // off and the function put in lower case, giving "upper(USUARIO)" as SqliteTable writes
        // it.
        const std::string columns =
            "(" +
            std::regex_replace(index[3], std::regex(R"(UPPER\(\(?(\w+)\)?::TEXT\))"), "upper($1)") +
            ")";
        // A column that needs no cast to text appears as "UPPER(USUARIO)" and slips through the
        // first pattern; this one brings it to the same form.
        if (index[2] == "t")
            catalog[index[0]].uniqueKeys.insert(
                std::regex_replace(columns, std::regex(R"(UPPER\((\w+)\))"), "upper($1)"));
        else
            catalog[index[0]].indexes.insert(index[1] + " " + columns);
    }
    // conkey and confkey hold column numbers that pair up by position. WITH ORDINALITY keeps that
    // position for both lists; sorted in any other way, a key of several columns could come out
    // with the wrong pairs.
    for (const auto& key :
         QueryRows(connection,
                   "SELECT n.nspname || '.' || c.relname,"
                   " (SELECT string_agg(upper(a.attname), ', ' ORDER BY u.i) FROM unnest(k.conkey)"
                   "   WITH ORDINALITY u(attnum, i) JOIN pg_attribute a ON a.attrelid = k.conrelid"
                   "   AND a.attnum = u.attnum),"
                   " rn.nspname || '.' || r.relname,"
                   " (SELECT string_agg(upper(a.attname), ', ' ORDER BY u.i) FROM unnest(k.confkey)"
                   "   WITH ORDINALITY u(attnum, i) JOIN pg_attribute a ON a.attrelid = k.confrelid"
                   "   AND a.attnum = u.attnum)"
                   " FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid"
                   " JOIN pg_namespace n ON n.oid = c.relnamespace"
                   " JOIN pg_class r ON r.oid = k.confrelid JOIN pg_namespace rn ON rn.oid = "
                   "r.relnamespace"
                   " WHERE k.contype = 'f' AND" +
                       korvuTables))
        catalog[key[0]].foreignKeys.insert("(" + key[1] + ") -> " + key[2] + " (" + key[3] + ")");
    // Compares names only, not conditions. No length rules are filtered out here, so a CK_LEN_
    // rule on PostgreSQL would be reported as a difference.
    for (const auto& check :
         QueryRows(connection, "SELECT n.nspname || '.' || c.relname, upper(k.conname)"
                               " FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid"
                               " JOIN pg_namespace n ON n.oid = c.relnamespace"
                               " WHERE k.contype = 'c' AND" +
                                   korvuTables))
        catalog[check[0]].checks.insert(check[1]);
    return catalog;
}

// ---- the tests ----------------------------------------------------------------------------

class SchemaOnBothEnginesTest : public ::testing::Test {
protected:
    void SetUp() override {
        KORVU_SKIP_WITHOUT_ENGINE(Engine::Postgres);
        OpenBothDemos(sqlite, server);
    }

    std::unique_ptr<TestDatabase> sqlite;
    std::unique_ptr<TestDatabase> server;
};

TEST_F(SchemaOnBothEnginesTest, BothCatalogsHoldTheSameTables) {
    const Catalog embedded = SqliteCatalog(sqlite->Native());
    const Catalog postgres = PostgresCatalog(server->Database().Connection());
    // Two empty catalogs would be equal, so a reader that finds nothing has to fail here.
    ASSERT_GE(embedded.size(), 30u);
    // The names of both sides together, so that a table missing on either one is met in the loop
    // and reported by name.
    std::set<std::string> names;
    for (const auto& [name, shape] : embedded)
        names.insert(name);
    for (const auto& [name, shape] : postgres)
        names.insert(name);
    for (const auto& name : names) {
        const auto a = embedded.find(name);
        const auto b = postgres.find(name);
        // These stop the test, because the comparison below reads through both iterators. The
        // comparison itself only records a failure, so one run shows all tables that differ.
        ASSERT_TRUE(a != embedded.end()) << name << " is only on PostgreSQL";
        ASSERT_TRUE(b != postgres.end()) << name << " is only on the embedded engine";
        EXPECT_TRUE(a->second == b->second) << name << "\n--- embedded:\n"
                                            << a->second << "--- PostgreSQL:\n"
                                            << b->second;
    }
}

// Uses the names format_type gives: no result is "void", and a date has no "(0)" as it has in the
// columns, because a function's signature keeps no type modifier. The final "?" covers a value
// outside the enum and matches no type.
std::string PostgresKind(std::optional<server::ValueKind> kind) {
    if (!kind)
        return "void";
    switch (*kind) {
    case server::ValueKind::Number:
        return "numeric";
    case server::ValueKind::Date:
        return "timestamp without time zone";
    case server::ValueKind::Text:
        return "text";
    }
    return "?";
}

// Each server function is registered on the embedded engine with its contract's arguments, and
// PostgreSQL has it with the contract's argument types and result; neither engine has a
// function of the server that the list does not name.
TEST_F(SchemaOnBothEnginesTest, EveryServerFunctionKeepsItsContractOnBoth) {
    // A function is identified by its name and number of arguments, written "name/2", since SQLite
    // knows the count of arguments but not their types.
    std::set<std::string> contracted;
    for (const auto& contract : server::FunctionContracts())
        contracted.insert(server::SqliteFunctionName(contract) + "/" +
                          std::to_string(contract.arguments.size()));
    std::set<std::string> registered;
    for (const auto& function :
         SqliteRows(sqlite->Native(), "SELECT DISTINCT lower(name), narg FROM pragma_function_list"
                                      " WHERE name LIKE 'korvu%\\_\\_%' ESCAPE '\\'"))
        registered.insert(function[0] + "/" + function[1]);
    // Equality of the sets works both ways: a contract without a function fails, and so does a
    // function without a contract.
    EXPECT_EQ(registered, contracted);

    std::map<std::string, std::string> functions; // name -> "(argument types) result"
    // Gives each signature in the form the check below builds, such as "(numeric, text) void"; a
    // function without arguments starts with "()", as Listed writes it.
    for (const auto& function : db::postgres::QueryRows(
             server->Database().Connection(),
             "SELECT n.nspname || '.' || p.proname, '(' || array_to_string(ARRAY(SELECT"
             " format_type(t, NULL) FROM unnest(p.proargtypes) t), ', ') || ') ' ||"
             " format_type(p.prorettype, NULL) FROM pg_proc p JOIN pg_namespace n"
             " ON n.oid = p.pronamespace WHERE n.nspname LIKE 'korvu%'"))
        functions[function[0]] = function[1];
    for (const auto& contract : server::FunctionContracts()) {
        std::vector<std::string> arguments;
        for (const auto kind : contract.arguments)
            arguments.push_back(PostgresKind(kind));
        const std::string name = server::PostgresFunctionName(contract);
        // Has to come before functions[name], which would quietly add an empty entry for a missing
        // name.
        ASSERT_TRUE(functions.count(name)) << name << " is not on PostgreSQL";
        EXPECT_EQ(functions[name], Listed(arguments) + " " + PostgresKind(contract.result)) << name;
    }
}

// The case rule of the user tables: one row per user whatever the case it is written in.
TEST_F(SchemaOnBothEnginesTest, UserKeysIgnoreCaseOnBoth) {
    // Both engines get the same text with schema.table names, although the embedded tables are
    // named with a double underscore; the layers under TQuery have to bridge that.
    for (const char* database : {"Embutido", "Servidor"}) {
        db::TQuery insert;
        insert.SetDatabaseName(database);
        insert.SQL().SetText("INSERT INTO korvu.usuario_restricao (USUARIO) VALUES ('msilva')");
        // This insert must succeed, as an exception from it fails the test. It puts in the row
        // that the next spelling of the same user collides with.
        insert.ExecSQL();
        insert.SQL().SetText("INSERT INTO korvu.usuario_restricao (USUARIO) VALUES ('MSilva')");
        EXPECT_ANY_THROW(insert.ExecSQL()) << database;
        insert.SQL().SetText(
            "INSERT INTO korvu.usuario_empresa (USUARIO, CODIGO_EMPRESA) VALUES ('lcosta', 1)");
        // Needs no first insert: the demo already grants company 1 to LCOSTA, and the lower-case
        // spelling must count as the same user.
        EXPECT_ANY_THROW(insert.ExecSQL()) << database;
    }
}

// Each user sees the requisitions of the companies granted to them, and no other, alike.
class ViewsOnBothEnginesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ViewsOnBothEnginesTest, EveryViewGivesTheSameRows) {
    KORVU_SKIP_WITHOUT_ENGINE(Engine::Postgres);
    std::unique_ptr<TestDatabase> sqlite;
    std::unique_ptr<TestDatabase> server;
    // Both databases are opened as the user under test, because what the views return depends on
    // who asks.
    OpenBothDemos(sqlite, server, GetParam());
    // The list is taken from PostgreSQL, and each name in it must also work on the embedded
    // engine. The underscore is escaped so that it stands for itself.
    const auto views = db::postgres::QueryRows(
        server->Database().Connection(),
        "SELECT n.nspname || '.' || c.relname FROM pg_class c JOIN pg_namespace n"
        " ON n.oid = c.relnamespace WHERE c.relkind = 'v' AND n.nspname LIKE 'korvu%'"
        " AND c.relname LIKE 'v\\_%' ORDER BY 1");
    // An exact count: an empty list would let the loop pass without comparing anything, and a view
    // added to the schema makes this number due for a change.
    ASSERT_EQ(views.size(), 2u);
    std::size_t requisitions = 0;
    for (const auto& view : views) {
        ResultRows rows[2];
        int side = 0;
        // The order of the names decides the sides: rows[0] is the embedded engine, rows[1]
        // PostgreSQL.
        for (const char* database : {"Embutido", "Servidor"}) {
            db::TQuery query;
            query.SetDatabaseName(database);
            query.SQL().SetText("SELECT * FROM " + view[0]);
            query.Open();
            rows[side++] = ReadRows(query);
        }
        EXPECT_TRUE(SameRows(rows[0], rows[1]))
            << view[0] << " as " << GetParam() << "\n--- embedded:\n"
            << rows[0] << "--- PostgreSQL:\n"
            << rows[1];
        // Counting one side is enough, as the rows have just been compared. If the view were not
        // in the list the count would stay 0 and fail for the users who have companies.
        if (view[0] == "korvu_mat.v_solicitacao_compra_aberto")
            requisitions = rows[0].rows.size();
    }
    const std::string user = GetParam();
    // Equal results alone would also pass if both engines showed nothing to anyone, or everything
    // to everyone; the count rules that out.
    if (user == "PFERREIRA")
        EXPECT_EQ(requisitions, 0u) << "a user without companies sees no requisition";
    else
        EXPECT_GT(requisitions, 0u) << user;
}

// MSILVA: companies 1 to 3; LCOSTA: every company; RALMEIDA: company 1 only; PFERREIRA: none.
INSTANTIATE_TEST_SUITE_P(, ViewsOnBothEnginesTest,
                         ::testing::Values("MSILVA", "LCOSTA", "RALMEIDA", "PFERREIRA"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Puts the user in the test's name instead of an index. GoogleTest
                             // accepts only letters, digits and underscores there, so a new user
                             // name must keep to them.
                             return std::string(info.param);
                         });

} // namespace
} // namespace korvu::testing
