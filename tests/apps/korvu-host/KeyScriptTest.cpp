#include "apps/korvu-host/KeyScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace korvu::host {
namespace {

Keystroke Key(int key, int modifiers = 0, const char* text = "") {
    return {key, modifiers, QString::fromUtf8(text)};
}

TEST(KeyScript, ReadsEachLineAsItsKeys) {
    const struct {
        const char* line;
        std::vector<Keystroke> strokes;
    } cases[] = {
        {"Insert", {Key(Qt::Key_Insert)}},
        {"  Return\r", {Key(Qt::Key_Return, 0, "\r")}},
        {"Shift+Tab", {Key(Qt::Key_Tab, Qt::ShiftModifier, "\t")}},
        {"Ctrl+S", {Key(Qt::Key_S, Qt::ControlModifier)}}, // no Shift for the capital
        {"Ctrl+Shift+s", {Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier)}},
        {"Alt+F4", {Key(Qt::Key_F4, Qt::AltModifier)}},
        {"x", {Key(Qt::Key_X, 0, "x")}},
        {"7", {Key(Qt::Key_7, 0, "7")}},
        {"type 1,5", {Key(Qt::Key_1, 0, "1"), Key(Qt::Key_Comma, 0, ","), Key(Qt::Key_5, 0, "5")}},
        {"type Aé ",
         {Key(Qt::Key_A, Qt::ShiftModifier, "A"), Key(Qt::Key_unknown, 0, "é"),
          Key(Qt::Key_Space, 0, " ")}},
    };
    for (const auto& c : cases) {
        const std::optional<KeyStep> step = ParseKeyLine(c.line);
        ASSERT_TRUE(step) << c.line;
        EXPECT_EQ(step->strokes, c.strokes) << c.line;
    }
    for (const char* skipped : {"", "   ", "# New, then Save", "  # indented"})
        EXPECT_FALSE(ParseKeyLine(skipped)) << skipped;
}

TEST(KeyScript, RefusesALineThatNamesNoKey) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"Enter", "no such key: Enter"},       {"Ctrl+", "no such key: Ctrl+"},
        {"Ctrl+F13", "no such key: Ctrl+F13"}, {"Ctrl+ab", "no such key: Ctrl+ab"},
        {"Meta+S", "no such key: Meta+S"},     {"type", "type needs the text to type"},
        {"typed 12", "no such key: typed 12"},
    };
    for (const auto& c : cases) {
        try {
            ParseKeyLine(c.line);
            ADD_FAILURE() << "accepted " << c.line;
        } catch (const KeyScriptError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(KeyScript, AFileThatCannotBePlayedNamesTheFileAndLine) {
    const std::string folder = ::testing::TempDir();
    const std::string bad = folder + "/bad-keys.txt";
    const std::string empty = folder + "/empty-keys.txt";
    std::ofstream(bad) << "# New\nInsert\ntype 1011\nCtrl+Q+\n";
    std::ofstream(empty) << "# nothing yet\n\n";
    const std::string fifo = folder + "/fifo-keys";
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {bad, bad + ":4: no such key: Ctrl+Q+"},
        {empty, "the key script " + empty + " has no keys to play"},
        {fifo, "cannot read the key script " + fifo + " (it is not a regular file)"},
        {folder + "/missing.txt",
         "cannot read the key script " + folder + "/missing.txt (No such file or directory)"},
    };
    for (const auto& c : cases) {
        try {
            ReadKeyScript(c.path);
            ADD_FAILURE() << "read " << c.path;
        } catch (const KeyScriptError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    std::filesystem::remove(bad);
    std::filesystem::remove(empty);
    std::filesystem::remove(fifo);
}

} // namespace
} // namespace korvu::host
