// Every statement the library sends runs through the engine, with its parameters bound as the
// screens bind them, against a fresh copy of the demo database, and finds the demo rows it is
// meant to find.

#include "tests/support/StatementCatalog.h"

#include "host/U_Datamodule_Library.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/ui/testing/UiTest.h"
#include "server/EmbeddedServer.h"
#include "tests/statements/DemoBindings.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace korvu::server::testing {
namespace {

using korvu::testing::CatalogStatement;
using korvu::testing::StatementCatalog;
using korvu::testing::TestDatabase;
using korvu::testing::TestDatabaseOptions;

/// Statements whose rows the demo holds none of, by design of the statement: they find or
/// change no row.
const char* const kFindNothing[] = {
    // The host's hand-off rows are written by the host, just before the hand-off.
    "select * from korvu.korvu_session",
    "delete korvu.korvu_session",
    // Inconsistencies exist only while the error dialog handles a rejected posting.
    "select i.*, substr(i.descricao_erro, 1, 250) descricao",
};

/// Origins whose statements find nothing by intent: the filter dialog's check carries a
/// condition that is never true.
const char* const kFindNothingOrigins[] = {"TF_FiltroGlobal.Query1"};

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

class StatementCatalogTest : public ui::testing::UiTest,
                             public ::testing::WithParamInterface<korvu::testing::Engine> {
protected:
    /// The catalog, read on a copy of the demo database of its own.
    static std::vector<CatalogStatement> Catalog() {
        TestDatabase database(TestDatabaseOptions::Demo());
        return StatementCatalog();
    }

    /// Runs one statement on a fresh copy of the demo database.
    void RunOnTheDemo(const CatalogStatement& statement) {
        korvu::testing::DemoDatabase demo(GetParam());
        const std::string_view sql = statement.sql;
        const auto query = korvu::testing::DemoStatement(statement.sql, demo.demoYear);
        bool expectRows = true;
        for (const char* start : kFindNothing)
            expectRows = expectRows && !StartsWith(sql, start);
        for (const char* origin : kFindNothingOrigins)
            expectRows = expectRows && statement.origin != origin;
        try {
            query->Prepare();
            if (demo.database.Database().Connection().ReturnsRows(statement.sql)) {
                query->Open();
                if (expectRows) {
                    EXPECT_GT(query->RecordCount(), 0) << "the demo data has no row for it";
                }
                query->Close();
            } else {
                query->ExecSQL();
                if (expectRows && ChangesRows(sql)) {
                    EXPECT_GT(query->RowsAffected(), 0) << "it changed no row of the demo data";
                }
            }
        } catch (const Exception& error) {
            ADD_FAILURE() << error.Message();
        }
    }

    /// An INSERT, UPDATE or DELETE (an anonymous block may change nothing).
    static bool ChangesRows(std::string_view sql) {
        const std::string first = UpperCase(std::string(sql.substr(0, sql.find_first_of(" \n"))));
        return first == "INSERT" || first == "UPDATE" || first == "DELETE";
    }
};

TEST_P(StatementCatalogTest, ReadsTheStatementsFromTheCodeThatSendsThem) {
    KORVU_SKIP_WITHOUT_ENGINE(GetParam());
    std::set<std::string> origins;
    for (const CatalogStatement& statement : Catalog())
        origins.insert(statement.origin);
    for (const char* origin :
         {"TDataModule_Library", "NomeEmpresa", "BuscaValor", "ProximoSequencial", "TF_Erro",
          "TF_ProcessarContabilizacaoInconsistencia.Q_Inconsistencia",
          "TF_Solicitacao_Compra2_Novo.Q_Solicitacao_Compra",
          "TF_Solicitacao_Compra2_Novo.UpdateSQL1.InsertSQL", "TF_Solicitacao_Compra2_Novo",
          "TF_PesquisaGlobal", "TF_PesquisaGlobal2", "TF_PesquisaGlobal5",
          "TF_PesquisaGlobal5Report", "TF_FiltroGlobal.Query1", "TF_FiltroGlobal"})
        EXPECT_TRUE(origins.count(origin)) << origin;
}

TEST_P(StatementCatalogTest, EveryStatementRunsAndFindsTheDemoRows) {
    KORVU_SKIP_WITHOUT_ENGINE(GetParam());
    const std::vector<CatalogStatement> catalog = Catalog();
    ASSERT_FALSE(catalog.empty());
    for (const CatalogStatement& statement : catalog) {
        SCOPED_TRACE(statement.origin + ":\n" + statement.sql);
        RunOnTheDemo(statement);
    }
}

INSTANTIATE_TEST_SUITE_P(, StatementCatalogTest, korvu::testing::AllEngines(),
                         korvu::testing::EngineTestName);

} // namespace
} // namespace korvu::server::testing
