#include "platform/lang/IniFile.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace korvu::lang {

TIniFile TIniFile::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw Exception("Cannot read the file '" + path + "': " + std::strerror(errno));
    std::ostringstream contents;
    contents << file.rdbuf();
    if (file.bad())
        throw Exception("Cannot read the file '" + path + "'");
    return Parse(contents.str());
}

TIniFile TIniFile::Parse(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());

    TIniFile ini;
    Section* current = nullptr;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;

        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            ini.sections_.push_back({Trim(line.substr(1, line.size() - 2)), {}});
            current = &ini.sections_.back();
            continue;
        }
        const std::size_t equals = line.find('=');
        if (current == nullptr || equals == std::string::npos)
            continue; // text outside a section, or a line that is no entry: not ours to read
        current->entries.emplace_back(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    }
    return ini;
}

const TIniFile::Section* TIniFile::FindSection(std::string_view name) const {
    for (const auto& section : sections_)
        if (SameText(section.name, name))
            return &section;
    return nullptr;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view name,
                                 std::string_view fallback) const {
    if (const Section* found = FindSection(section))
        for (const auto& [key, value] : found->entries)
            if (SameText(key, name))
                return value;
    return std::string(fallback);
}

} // namespace korvu::lang
