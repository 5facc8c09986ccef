// korvu-sql and korvu-host on a PostgreSQL server, run as support staff and users run them:
// the schemas and the demo data created on an empty database and the same rows as on the
// embedded one, an --init that finds them refused, and the module opened on the server
// without the password reaching the session rows or the trace.

#include "tests/support/DatabaseFixture.h"
#include "tests/support/PostgresTestServer.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace korvu::testing {
namespace {

namespace fs = std::filesystem;

class ToolsOnPostgresTest : public ::testing::Test {
protected:
    void SetUp() override {
        KORVU_SKIP_WITHOUT_ENGINE(Engine::Postgres);
        folder = fs::path(::testing::TempDir()) /
                 ("korvu-tools-pg-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    ProgramResult Run(const char* program, const std::vector<std::string>& arguments,
                      const EnvironmentChanges& more = {}) {
        EnvironmentChanges environment = {
            {"QT_QPA_PLATFORM", "offscreen"},    {"KORVU_SQL_TRACE", Path("trace.sql")},
            {"XDG_CONFIG_HOME", Path("config")}, {"XDG_DATA_HOME", Path("data")},
            {"KORVU_SERVER_NAME", std::nullopt}, {"KORVU_USER_NAME", std::nullopt},
            {"KORVU_DRIVER_NAME", std::nullopt}, {"KORVU_PASSWORD", std::nullopt}};
        for (const auto& [name, value] : more)
            environment[name] = value;
        return RunProgram(program, arguments, environment);
    }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder;
};

TEST_F(ToolsOnPostgresTest, KorvuSqlCreatesTheDemoOnAnEmptyDatabaseWithTheEmbeddedOnesRows) {
    const PostgresTestDatabase server(false);
    const std::vector<std::string> queries = {
        "-e", "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM korvu_fis.empresa ORDER BY 1",
        "-e", "SELECT COUNT(*) N, SUM(QUANTIDADE) Q FROM korvu_mat.solicitacao_compra",
        "-e", "SELECT KORVU_MAT.SQ_SOLICITACAO_COMPRA.NEXTVAL NUMERO FROM DUAL"};
    std::vector<std::string> onServer = {"--driver", "postgres",    "--db",  server.ConnInfo(),
                                         "--user",   "korvu_teste", "--init"};
    onServer.insert(onServer.end(), queries.begin(), queries.end());
    std::vector<std::string> embedded = {"--db", Path("demo.db"), "--init"};
    embedded.insert(embedded.end(), queries.begin(), queries.end());

    const ProgramResult created = Run(KORVU_SQL_BINARY, onServer);
    ASSERT_EQ(created.exitCode, 0) << created.err;
    const ProgramResult reference = Run(KORVU_SQL_BINARY, embedded);
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    EXPECT_EQ(created.out, reference.out);
    EXPECT_NE(created.out.find("Metalúrgica Vale do Aço Ltda"), std::string::npos);

    const ProgramResult again =
        Run(KORVU_SQL_BINARY,
            {"--driver", "postgres", "--db", server.ConnInfo(), "--user", "korvu_teste", "--init"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("already holds the module's schemas"), std::string::npos) << again.err;
}

TEST_F(ToolsOnPostgresTest, KorvuHostOpensTheModuleOnTheServerWithoutShowingThePassword) {
    const PostgresTestDatabase server(true);
    const ProgramResult run = Run(KORVU_HOST_PROGRAM,
                                  {"--driver", "postgres", "--db", server.ConnInfo(), "--user",
                                   "lcosta", "--company", "2", "--screenshot", Path("list.png")},
                                  {{"KORVU_PASSWORD", "Segredo9x"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Saved " + Path("list.png") + "\n");
    EXPECT_EQ(run.err.find("korvu-host:"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(Path("list.png")));
    const std::string trace = Read(Path("trace.sql"));
    EXPECT_NE(trace.find("*BDE*SERVER NAME"), std::string::npos) << "the session rows were written";
    EXPECT_NE(trace.find("korvu_mat.v_solicitacao_compra_aberto"), std::string::npos)
        << "the list ran its query";
    EXPECT_EQ(trace.find("Segredo9x"), std::string::npos);
    EXPECT_EQ(run.err.find("Segredo9x"), std::string::npos);
}

// Users are written in capitals in this system and PostgreSQL folds names to lower case: both
// spellings reach the same login, in both programs.
TEST_F(ToolsOnPostgresTest, AUserInCapitalsOrNotIsTheSameLogin) {
    const PostgresTestDatabase server(true);
    for (const char* user : {"LCOSTA", "lcosta"}) {
        const ProgramResult sql =
            Run(KORVU_SQL_BINARY, {"--driver", "postgres", "--db", server.ConnInfo(), "--user",
                                   user, "-e", "select user from dual"});
        EXPECT_EQ(sql.exitCode, 0) << user << ": " << sql.err;
        EXPECT_EQ(sql.out.substr(sql.out.find('\n') + 1), "LCOSTA\n") << user;
    }
    const ProgramResult host =
        Run(KORVU_HOST_PROGRAM, {"--driver", "postgres", "--db", server.ConnInfo(), "--user",
                                 "LCOSTA", "--screenshot", Path("list.png")});
    EXPECT_EQ(host.exitCode, 0) << host.err;
    EXPECT_EQ(host.out, "Saved " + Path("list.png") + "\n");
}

} // namespace
} // namespace korvu::testing
