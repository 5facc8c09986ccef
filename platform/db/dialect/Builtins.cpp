#include "platform/db/dialect/Builtins.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/Strings.h"

#include <algorithm>

namespace korvu::db::dialect {

std::vector<std::pair<std::string, int>> WeekDayNames() {
    static constexpr const char* english[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                              "THURSDAY", "FRIDAY", "SATURDAY"};
    const TFormatSettings& settings = FormatSettings();
    std::vector<std::pair<std::string, int>> names;
    const auto add = [&names](const std::string& name, int day) {
        for (const std::string& spelling : {AnsiUpperCase(name), UpperCase(name)})
            if (std::find(names.begin(), names.end(), std::pair(spelling, day)) == names.end())
                names.emplace_back(spelling, day);
    };
    for (int day = 0; day < 7; ++day) {
        add(settings.LongDayNames[day], day);
        add(settings.ShortDayNames[day], day);
        add(english[day], day);
        add(std::string(english[day]).substr(0, 3), day);
    }
    return names;
}

int WeekDayOfName(std::string_view name) {
    const std::string wanted = AnsiUpperCase(Trim(name));
    for (const auto& [spelling, day] : WeekDayNames())
        if (spelling == wanted)
            return day;
    return -1;
}

} // namespace korvu::db::dialect
