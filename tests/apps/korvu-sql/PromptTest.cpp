// korvu-sql as a support analyst uses it at a terminal, on both engines: the built tool on a
// pseudo-terminal shows its prompt, describes a table, shows a query's rows aligned, reports a
// failure and carries on, and recalls with Up a statement typed in an earlier session. The
// catalog views, DESCRIBE and the wording of failures in scripts read the same on both.

#include "tests/support/DatabaseFixture.h"
#include "tests/support/PostgresTestServer.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

namespace korvu::testing {
namespace {

namespace fs = std::filesystem;

// Runs the built tool as a separate process against a database made ready for each test, once per
// engine, and checks its output, errors and exit code. The fixture keeps the connection arguments
// in `database` and puts them in front of whatever a test adds. Two tests hold a conversation on a
// terminal, where each Type follows a WaitFor so that keys are sent only once the tool is ready
// for them. The others pass statements as -e arguments and read the finished output. History and
// other state go into the test's own folder, so one test does not see what another left.
const char* const kEnter = "\r";
// Keys are sent as the bytes a terminal sends: Enter is a carriage return, not a newline, and Up
// is ESC [ A.
const char* const kUp = "\x1b[A";

class PromptTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        KORVU_SKIP_WITHOUT_ENGINE(GetParam());
        // The name of a parameterised test ends in a slash and the parameter's name, so this path
        // is two levels deep and needs create_directories. The process id keeps simultaneous runs
        // apart.
        folder = fs::path(::testing::TempDir()) /
                 ("korvu-prompt-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would bring an old database and an
        // old history into this test.
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (GetParam() == Engine::Postgres) {
            server = std::make_unique<PostgresTestDatabase>(true);
            database = {"--driver", "postgres", "--db", server->ConnInfo(), "--user", "lcosta"};
        } else {
            database = {"--db", (folder / "demo.db").string()};
            // `database` has to be set before this call, because With() reads it. The tool creates
            // its own demo file here, so the test starts from what --init writes.
            const ProgramResult init =
                RunProgram(KORVU_SQL_BINARY, With({"--init"}), Environment());
            // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
            // half-made database. TearDown still runs and removes the folder.
            ASSERT_EQ(init.exitCode, 0) << init.err;
        }
    }
    void TearDown() override { fs::remove_all(folder); }

    // Works on a copy, so `database` stays the same for the next run in the same test. The
    // connection arguments come first and the caller's follow in the order given.
    std::vector<std::string> With(std::vector<std::string> more) const {
        std::vector<std::string> arguments = database;
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }
    // With the state path inside the folder, the history is written to state/korvu below it, which
    // is where the history test looks for the file and checks its permissions.
    EnvironmentChanges Environment() const {
        return {{"HOME", folder.string()},
                {"XDG_STATE_HOME", (folder / "state").string()},
                {"XDG_DATA_HOME", (folder / "data").string()},
                {"KORVU_SQL_TRACE", std::nullopt},
                {"KORVU_PASSWORD", std::nullopt}};
    }
    // Returns only after the first prompt has appeared, so a caller may type at once. After that
    // the caller has to wait for each new prompt itself.
    std::unique_ptr<TerminalProgram> Prompt() const {
        auto program = std::make_unique<TerminalProgram>(KORVU_SQL_BINARY, database, Environment());
        program->WaitFor("SQL> ");
        return program;
    }
    // Gives each statement its own -e and runs them all in one process, in order. That is why a
    // SET in one element still holds for the next, while two calls of Script share nothing but the
    // database.
    ProgramResult Script(const std::vector<std::string>& statements) const {
        std::vector<std::string> arguments;
        for (const std::string& statement : statements) {
            arguments.push_back("-e");
            arguments.push_back(statement);
        }
        return RunProgram(KORVU_SQL_BINARY, With(arguments), Environment());
    }

    fs::path folder;
    // Null unless the engine is Postgres. It is held by the fixture so that the database outlasts
    // each program the test starts.
    std::unique_ptr<PostgresTestDatabase> server;
    std::vector<std::string> database;
};

// All steps share one session, so their order matters: the null text and the missing headings set
// near the end stay in force and would alter the output of any step placed after them.
TEST_P(PromptTest, DescribesATableShowsRowsAlignedAndCarriesOnAfterAFailure) {
    const auto sql = Prompt();
    // DESC needs no semicolon and runs at Enter, unlike the SELECT below, which stays open until
    // one is typed.
    sql->Type(std::string("desc korvu_mat.grupo") + kEnter);
    const std::string described = sql->WaitFor("(7 rows)\n");
    // Each column is as wide as its longest entry plus a space on either side:
    // PERMITE_TODAS_CONTAS_CONSUMO has 28 characters, so its rule has 30 dashes. A column that
    // accepts NULL leaves the middle field blank.
    EXPECT_NE(described.find(" Name                         | Null?    | Type\n"
                             "------------------------------+----------+--------------\n"
                             " CODIGO_FAMILIA               | NOT NULL | NUMBER(4)\n"
                             " CODIGO_GRUPO                 | NOT NULL | NUMBER(4)\n"
                             " NOME                         | NOT NULL | VARCHAR2(60)\n"
                             " ATIVO                        | NOT NULL | NUMBER(1)\n"
                             " CONTA_CONTABIL               |          | NUMBER(10)\n"
                             " CODIGO_EMPENHO               |          | NUMBER(10)\n"
                             " PERMITE_TODAS_CONTAS_CONSUMO | NOT NULL | NUMBER(1)\n"),
              std::string::npos)
        << described;

    sql->WaitFor("SQL> ");
    // Without a semicolon Enter only starts a second line, and the tool shows its number as the
    // prompt. The test waits for that before typing the rest.
    sql->Type(std::string("select codigo_grupo, nome") + kEnter);
    sql->WaitFor("  2  ");
    sql->Type(std::string("  from korvu_mat.grupo where codigo_familia = 1 order by 1;") + kEnter);
    // Numbers sit at the right of their column and text at the left. "Porcas e Arruelas" has 17
    // characters, which gives 19 dashes, and the last column gets no trailing spaces.
    const std::string grupos = " CODIGO_GRUPO | NOME\n"
                               "--------------+-------------------\n"
                               "            1 | Parafusos\n"
                               "            2 | Porcas e Arruelas\n";
    const std::string rows = sql->WaitFor("(2 rows)\n");
    EXPECT_NE(rows.find(grupos), std::string::npos) << rows;
    // A "/" alone runs the last statement again.
    sql->WaitFor("SQL> ");
    sql->Type(std::string("/") + kEnter);
    // This relies on WaitFor looking past what it has already matched; otherwise the "(2 rows)" of
    // the first run would satisfy it at once.
    const std::string again = sql->WaitFor("(2 rows)\n");
    EXPECT_NE(again.find(grupos), std::string::npos) << again;

    // Ctrl+C drops the statement being typed and the prompt comes back.
    sql->WaitFor("SQL> ");
    sql->Type(std::string("select nada") + kEnter);
    sql->WaitFor("  2  ");
    // 0x03 is the byte that Ctrl+C sends. The unfinished "select nada" must not be joined to the
    // statement typed next.
    sql->Type("\x03");
    sql->WaitFor("SQL> ");
    sql->Type(std::string("select 'depois' as t from dual;") + kEnter);
    const std::string after = sql->WaitFor("(1 row)\n");
    EXPECT_NE(after.find("\n T\n--------\n depois\n"), std::string::npos) << after;
    // Had the dropped line survived, it would have run together with this SELECT and ended in an
    // error.
    EXPECT_EQ(after.find("ORA-"), std::string::npos) << after;

    sql->WaitFor("SQL> ");
    sql->Type(std::string("select * from nada;") + kEnter);
    // The echo of the typed statement has "nada;" in lower case, so waiting for the upper-case
    // name and full stop matches the message and not the echo.
    EXPECT_NE(sql->WaitFor("NADA.\n").find("\nORA-00942: Tabela ou visão inexistente: NADA.\n"),
              std::string::npos);

    sql->WaitFor("SQL> ");
    sql->Type(std::string("set null (nulo)") + kEnter);
    sql->WaitFor("SQL> ");
    sql->Type(std::string("select null as nada from dual;") + kEnter);
    EXPECT_NE(sql->WaitFor("(1 row)\n").find(" NADA\n--------\n (nulo)\n"), std::string::npos);

    sql->WaitFor("SQL> ");
    sql->Type(std::string("set heading off") + kEnter);
    sql->WaitFor("SQL> ");
    sql->Type(std::string("select 'sem-titulo' as x from dual;") + kEnter);
    // With headings off there is no row count to wait for, so the value itself marks the end. The
    // newline and space before it tell the result from the echo, where the text stands in quotes.
    const std::string bare = sql->WaitFor("\n sem-titulo\n");
    EXPECT_EQ(bare.find("---"), std::string::npos) << bare;

    sql->WaitFor("SQL> ");
    sql->Type(std::string("exit") + kEnter);
    // The session ends with 0 although one of its statements failed: at the prompt an error is
    // reported and does not decide the exit code, whereas a failing script exits with 1.
    EXPECT_EQ(sql->Wait(), 0);
}

TEST_P(PromptTest, UpRecallsAStatementOfAnEarlierSessionFromAPrivateHistory) {
    const std::string query = "select nome from korvu_mat.familia where codigo_familia = 1;";
    const auto first = Prompt();
    first->Type(query + kEnter);
    const std::string shown = first->WaitFor("(1 row)\n");
    EXPECT_NE(shown.find(" NOME\n-----------\n Fixadores\n"), std::string::npos) << shown;
    first->WaitFor("SQL> ");
    first->Type("quit" + std::string(kEnter));
    // Waiting for the first process to end ensures that its history is on disk before the file is
    // examined and the second session starts.
    EXPECT_EQ(first->Wait(), 0);

    struct stat status {};
    // Fatal on failure, because `status` would otherwise hold nothing worth checking in the next
    // line.
    ASSERT_EQ(::stat((folder / "state/korvu").c_str(), &status), 0);
    // The mask drops the file-type bits and leaves the permissions: only the owner may enter the
    // directory, and only the owner may read or write the history file.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((folder / "state/korvu/korvu-sql_history").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // The last entry is the quit; the one before it, the query.
    const auto second = Prompt();
    // The recalled text already ends in its semicolon, so a single Enter runs it.
    second->Type(std::string(kUp) + kUp + kEnter);
    const std::string again = second->WaitFor("(1 row)\n");
    EXPECT_NE(again.find(" NOME\n-----------\n Fixadores\n"), std::string::npos) << again;
    second->WaitFor("SQL> ");
    second->Type("exit" + std::string(kEnter));
    EXPECT_EQ(second->Wait(), 0);
}

TEST_P(PromptTest, TheCatalogViewsAnswerWithTheSystemsNames) {
    const struct {
        const char* statement;
        // The whole output expected, with tabs between fields and nothing between two tabs where a
        // value is NULL, as for the precision of a VARCHAR2. A null pointer means that only the
        // start of the output is compared.
        const char* rows;
    } cases[] = {
        {"select table_name from all_tables where owner = 'KORVU_MAT' and table_name like "
         "'SOLICITACAO%' order by 1",
         "TABLE_NAME\nSOLICITACAO_COMPRA\nSOLICITACAO_COMPRA_ANEXOS\n"},
        {"select column_name, data_type, data_length, data_precision, data_scale, nullable "
         "from all_tab_columns where owner = 'KORVU_MAT' and table_name = 'UNIDADE_MEDIDA' "
         "order by column_id",
         "COLUMN_NAME\tDATA_TYPE\tDATA_LENGTH\tDATA_PRECISION\tDATA_SCALE\tNULLABLE\n"
         "CODIGO_UNIDADE_MEDIDA\tVARCHAR2\t6\t\t\tN\nDESCRICAO\tVARCHAR2\t40\t\t\tN\n"},
        {"select column_name, data_type, data_precision, data_scale, nullable from "
         "all_tab_columns where owner = 'KORVU_MAT' and table_name = 'SOLICITACAO_COMPRA' and "
         "column_name in ('QUANTIDADE', 'DATA') order by column_name",
         "COLUMN_NAME\tDATA_TYPE\tDATA_PRECISION\tDATA_SCALE\tNULLABLE\n"
         "DATA\tDATE\t\t\tN\nQUANTIDADE\tNUMBER\t15\t4\tN\n"},
        {"select view_name from all_views where owner = 'KORVU_MAT' order by 1",
         "VIEW_NAME\nV_ALMOXARIFADO\nV_SOLICITACAO_COMPRA_ABERTO\n"},
        {"select sequence_name, increment_by from all_sequences where sequence_owner = "
         "'KORVU_MAT' order by 1",
         "SEQUENCE_NAME\tINCREMENT_BY\nSQ_SOLICITACAO_COMPRA\t1\nSQ_SOLICITACAO_COMPRA_"
         "ANEXOS\t1\n"},
        {"desc korvu_mat.unidade_medida",
         "Name\tNull?\tType\nCODIGO_UNIDADE_MEDIDA\tNOT NULL\tVARCHAR2(6)\n"
         "DESCRICAO\tNOT NULL\tVARCHAR2(40)\n"},
        {"DESCRIBE V_ALMOXARIFADO;", nullptr},
    };
    for (const auto& c : cases) {
        const ProgramResult run = Script({c.statement});
        EXPECT_EQ(run.exitCode, 0) << c.statement << ": " << run.err;
        if (c.rows)
            EXPECT_EQ(run.out, c.rows) << c.statement;
        else
            EXPECT_TRUE(run.out.starts_with("Name\tNull?\tType\nCODIGO_ALMOXARIFADO\t")) << run.out;
    }
}

// The message repeats the name as the statement qualified it, in upper case: g.nada becomes
// G.NADA, and a bare nada stays NADA even when the table has a schema. A missing table has one
// code in a query, ORA-00942, and another in DESC, ORA-04043.
TEST_P(PromptTest, AFailureReadsTheSameOnBothEnginesWithItsCodeInPortuguese) {
    const struct {
        const char* statement;
        const char* message;
    } cases[] = {
        {"select * from nada", "ORA-00942: Tabela ou visão inexistente: NADA."},
        {"select * from korvu_mat.nada", "ORA-00942: Tabela ou visão inexistente: KORVU_MAT.NADA."},
        {"select nada from dual", "ORA-00904: Coluna inexistente: NADA."},
        {"select g.nada from korvu_mat.grupo g", "ORA-00904: Coluna inexistente: G.NADA."},
        {"update korvu_mat.grupo set nada = 1", "ORA-00904: Coluna inexistente: NADA."},
        {"desc korvu_mat.nada", "ORA-04043: Tabela ou visão inexistente: KORVU_MAT.NADA."},
    };
    for (const auto& c : cases) {
        const ProgramResult run = Script({c.statement});
        EXPECT_EQ(run.exitCode, 1) << c.statement;
        // Compares all of the error output, so any extra text from the engine beneath would fail
        // the case.
        EXPECT_EQ(run.err, std::string("korvu-sql: ") + c.message + "\n") << c.statement;
    }
}

// A statement the schema's rules refuse reads the same on both engines: the dialect's code and
// the module's Portuguese, naming the column or the table; the database keeps what it had.
TEST_P(PromptTest, ARefusedStatementReadsTheSameOnBothEnginesWithItsCodeInPortuguese) {
    // One character more than the 60 that MARCA holds, the smallest length that must be refused.
    const std::string longa(61, 'x');
    // Shared by two cases: in one the long text is a plain literal, in the other it comes from a
    // concatenation and its length is known only once the row is read.
    const std::string grandeDemais = "Valor grande demais para o campo MARCA "
                                     "(KORVU_MAT.SOLICITACAO_COMPRA): o máximo é de 60 caracteres.";
    // The same sentence serves both directions of a foreign key, and the code tells them apart:
    // ORA-02291 when the parent is missing, ORA-02292 when rows still depend on the one deleted.
    const std::string chaveEstrangeira = "Operação não permitida: o registro faz referência a um "
                                         "cadastro que não existe, ou existem outros registros "
                                         "que dependem dele.";
    const struct {
        // Strings rather than pointers, since several entries are joined at run time and a pointer
        // into the temporary result would dangle.
        std::string statement;
        std::string message;
    } cases[] = {
        {"insert into korvu_mat.familia (codigo_familia, nome) values (1, 'Outra')",
         "ORA-00001: Registro duplicado: já existe em KORVU_MAT.FAMILIA um registro com os mesmos "
         "valores de CODIGO_FAMILIA."},
        {"update korvu_mat.grupo set codigo_grupo = 2 where codigo_familia = 1 and codigo_grupo = "
         "1",
         "ORA-00001: Registro duplicado: já existe em KORVU_MAT.GRUPO um registro com os mesmos "
         "valores de CODIGO_FAMILIA, CODIGO_GRUPO."},
        {"insert into korvu_mat.familia (codigo_familia) values (99)",
         "ORA-01400: Campo obrigatório não preenchido: NOME (KORVU_MAT.FAMILIA)."},
        {"update korvu_mat.familia set nome = null where codigo_familia = 1",
         "ORA-01407: Campo obrigatório não preenchido: NOME (KORVU_MAT.FAMILIA)."},
        {"update korvu_mat.solicitacao_compra set marca = '" + longa +
             "' where numero_solicitacao = 2305",
         "ORA-12899: " + grandeDemais},
        {"update korvu_mat.solicitacao_compra set marca = marca || '" + longa +
             "' where numero_solicitacao = 2305",
         "ORA-12899: " + grandeDemais},
        {"insert into korvu_mat.grupo (codigo_familia, codigo_grupo, nome, ativo, "
         "permite_todas_contas_consumo) values (99, 1, 'Sem familia', 1, 0)",
         "ORA-02291: " + chaveEstrangeira},
        {"delete from korvu_mat.familia where codigo_familia = 1",
         "ORA-02292: " + chaveEstrangeira},
        {"update korvu_mat.solicitacao_compra set quantidade = 0 where numero_solicitacao = 2305",
         "ORA-02290: Valor não permitido: a regra CK_SOLICITACAO_COMPRA_QUANTIDADE de "
         "KORVU_MAT.SOLICITACAO_COMPRA não foi atendida."},
    };
    // Each case is a separate process on the same database. Since each one has to be refused, none
    // prepares or disturbs the data for the next.
    for (const auto& c : cases) {
        const ProgramResult run = Script({c.statement});
        EXPECT_EQ(run.exitCode, 1) << c.statement;
        EXPECT_EQ(run.err, "korvu-sql: " + c.message + "\n") << c.statement;
    }
    // Reads back rows that the refused statements aimed at: family 1, which was to be renamed to
    // NULL and deleted, and request 2305, whose brand and quantity were to change. The two results
    // are separated by an empty line.
    const ProgramResult kept =
        Script({"select nome from korvu_mat.familia where codigo_familia = 1",
                "select marca, quantidade from korvu_mat.solicitacao_compra"
                " where numero_solicitacao = 2305"});
    EXPECT_EQ(kept.out, "NOME\nFixadores\n\nMARCA\tQUANTIDADE\nClasse 8.8\t500\n") << kept.err;
}

// The tool's commands in a script: the settings hold for the statements after them, and EXIT
// ends the run there, as it ends a session.
TEST_P(PromptTest, AScriptKeepsItsSettingsAndEndsAtExit) {
    // The last SELECT must leave no trace in the output, which shows that "exit" stopped the run
    // before it. The NULL prints as "-" and no title precedes the row.
    const ProgramResult run =
        Script({"set null -", "set heading off", "select null as n, 'a' as t from dual", "exit",
                "select 'depois' as x from dual"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "-\ta\n");
    // The same two settings given as options. Script() cannot be used here, because it would put
    // -e in front of each argument.
    const ProgramResult options =
        RunProgram(KORVU_SQL_BINARY,
                   With({"--null", "(nulo)", "--no-heading", "-e", "select null as n from dual"}),
                   Environment());
    EXPECT_EQ(options.out, "(nulo)\n") << options.err;
}

// The empty prefix leaves the test names without an instance name. EngineTestName supplies the
// ending that also becomes part of each test's folder.
INSTANTIATE_TEST_SUITE_P(, PromptTest, AllEngines(), EngineTestName);

} // namespace
} // namespace korvu::testing
