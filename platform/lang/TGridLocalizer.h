#pragma once
// The localizer of the grid and editor controls: their built-in texts (menus of the column
// headers, the group-by box, "no data" notes, filter and summary captions...) translated from
// an INI file. Each section of the file is one language, numbered from 0 in file order; its
// entries are the controls' text identifiers and their translations:
//
//   [Português (Brasil)]
//   GridNoDataInfoText=<Sem dados para exibir>
//   GridGroupByBoxCaption=Arraste o cabeçalho de uma coluna aqui para agrupar por ela
//
// Identifiers are matched without regard to case.
//
// Whoever owns the localizer hands the selected language's texts to the controls while it is
// active; identifiers it does not translate keep the controls' built-in texts.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvu::lang {

class TIniFile;

class TGridLocalizer {
public:
    TGridLocalizer() = default;
    TGridLocalizer(const TGridLocalizer&) = delete;
    TGridLocalizer& operator=(const TGridLocalizer&) = delete;

    /// Replaces the translations with those of an INI file; throws korvu::Exception naming
    /// the file when it cannot be read. The selected language goes back to the first.
    void LoadFromFile(const std::string& path);
    /// Replaces the translations with those of INI text.
    void LoadFromText(std::string_view iniText);

    /// The languages read, in file order.
    std::vector<std::string> Languages() const;
    int LanguageCount() const { return static_cast<int>(languages_.size()); }

    /// The selected language (from 0); -1 when no language was read.
    int LanguageIndex() const;
    /// Selects a language; an index beyond the last selects the last one, below 0 the first.
    void SetLanguageIndex(int index);

    /// True while the controls are to take their texts from this localizer.
    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    /// The translation of `id` in the selected language, or `builtin` when there is none.
    std::string Text(std::string_view id, std::string_view builtin) const;

private:
    void Take(const TIniFile& ini);
    struct Language {
        std::string name;
        std::vector<std::pair<std::string, std::string>> texts;
    };
    std::vector<Language> languages_;
    int languageIndex_ = 0;
    bool active_ = false;
};

} // namespace korvu::lang
