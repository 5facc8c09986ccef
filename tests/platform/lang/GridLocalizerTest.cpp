#include "platform/lang/TGridLocalizer.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace korvu::lang {
namespace {

// A byte-order mark, Windows line ends, comments and stray lines, as files edited by hand have.
const char* const kIni = "\xEF\xBB\xBF; grid texts\r\n"
                         "[English]\r\n"
                         "GridNoDataInfoText=<No data to display>\r\n"
                         "\r\n"
                         "[Português (Brasil)]\r\n"
                         "GridNoDataInfoText = <Sem dados para exibir>\r\n"
                         "this line is no entry\r\n"
                         "GridGroupByBoxCaption=Arraste uma coluna aqui\r\n"
                         "[Español]\r\n"
                         "GridNoDataInfoText=<Sin datos>\r\n";

TEST(GridLocalizer, ReadsLanguagesInFileOrderAndClampsTheIndex) {
    TGridLocalizer localizer;
    EXPECT_EQ(localizer.LanguageIndex(), -1);
    localizer.LoadFromText(kIni);
    EXPECT_EQ(localizer.Languages(),
              (std::vector<std::string>{"English", "Português (Brasil)", "Español"}));
    const struct {
        int asked;
        int selected;
        const char* text;
    } cases[] = {{1, 1, "<Sem dados para exibir>"},
                 {0, 0, "<No data to display>"},
                 {9, 2, "<Sin datos>"},
                 {-4, 0, "<No data to display>"}};
    for (const auto& c : cases) {
        localizer.SetLanguageIndex(c.asked);
        EXPECT_EQ(localizer.LanguageIndex(), c.selected) << c.asked;
        EXPECT_EQ(localizer.Text("gridnodatainfotext", "<No data>"), c.text) << c.asked;
    }
    localizer.SetLanguageIndex(1);
    EXPECT_EQ(localizer.Text("GridFilterCaption", "Filter"), "Filter") << "not translated";
}

TEST(GridLocalizer, LoadsAFileAndNamesAFileItCannotRead) {
    const std::string path = ::testing::TempDir() + "grid-localizer-test.ini";
    std::ofstream(path) << kIni;
    TGridLocalizer localizer;
    localizer.LoadFromFile(path);
    EXPECT_EQ(localizer.LanguageCount(), 3);
    std::remove(path.c_str());
    try {
        localizer.LoadFromFile(path);
        FAIL() << "a missing file was read";
    } catch (const Exception& error) {
        EXPECT_NE(error.Message().find(path), std::string::npos) << error.Message();
    }
    EXPECT_EQ(localizer.LanguageCount(), 3); // what was loaded stays
}

} // namespace
} // namespace korvu::lang
