#pragma once
// A read-only INI file: [sections] in file order, each holding NAME=VALUE entries in file
// order. Blank lines and lines starting with ';' or '#' are comments; a UTF-8 byte-order mark
// is skipped; names are matched without regard to ASCII case; of repeated names in a section
// the first wins.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvu::lang {

class TIniFile {
public:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
    };

    /// Reads the file; throws korvu::Exception naming the file when it cannot be read.
    static TIniFile Load(const std::string& path);
    /// Reads INI text (for files already in memory).
    static TIniFile Parse(std::string_view text);

    const std::vector<Section>& Sections() const { return sections_; }
    /// The section of that name, or nullptr.
    const Section* FindSection(std::string_view name) const;
    /// The value of `name` in `section`, or `fallback` when either is missing.
    std::string ReadString(std::string_view section, std::string_view name,
                           std::string_view fallback = {}) const;

private:
    std::vector<Section> sections_;
};

} // namespace korvu::lang
