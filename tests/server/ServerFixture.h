#pragma once
// Raw sqlite3 connections prepared with the embedded server, for the server's tests.

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace korvu::server::testing {

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

/// A new in-memory database with the server's functions (as `user`) and the empty schema.
Connection OpenSchema(const std::string& user = "MSILVA");
/// A fresh in-memory copy of the demo database, connected as `user`.
Connection OpenDemo(const std::string& user = "MSILVA");
/// Opens a database file as `user` with the server's functions installed.
Connection OpenFile(const std::string& path, const std::string& user = "MSILVA");

/// Runs statements; a failure fails the test with SQLite's message.
void Exec(sqlite3* db, const std::string& sql);
/// The error message the statement fails with, or "" when it succeeds.
std::string ErrorOf(sqlite3* db, const std::string& sql);
/// Every row as texts; NULL becomes nullopt.
std::vector<std::vector<std::optional<std::string>>> Rows(sqlite3* db, const std::string& sql);
/// The first column of the first row as text; nullopt for NULL or no row.
std::optional<std::string> Text(sqlite3* db, const std::string& sql);
/// The first column of the first row as a number (0 for NULL or no row).
double Number(sqlite3* db, const std::string& sql);
/// True when the first column of the first row is SQL NULL (or there is no row).
bool IsNull(sqlite3* db, const std::string& sql);

} // namespace korvu::server::testing

namespace korvu::server::testing {

/// The few rows a small fixture needs: companies 1 (head), 2 (its branch) and 3, granted to
/// user TESTE except 3; warehouses 10 (company 1), 20 (company 2) and 30 (company 3);
/// material 7 in family 1 group 1, unit 'UN'.
inline constexpr const char* kBaseRows = R"(
INSERT INTO korvu_fis__empresa (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES
    (1, 'Matriz'), (2, 'Filial'), (3, 'Outra');
INSERT INTO korvu_fis__filial (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 2);
INSERT INTO korvu__usuario_empresa (USUARIO, CODIGO_EMPRESA) VALUES ('TESTE', 1), ('TESTE', 2);
INSERT INTO korvu_mat__unidade_medida VALUES ('UN', 'Unidade');
INSERT INTO korvu_mat__familia (CODIGO_FAMILIA, NOME) VALUES (1, 'Família');
INSERT INTO korvu_mat__grupo (CODIGO_FAMILIA, CODIGO_GRUPO, NOME) VALUES (1, 1, 'Grupo');
INSERT INTO korvu_mat__identificacao VALUES (1, 'Consumo', 0, 1);
INSERT INTO korvu_mat__almoxarifado (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES
    (10, 'A', 1), (20, 'B', 2), (30, 'C', 3);
INSERT INTO korvu_mat__material (CODIGO_MATERIAL, NOME, CODIGO_FAMILIA, CODIGO_GRUPO,
    CODIGO_UNIDADE_MEDIDA, CODIGO_IDENTIFICACAO) VALUES (7, 'Material', 1, 1, 'UN', 1);
)";

/// An INSERT of requisition `numero` of 2025 (material 7, unit 'UN', type 1) with the given
/// company, warehouse, quantity and date, plus `columns` = `values` when given.
std::string InsertRequisition(int numero, int empresa, int almoxarifado, double quantidade,
                              double data, const std::string& columns = "",
                              const std::string& values = "");

} // namespace korvu::server::testing
