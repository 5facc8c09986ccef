// The built korvu-host against a fresh demo database file, under the offscreen platform: the
// hand-off read back from the statement trace and the database.

#include "server/EmbeddedServer.h"
#include "tests/support/FakePostgresServer.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace korvu {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;

struct TracedStatement {
    std::string text;
    std::vector<std::string> parameters; // "name = value"
    std::string error;
};

// Reads a trace file: entries separated by an empty line, each a time line, the statement,
// then its parameters and error as comment lines.
std::vector<TracedStatement> ReadTrace(const std::string& path) {
    std::ifstream file(path);
    std::vector<TracedStatement> entries;
    std::string line;
    TracedStatement entry;
    bool inEntry = false;
    const auto finish = [&] {
        if (inEntry)
            entries.push_back(entry);
        entry = {};
        inEntry = false;
    };
    while (std::getline(file, line)) {
        if (line.empty()) {
            finish();
        } else if (!inEntry) {
            inEntry = true; // the time line
        } else if (line.rfind("-- :", 0) == 0) {
            entry.parameters.push_back(line.substr(4));
        } else if (line.rfind("-- error: ", 0) == 0) {
            entry.error = line.substr(10);
        } else {
            entry.text += (entry.text.empty() ? "" : "\n") + line;
        }
    }
    finish();
    return entries;
}

// Width and height of a PNG file (0, 0 when it is none).
std::pair<int, int> PngSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    if (!file || std::string(reinterpret_cast<char*>(header) + 1, 3) != "PNG")
        return {0, 0};
    const auto at = [&](int offset) {
        return header[offset] << 24 | header[offset + 1] << 16 | header[offset + 2] << 8 |
               header[offset + 3];
    };
    return {at(16), at(20)};
}

class KorvuHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("korvu-host-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        database = (folder / "erp.db").string();
        server::CreateDemoDatabaseFile(database);
    }
    void TearDown() override { fs::remove_all(folder); }

    ProgramResult Run(std::vector<std::string> arguments, const std::string& clockOffset = "0",
                      const testing::EnvironmentChanges& more = {}) {
        return Start(arguments, clockOffset, more).Wait();
    }
    testing::StartedProgram Start(std::vector<std::string> arguments,
                                  const std::string& clockOffset = "0",
                                  const testing::EnvironmentChanges& more = {}) {
        testing::EnvironmentChanges environment = {
            {"QT_QPA_PLATFORM", "offscreen"},
            {"KORVU_SQL_TRACE", Path("trace.sql")},
            {"XDG_CONFIG_HOME", Path("config")},
            {"XDG_DATA_HOME", Path("data")},
            {"KORVU_SERVER_CLOCK_OFFSET_SECONDS", clockOffset},
            {"KORVU_SERVER_NAME", std::nullopt},
            {"KORVU_USER_NAME", std::nullopt},
            {"KORVU_DRIVER_NAME", std::nullopt},
            {"KORVU_ROLE_PASSWORD", std::nullopt},
            {"KORVU_PASSWORD", "hunter2-secret"}};
        for (const auto& [name, value] : more)
            environment[name] = value;
        return testing::StartProgram(KORVU_HOST_PROGRAM, arguments, environment);
    }
    /// The file's bytes.
    static std::string Contents(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), {});
    }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    std::string DatabaseScalar(const std::string& sql) const {
        sqlite3* db = nullptr;
        std::string result;
        sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        else
            ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql;
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return result;
    }

    fs::path folder;
    std::string database;
};

TEST_F(KorvuHostTest, HandsItsConnectionOverInOrderAndShowsTheList) {
    const std::string requisitions =
        DatabaseScalar("SELECT count(*) FROM korvu_mat__solicitacao_compra");
    const ProgramResult run = Run({"--db", database, "--user", "LCOSTA", "--company", "2",
                                   "--language", "3", "--screenshot", Path("list.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Saved " + Path("list.png") + "\n");
    EXPECT_EQ(run.err.find("korvu-host:"), std::string::npos) << run.err;
    EXPECT_EQ(PngSize(Path("list.png")).first, 849) << "the list, not a warning";

    const auto trace = ReadTrace(Path("trace.sql"));
    const std::string insert = "INSERT INTO korvu.korvu_session (name, c_value, n_value)\n"
                               "VALUES (:name, :c_value, :n_value)";
    const std::vector<std::vector<std::string>> rows = {
        {"name = '*BDE*SERVER NAME'", "c_value = '" + database + "'", "n_value = 1"},
        {"name = '*BDE*USER NAME'", "c_value = 'LCOSTA'", "n_value = 2"},
        {"name = '*BDE*LANGUAGE'", "c_value = '3'", "n_value = 3"},
        {"name = '*BDE*DEFAULT COMPANY'", "c_value = '2'", "n_value = 4"}};
    // The host checks the user and the company (two statements), then hands over.
    constexpr std::size_t kChecks = 2;
    ASSERT_GE(trace.size(), kChecks + 10);
    for (std::size_t i = 0; i < kChecks; ++i)
        EXPECT_EQ(trace[i].text.rfind("select", 0), 0u) << trace[i].text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(trace[kChecks + i].text, insert);
        EXPECT_EQ(trace[kChecks + i].parameters, rows[i]);
    }
    const auto at = [&](std::size_t i) { return trace[kChecks + i]; };
    EXPECT_EQ(at(4).text, "BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:empresa); END;");
    EXPECT_EQ(at(4).parameters, std::vector<std::string>{"empresa = 2"});
    EXPECT_EQ(at(5).text,
              "select * from korvu.korvu_session where name like '*BDE*%' order by n_value");
    EXPECT_EQ(at(6).text, "delete korvu.korvu_session where name like '*BDE*%'");
    // The list is created (it takes the session's company) before the clocks are compared.
    EXPECT_EQ(at(7).text, "select KORVU.PKG_KORVU.Get_Empresa EMPRESA from dual");
    EXPECT_EQ(at(8).text, "SELECT SYSDATE \"Data\" FROM DUAL");
    // The host's check once the module returned: no hand-off row was left in the session.
    EXPECT_EQ(trace.back().text,
              "select count(*) ROWS_LEFT from korvu.korvu_session where name like '*BDE*%'");
    std::ifstream file(Path("trace.sql"));
    const std::string whole((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(whole.find("hunter2"), std::string::npos) << "a password reached the trace";
    EXPECT_EQ(whole.find("-- error:"), std::string::npos) << whole;

    // The database file holds what it held: the session rows never outlive the connection.
    EXPECT_EQ(DatabaseScalar("SELECT count(*) FROM korvu_mat__solicitacao_compra"), requisitions);
    EXPECT_EQ(DatabaseScalar("SELECT count(*) FROM sqlite_schema WHERE name LIKE '%session%'"),
              "0");
}

TEST_F(KorvuHostTest, ClockCheckOnlyForTheModalList) {
    const struct {
        const char* mode;
        const char* offset;
        int width; // 849: the list; smaller: the warning box
    } cases[] = {{"--modeless", "18000", 849}, {nullptr, "-14400", 0}};
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"--db", database, "--screenshot", Path("first.png")};
        if (c.mode)
            arguments.push_back(c.mode);
        const ProgramResult run = Run(arguments, c.offset);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto [width, height] = PngSize(Path("first.png"));
        if (c.width)
            EXPECT_EQ(width, c.width) << c.offset;
        else
            EXPECT_LT(width, 849) << "the warning box, not the list";
        EXPECT_GT(height, 0);
    }
}

// Start-up input the host cannot work with gets one line that says what is wrong, and a
// failure's exit code; no file that is not already this system's database is written.
TEST_F(KorvuHostTest, ClearMessagesForWhatCannotBeDone) {
    std::ofstream(Path("empty.db")).close();
    {
        sqlite3* other = nullptr;
        sqlite3_open(Path("other.db").c_str(), &other);
        sqlite3_exec(other, "CREATE TABLE nota (texto TEXT); INSERT INTO nota VALUES ('x')",
                     nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    const std::string otherBefore = Contents(Path("other.db"));
    std::ofstream(Path("notes.txt")) << "not a database at all, just some words\n";
    fs::create_directories(Path("folder.db"));
    const std::string notOurs = " is not a purchase-requisition database; create one with "
                                "korvu-sql --init --db ";
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {{"--language", "9"}, 2, "korvu-host: --language expects 1 (Portuguese), 2 (Spanish)"},
        {{"--db", Path("missing.db")},
         1,
         "korvu-host: there is no database at " + Path("missing.db") +
             "; create one with korvu-sql --init --db " + Path("missing.db") + "\n"},
        {{"--db", Path("empty.db")},
         1,
         "korvu-host: " + Path("empty.db") + notOurs + Path("empty.db") + "\n"},
        {{"--db", Path("other.db")},
         1,
         "korvu-host: " + Path("other.db") + notOurs + Path("other.db") + "\n"},
        {{"--db", Path("notes.txt")},
         1,
         "korvu-host: Cannot open database '" + Path("notes.txt") + "': file is not a database\n"},
        {{"--db", Path("folder.db")},
         1,
         "korvu-host: Cannot open database '" + Path("folder.db") +
             "': unable to open database file\n"},
        {{"--db", database, "--user", "NOBODY"},
         1,
         "korvu-host: NOBODY is not a user of this database (no company, restriction or employee "
         "is registered for that name)\n"},
        {{"--db", database, "--company", "999"},
         1,
         "korvu-host: there is no company 999 in this database\n"},
        {{"--db", database, "--user", "PFERREIRA"},
         1,
         "korvu-host: PFERREIRA may not see any company; grant one in korvu.usuario_empresa\n"},
        {{"--db", database, "--plugin", Path("nowhere.so")},
         1,
         "korvu-host: the module library " + Path("nowhere.so") + " does not exist"},
        {{"--db", database, "--plugin", KORVU_HOST_PROGRAM},
         1,
         "korvu-host: cannot load the module library"},
    };
    for (const auto& c : cases) {
        const ProgramResult run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        if (c.message.back() == '\n')
            EXPECT_EQ(run.err, c.message);
        else
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(Path("missing.db"))) << "a wrong path never becomes a new database";
    EXPECT_EQ(fs::file_size(Path("empty.db")), 0u) << "an empty file is left empty";
    EXPECT_EQ(Contents(Path("other.db")), otherBefore) << "another program's database untouched";
}

// The settings' password is for the settings' own server and user: a server or a user named
// elsewhere (--db, --user, KORVU_SERVER_NAME) connects without it. A password set in
// KORVU_PASSWORD goes where the run goes, whatever the settings' driver. A server that records
// what it receives stands in for the other server; the user reaches it folded to lower case,
// as PostgreSQL folds names.
TEST_F(KorvuHostTest, TheSettingsPasswordGoesOnlyToItsOwnServerAndUser) {
    char socketFolder[] = "/tmp/korvu-pg-XXXXXX"; // a socket's path must stay short
    ASSERT_NE(::mkdtemp(socketFolder), nullptr);
    std::optional<testing::FakePostgresServer> server;
    server.emplace(socketFolder);
    const std::string fake = server->ConnInfo();
    const std::string elsewhere = "host=/nonexistent/korvu dbname=korvu";
    const std::string settings = Path("config") + "/korvu/korvu.conf";
    const struct {
        std::string serverSetting; // the settings file's SERVER NAME ("": no settings file)
        std::vector<std::string> arguments;
        testing::EnvironmentChanges environment;
        std::string user;                    // the user the server was asked for
        std::optional<std::string> password; // the password it received
    } cases[] = {
        {fake, {}, {}, "lcosta", "file-secret"},
        {fake, {"--user", "lcosta"}, {}, "lcosta", "file-secret"},
        {elsewhere, {"--db", fake}, {}, "lcosta", std::nullopt},
        {elsewhere, {}, {{"KORVU_SERVER_NAME", fake}}, "lcosta", std::nullopt},
        {fake, {"--user", "JOLIVEIRA"}, {}, "joliveira", std::nullopt},
        {fake, {}, {{"KORVU_USER_NAME", "JOLIVEIRA"}}, "joliveira", std::nullopt},
        {"",
         {"--driver", "postgres", "--db", fake, "--user", "LCOSTA"},
         {{"KORVU_PASSWORD", "env-secret"}},
         "lcosta",
         "env-secret"},
        {elsewhere, {"--db", fake}, {{"KORVU_PASSWORD", "env-secret"}}, "lcosta", "env-secret"},
    };
    for (const auto& c : cases) {
        fs::remove_all(Path("config"));
        if (!c.serverSetting.empty()) {
            fs::create_directories(Path("config") + "/korvu");
            std::ofstream(settings) << "DRIVER NAME=POSTGRES\nSERVER NAME=" << c.serverSetting
                                    << "\nUSER NAME=LCOSTA\nPASSWORD=file-secret\n";
            ::chmod(settings.c_str(), 0600);
        }
        testing::EnvironmentChanges environment = {{"KORVU_PASSWORD", std::nullopt},
                                                   {"PGPASSWORD", std::nullopt},
                                                   {"PGPASSFILE", Path("no-pgpass")},
                                                   {"PGUSER", std::nullopt}};
        for (const auto& [name, value] : c.environment)
            environment[name] = value;
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--screenshot", Path("never.png")});
        const std::size_t before = server->Attempts().size();
        const ProgramResult run = Run(arguments, "0", environment);
        const std::string what = c.serverSetting + " " + ::testing::PrintToString(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << what << run.err;
        EXPECT_NE(run.err.find("Cannot connect to the PostgreSQL server"), std::string::npos)
            << what << run.err;
        EXPECT_EQ(run.err.find("secret"), std::string::npos) << what << run.err;
        const auto attempts = server->Attempts();
        ASSERT_EQ(attempts.size(), before + 1) << what << run.err;
        EXPECT_EQ(attempts.back().user, c.user) << what;
        EXPECT_EQ(attempts.back().database, "korvu") << what;
        EXPECT_EQ(attempts.back().password, c.password) << what;
    }
    server.reset();
    fs::remove_all(socketFolder);
}

// Both programs read the options they share alike, and a command line either cannot follow
// gets one line and a hint to the help, with nothing run.
TEST_F(KorvuHostTest, BothProgramsRefuseAWrongCommandLineInOneLine) {
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--db"}, "--db needs a value"},
        {{"--driver", "oracle"}, "--driver expects sqlite or postgres, not 'oracle'"},
        {{"--user="}, "--user needs a user name"},
        {{"--help=x"}, "--help takes no value"},
        {{"--driver", "postgres", "--db", "host=db1 password=Segredo9x"},
         "--db must not hold a password (every user of this machine can read a command line): "
         "put it in ~/.pgpass or in the PASSWORD of the settings file "
         "~/.config/korvu/korvu.conf"},
    };
    for (const std::string program : {KORVU_HOST_PROGRAM, KORVU_SQL_PROGRAM}) {
        const std::string name = fs::path(program).filename().string();
        for (const auto& c : cases) {
            const ProgramResult run =
                testing::RunProgram(program, c.arguments, {{"QT_QPA_PLATFORM", "offscreen"}});
            EXPECT_EQ(run.exitCode, 2) << name << " " << c.message;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, name + ": " + c.message + "\nTry '" + name +
                                   " --help' for more information.\n");
        }
    }
}

// A company the user may not see: the list opens on the first company the user may see, and
// the host says so.
TEST_F(KorvuHostTest, ACompanyTheUserMayNotSeeGivesWayToOneTheUserMaySee) {
    const ProgramResult run = Run({"--db", database, "--user", "JOLIVEIRA", "--company", "3",
                                   "--screenshot", Path("list.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("korvu-host: JOLIVEIRA may not see company 3; opening company 1 "
                           "(Metalúrgica Vale do Aço Ltda) instead\n"),
              std::string::npos)
        << run.err;
    const auto trace = ReadTrace(Path("trace.sql"));
    const auto set = std::find_if(trace.begin(), trace.end(), [](const TracedStatement& entry) {
        return entry.text == "BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:empresa); END;";
    });
    ASSERT_NE(set, trace.end());
    EXPECT_EQ(set->parameters, std::vector<std::string>{"empresa = 1"});
}

// Without a display the module cannot show its screens: DBSync says so and the host stops,
// instead of the process being ended by the toolkit.
TEST_F(KorvuHostTest, WithoutADisplayTheModuleSaysSo) {
    const ProgramResult run = Run({"--db", database}, "0",
                                  {{"QT_QPA_PLATFORM", std::nullopt},
                                   {"DISPLAY", ":4321"},
                                   {"WAYLAND_DISPLAY", std::nullopt}});
    EXPECT_EQ(run.signal, 0) << run.err;
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("korvu-host: the module failed: The screens cannot be shown: the "
                           "display :4321 cannot be reached"),
              std::string::npos)
        << run.err;
}

TEST_F(KorvuHostTest, PrintListingWritesTheListsListingWithoutADisplay) {
    const std::string pdf = Path("listagem.pdf");
    const ProgramResult run = Run({"--db", database, "--print-listing", pdf}, "0",
                                  {{"QT_QPA_PLATFORM", std::nullopt},
                                   {"DISPLAY", std::nullopt},
                                   {"WAYLAND_DISPLAY", std::nullopt}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Saved " + pdf + "\n");
    const int pages = testing::PdfPageCount(pdf);
    ASSERT_GE(pages, 1);
    const std::string text = testing::PdfText(pdf);
    for (const std::string expected : {"Listagem Solicitação de Compra", "Empresa", "Material",
                                       "Nº Solicitação", "2301", "KORVU - Sistemas Corporativos"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_TRUE(std::regex_search(testing::PdfPageText(pdf, pages),
                                  std::regex("Página:\\s+" + std::to_string(pages) + "\\s")))
        << "the last page carries its number";
    EXPECT_FALSE(fs::exists(pdf + ".part"));

    // A list that shows nothing has nothing to print: said so, and no file. Company 4, which
    // LCOSTA may see, is left without requisitions.
    {
        sqlite3* db = nullptr;
        sqlite3_open(database.c_str(), &db);
        ASSERT_EQ(sqlite3_exec(db,
                               "DELETE FROM korvu_mat__solicitacao_compra WHERE codigo_empresa = 4",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    const ProgramResult empty =
        Run({"--db", database, "--user", "LCOSTA", "--company", "4", "--print-listing", pdf});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_NE(empty.err.find("korvu-host: no listing was saved: the module said: O relatório não "
                             "tem páginas a imprimir."),
              std::string::npos)
        << empty.err;
    EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(KorvuHostTest, TheDemoDatabaseIsCreatedOnFirstUse) {
    const ProgramResult run = Run({"--screenshot", Path("demo.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(Path("data") + "/korvu/korvu-demo.db"));
    EXPECT_NE(run.err.find("created the demo database"), std::string::npos) << run.err;
}

TEST_F(KorvuHostTest, ASettingsFileOthersCanReadOrChangeIsReportedOnce) {
    const struct {
        mode_t mode;
        const char* warning;
        const char* user; // the user the host hands over
    } cases[] = {{0644, "other users can read it", "JOLIVEIRA"},
                 {0622, "can be changed by other users", "MSILVA"}};
    for (const auto& c : cases) {
        fs::create_directories(Path("config") + "/korvu");
        const std::string settings = Path("config") + "/korvu/korvu.conf";
        std::ofstream(settings) << "USER NAME=JOLIVEIRA\nPASSWORD=segredo\n";
        ::chmod(settings.c_str(), c.mode);
        fs::remove(Path("trace.sql"));

        const ProgramResult run = Run({"--db", database, "--screenshot", Path("list.png")});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto first = run.err.find(c.warning);
        EXPECT_NE(first, std::string::npos) << run.err;
        EXPECT_EQ(run.err.find(c.warning, first + 1), std::string::npos) << "reported twice:\n"
                                                                         << run.err;
        const auto trace = ReadTrace(Path("trace.sql"));
        const auto handedOver =
            std::find_if(trace.begin(), trace.end(), [](const TracedStatement& entry) {
                return !entry.parameters.empty() &&
                       entry.parameters[0] == "name = '*BDE*USER NAME'";
            });
        ASSERT_NE(handedOver, trace.end());
        ASSERT_EQ(handedOver->parameters.size(), 3u);
        EXPECT_EQ(handedOver->parameters[1], "c_value = '" + std::string(c.user) + "'");
    }
}

// A settings file that is a FIFO, or holds a NUL byte, neither holds the start-up up nor cuts
// a message short: the host says what it skipped, once, and opens the list.
TEST_F(KorvuHostTest, AnOddSettingsFileIsToldOnceAndTheListOpens) {
    using namespace std::string_literals;
    const std::string settings = Path("config") + "/korvu/korvu.conf";
    const struct {
        std::function<void()> make;
        std::string warning;
    } cases[] = {
        {[&] { ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0); },
         "cannot be read (it is not a regular file); it was ignored."},
        {[&] { std::ofstream(settings) << "USER NAME=LC\0OSTA\n"s; },
         "has a line 1 that holds a control character (a NUL byte, say); it was ignored."},
    };
    for (const auto& c : cases) {
        fs::remove_all(Path("config"));
        fs::create_directories(Path("config") + "/korvu");
        c.make();
        ::chmod(settings.c_str(), 0600);
        const ProgramResult run = Run({"--db", database, "--screenshot", Path("list.png")});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string line = "The settings file " + settings + " " + c.warning + "\n";
        const auto first = run.err.find(line);
        EXPECT_NE(first, std::string::npos) << run.err;
        EXPECT_EQ(run.err.find(line, first + 1), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\0'), std::string::npos);
    }
}

// A user's whole session through the real programs: korvu-sql creates the database, korvu-host
// plays the keys (New, warehouse, material, quantity, Ctrl+S on the detail screen; the list is
// closed afterwards), and korvu-sql reads back what the save stored.
TEST_F(KorvuHostTest, ARequisitionTypedThroughTheHostIsStoredByTheSaveRules) {
    const std::string fresh = Path("fresh.db");
    const ProgramResult init = testing::RunProgram(KORVU_SQL_PROGRAM, {"--init", "--db", fresh});
    ASSERT_EQ(init.exitCode, 0) << init.err;
    const auto read = [&](const std::string& sql) {
        const ProgramResult run =
            testing::RunProgram(KORVU_SQL_PROGRAM, {"--db", fresh, "--csv", "-e", sql});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    };
    const std::string last = "select max(numero_solicitacao) from korvu_mat.solicitacao_compra";
    const std::string before = read(last);

    // The detail screen opens on its issue date; Tab, Tab reach the warehouse.
    std::ofstream(Path("keys.txt")) << "# New requisition\n"
                                       "Insert\n"
                                       "Tab\nTab\n"
                                       "type 1\nTab\n"
                                       "type 1011\nTab\n"
                                       "type 5\nTab\n"
                                       "Ctrl+S\n";
    const ProgramResult run =
        Run({"--db", fresh, "--user", "LCOSTA", "--company", "1", "--keys", Path("keys.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("korvu-host:"), std::string::npos) << run.err;

    // One new requisition: the typed material, quantity and warehouse; approved at once, the
    // material's unit, and for stock the account and the warehouse's cost object.
    EXPECT_EQ(read("select codigo_empresa, codigo_material, quantidade, codigo_almoxarifado, "
                   "aprovado, codigo_unidade_medida, codigo_empenho, "
                   "codigo_objeto_custo_orcamento, tipo "
                   "from korvu_mat.solicitacao_compra where numero_solicitacao > " +
                   before.substr(before.find("\r\n") + 2)),
              "CODIGO_EMPRESA,CODIGO_MATERIAL,QUANTIDADE,CODIGO_ALMOXARIFADO,APROVADO,"
              "CODIGO_UNIDADE_MEDIDA,CODIGO_EMPENHO,CODIGO_OBJETO_CUSTO_ORCAMENTO,TIPO\r\n"
              "1,1011,5,1,S,PAR,110302,1004,1\r\n");
}

// A question the detail screen asks ("Dados alterados. ...") when the typed requisition is
// left: a letter answers it by its mnemonic, as on the desktop; a script that leaves it open,
// or whose closing of the windows asks it, ends with one line quoting it, nothing saved. The
// offscreen platform's warning about size hints is not passed on.
TEST_F(KorvuHostTest, AQuestionIsAnsweredByItsLetterOrEndsTheScriptSayingWhich) {
    const std::string typed = "Insert\nTab\nTab\ntype 1\nTab\ntype 1011\nTab\ntype 5\nTab\n";
    const std::string question = "\"Dados alterados. Deseja gravar o registro?\"";
    const struct {
        std::string keys;
        int exitCode;
        int saved; // requisitions added
        std::string failure;
    } cases[] = {
        {typed + "Escape\nn\n", 0, 0, ""},
        {typed + "Escape\ns\n", 0, 1, ""},
        {typed + "Escape\nAlt+S\n", 0, 1, ""},
        {typed + "Escape\n", 1, 0, "the key script ended with a question open: " + question},
        {typed, 1, 0,
         "closing the windows asked " + question + ", which the key script does not answer"},
    };
    int number = 0;
    for (const auto& c : cases) {
        database = Path("keys" + std::to_string(++number) + ".db");
        server::CreateDemoDatabaseFile(database);
        const std::string count = "SELECT count(*) FROM korvu_mat__solicitacao_compra";
        const int before = std::stoi(DatabaseScalar(count));
        const std::string keys = Path("keys" + std::to_string(number) + ".txt");
        std::ofstream(keys) << c.keys;
        const ProgramResult run = Run({"--db", database, "--user", "LCOSTA", "--keys", keys});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.keys << run.err;
        EXPECT_EQ(std::stoi(DatabaseScalar(count)) - before, c.saved) << c.keys;
        EXPECT_EQ(run.err.find("propagateSizeHints"), std::string::npos);
        const std::string told = "korvu-host: the key script " + keys + " did not run to its end: ";
        if (c.failure.empty())
            EXPECT_EQ(run.err.find("korvu-host:"), std::string::npos) << run.err;
        else
            EXPECT_NE(run.err.find(told + c.failure + "\n"), std::string::npos) << run.err;
    }
}

TEST_F(KorvuHostTest, FiveStartedAtOnceOnAFreshAccountAllShowTheList) {
    std::vector<testing::StartedProgram> hosts;
    for (int i = 0; i < 5; ++i)
        hosts.push_back(Start({"--screenshot", Path("host" + std::to_string(i) + ".png")}));
    int created = 0;
    for (int i = 0; i < 5; ++i) {
        const ProgramResult run = hosts[static_cast<std::size_t>(i)].Wait(180);
        EXPECT_EQ(run.exitCode, 0) << "host " << i << ": " << run.err;
        EXPECT_EQ(PngSize(Path("host" + std::to_string(i) + ".png")).first, 849) << "host " << i;
        created += run.err.find("created the demo database") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(created, 1) << "one of them created it, the others found it";
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(Path("data") + "/korvu"))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"korvu-demo.db"}) << "no scratch file is left";
}

} // namespace
} // namespace korvu
