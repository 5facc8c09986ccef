// The database side on PostgreSQL: the definition of sql/definition with the scripts of
// sql/postgres, and the demo rows copied from the embedded demo database, table by table in
// the order of their foreign keys.

#include "server/PostgresServer.h"

#include "platform/core/Exceptions.h"
#include "platform/db/driver/Connection.h"
#include "platform/db/drivers/postgres/PgDriver.h"
#include "platform/db/drivers/postgres/PgValues.h"
#include "server/EmbeddedServer.h"
#include "server/detail/EmbeddedSql.h"
#include "server/detail/SchemaDefinition.h"
#include "server/detail/Sql.h"

#include <sqlite3.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace korvu::server {
namespace {

using Sqlite = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;

// A fresh in-memory copy of the embedded demo database.
Sqlite OpenDemoImage() {
    const std::vector<unsigned char> image = DemoDatabaseImage();
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Sqlite db(raw, sqlite3_close_v2);
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    if (!raw || !copy)
        throw EDatabaseError("Não foi possível abrir o banco de demonstração.");
    std::memcpy(copy, image.data(), image.size());
    if (sqlite3_deserialize(raw, "main", copy, static_cast<sqlite3_int64>(image.size()),
                            static_cast<sqlite3_int64>(image.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE) != SQLITE_OK)
        throw EDatabaseError(sqlite3_errmsg(raw));
    return db;
}

std::vector<std::vector<std::string>> Rows(db::driver::Connection& connection,
                                           const std::string& sql) {
    return db::postgres::QueryRows(connection, sql);
}

struct Column {
    std::string name;
    std::string type; // PostgreSQL's name of the type: numeric, timestamp without time zone...
};

struct Table {
    std::string schema;
    std::string name;
    std::string sqliteName; // schema__name
    std::vector<Column> columns;
    std::set<std::string> dependsOn; // tables its foreign keys point to
};

// The tables of the six schemas with their columns and foreign keys, those a table depends on
// first.
std::vector<Table> TablesInLoadOrder(db::driver::Connection& connection) {
    std::map<std::string, Table> tables;
    for (const auto& row :
         Rows(connection, "SELECT n.nspname, c.relname, a.attname, format_type(a.atttypid, NULL)"
                          "  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                          "  JOIN pg_attribute a ON a.attrelid = c.oid"
                          " WHERE c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped"
                          "   AND n.nspname IN ('korvu', 'korvu_fis', 'korvu_ger', 'korvu_rh',"
                          "                     'korvu_man', 'korvu_mat')"
                          " ORDER BY n.nspname, c.relname, a.attnum")) {
        Table& table = tables[row[0] + "." + row[1]];
        table.schema = row[0];
        table.name = row[1];
        table.sqliteName = row[0] + "__" + row[1];
        table.columns.push_back({row[2], row[3]});
    }
    for (const auto& row :
         Rows(connection, "SELECT cn.nspname || '.' || c.relname, rn.nspname || '.' || r.relname"
                          "  FROM pg_constraint k"
                          "  JOIN pg_class c ON c.oid = k.conrelid"
                          "  JOIN pg_namespace cn ON cn.oid = c.relnamespace"
                          "  JOIN pg_class r ON r.oid = k.confrelid"
                          "  JOIN pg_namespace rn ON rn.oid = r.relnamespace"
                          " WHERE k.contype = 'f' AND k.conrelid <> k.confrelid")) {
        if (tables.count(row[0]))
            tables[row[0]].dependsOn.insert(row[1]);
    }
    std::vector<Table> ordered;
    std::set<std::string> placed;
    while (ordered.size() < tables.size()) {
        const std::size_t before = ordered.size();
        for (auto& [key, table] : tables) {
            if (placed.count(key))
                continue;
            bool ready = true;
            for (const std::string& other : table.dependsOn)
                ready = ready && (placed.count(other) || !tables.count(other));
            if (ready) {
                ordered.push_back(table);
                placed.insert(key);
            }
        }
        if (ordered.size() == before)
            throw EDatabaseError("As chaves estrangeiras do banco formam um ciclo.");
    }
    return ordered;
}

// A text in COPY's text format.
void AppendCopyText(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

// One SQLite value as COPY writes a value of the PostgreSQL type.
void AppendValue(std::string& out, sqlite3_stmt* statement, int column, const std::string& type) {
    const int storage = sqlite3_column_type(statement, column);
    if (storage == SQLITE_NULL) {
        out += "\\N";
        return;
    }
    if (type.rfind("timestamp", 0) == 0) {
        out += db::postgres::TimestampText(sqlite3_column_double(statement, column));
        return;
    }
    if (type == "bytea") {
        static constexpr char kDigits[] = "0123456789abcdef";
        const auto* bytes =
            static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
        out += "\\\\x";
        for (int i = 0; i < sqlite3_column_bytes(statement, column); ++i) {
            out += kDigits[bytes[i] >> 4];
            out += kDigits[bytes[i] & 0x0F];
        }
        return;
    }
    if (storage == SQLITE_INTEGER) {
        out += std::to_string(sqlite3_column_int64(statement, column));
        return;
    }
    if (storage == SQLITE_FLOAT) {
        out += db::postgres::NumberText(sqlite3_column_double(statement, column));
        return;
    }
    AppendCopyText(
        out, std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
}

void CopyTable(db::driver::Connection& connection, sqlite3* demo, const Table& table) {
    std::string columns;
    for (const Column& column : table.columns)
        columns += (columns.empty() ? "" : ", ") + std::string("\"") + column.name + "\"";
    detail::Statement rows(demo, "SELECT " + columns + " FROM \"" + table.sqliteName +
                                     "\" ORDER BY rowid");
    std::string data;
    while (rows.Step()) {
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            if (i > 0)
                data += '\t';
            AppendValue(data, rows.Handle(), static_cast<int>(i), table.columns[i].type);
        }
        data += '\n';
    }
    if (data.empty())
        return;
    db::postgres::CopyIn(
        connection,
        "COPY \"" + table.schema + "\".\"" + table.name + "\" (" + columns + ") FROM STDIN", data);
}

// Sequences continue from the embedded database's numbers; identity columns from their rows.
std::string SequencesScript(sqlite3* demo) {
    std::string script;
    detail::Statement sequences(demo, "SELECT SEQUENCE_NAME, LAST_NUMBER FROM KORVU_SEQUENCE");
    while (sequences.Step()) {
        const std::string name = sequences.Text(0);
        const long long last = static_cast<long long>(sequences.Real(1));
        script += "SELECT setval(lower('" + name + "'), " + std::to_string(last > 0 ? last : 1) +
                  ", " + (last > 0 ? "true" : "false") + ");\n";
    }
    script += "SELECT setval(pg_get_serial_sequence('korvu_mat.solicitacao_compra',"
              " 'id_solicitacao_compra'), coalesce(max(id_solicitacao_compra), 0) + 1, false)"
              " FROM korvu_mat.solicitacao_compra;\n";
    return script;
}

} // namespace

void CreatePostgresSchema(db::driver::Connection& connection) {
    std::string script;
    for (const auto& file : detail::SchemaScripts(detail::Engine::Postgres)) {
        script += file.text;
        script += "\n";
    }
    try {
        db::postgres::RunScript(connection, script);
    } catch (const EDatabaseError& error) {
        throw EDatabaseError("Não foi possível criar o esquema no PostgreSQL: " + error.Message());
    }
}

bool HoldsPostgresSchema(db::driver::Connection& connection) {
    return !Rows(connection, "SELECT 1 FROM pg_namespace WHERE nspname = 'korvu'").empty();
}

void LoadPostgresDemoData(db::driver::Connection& connection) {
    const Sqlite demo = OpenDemoImage();
    const std::vector<Table> tables = TablesInLoadOrder(connection);
    connection.StartTransaction();
    try {
        // The configuration row is the schema's; the demo's switches replace it.
        db::postgres::RunScript(connection, "DELETE FROM korvu.config_korvu");
        for (const Table& table : tables)
            CopyTable(connection, demo.get(), table);
        db::postgres::RunScript(connection, SequencesScript(demo.get()));
        connection.Commit();
    } catch (...) {
        try {
            connection.Rollback();
        } catch (...) {
            // The failure that brought us here is what the caller hears about.
        }
        throw;
    }
}

} // namespace korvu::server
