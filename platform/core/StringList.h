#pragma once
// A list of text lines, the way the components keep their SQL text, connection parameters
// (NAME=VALUE lines) and update statements. Owners learn of every change through OnChange.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvu {

class TStringList {
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> lines);
    /// Copies the lines only; the copy has no OnChange of its own.
    TStringList(const TStringList& other) : lines_(other.lines_) {}
    /// Replaces the lines (and tells the owner); OnChange stays as it was.
    TStringList& operator=(const TStringList& other);

    int Count() const { return static_cast<int>(lines_.size()); }
    bool IsEmpty() const { return lines_.empty(); }
    /// The line at `index` (0-based); throws EInvalidOperation when out of range.
    const std::string& operator[](int index) const;
    const std::vector<std::string>& Lines() const { return lines_; }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }

    void Add(std::string line);
    void Insert(int index, std::string line);
    void Delete(int index);
    void Put(int index, std::string line);
    void Clear();

    /// Every line followed by a line break ("a\nb\n"), as the component library gives it.
    std::string Text() const;
    /// The lines joined by line breaks, without a break after the last one.
    std::string JoinedText() const;
    /// Replaces the lines with the lines of `text` (\n, \r\n or \r end a line; a break at the
    /// very end does not add an empty line).
    void SetText(std::string_view text);

    /// Index of the first line equal to `text` without regard to ASCII case, or -1.
    int IndexOf(std::string_view text) const;
    /// Index of the first NAME=VALUE line whose name matches without regard to case, or -1.
    int IndexOfName(std::string_view name) const;
    /// The name part of line `index` (the text before the first '='), or "" when it has none.
    std::string Name(int index) const;
    /// The value of the first line named `name` (so of duplicate names the first wins), or "".
    std::string Value(std::string_view name) const;
    /// Sets the value of the first line named `name`, adding the line when there is none; an
    /// empty value removes that line.
    void SetValue(std::string_view name, std::string_view value);

    /// Puts the lines in the order `less` gives, equal lines staying as they were.
    void Sort(const std::function<bool(const std::string&, const std::string&)>& less);

    /// Groups several changes into one OnChange.
    void BeginUpdate();
    void EndUpdate();

    /// Called after every change of the lines.
    std::function<void()> OnChange;

private:
    void Changed();

    std::vector<std::string> lines_;
    int updateCount_ = 0;
    bool changedWhileUpdating_ = false;
};

/// Refuses a position outside 0..limit-1 with the lists' message (EInvalidOperation).
void CheckListIndex(int index, int limit);

} // namespace korvu
