// The built korvu-sql, run as support staff and scripts run it: a new demo database, queries
// with every kind of parameter, scripts, output formats, failures and the help.

#include "platform/core/Strings.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Outcome = korvu::testing::ProgramResult;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

unsigned PermissionsOf(const fs::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 0777;
}

/// A scratch folder per test, removed at the end, and the tool run inside it.
class KorvuSqlTest : public ::testing::Test {
protected:
    KorvuSqlTest() {
        std::string pattern = (fs::temp_directory_path() / "korvu-sql-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        database_ = (folder_ / "demo.db").string();
    }
    ~KorvuSqlTest() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    /// Runs the tool with `arguments`, the environment variables `environment` added or
    /// replaced and `input` as its standard input; waits for it to end.
    Outcome Run(const std::vector<std::string>& arguments,
                const std::map<std::string, std::string>& environment = {},
                const std::string& input = "") {
        korvu::testing::EnvironmentChanges changes;
        for (const auto& [name, value] : environment)
            changes[name] = value;
        return korvu::testing::RunProgram(KORVU_SQL_BINARY, arguments, changes, 90, input);
    }

    /// The demo database at database_, created by the tool.
    void Init() {
        const Outcome outcome = Run({"--init", "--db", database_});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    }

    fs::path folder_;
    std::string database_;
};

/// The rows of tab-separated output, header first.
std::vector<std::vector<std::string>> Rows(const std::string& output) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : korvu::Split(output, '\n'))
        if (!line.empty())
            rows.push_back(korvu::Split(line, '\t'));
    return rows;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(KorvuSqlTest, InitCreatesADemoDatabaseWhoseListShowsEveryStatusClass) {
    const Outcome init = Run({"--init", "--db", database_});
    ASSERT_EQ(init.exitCode, 0) << init.err;
    EXPECT_EQ(init.out, "") << "--init alone prints no rows";
    EXPECT_EQ(PermissionsOf(database_), 0600u);

    const Outcome list = Run({"--db", database_, "-e",
                              "SELECT NUMERO_SOLICITACAO, APROVADO, DATA_APROVACAO, "
                              "NVL(NUMERO_PROCESSO, 0) PROCESSO, ORDEM_COMPRA, DATA_BAIXA "
                              "FROM korvu_mat.v_solicitacao_compra_aberto "
                              "ORDER BY NUMERO_SOLICITACAO"});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    const auto rows = Rows(list.out);
    ASSERT_GT(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"NUMERO_SOLICITACAO", "APROVADO", "DATA_APROVACAO",
                                                 "PROCESSO", "ORDEM_COMPRA", "DATA_BAIXA"}));
    // Each row's class, by the conditions of the write-off mode list.
    std::set<std::string> classes;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        auto row = rows[i];
        row.resize(6);
        const bool approvalDate = !row[2].empty(), process = row[3] != "0",
                   order = row[4] != "0" && !row[4].empty(), writtenOff = !row[5].empty();
        if (writtenOff)
            classes.insert("Baixadas");
        else if (order)
            classes.insert("Compradas");
        else if (process)
            classes.insert("Em Compra");
        else if (row[1] == "N")
            classes.insert("Não Aprovadas");
        else if (row[1] == "S")
            classes.insert("Aprovadas");
        else if (row[1] == "P" && !approvalDate)
            classes.insert("Aguardando Aprovação");
    }
    EXPECT_EQ(classes, (std::set<std::string>{"Aguardando Aprovação", "Aprovadas", "Não Aprovadas",
                                              "Em Compra", "Compradas", "Baixadas"}));
}

TEST_F(KorvuSqlTest, InitNeverWritesOverAnExistingFile) {
    std::ofstream(database_) << "outro conteúdo";
    const Outcome outcome = Run({"--init", "--db", database_});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(Contains(outcome.err, "already exists")) << outcome.err;
    EXPECT_EQ(ReadFile(database_), "outro conteúdo");
}

TEST_F(KorvuSqlTest, WithoutDbTheDemoDatabaseOfTheUsersDataFolderIsCreatedOnce) {
    const std::map<std::string, std::string> environment{{"XDG_DATA_HOME", folder_.string()}};
    const fs::path demo = folder_ / "korvu" / "korvu-demo.db";

    const Outcome first = Run({"-e", "select user from dual"}, environment);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, "USER\nMSILVA\n");
    EXPECT_TRUE(Contains(first.err, "created the demo database " + demo.string())) << first.err;
    EXPECT_EQ(PermissionsOf(demo.parent_path()), 0700u);
    EXPECT_EQ(PermissionsOf(demo), 0600u);

    const Outcome second = Run({"--user", "lcosta", "-e", "select user from dual"}, environment);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.out, "USER\nLCOSTA\n");
    EXPECT_EQ(second.err, "");
}

TEST_F(KorvuSqlTest, BindsEveryKindOfParameter) {
    Init();
    const Outcome echo =
        Run({"--db", database_, "--param", "t=olá\tmundo\nnovo", "--param", "i:int=42", "--param",
             "F:float=2,5", "--param", "b:blob=AB", "--param", "n:null", "-e",
             "select :t t, :i i, :f f, :b b, :n n from dual"});
    ASSERT_EQ(echo.exitCode, 0) << echo.err;
    EXPECT_EQ(echo.out, "T\tI\tF\tB\tN\nolá\\tmundo\\nnovo\t42\t2.5\t4142\t\n");

    const Outcome dates =
        Run({"--db", database_, "--param", "d:date=31/12/2024", "--param",
             "dt:date=31/12/2024 13:45", "-e",
             "select count(*) c from dual where :d = to_date('31/12/2024', 'dd/mm/yyyy') "
             "and :dt = to_date('31/12/2024 13:45', 'dd/mm/yyyy hh24:mi')"});
    ASSERT_EQ(dates.exitCode, 0) << dates.err;
    EXPECT_EQ(dates.out, "C\n1\n");
}

TEST_F(KorvuSqlTest, RunsScriptsWithBlocksInOrderOnOneSession) {
    Init();
    const std::string script = "-- a empresa da sessão\n"
                               "BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:empresa); END;\n"
                               "select korvu.pkg_korvu.get_empresa empresa from dual\n"
                               "/\n"
                               "select razao_social from korvu_fis.empresa\n"
                               " where codigo_empresa = korvu.pkg_korvu.get_empresa;\n";
    const Outcome outcome =
        Run({"--db", database_, "-f", "-", "--param", "empresa:int=3", "--csv"}, {}, script);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "EMPRESA\r\n3\r\n\r\nRAZAO_SOCIAL\r\nFrigorífico São João Ltda\r\n");
}

TEST_F(KorvuSqlTest, PrintsNumbersInFullAndIntegersAsTheDatabaseHoldsThem) {
    Init();
    const Outcome asked =
        Run({"--db", database_, "-e", "select 100000, 9007199254740993 from dual"});
    ASSERT_EQ(asked.exitCode, 0) << asked.err;
    EXPECT_EQ(Rows(asked.out).at(1), (std::vector<std::string>{"100000", "9007199254740993"}));

    const std::pair<const char*, const char*> numbers[] = {
        {"50000000", "50000000"}, {"-9007199254740993", "-9007199254740993"},
        {"2.5 * 4", "10"},        {"1e20", "100000000000000000000"},
        {"0.1", "0.1"},           {"-2.5", "-2.5"},
        {"1 / 4", "0.25"},        {"1 / 3", "0.3333333333333333"},
        {"1e-7", "0.0000001"},    {"0 * -1.5", "0"},
    };
    std::string select = "select ";
    std::vector<std::string> printed;
    for (const auto& [expression, text] : numbers) {
        select += std::string(printed.empty() ? "" : ", ") + expression;
        printed.emplace_back(text);
    }
    const Outcome outcome = Run({"--db", database_, "-e", select + " from dual"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(Rows(outcome.out).at(1), printed);

    // A number column of a table, which the screens' fields read as floats.
    const Outcome stored = Run({"--db", database_, "-e",
                                "update korvu_mat.solicitacao_compra set numero_solicitacao = "
                                "9007199254740993 where numero_solicitacao = 2305",
                                "-e",
                                "select numero_solicitacao from korvu_mat.solicitacao_compra "
                                "where numero_solicitacao > 9007199254740992"});
    ASSERT_EQ(stored.exitCode, 0) << stored.err;
    EXPECT_EQ(stored.out, "NUMERO_SOLICITACAO\n9007199254740993\n");
}

TEST_F(KorvuSqlTest, CsvQuotesWhatNeedsQuotingAndEndsLinesWithCrLf) {
    Init();
    const Outcome outcome =
        Run({"--db", database_, "--csv", "-e",
             "select 'a,\"b\"' x, 'simples' y, 'duas' || chr(10) || 'linhas' z from dual"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "X,Y,Z\r\n\"a,\"\"b\"\"\",simples,\"duas\nlinhas\"\r\n");
}

TEST_F(KorvuSqlTest, TheFirstFailureStopsTheRunWithTheEnginesMessage) {
    Init();
    const Outcome outcome = Run({"--db", database_, "-e",
                                 "update korvu_mat.solicitacao_compra set marca = 'Primeira' "
                                 "where numero_solicitacao = 2305",
                                 "-e", "select * from korvu_mat.nao_existe", "-e",
                                 "update korvu_mat.solicitacao_compra set marca = 'Terceira' "
                                 "where numero_solicitacao = 2305"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "korvu-sql: statement 2: ORA-00942: Tabela ou visão inexistente: "
                           "KORVU_MAT.NAO_EXISTE.\n");

    const Outcome check =
        Run({"--db", database_, "-e",
             "select marca from korvu_mat.solicitacao_compra where numero_solicitacao = 2305"});
    EXPECT_EQ(check.out, "MARCA\nPrimeira\n");
}

TEST_F(KorvuSqlTest, AWrongCommandLineRunsNothing) {
    Init();
    const char* change = "update korvu_mat.solicitacao_compra set marca = 'Mudou' "
                         "where numero_solicitacao = 2305";
    const std::vector<std::vector<std::string>> cases = {
        {"-e", change, "-e", "select :sem_valor from dual"},
        {"-e", change, "--param", "sobra=1"},
        {"-e", change, "--param", "n:int=x"},
        {"-e", change, "--formato"},
        {},
    };
    for (auto arguments : cases) {
        arguments.insert(arguments.begin(), {"--db", database_});
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << outcome.err;
        EXPECT_TRUE(Contains(outcome.err, "korvu-sql --help")) << outcome.err;
    }
    const Outcome check =
        Run({"--db", database_, "-e",
             "select marca from korvu_mat.solicitacao_compra where numero_solicitacao = 2305"});
    EXPECT_NE(check.out, "MARCA\nMudou\n");
}

// A creation ended by a signal half-way leaves nothing beside the database it was making: the
// file has no name until it is whole. The limit on a file's size ends the tool (SIGXFSZ) in
// the middle of writing it, every time.
TEST_F(KorvuSqlTest, AnInitKilledWhileWritingLeavesNothingBehind) {
    const Outcome killed = korvu::testing::RunProgram(
        "/usr/bin/prlimit",
        {"--fsize=16384", "--core=0", KORVU_SQL_BINARY, "--init", "--db", database_});
    ASSERT_EQ(killed.signal, SIGXFSZ) << killed.exitCode << killed.err;
    EXPECT_TRUE(fs::is_empty(folder_)) << fs::directory_iterator(folder_)->path();

    Init();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"demo.db"});
    EXPECT_EQ(PermissionsOf(database_), 0600u);
}

TEST_F(KorvuSqlTest, AMissingDatabaseIsReportedNotCreated) {
    const Outcome outcome = Run({"--db", database_, "-e", "select 1 from dual"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(Contains(outcome.err, "--init")) << outcome.err;
    EXPECT_FALSE(fs::exists(database_));
}

TEST_F(KorvuSqlTest, NoPasswordIsEverPrintedOrTraced) {
    Init();
    const std::string trace = (folder_ / "trace.log").string();
    const Outcome outcome =
        Run({"--db", database_, "-e", "SET ROLE KORVU_USER IDENTIFIED BY Segredo123", "-e",
             "select * from korvu_mat.nao_existe"},
            {{"KORVU_SQL_TRACE", trace}});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_FALSE(Contains(outcome.out + outcome.err, "Segredo123")) << outcome.err;
    const std::string traced = ReadFile(trace);
    EXPECT_TRUE(Contains(traced, "SET ROLE KORVU_USER IDENTIFIED BY ********")) << traced;
    EXPECT_FALSE(Contains(traced, "Segredo123"));
}

TEST_F(KorvuSqlTest, HelpExplainsEveryOption) {
    const Outcome outcome = Run({"--help"});
    EXPECT_EQ(outcome.exitCode, 0);
    for (const char* part :
         {"Usage: korvu-sql", "--driver NAME", "--db DATABASE", "--user NAME", "--init",
          "-e STATEMENT", "-f FILE", "NAME:int=", "NAME:float=", "NAME:date=", "NAME:text=",
          "NAME:blob=", "NAME:null", "--csv", "Exit status"})
        EXPECT_TRUE(Contains(outcome.out, part)) << part;
}

} // namespace
