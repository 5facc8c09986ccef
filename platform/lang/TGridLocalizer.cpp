#include "platform/lang/TGridLocalizer.h"

#include "platform/core/Strings.h"
#include "platform/lang/IniFile.h"

#include <algorithm>

namespace korvu::lang {

void TGridLocalizer::LoadFromFile(const std::string& path) {
    Take(TIniFile::Load(path));
}

void TGridLocalizer::LoadFromText(std::string_view iniText) {
    Take(TIniFile::Parse(iniText));
}

void TGridLocalizer::Take(const TIniFile& ini) {
    languages_.clear();
    languageIndex_ = 0;
    for (const auto& section : ini.Sections())
        languages_.push_back({section.name, section.entries});
}

std::vector<std::string> TGridLocalizer::Languages() const {
    std::vector<std::string> names;
    for (const auto& language : languages_)
        names.push_back(language.name);
    return names;
}

int TGridLocalizer::LanguageIndex() const {
    return languages_.empty() ? -1 : languageIndex_;
}

void TGridLocalizer::SetLanguageIndex(int index) {
    languageIndex_ = std::clamp(index, 0, std::max(LanguageCount() - 1, 0));
}

std::string TGridLocalizer::Text(std::string_view id, std::string_view builtin) const {
    if (languages_.empty())
        return std::string(builtin);
    const Language& language = languages_[static_cast<std::size_t>(languageIndex_)];
    for (const auto& [key, text] : language.texts)
        if (SameText(key, id))
            return text;
    return std::string(builtin);
}

} // namespace korvu::lang
