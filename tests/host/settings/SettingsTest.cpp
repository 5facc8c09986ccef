/*
 * Checks how the connection settings are put together from built-in defaults, a settings file and
 * environment variables, and when the file or its passwords are not to be believed. A typical test
 * writes a file with a chosen mode, calls ReadSettings and compares both the settings and the
 * warnings, since a refusal has to be told as well as made. PasswordFor is tested on the result of
 * a read, because it needs to know where the password came from. The fixture keeps files and
 * variables from leaking between tests.
 */
#include "host/settings/Settings.h"

#include "server/EmbeddedServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace korvu {
namespace {

namespace fs = std::filesystem;

// A private settings folder and a clean environment for each test.
class SettingsTest : public ::testing::Test {
protected:
    // The process id and the test's name keep parallel runs apart, and remove_all clears what a
    // crashed run left. No korvu.conf is created here, so a test that writes none sees a missing
    // file.
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("korvu-settings-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "korvu.conf").string();
        for (const char* name : kVariables)
            ::unsetenv(name);
    }
    // Tests may leave their KORVU_ variables set and rely on this to clear them.
    void TearDown() override {
        for (const char* name : kVariables)
            ::unsetenv(name);
        fs::remove_all(folder);
    }
    // The stream is a temporary, closed and flushed at the end of its statement. The mode is then
    // set explicitly, because the umask would narrow it for a new file and an existing file would
    // keep its old one.
    void WriteFile(const std::string& text, mode_t mode) {
        std::ofstream(path) << text;
        ::chmod(path.c_str(), mode);
    }

    // Only these are cleared around each test. A test that changes another variable has to restore
    // it itself, as the one on the data folder does.
    static constexpr const char* kVariables[] = {"KORVU_DRIVER_NAME", "KORVU_SERVER_NAME",
                                                 "KORVU_USER_NAME", "KORVU_PASSWORD",
                                                 "KORVU_ROLE_PASSWORD"};
    fs::path folder;
    std::string path;
};

// The file mixes upper and lower case, and spaces around the equals sign, and still reads without
// a warning. The driver is named nowhere, so it falls back to SQLITE; user and role password come
// from the environment, the rest from the file.
TEST_F(SettingsTest, TheEnvironmentOverridesTheFile) {
    WriteFile("# workstation 12\n"
              "server name = /srv/korvu/erp.db\n"
              "USER NAME=LCOSTA\n"
              "PASSWORD=from-file\n"
              "ROLE PASSWORD=ROLEFROMFILE\n",
              0600);
    ::setenv("KORVU_USER_NAME", "JOLIVEIRA", 1);
    ::setenv("KORVU_ROLE_PASSWORD", "ROLEFROMENV", 1);
    const SettingsReadResult read = ReadSettings(path);
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_EQ(read.settings.driverName, "SQLITE");
    EXPECT_EQ(read.settings.serverName, "/srv/korvu/erp.db");
    EXPECT_EQ(read.settings.userName, "JOLIVEIRA");
    EXPECT_EQ(read.settings.password, "from-file");
    EXPECT_EQ(read.settings.rolePassword, "ROLEFROMENV");
}

// The file's password is for the file's server and user; KORVU_PASSWORD for wherever the run
// goes.
TEST_F(SettingsTest, ThePasswordGoesOnlyWhereItBelongs) {
    // The server's value contains equals signs itself, so a line is split at the first one only.
    WriteFile("DRIVER NAME=POSTGRES\nSERVER NAME=host=db1 dbname=korvu\nUSER NAME=LCOSTA\n"
              "PASSWORD=file-secret\n",
              0600);
    const std::string own = "host=db1 dbname=korvu";
    // The user is compared without regard to case, so "lcosta" still gets the password. The server
    // must match as a whole: the same host with " port=5433" added gets none. In the last case the
    // password comes from the environment and goes along to a server and user the file does not
    // name.
    const struct {
        const char* variable; // set to `value` for the case
        const char* value;
        std::string server;
        const char* user;
        const char* password;
    } cases[] = {
        {nullptr, nullptr, own, "LCOSTA", "file-secret"},
        {nullptr, nullptr, own, "lcosta", "file-secret"},
        {nullptr, nullptr, "host=other dbname=korvu", "LCOSTA", ""},
        {nullptr, nullptr, own + " port=5433", "LCOSTA", ""},
        {nullptr, nullptr, own, "JOLIVEIRA", ""},
        {nullptr, nullptr, "", "", ""},
        {"KORVU_PASSWORD", "env-secret", "host=other dbname=korvu", "JOLIVEIRA", "env-secret"},
    };
    for (const auto& c : cases) {
        if (c.variable)
            ::setenv(c.variable, c.value, 1);
        // The file is read anew for each case, after its variable is set.
        EXPECT_EQ(PasswordFor(ReadSettings(path), c.server, c.user), c.password)
            << c.server << " " << c.user;
        if (c.variable)
            ::unsetenv(c.variable);
    }
    // A server or user set in the environment is not the file's: its password stays home.
    for (const char* variable : {"KORVU_SERVER_NAME", "KORVU_USER_NAME"}) {
        ::setenv(variable, "OTHER", 1);
        // Even the pair that the read itself returns gets no password, since one half of it is now
        // "OTHER" and not what the file says.
        const SettingsReadResult read = ReadSettings(path);
        EXPECT_EQ(PasswordFor(read, read.settings.serverName, read.settings.userName), "")
            << variable;
        ::unsetenv(variable);
    }
}

// Mode 0644 lets others read but not change the file, so the server name can still be used and
// only the two passwords are dropped.
TEST_F(SettingsTest, PasswordsInAFileOthersCanReadAreIgnored) {
    WriteFile("SERVER NAME=/srv/korvu/erp.db\nPASSWORD=exposed\nROLE PASSWORD=EXPOSED\n"
              "SERVR NAME=typo\n",
              0644);
    const SettingsReadResult read = ReadSettings(path);
    EXPECT_EQ(read.settings.serverName, "/srv/korvu/erp.db");
    EXPECT_EQ(read.settings.password, "");
    EXPECT_EQ(read.settings.rolePassword, "");
    // The misspelt line is reported first, then the mode of the file.
    ASSERT_EQ(read.warnings.size(), 2u);
    EXPECT_NE(read.warnings[0].find("line 4"), std::string::npos) << read.warnings[0];
    EXPECT_NE(read.warnings[1].find("chmod 600 " + path), std::string::npos) << read.warnings[1];
    for (const auto& warning : read.warnings)
        EXPECT_EQ(warning.find("exposed"), std::string::npos) << "a warning shows a secret";
}

// What an odd file holds is read as far as it makes sense, and each kind of fault is told
// once: a byte-order mark is no part of the first line, a line with a NUL byte or another
// control character is skipped whole, and junk lines are counted, not listed.
TEST_F(SettingsTest, AnOddFileIsReadAsFarAsItMakesSense) {
    using namespace std::string_literals;
    std::string junk;
    for (int i = 0; i < 5000; ++i)
        junk += "lixo " + std::to_string(i) + "\n";
    const struct {
        std::string text;
        const char* user; // the user read
        std::vector<std::string> warnings;
    } cases[] = {
        {"\xEF\xBB\xBFUSER NAME=LCOSTA\r\nSERVER NAME=/srv/erp.db\r\n", "LCOSTA", {}},
        {"USER NAME=LC\0OSTA\nSERVER NAME=/srv/erp.db\n"s,
         kDefaultEmbeddedUser,
         {"a line 1 that holds a control character (a NUL byte, say); it was ignored."}},
        {"USER NAME=LCOSTA\n" + junk + "SERVER NAME=/srv/erp.db\n",
         "LCOSTA",
         {"5000 lines that are no known settings (the first is line 2); they were ignored."}},
        {"USER NAME=LCOSTA\nSERVER\x01NAME=x\nSERVER NAME=/srv/erp.db\nnada\n",
         "LCOSTA",
         {"a line 4 that is no known setting; it was ignored.",
          "a line 2 that holds a control character (a NUL byte, say); it was ignored."}},
    };
    for (const auto& c : cases) {
        WriteFile(c.text, 0600);
        const SettingsReadResult read = ReadSettings(path);
        EXPECT_EQ(read.settings.userName, c.user) << c.text.substr(0, 40);
        EXPECT_EQ(read.settings.serverName, "/srv/erp.db") << c.text.substr(0, 40);
        std::vector<std::string> expected;
        // The path differs from run to run, so the cases hold only the end of each message.
        for (const std::string& warning : c.warnings)
            expected.push_back("The settings file " + path + " has " + warning);
        EXPECT_EQ(read.warnings, expected);
    }
}

// A FIFO or a folder where the file should be is reported at once; reading never waits.
TEST_F(SettingsTest, SomethingOtherThanAFileIsReportedWithoutWaiting) {
    // Opening a FIFO for reading normally blocks until someone writes to it, so a reader that did
    // not look at the file's type first would hang the test here.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const SettingsReadResult fifo = ReadSettings(path);
    EXPECT_EQ(fifo.settings.userName, kDefaultEmbeddedUser);
    EXPECT_EQ(fifo.warnings, std::vector<std::string>{"The settings file " + path +
                                                      " cannot be read (it is not a regular "
                                                      "file); it was ignored."});
    fs::remove(path);
    // A folder takes the FIFO's place under the same name, closed to other users so that its mode
    // gives no ground for a complaint.
    fs::create_directories(path);
    ::chmod(path.c_str(), 0700);
    EXPECT_EQ(ReadSettings(path).warnings.size(), 1u);
}

TEST_F(SettingsTest, AFileOthersCanChangeIsIgnoredWhole) {
    const char* text = "SERVER NAME=/home/outro/banco-dele.db\nUSER NAME=INTRUSO\n";
    // Writable by others only, by group and others, and readable too. Unlike a file that is merely
    // readable, nothing in it counts: a server name planted by someone else would lead the user to
    // a foreign database.
    for (const mode_t mode : {0602, 0622, 0666}) {
        WriteFile(text, mode);
        const SettingsReadResult read = ReadSettings(path);
        EXPECT_EQ(read.settings.serverName, DefaultDatabaseFile()) << std::oct << mode;
        EXPECT_EQ(read.settings.userName, kDefaultEmbeddedUser) << std::oct << mode;
        ASSERT_EQ(read.warnings.size(), 1u) << std::oct << mode;
        EXPECT_NE(read.warnings[0].find("can be changed by other users"), std::string::npos)
            << read.warnings[0];
        EXPECT_NE(read.warnings[0].find("chmod 600 " + path), std::string::npos)
            << read.warnings[0];
    }
}

// The file is private and its own folder is not the one at fault; the folder above that is.
// Whoever can write there could swap the whole subfolder, so the check has to climb the path, and
// the warning names the folder to be changed.
TEST_F(SettingsTest, AFileInAFolderOthersCanChangeIsIgnoredWhole) {
    const fs::path shared = folder / "compartilhada";
    const fs::path inside = shared / "korvu";
    fs::create_directories(inside);
    path = (inside / "korvu.conf").string();
    WriteFile("USER NAME=INTRUSO\n", 0600);
    ::chmod(shared.c_str(), 0777);

    const SettingsReadResult read = ReadSettings(path);
    EXPECT_EQ(read.settings.userName, kDefaultEmbeddedUser);
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_NE(read.warnings[0].find("chmod go-w " + shared.string()), std::string::npos)
        << read.warnings[0];

    // With the sticky bit (as /tmp has) others may not replace what is the user's.
    ::chmod(shared.c_str(), 01777);
    EXPECT_EQ(ReadSettings(path).settings.userName, "INTRUSO");
}

TEST_F(SettingsTest, WithoutSettingsTheEmbeddedDemoIsUsed) {
    // A missing file is an ordinary case and gives no warning.
    const SettingsReadResult read = ReadSettings(path);
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_EQ(read.settings.serverName, DefaultDatabaseFile());
    EXPECT_EQ(read.settings.userName, kDefaultEmbeddedUser);
    // The two constants are defined apart, and this keeps them in step.
    EXPECT_EQ(std::string(kDefaultEmbeddedUser), server::kDemoDefaultUser)
        << "the default user is the demo database's";
    EXPECT_EQ(read.settings.password, "");

    ::setenv("KORVU_DRIVER_NAME", "POSTGRES", 1);
    // The demo file is a default for the embedded engine only; as the name of a POSTGRES server it
    // would make no sense.
    EXPECT_EQ(ReadSettings(path).settings.serverName, "") << "no demo default for a server";
}

TEST_F(SettingsTest, TheDefaultDatabaseFileFollowsTheUsersDataFolder) {
    const auto restore = [](const char* name, const char* value) {
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Copied at once, because setenv may invalidate what getenv returned. The old pointers are
    // used later only to tell a variable that was unset from one that was empty.
    const std::string savedData = data ? data : "", savedHome = home ? home : "";
    ::setenv("XDG_DATA_HOME", "/srv/dados", 1);
    ::setenv("HOME", "/home/maria", 1);
    EXPECT_EQ(DefaultDatabaseFile(), "/srv/dados/korvu/korvu-demo.db");
    // A relative data folder is not a data folder: the home folder's is used.
    ::setenv("XDG_DATA_HOME", "relativo", 1);
    EXPECT_EQ(DefaultDatabaseFile(), "/home/maria/.local/share/korvu/korvu-demo.db");
    restore("XDG_DATA_HOME", data ? savedData.c_str() : nullptr);
    restore("HOME", home ? savedHome.c_str() : nullptr);
}

TEST_F(SettingsTest, AWrittenFileIsPrivateAndReadsBack) {
    // The folder "new" does not exist yet, so writing has to create it.
    const std::string nested = (folder / "new" / "korvu.conf").string();
    ConnectionSettings settings;
    settings.serverName = "/srv/korvu/erp.db";
    settings.userName = "MSILVA";
    settings.password = "s3cret";
    WriteSettingsFile(settings, nested);
    struct stat status {};
    ASSERT_EQ(::stat(nested.c_str(), &status), 0);
    // The mask drops the file type bits. With a wider mode the read below would discard the
    // password just written.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const SettingsReadResult read = ReadSettings(nested);
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_EQ(read.settings.password, "s3cret");
    EXPECT_EQ(read.settings.serverName, "/srv/korvu/erp.db");
    EXPECT_EQ(read.settings.rolePassword, "");
}

} // namespace
} // namespace korvu
