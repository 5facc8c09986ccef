#pragma once
// The language dispatcher: one place that says which language the screens speak. Translation
// components (TTranslation) of translatable forms attach to it, so that one assignment of
// ActiveLanguage switches them all. Languages are numbered from 1.

#include <functional>
#include <string>
#include <vector>

namespace korvu::lang {

class TTranslation;

class TLanguageDispatcher {
public:
    TLanguageDispatcher() = default;
    /// Lets go of every attached translation (they keep their current texts).
    ~TLanguageDispatcher();
    TLanguageDispatcher(const TLanguageDispatcher&) = delete;
    TLanguageDispatcher& operator=(const TLanguageDispatcher&) = delete;

    /// How many languages the screens are translated into.
    int NumOfLanguages() const { return static_cast<int>(langNames_.size()); }
    /// Sets the number of languages; new ones are named "Language N" until named.
    void SetNumOfLanguages(int count);
    /// The languages' names, language 1 first.
    const std::vector<std::string>& LangNames() const { return langNames_; }
    void SetLangNames(std::vector<std::string> names) { langNames_ = std::move(names); }
    /// The name of a language (from 1), or "" when there is no such language.
    std::string LanguageName(int language) const;

    /// The language the attached translations show (from 1).
    int ActiveLanguage() const { return activeLanguage_; }
    /// Switches every attached translation. The value is taken as it comes: a language the
    /// translations do not carry shows their original texts.
    void SetActiveLanguage(int language);
    /// Runs at every SetActiveLanguage, once the attached translations switched, with the
    /// language given (so what is translated elsewhere, such as the toolkit's own texts,
    /// switches with them).
    std::function<void(int language)> OnChange;

    /// Attached translations, in the order they attached.
    const std::vector<TTranslation*>& Translations() const { return translations_; }

private:
    friend class TTranslation;
    void Attach(TTranslation* translation);
    void Detach(TTranslation* translation);

    std::vector<std::string> langNames_;
    int activeLanguage_ = 1;
    std::vector<TTranslation*> translations_;
};

} // namespace korvu::lang
