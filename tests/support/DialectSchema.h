#pragma once
// A small schema for running the screens' dialect through the whole engine, on either engine:
// korvu_mat.familia and korvu_mat.material (four materials with NULLs, a date, a blob and a
// long text), the sequence KORVU_MAT.SQ_TESTE, and the package korvu.pkg_teste, a stand-in
// for the server's packages: guarda(x) keeps a number on the connection, guardado gives it
// back (0 before), dobro(x) doubles a number, apaga(x) deletes material x and gives 0 (a
// function that writes).

#include "platform/db/dataset/TQuery.h"
#include "tests/support/DatabaseFixture.h"

#include <memory>
#include <string>

namespace korvu::testing {

/// Creates the schema on the test database (empty, on either engine). Fails the test when the
/// engine refuses it.
void CreateDialectSchema(TestDatabase& database);
/// A new empty test database on `engine` holding the schema.
std::unique_ptr<TestDatabase> NewDialectDatabase(Engine engine);

/// A query on "Data_Base" with the text `sql`.
std::unique_ptr<db::TQuery> DialectQuery(const std::string& sql);

/// The rows of an open query as "a|b;c|d" (each value as its field's AsString, NULL empty).
std::string RowsText(db::TQuery& query);

} // namespace korvu::testing
