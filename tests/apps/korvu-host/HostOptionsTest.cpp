#include "apps/korvu-host/HostOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvu::host {
namespace {

HostOptions Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "korvu-host");
    return ParseHostOptions(static_cast<int>(arguments.size()), arguments.data());
}

TEST(HostOptions, ReadsEveryOption) {
    const HostOptions options =
        Parse({"--db", "/data/erp.db", "--user=LCOSTA", "--company", "3", "--language=2",
               "--modeless", "--screenshot", "out.png", "--plugin", "/opt/korvu/lib.so"});
    EXPECT_EQ(options.databasePath, "/data/erp.db");
    EXPECT_EQ(options.userName, "LCOSTA");
    EXPECT_EQ(options.company, 3);
    EXPECT_EQ(options.language, 2);
    EXPECT_TRUE(options.modeless);
    EXPECT_EQ(options.screenshotPath, "out.png");
    EXPECT_EQ(options.pluginPath, "/opt/korvu/lib.so");
    EXPECT_EQ(Parse({"--print-listing=lista.pdf"}).listingPath, "lista.pdf");

    const HostOptions defaults = Parse({});
    EXPECT_FALSE(defaults.databasePath || defaults.userName || defaults.screenshotPath ||
                 defaults.listingPath);
    EXPECT_EQ(defaults.company, 1);
    EXPECT_EQ(defaults.language, 1);
    EXPECT_FALSE(defaults.modeless);
}

TEST(HostOptions, RefusesWhatItCannotFollow) {
    const struct {
        std::vector<const char*> arguments;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--db"}, "--db needs a value"},
        {{"--db="}, "--db needs a database (a file, or a PostgreSQL server)"},
        {{"--driver", "oracle"}, "--driver expects sqlite or postgres, not 'oracle'"},
        {{"--language", "4"}, "--language expects 1 (Portuguese), 2 (Spanish) or 3 (English)"},
        {{"--language", "abc"}, "--language expects a whole number, not 'abc'"},
        {{"--company", "0"}, "--company expects a company code from 1 to 9999"},
        {{"--company", "1,5"}, "--company expects a whole number, not '1,5'"},
        {{"--screenshot", "picture.jpg"}, "--screenshot expects the path of a .png file"},
        {{"--modeless=yes"}, "--modeless takes no value"},
        {{"--print-listing", "listing.txt"}, "--print-listing expects the path of a .pdf file"},
        {{"--print-listing", "a.pdf", "--screenshot", "a.png"},
         "--screenshot and --print-listing cannot be used together"},
        {{"--keys", "/nonexistent/keys.txt"},
         "--keys: cannot read the key script /nonexistent/keys.txt (No such file or directory)"},
        {{"--keys", "/dev/null"},
         "--keys: cannot read the key script /dev/null (it is not a regular file)"},
        {{"--print-listing", "a.pdf", "--modeless"},
         "--print-listing opens the list itself; --modeless does not apply"},
    };
    for (const auto& c : cases) {
        try {
            Parse(c.arguments);
            ADD_FAILURE() << "accepted " << c.arguments.front();
        } catch (const UsageError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

} // namespace
} // namespace korvu::host
