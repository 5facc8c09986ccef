#pragma once
// The demo database on both engines at once: the embedded one reached as "Embutido", the
// PostgreSQL one as "Servidor", both seen by the same user. Callers skip first when PostgreSQL
// is not there (KORVU_SKIP_WITHOUT_ENGINE).

#include "tests/support/DatabaseFixture.h"

#include <memory>
#include <string>

namespace korvu::testing {

inline void OpenBothDemos(std::unique_ptr<TestDatabase>& sqlite,
                          std::unique_ptr<TestDatabase>& server, const std::string& user = "") {
    TestDatabaseOptions embedded = TestDatabaseOptions::Demo();
    embedded.databaseName = "Embutido";
    TestDatabaseOptions postgres = TestDatabaseOptions::Demo(Engine::Postgres);
    postgres.databaseName = "Servidor";
    if (!user.empty())
        embedded.userName = postgres.userName = user;
    sqlite = std::make_unique<TestDatabase>(embedded);
    server = std::make_unique<TestDatabase>(postgres);
}

} // namespace korvu::testing
