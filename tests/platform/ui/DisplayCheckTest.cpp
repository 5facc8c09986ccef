// What stops Qt from starting its window system is found before Qt is asked (it would end the
// process): DISPLAY missing or unreachable, a platform not installed.

#include "platform/ui/application/DisplayCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace korvu::ui {
namespace {

// Sets the variables for its life and puts back what was there.
class Environment {
public:
    // Notes each variable's old value before changing it; a variable that was not set is
    // remembered as nullopt, so that it can be removed again later.
    explicit Environment(const std::map<std::string, std::optional<std::string>>& values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            Set(name, value);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_)
            Set(name, value);
    }
    // A copy would restore the old values a second time, possibly over a newer setting.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    // A missing value removes the variable, which differs from setting it to an empty text.
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DisplayCheck, NamesWhatIsMissing) {
    // An unset platform adds the offscreen hint; a named one does not. In a list separated by
    // semicolons one usable platform is enough, so "nosuch;offscreen" can start, while
    // "xcb;nosuch" reports both reasons in list order.
    const struct {
        std::optional<std::string> platform;
        std::optional<std::string> display;
        std::string expected; // empty: Qt can start
    } cases[] = {
        {std::nullopt, std::nullopt,
         "DISPLAY is not set (QT_QPA_PLATFORM=offscreen draws the screens without one)"},
        {std::nullopt, ":4321",
         "the display :4321 cannot be reached (QT_QPA_PLATFORM=offscreen draws the screens "
         "without one)"},
        {"xcb", std::nullopt, "DISPLAY is not set"},
        {"offscreen", std::nullopt, ""},
        {"nosuch", std::nullopt, "the Qt platform \"nosuch\" is not installed"},
        {"nosuch;offscreen", std::nullopt, ""},
        {"xcb;nosuch", ":4321",
         "the display :4321 cannot be reached; the Qt platform \"nosuch\" is not installed"},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so each case starts from the real environment. The
        // Wayland and session variables are removed so that the desktop running the test cannot
        // influence the result.
        const Environment environment({{"QT_QPA_PLATFORM", c.platform},
                                       {"DISPLAY", c.display},
                                       {"WAYLAND_DISPLAY", std::nullopt},
                                       {"XDG_SESSION_TYPE", std::nullopt}});
        EXPECT_EQ(WhyNoDisplay(), c.expected)
            << c.platform.value_or("(no platform)") << ", " << c.display.value_or("(no display)");
    }
}

} // namespace
} // namespace korvu::ui
