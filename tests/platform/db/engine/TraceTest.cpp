// The statement trace: each statement exactly as sent, its parameter values, secrets masked.

#include "EngineTest.h"

#include "platform/core/Exceptions.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace korvu;
using namespace korvu::db;

namespace korvu::testing {
namespace {

using TraceTest = EngineTest;

TEST_F(TraceTest, EachStatementIsRecordedAsSentWithItsParameterValues) {
    // The comments, line break and mixed letter case are there to be kept: the trace must hold
    // this text character for character, not a tidied or translated form.
    const std::string statement =
        "select /*PRG# 2073*/ NAME\n  from ITEM -- itens\n where ID = :ID and NAME <> :NOME";
    auto query = Query(statement);
    query->ParamByName("ID").SetAsFloat(1);
    query->ParamByName("NOME").SetAsString("O'Neil");
    query->Open();
    // Starting and committing a transaction are recorded as entries of their own kind, which
    // accounts for the second and third of the three.
    database.Database().StartTransaction();
    database.Database().Commit();

    const auto entries = TraceEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].kind, TraceKind::Statement);
    EXPECT_EQ(entries[0].statement, statement);
    ASSERT_EQ(entries[0].parameters.size(), 2u);
    EXPECT_EQ(entries[0].parameters[0].name, "ID");
    EXPECT_EQ(entries[0].parameters[0].value, "1");
    // Text values are written as SQL literals, with quotes around them and inner quotes doubled,
    // so O'Neil becomes 'O''Neil'. Numbers stand bare: the float 1 reads "1".
    EXPECT_EQ(entries[0].parameters[1].value, "'O''Neil'");
    EXPECT_TRUE(entries[0].error.empty());
    EXPECT_EQ(entries[1].kind, TraceKind::Transaction);
    EXPECT_EQ(entries[1].statement, "START TRANSACTION");
    EXPECT_EQ(entries[2].statement, "COMMIT");
}

TEST_F(TraceTest, SecretsNeverReachTheTrace) {
    // Each parameter's name and the value it is bound to; all but NOME are secrets.
    const std::pair<const char*, const char*> parameters[] = {
        {"USER_PASSWORD", "segredo1"}, {"Senha_Role", "segredo2"}, {"pwd", "segredo3"},
        {"passwd", "segredo4"},        {"secret", "segredo5"},     {"token", "segredo6"},
        {"api_key", "segredo7"},       {"NOME", "visivel"}};
    // Each name becomes a parameter and a column alias, as in ":pwd AS pwd, ". The closing "1 AS
    // FIM" takes up the last comma.
    std::string select = "SELECT ";
    for (const auto& [name, value] : parameters)
        select += std::string(":") + name + " AS " + name + ", ";
    select += "1 AS FIM FROM DUAL";
    auto query = Query(select);
    for (const auto& [name, value] : parameters)
        query->ParamByName(name).SetAsString(value);
    query->Open();
    // Here the secret is part of the statement text, so the text itself has to be masked. The next
    // statement adds a password that starts with digits and is followed by a semicolon, which must
    // be hidden whole while the semicolon stays.
    Query("SET ROLE KORVU_USER IDENTIFIED BY segredo8")->ExecSQL();
    Query("SET ROLE KORVU_USER IDENTIFIED BY 12345segredo9_N;")->ExecSQL();
    auto bound = Query("SET ROLE R IDENTIFIED BY :pw");
    bound->ParamByName("pw").SetAsString("segredo10");
    bound->ExecSQL();

    const auto entries = TraceEntries();
    ASSERT_EQ(entries.size(), 4u);
    ASSERT_EQ(entries[0].parameters.size(), std::size(parameters));
    // The loop stops one short of the end because NOME, the only value that may be seen, has to
    // stay last in the array. It shows that masking picks its parameters by name instead of hiding
    // all values.
    for (std::size_t i = 0; i + 1 < std::size(parameters); ++i)
        EXPECT_EQ(entries[0].parameters[i].value, "***") << parameters[i].first;
    EXPECT_EQ(entries[0].parameters.back().value, "'visivel'");
    EXPECT_EQ(entries[1].statement, "SET ROLE KORVU_USER IDENTIFIED BY ********");
    // The mask is the same eight asterisks for passwords of 8 and of 15 characters, so it does not
    // give away the length.
    EXPECT_EQ(entries[2].statement, "SET ROLE KORVU_USER IDENTIFIED BY ********;");
    EXPECT_EQ(entries[3].statement, "SET ROLE R IDENTIFIED BY :pw");
    ASSERT_EQ(entries[3].parameters.size(), 1u);
    EXPECT_EQ(entries[3].parameters[0].value, "***");
    // Every secret above contains "segredo", so one search covers them all, in the statements and
    // in the parameter values. A new secret in this test needs the same stem to be covered.
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.statement.find("segredo"), std::string::npos) << entry.statement;
        for (const auto& parameter : entry.parameters)
            EXPECT_EQ(parameter.value.find("segredo"), std::string::npos) << parameter.name;
    }
}

TEST_F(TraceTest, AFailedStatementIsRecordedWithTheEnginesMessage) {
    // Key 1 is already taken by the fixture's first row. The failure is stored in the same entry
    // as the statement, so one entry is expected, not two.
    EXPECT_THROW(Query("INSERT INTO ITEM (ID) VALUES (1)")->ExecSQL(), EDatabaseError);
    const auto entries = TraceEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].statement, "INSERT INTO ITEM (ID) VALUES (1)");
    EXPECT_EQ(entries[0].error, "ORA-00001: unique constraint (ITEM_PKEY) violated");
}

TEST_F(TraceTest, TheTraceFileNamedByTheSettingGetsEveryStatementAndOnlyItsOwnerReadsIt) {
    const std::string path = std::string(::testing::TempDir()) + "/korvu-trace-test.sql";
    // The path is the same on every run and the trace is appended to, so a file left by an earlier
    // run would mix its content into the checks.
    std::remove(path.c_str());
    setenv("KORVU_SQL_TRACE", path.c_str(), 1);
    // The refresh has to follow each change of the variable, here and after unsetenv below, for
    // the trace to take up the new setting.
    RefreshTraceSettings();
    auto query = Query("SELECT NAME FROM ITEM WHERE ID = :ID AND :SENHA IS NOT NULL");
    query->ParamByName("ID").SetAsInteger(2);
    query->ParamByName("SENHA").SetAsString("nao-pode");
    query->Open();
    unsetenv("KORVU_SQL_TRACE");
    RefreshTraceSettings();
    Query("SELECT 'depois' FROM ITEM")->Open();

    std::ifstream file(path);
    const std::string content((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(content.find("SELECT NAME FROM ITEM WHERE ID = :ID AND :SENHA IS NOT NULL\n"),
              std::string::npos)
        << content;
    // Each parameter follows its statement as an SQL comment line, and a masked one keeps its
    // name.
    EXPECT_NE(content.find("-- :ID = 2\n"), std::string::npos) << content;
    EXPECT_NE(content.find("-- :SENHA = ***\n"), std::string::npos) << content;
    EXPECT_EQ(content.find("nao-pode"), std::string::npos);
    EXPECT_EQ(content.find("depois"), std::string::npos) << "traced after the setting was gone";
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask 0777 drops the file type bits from st_mode and leaves the permissions; 0600 is read
    // and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::remove(path.c_str());
}

/// A trace file of its own per test, in a scratch folder removed at the end.
class TraceFileTest : public EngineTest {
protected:
    TraceFileTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvu-trace-XXXXXX");
        // mkdtemp replaces the X characters in the buffer it is given, so it needs the writable
        // data() of a string. It creates the folder only; the trace file does not exist yet.
        folder_ = ::mkdtemp(pattern.data());
        path_ = (folder_ / "trace.sql").string();
    }
    // The setting is withdrawn before the folder goes, so that later tests do not trace into a
    // removed path. The error_code overload keeps a failed removal from throwing out of the
    // destructor.
    ~TraceFileTest() override {
        unsetenv("KORVU_SQL_TRACE");
        RefreshTraceSettings();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    /// Runs two statements with the trace going to path_; what they wrote on stderr.
    std::string RunTraced() {
        // Two statements are run so that a complaint repeated for each one can be told from a
        // complaint made once. Each query must still deliver its row, whatever happens to the
        // trace.
        setenv("KORVU_SQL_TRACE", path_.c_str(), 1);
        RefreshTraceSettings();
        ::testing::internal::CaptureStderr();
        for (const char* name : {"Luva", "Óleo"}) {
            auto query = Query("SELECT ID FROM ITEM WHERE NAME = :NOME");
            query->ParamByName("NOME").SetAsString(name);
            query->Open();
            EXPECT_FALSE(query->Eof()) << "the work went on";
        }
        return ::testing::internal::GetCapturedStderr();
    }

    static std::string Content(const std::filesystem::path& path) {
        // A file that cannot be opened reads as empty text.
        std::ifstream file(path);
        return std::string((std::istreambuf_iterator<char>(file)), {});
    }

    std::filesystem::path folder_;
    std::string path_;
};

TEST_F(TraceFileTest, AnExistingTraceFileOthersCouldReadIsMadePrivate) {
    // The temporary stream closes at the end of this line, so the text is on disk before the mode
    // changes. The explicit chmod makes the starting mode 0644 whatever the umask is.
    std::ofstream(path_) << "-- antes\n";
    ASSERT_EQ(::chmod(path_.c_str(), 0644), 0);
    EXPECT_EQ(RunTraced(), "");
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string content = Content(path_);
    // rfind with position 0 can only match at the start, so this checks that the old line is still
    // the first one.
    EXPECT_EQ(content.rfind("-- antes\n", 0), 0u) << "appended to, not replaced";
    EXPECT_NE(content.find("-- :NOME = 'Óleo'"), std::string::npos) << content;
}

TEST_F(TraceFileTest, ATraceThatCannotBeWrittenIsToldOnceAndTheWorkGoesOn) {
    struct Case {
        const char* what;
        // Makes `path` unwritable; what it returns undoes what must not outlive the case.
        std::function<std::shared_ptr<void>(const std::filesystem::path& folder,
                                            const std::string& path)>
            prepare;
        const char* reason;
    };
    const Case cases[] = {
        {"a symbolic link to another file",
         [](const std::filesystem::path& folder, const std::string& path) {
             // The target gets known content, so that a write passing through the link shows up in
             // the last check of the test.
             std::ofstream(folder / "alvo") << "intocado";
             std::filesystem::create_symlink(folder / "alvo", path);
             return nullptr;
         },
         "symbolic link"},
        {"a folder",
         [](const std::filesystem::path&, const std::string& path) {
             std::filesystem::create_directory(path);
             return nullptr;
         },
         "directory"},
        {"a full disk",
         [](const std::filesystem::path&, const std::string& path) -> std::shared_ptr<void> {
             // The file may grow no further, as on a full disk.
             std::ofstream(path) << std::string(8192, '-');
             // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
             // signal ignored the write fails with EFBIG instead, the "File too large" expected
             // below.
             auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
             rlimit old{};
             ::getrlimit(RLIMIT_FSIZE, &old);
             rlimit full = old;
             // The limit equals the 8192 bytes already in the file, so appending even one byte
             // fails. Only the soft limit is lowered, since an unprivileged process could not
             // raise the hard one again.
             full.rlim_cur = 8192;
             ::setrlimit(RLIMIT_FSIZE, &full);
             // A shared_ptr made with a deleter runs it even when the pointer is null, so it
             // serves as a guard here. The limit applies to the whole process and must be put
             // back; the signal stays ignored until that is done.
             return std::shared_ptr<void>(nullptr, [old, oldHandler](void*) {
                 ::setrlimit(RLIMIT_FSIZE, &old);
                 std::signal(SIGXFSZ, oldHandler);
             });
         },
         "File too large"},
    };
    for (const Case& c : cases) {
        // remove_all deletes a symbolic link and not what it points to, so "alvo" survives for the
        // check after the loop.
        std::filesystem::remove_all(path_);
        // The distance from the start of the array gives the case number, so the paths end in
        // trace-0, trace-1 and trace-2.
        path_ = (folder_ / (std::string("trace-") + std::to_string(&c - cases))).string();
        std::string told;
        {
            // The guard lives to the end of this block, so the obstacle lasts for the traced
            // statements and is lifted before the checks run.
            const auto undo = c.prepare(folder_, path_);
            told = RunTraced();
        }
        const std::string message = "korvu: cannot write the SQL trace " + path_;
        EXPECT_EQ(told.find(message), 0u) << c.what << ": " << told;
        // The message was found at position 0, so a search from position 1 finds only a
        // repetition.
        EXPECT_EQ(told.find(message, 1), std::string::npos) << c.what << ": told more than once";
        EXPECT_NE(told.find(c.reason), std::string::npos) << c.what << ": " << told;
    }
    EXPECT_EQ(Content(folder_ / "alvo"), "intocado");
}

} // namespace
} // namespace korvu::testing
