// The command line both programs read: options by their table, the shared options' checks.

#include "apps/common/CommandLine.h"

#include <gtest/gtest.h>

namespace korvu::apps {
namespace {

// A program's table: the shared options and two of its own, recording what they got.
struct Program {
    DatabaseOptions database;
    std::vector<std::string> applied; // "NAME=VALUE" in the order given
    bool flag = false;

    void Read(const std::vector<std::string>& arguments) {
        std::vector<Option> table = DatabaseOptionTable(database);
        table.push_back(
            {{"-e", "--execute"}, true, [this](const std::string& v, const std::string& n) {
                 applied.push_back(n + "=" + v);
             }});
        table.push_back(
            {{"--csv"}, false, [this](const std::string&, const std::string&) { flag = true; }});
        ReadOptions(arguments, table);
    }
};

TEST(CommandLine, ReadsEachOptionByItsTable) {
    Program program;
    program.Read({"--driver", " Postgres ", "--db=host=db1 dbname=korvu", "--user", "  LCOSTA ",
                  "-e", "select 1 from dual", "--execute=", "--csv", "-e", "--csv", "-h",
                  "--version"});
    EXPECT_EQ(program.database.driver, "POSTGRES");
    EXPECT_EQ(program.database.database, "host=db1 dbname=korvu");
    EXPECT_EQ(program.database.user, "LCOSTA");
    EXPECT_TRUE(program.database.help);
    EXPECT_TRUE(program.database.version);
    EXPECT_TRUE(program.flag);
    // A value is taken as it stands, even one that looks like an option.
    EXPECT_EQ(program.applied,
              (std::vector<std::string>{"-e=select 1 from dual", "--execute=", "-e=--csv"}));

    Program none;
    none.Read({});
    EXPECT_FALSE(none.database.driver || none.database.database || none.database.user ||
                 none.database.help || none.database.version);
}

TEST(CommandLine, RefusesWhatItCannotFollowInOneLine) {
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x", "1"}, "unknown option '-x'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"--db"}, "--db needs a value"},
        {{"--user", "MSILVA", "-e"}, "-e needs a value"},
        {{"--csv=yes"}, "--csv takes no value"},
        {{"--help=all"}, "--help takes no value"},
        {{"--version=2"}, "--version takes no value"},
        {{"--driver", "oracle"}, "--driver expects sqlite or postgres, not 'oracle'"},
        {{"--db="}, "--db needs a database (a file, or a PostgreSQL server)"},
        {{"--user", "   "}, "--user needs a user name"},
    };
    for (const auto& c : cases) {
        Program program;
        try {
            program.Read(c.arguments);
            ADD_FAILURE() << "accepted " << c.arguments.front();
        } catch (const UsageError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// Every user of the machine reads a command line (ps, /proc): a password never goes on it.
TEST(CommandLine, RefusesADatabaseThatCarriesAPassword) {
    for (const char* database :
         {"host=db1 dbname=korvu password=Segredo9x", "password = 'Segredo 9x' host=db1",
          "postgresql://lcosta:Segredo9x@db1/korvu", "postgres://db1/korvu?password=Segredo9x"}) {
        Program program;
        try {
            program.Read({"--db", database});
            ADD_FAILURE() << "accepted " << database;
        } catch (const UsageError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.find("Segredo"), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
            EXPECT_NE(message.find("~/.pgpass"), std::string::npos) << message;
            EXPECT_NE(message.find("~/.config/korvu/korvu.conf"), std::string::npos) << message;
        }
    }
    // A file, a server without a password, an empty password, a host[:port][/database].
    for (const char* database : {"/home/ana/password=1.db", "host=db1 dbname=korvu user=lcosta",
                                 "host=db1 password=", "postgresql://lcosta@db1/korvu",
                                 "db1:5432/korvu", "/tmp/demo.db"}) {
        Program program;
        EXPECT_NO_THROW(program.Read({"--db", database})) << database;
        EXPECT_EQ(program.database.database, database);
    }
}

} // namespace
} // namespace korvu::apps
