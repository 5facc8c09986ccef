#pragma once
// Lists of text lines: the items of list and combo boxes, the lines of a memo, free lists.
// Look-ups ignore letter case (accented letters included); sorting puts accented letters with
// their plain letter.
//
// The engine's korvu::TStringList (SQL text, NAME=VALUE parameters) stays a type of its own:
// TStrings is an interface over strings that a widget may hold (a combo box's items, a memo's
// text), and its comparisons follow Unicode letters through Qt, which the engine does not use.
// The free-standing TStringItems keeps its strings in a korvu::TStringList.

#include "platform/core/StringList.h"

#include <functional>
#include <string>
#include <vector>

namespace korvu::ui {

/// An ordered list of strings; concrete lists decide where the strings live.
class TStrings {
public:
    virtual ~TStrings() = default;

    /// Number of strings.
    virtual int Count() const = 0;
    /// The string at the position; refuses a position outside the list.
    virtual std::string Get(int index) const = 0;
    /// Replaces the string at the position.
    virtual void Put(int index, const std::string& text);
    /// Inserts before the position (Count() appends).
    virtual void Insert(int index, const std::string& text) = 0;
    /// Removes the string at the position.
    virtual void Delete(int index) = 0;
    /// Removes every string.
    virtual void Clear() = 0;
    /// Adds a string at the end (a sorted list puts it in order); returns its position.
    virtual int Add(const std::string& text);
    /// True when Add puts each string in its sorted place (ignoring case).
    virtual bool Sorted() const { return false; }
    /// Position of the first string equal to `text` ignoring case; -1 when absent.
    virtual int IndexOf(const std::string& text) const;

    std::string operator[](int index) const { return Get(index); }

    /// The strings joined with line breaks ("\n"), each line ended by one.
    std::string Text() const;
    /// Replaces the strings by the lines of `text` (breaks "\r\n", "\n" or "\r").
    void SetText(const std::string& text);
    /// The strings separated by commas; a string holding a blank, a control character, a
    /// comma or a double quote is written in double quotes with inner quotes doubled.
    std::string CommaText() const;
    /// Replaces the strings by those of a comma text (as CommaText writes it).
    void SetCommaText(const std::string& text);

    /// Replaces the strings by these.
    void Assign(const std::vector<std::string>& strings);
    void Assign(const TStrings& other);
    /// Appends these strings.
    void AddStrings(const std::vector<std::string>& strings);
    /// A copy of the strings.
    std::vector<std::string> ToVector() const;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

/// A free-standing list of strings, optionally kept sorted, that tells its owner of every
/// change.
class TStringItems : public TStrings {
public:
    TStringItems();
    explicit TStringItems(const std::vector<std::string>& strings);
    TStringItems(const TStringItems&) = delete;
    TStringItems& operator=(const TStringItems&) = delete;

    int Count() const override { return items_.Count(); }
    std::string Get(int index) const override { return items_[index]; }
    void Put(int index, const std::string& text) override;
    void Insert(int index, const std::string& text) override;
    void Delete(int index) override { items_.Delete(index); }
    void Clear() override { items_.Clear(); }
    int Add(const std::string& text) override;
    int IndexOf(const std::string& text) const override;

    /// Keeps the strings in order (ignoring case); Add puts each string in its place.
    bool Sorted() const override { return sorted_; }
    void SetSorted(bool sorted);
    /// What Add does with a string already present in a sorted list.
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
    /// Sorts the strings ignoring case.
    void Sort();

    /// Called after every change of the strings.
    std::function<void()> OnChange;

private:
    korvu::TStringList items_;
    bool sorted_ = false;
    TDuplicates duplicates_ = dupIgnore;
};

/// Compares two items as the lists sort them (accented letters with their plain letter,
/// ignoring case): negative, zero or positive.
int CompareListItems(const std::string& a, const std::string& b);
/// Position at which `text` keeps `strings` sorted (after equal strings).
int SortedInsertPosition(const TStrings& strings, const std::string& text);

} // namespace korvu::ui
