// The statement trace: each statement exactly as sent, its parameter values, secrets masked.

#include "EngineTest.h"

#include "platform/core/Exceptions.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

using namespace korvu;
using namespace korvu::db;

namespace korvu::testing {
namespace {

using TraceTest = EngineTest;

TEST_F(TraceTest, EachStatementIsRecordedAsSentWithItsParameterValues) {
    const std::string statement =
        "select /*PRG# 2073*/ NAME\n  from ITEM -- itens\n where ID = :ID and NAME <> :NOME";
    auto query = Query(statement);
    query->ParamByName("ID").SetAsFloat(1);
    query->ParamByName("NOME").SetAsString("O'Neil");
    query->Open();
    database.Database().StartTransaction();
    database.Database().Commit();

    const auto entries = TraceEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].kind, TraceKind::Statement);
    EXPECT_EQ(entries[0].statement, statement);
    ASSERT_EQ(entries[0].parameters.size(), 2u);
    EXPECT_EQ(entries[0].parameters[0].name, "ID");
    EXPECT_EQ(entries[0].parameters[0].value, "1");
    EXPECT_EQ(entries[0].parameters[1].value, "'O''Neil'");
    EXPECT_TRUE(entries[0].error.empty());
    EXPECT_EQ(entries[1].kind, TraceKind::Transaction);
    EXPECT_EQ(entries[1].statement, "START TRANSACTION");
    EXPECT_EQ(entries[2].statement, "COMMIT");
}

TEST_F(TraceTest, SecretsNeverReachTheTrace) {
    auto query = Query("SELECT :USER_PASSWORD AS A, :Senha_Role AS B, :NOME AS C FROM DUAL");
    query->ParamByName("USER_PASSWORD").SetAsString("segredo1");
    query->ParamByName("Senha_Role").SetAsString("segredo2");
    query->ParamByName("NOME").SetAsString("visivel");
    query->Open();
    Query("SET ROLE KORVU_USER IDENTIFIED BY segredo3")->ExecSQL();

    const auto entries = TraceEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].parameters[0].value, "***");
    EXPECT_EQ(entries[0].parameters[1].value, "***");
    EXPECT_EQ(entries[0].parameters[2].value, "'visivel'");
    EXPECT_EQ(entries[1].statement, "SET ROLE KORVU_USER IDENTIFIED BY ********");
    for (const auto& entry : entries)
        for (const char* secret : {"segredo1", "segredo2", "segredo3"})
            EXPECT_EQ(entry.statement.find(secret), std::string::npos);
}

TEST_F(TraceTest, AFailedStatementIsRecordedWithTheEnginesMessage) {
    EXPECT_THROW(Query("INSERT INTO ITEM (ID) VALUES (1)")->ExecSQL(), EDatabaseError);
    const auto entries = TraceEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].statement, "INSERT INTO ITEM (ID) VALUES (1)");
    EXPECT_NE(entries[0].error.find("UNIQUE constraint failed"), std::string::npos);
}

TEST_F(TraceTest, TheTraceFileNamedByTheSettingGetsEveryStatementAndOnlyItsOwnerReadsIt) {
    const std::string path = std::string(::testing::TempDir()) + "/korvu-trace-test.sql";
    std::remove(path.c_str());
    setenv("KORVU_SQL_TRACE", path.c_str(), 1);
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
    EXPECT_NE(content.find("-- :ID = 2\n"), std::string::npos) << content;
    EXPECT_NE(content.find("-- :SENHA = ***\n"), std::string::npos) << content;
    EXPECT_EQ(content.find("nao-pode"), std::string::npos);
    EXPECT_EQ(content.find("depois"), std::string::npos) << "traced after the setting was gone";
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::remove(path.c_str());
}

} // namespace
} // namespace korvu::testing
