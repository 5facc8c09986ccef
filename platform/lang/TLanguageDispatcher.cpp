#include "platform/lang/TLanguageDispatcher.h"

#include "platform/lang/TTranslation.h"

#include <algorithm>

namespace korvu::lang {

TLanguageDispatcher::~TLanguageDispatcher() {
    for (TTranslation* translation : std::vector<TTranslation*>(translations_))
        translation->dispatcher_ = nullptr;
}

void TLanguageDispatcher::SetNumOfLanguages(int count) {
    count = std::max(count, 0);
    const auto size = static_cast<std::size_t>(count);
    while (langNames_.size() < size)
        langNames_.push_back("Language " + std::to_string(langNames_.size() + 1));
    langNames_.resize(size);
}

std::string TLanguageDispatcher::LanguageName(int language) const {
    if (language < 1 || language > NumOfLanguages())
        return {};
    return langNames_[static_cast<std::size_t>(language - 1)];
}

void TLanguageDispatcher::SetActiveLanguage(int language) {
    activeLanguage_ = language;
    for (TTranslation* translation : std::vector<TTranslation*>(translations_))
        translation->SetActiveLanguage(language);
    if (OnChange)
        OnChange(language);
}

void TLanguageDispatcher::Attach(TTranslation* translation) {
    if (std::find(translations_.begin(), translations_.end(), translation) == translations_.end())
        translations_.push_back(translation);
}

void TLanguageDispatcher::Detach(TTranslation* translation) {
    translations_.erase(std::remove(translations_.begin(), translations_.end(), translation),
                        translations_.end());
}

} // namespace korvu::lang
