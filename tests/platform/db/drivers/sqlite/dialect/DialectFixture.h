#pragma once
// An in-memory database with a small schema in the system's naming (schema__table, DUAL),
// the Oracle built-ins registered, and stand-ins for the few server functions the tests call.
// Statements are translated and run the way the engine runs them.

#include "platform/db/drivers/sqlite/dialect/SqliteTranslator.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace korvu::db::sqlite::testing {

using Value = std::variant<std::nullptr_t, long long, double, std::string>;
using Parameters = std::map<std::string, Value>;    // by name, any letter case
using Rows = std::vector<std::vector<std::string>>; // NULL reads "NULL"

/// The rows as one text: rows separated by '\n', columns by '|'.
std::string Show(const Rows& rows);

class DialectFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Translates `oracleSql`, runs every resulting statement with `parameters` bound by name,
    /// and returns the rows of the last one (numbers as SQLite writes them).
    Rows Run(const std::string& oracleSql, const Parameters& parameters = {});
    /// The translation alone.
    Translation Translate(const std::string& oracleSql);
    /// Runs plain SQLite text (to arrange data).
    void Exec(const std::string& sqliteSql);

    sqlite3* db_ = nullptr;
    SessionContext session_{"joao.silva"};
    std::unique_ptr<SqliteCatalog> catalog_;
    double currentCompany_ = 1;
};

} // namespace korvu::db::sqlite::testing
