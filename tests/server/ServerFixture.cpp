#include "ServerFixture.h"

#include "platform/db/drivers/sqlite/SessionContext.h"
#include "server/EmbeddedServer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>

namespace korvu::server::testing {
namespace {

Connection Open(const char* path, const std::string& user) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(
        path, &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    Connection db(raw, sqlite3_close);
    if (rc != SQLITE_OK)
        ADD_FAILURE() << "cannot open " << path;
    sqlite3_busy_timeout(raw, 0);
    InstallServerFunctions(raw, db::sqlite::SessionContext{user});
    return db;
}

} // namespace

Connection OpenSchema(const std::string& user) {
    auto db = Open(":memory:", user);
    CreateSchema(db.get());
    return db;
}

Connection OpenDemo(const std::string& user) {
    auto db = Open(":memory:", user);
    const auto image = DemoDatabaseImage();
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    std::memcpy(bytes, image.data(), image.size());
    const int rc =
        sqlite3_deserialize(db.get(), "main", bytes, static_cast<sqlite3_int64>(image.size()),
                            static_cast<sqlite3_int64>(image.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    EXPECT_EQ(rc, SQLITE_OK);
    return db;
}

Connection OpenFile(const std::string& path, const std::string& user) {
    return Open(path.c_str(), user);
}

void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << (error ? error : "?") << "\n  in: " << sql;
        sqlite3_free(error);
    }
}

std::string ErrorOf(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK)
        return "";
    std::string message = error ? error : "?";
    sqlite3_free(error);
    return message;
}

std::vector<std::vector<std::optional<std::string>>> Rows(sqlite3* db, const std::string& sql) {
    std::vector<std::vector<std::optional<std::string>>> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << "\n  in: " << sql;
        return rows;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<std::optional<std::string>> row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const auto* text = sqlite3_column_text(statement, i);
            if (text)
                row.emplace_back(reinterpret_cast<const char*>(text));
            else
                row.emplace_back(std::nullopt);
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        ADD_FAILURE() << sqlite3_errmsg(db) << "\n  in: " << sql;
    sqlite3_finalize(statement);
    return rows;
}

std::optional<std::string> Text(sqlite3* db, const std::string& sql) {
    const auto rows = Rows(db, sql);
    if (rows.empty() || rows.front().empty())
        return std::nullopt;
    return rows.front().front();
}

double Number(sqlite3* db, const std::string& sql) {
    const auto text = Text(db, sql);
    return text ? std::stod(*text) : 0.0;
}

bool IsNull(sqlite3* db, const std::string& sql) {
    return !Text(db, sql).has_value();
}

} // namespace korvu::server::testing

namespace korvu::server::testing {

std::string InsertRequisition(int numero, int empresa, int almoxarifado, double quantidade,
                              double data, const std::string& columns, const std::string& values) {
    return "INSERT INTO korvu_mat__solicitacao_compra (ANO_SOLICITACAO, NUMERO_SOLICITACAO,"
           " CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, QUANTIDADE,"
           " CODIGO_UNIDADE_MEDIDA, DATA, TIPO" +
           (columns.empty() ? "" : ", " + columns) + ") VALUES (2025, " + std::to_string(numero) +
           ", " + std::to_string(empresa) + ", " + std::to_string(almoxarifado) + ", 7, " +
           std::to_string(quantidade) + ", 'UN', " + std::to_string(data) + ", 1" +
           (values.empty() ? "" : ", " + values) + ")";
}

} // namespace korvu::server::testing
