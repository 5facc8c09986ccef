// The layout `cmake --install` gives (the one the Debian package carries), installed under a
// temporary folder: every file in its place with its mode, the programs running from there
// with no library search path, the module found by korvu-host in the installed library
// folder, and man pages that describe every option the programs take.

#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace korvu {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::RunProgram;

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// No variable that could lead a program to the build tree's libraries or settings.
testing::EnvironmentChanges CleanEnvironment(const fs::path& home) {
    return {{"LD_LIBRARY_PATH", std::nullopt}, {"HOME", home.string()},
            {"XDG_CONFIG_HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt},
            {"XDG_STATE_HOME", std::nullopt},  {"QT_QPA_PLATFORM", "offscreen"},
            {"KORVU_SQL_TRACE", std::nullopt}};
}

class InstalledLayoutTest : public ::testing::Test {
protected:
    // One installation for the whole program: installing is the slow part.
    static void SetUpTestSuite() {
        root = new fs::path(fs::path(::testing::TempDir()) /
                            ("korvu-install-" + std::to_string(::getpid())));
        fs::remove_all(*root);
        fs::create_directories(*root / "home");
        installed = new ProgramResult(
            RunProgram(KORVU_CMAKE_COMMAND, {"--install", KORVU_BUILD_TREE, "--prefix", "/usr"},
                       {{"DESTDIR", (*root / "stage").string()}}));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root);
        delete root;
        delete installed;
    }
    void SetUp() override { ASSERT_EQ(installed->exitCode, 0) << installed->out << installed->err; }

    static fs::path Usr() { return *root / "stage" / "usr"; }
    static fs::path Home() { return *root / "home"; }

    static fs::path* root;
    static ProgramResult* installed;
};

fs::path* InstalledLayoutTest::root = nullptr;
ProgramResult* InstalledLayoutTest::installed = nullptr;

TEST_F(InstalledLayoutTest, EveryFileIsInItsPlaceWithItsMode) {
    const struct {
        const char* path;
        mode_t mode;
    } files[] = {
        {"bin/korvu-host", 0755},
        {"bin/korvu-sql", 0755},
        {"lib/korvu-compras/libkorvu_db.so", 0644},
        {"lib/korvu-compras/libkorvu_compras.so", 0644},
        {"share/applications/korvu-host.desktop", 0644},
        {"share/icons/hicolor/scalable/apps/korvu-host.svg", 0644},
        {"share/man/man1/korvu-host.1", 0644},
        {"share/man/man1/korvu-sql.1", 0644},
        {"share/doc/korvu-compras/copyright", 0644},
    };
    std::set<std::string> expected;
    for (const auto& file : files) {
        SCOPED_TRACE(file.path);
        expected.insert(file.path);
        struct stat status {};
        ASSERT_EQ(::stat((Usr() / file.path).c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(status.st_mode & 07777, file.mode);
    }
    // Nothing else: no test program, no static library, no header.
    for (const auto& entry : fs::recursive_directory_iterator(Usr())) {
        if (entry.is_regular_file()) {
            EXPECT_TRUE(expected.count(fs::relative(entry.path(), Usr()).string()))
                << "not expected: " << entry.path();
        }
    }
}

TEST_F(InstalledLayoutTest, TheProgramsRunFromTheirInstalledPlaces) {
    const fs::path database = *root / "demo.db";
    fs::remove(database);
    const std::string sql = (Usr() / "bin/korvu-sql").string();
    const auto environment = CleanEnvironment(Home());

    const ProgramResult init = RunProgram(sql, {"--init", "--db", database.string()}, environment);
    ASSERT_EQ(init.exitCode, 0) << init.err;

    const ProgramResult query =
        RunProgram(sql, {"--db", database.string(), "-e", "SELECT 'instalado' AS ONDE FROM DUAL"},
                   environment);
    EXPECT_EQ(query.exitCode, 0) << query.err;
    EXPECT_EQ(query.out, "ONDE\ninstalado\n");

    const fs::path picture = *root / "list.png";
    const ProgramResult host =
        RunProgram((Usr() / "bin/korvu-host").string(),
                   {"--db", database.string(), "--screenshot", picture.string()}, environment);
    EXPECT_EQ(host.exitCode, 0) << host.err;
    EXPECT_EQ(host.out, "Saved " + picture.string() + "\n");
    EXPECT_EQ(ReadText(picture).substr(1, 3), "PNG");
}

TEST_F(InstalledLayoutTest, BothProgramsTellTheProjectsVersion) {
    for (const char* program : {"korvu-host", "korvu-sql"}) {
        const ProgramResult version =
            RunProgram((Usr() / "bin" / program).string(), {"--version"}, CleanEnvironment(Home()));
        EXPECT_EQ(version.exitCode, 0) << version.err;
        EXPECT_EQ(version.out, std::string(program) + " " + KORVU_PROJECT_VERSION + "\n");
        EXPECT_EQ(version.err, "");
    }
}

// The long and short options a program's --help names ("--db", "-e").
std::set<std::string> OptionsNamedBy(const std::string& help) {
    std::set<std::string> options;
    static const std::regex option(R"((^|[\s\[,])(--?[a-z][a-z-]*))");
    for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it)
        options.insert((*it)[2].str());
    return options;
}

TEST_F(InstalledLayoutTest, TheManPagesDescribeEveryOptionOfTheirProgram) {
    const struct {
        const char* program;
        const char* page;
    } programs[] = {
        {KORVU_HOST_PROGRAM, "apps/korvu-host/korvu-host.1"},
        {KORVU_SQL_BINARY, "apps/korvu-sql/korvu-sql.1"},
    };
    for (const auto& program : programs) {
        SCOPED_TRACE(program.page);
        const ProgramResult help = RunProgram(program.program, {"--help"});
        ASSERT_EQ(help.exitCode, 0);
        const std::set<std::string> options = OptionsNamedBy(help.out);
        ASSERT_GT(options.size(), 5u);
        // roff writes a hyphen of an option as "\-"; the page's OPTIONS section names each.
        std::string page = ReadText(fs::path(KORVU_SOURCE_TREE) / program.page);
        page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
        const auto section = page.find(".SH OPTIONS");
        ASSERT_NE(section, std::string::npos);
        const std::string described =
            page.substr(section, page.find(".SH ", section + 1) - section);
        for (const std::string& option : options)
            EXPECT_TRUE(
                std::regex_search(described, std::regex("(^|[^a-z-])" + option + "($|[^a-z-])")))
                << option << " is not described";
        for (const char* heading :
             {".SH FILES", ".SH ENVIRONMENT", ".SH EXIT STATUS", ".SH EXAMPLES"})
            EXPECT_NE(page.find(heading), std::string::npos) << heading;
    }
}

} // namespace
} // namespace korvu
