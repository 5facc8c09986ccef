// Rows as the tool writes them: aligned for a person at a terminal, tab-separated and CSV for
// programs, with NULL and the titles as set.

#include "apps/korvu-sql/ResultWriter.h"

#include "apps/korvu-sql/RowsCursor.h"

#include <gtest/gtest.h>

#include <sstream>

namespace korvu::sqltool {
namespace {

RowsCursor Materials() {
    return RowsCursor(
        {"CODIGO", "NOME", "OBS"},
        {{Variant(1), Variant(std::string("Parafuso")), Variant::Null()},
         {Variant(12345), Variant(std::string("Ação 日本")), Variant(std::string("a\tb"))}});
}

std::string Written(OutputFormat format, ResultStyle style = {}) {
    std::ostringstream out;
    ResultWriter writer(out, format, std::move(style));
    RowsCursor rows = Materials();
    EXPECT_EQ(writer.Write(rows), 2);
    return out.str();
}

TEST(ResultWriter, AlignsColumnsUnderTheirTitlesAsTheyShowOnATerminal) {
    // Numbers to the right; "ç" and "ã" take a column each, "日" and "本" two; a tab is
    // written \t, as in tab-separated text.
    EXPECT_EQ(Written(OutputFormat::Aligned), " CODIGO | NOME      | OBS\n"
                                              "--------+-----------+------\n"
                                              "      1 | Parafuso  |\n"
                                              "  12345 | Ação 日本 | a\\tb\n"
                                              "(2 rows)\n");
}

TEST(ResultWriter, WritesNullAndTheTitlesAsSetInEveryFormat) {
    const ResultStyle style{"(nulo)", false};
    const struct {
        OutputFormat format;
        std::string shown;
    } cases[] = {
        // Without titles the columns are as wide as their values.
        {OutputFormat::Aligned, "     1 | Parafuso  | (nulo)\n 12345 | Ação 日本 | a\\tb\n"},
        {OutputFormat::TabSeparated, "1\tParafuso\t(nulo)\n12345\tAção 日本\ta\\tb\n"},
        {OutputFormat::Csv, "1,Parafuso,(nulo)\r\n12345,Ação 日本,a\tb\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Written(c.format, style), c.shown);
}

TEST(ResultWriter, AlignedColumnsOfManyRowsWidenAsWiderValuesCome) {
    std::vector<std::vector<Variant>> rows(1001, {Variant(std::string("a"))});
    rows.back() = {Variant(std::string("abc"))};
    RowsCursor cursor({"X"}, std::move(rows));
    std::ostringstream out;
    ResultWriter writer(out, OutputFormat::Aligned);
    EXPECT_EQ(writer.Write(cursor), 1001);
    const std::string text = out.str();
    EXPECT_TRUE(text.starts_with(" X\n---\n a\n")) << text.substr(0, 20);
    EXPECT_TRUE(text.ends_with("\n a\n abc\n(1001 rows)\n"));
}

TEST(ResultWriter, MeasuresTextAsATerminalDrawsIt) {
    const struct {
        const char* text;
        std::size_t width;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"Ação", 4},
        {"e\xCC\x81", 1}, // e + combining acute
        {"日本", 4},
        {"\xFF"
         "a",
         2},
        {"ｶﾞ", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
}

} // namespace
} // namespace korvu::sqltool
