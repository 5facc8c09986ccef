#include "platform/core/StringList.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <algorithm>

namespace korvu {

TStringList::TStringList(std::initializer_list<std::string> lines) : lines_(lines) {}

TStringList& TStringList::operator=(const TStringList& other) {
    if (this != &other) {
        lines_ = other.lines_;
        Changed();
    }
    return *this;
}

const std::string& TStringList::operator[](int index) const {
    CheckListIndex(index, Count());
    return lines_[static_cast<std::size_t>(index)];
}

void TStringList::Add(std::string line) {
    lines_.push_back(std::move(line));
    Changed();
}

void TStringList::Insert(int index, std::string line) {
    CheckListIndex(index, Count() + 1);
    lines_.insert(lines_.begin() + index, std::move(line));
    Changed();
}

void TStringList::Delete(int index) {
    CheckListIndex(index, Count());
    lines_.erase(lines_.begin() + index);
    Changed();
}

void TStringList::Put(int index, std::string line) {
    CheckListIndex(index, Count());
    lines_[static_cast<std::size_t>(index)] = std::move(line);
    Changed();
}

void TStringList::Clear() {
    if (lines_.empty())
        return;
    lines_.clear();
    Changed();
}

std::string TStringList::Text() const {
    std::string text;
    for (const auto& line : lines_) {
        text += line;
        text += '\n';
    }
    return text;
}

std::string TStringList::JoinedText() const {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines_[i];
    }
    return text;
}

void TStringList::SetText(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    lines_ = std::move(lines);
    Changed();
}

int TStringList::IndexOf(std::string_view text) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(lines_[static_cast<std::size_t>(i)], text))
            return i;
    return -1;
}

int TStringList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string& line = lines_[static_cast<std::size_t>(i)];
        const auto equals = line.find('=');
        if (equals != std::string::npos && SameText(std::string_view(line).substr(0, equals), name))
            return i;
    }
    return -1;
}

std::string TStringList::Name(int index) const {
    const std::string& line = (*this)[index];
    const auto equals = line.find('=');
    return equals == std::string::npos ? std::string() : line.substr(0, equals);
}

std::string TStringList::Value(std::string_view name) const {
    const int index = IndexOfName(name);
    if (index < 0)
        return {};
    const std::string& line = lines_[static_cast<std::size_t>(index)];
    return line.substr(line.find('=') + 1);
}

void TStringList::SetValue(std::string_view name, std::string_view value) {
    const int index = IndexOfName(name);
    if (value.empty()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    std::string line = std::string(name) + "=" + std::string(value);
    if (index >= 0)
        Put(index, std::move(line));
    else
        Add(std::move(line));
}

void TStringList::Sort(const std::function<bool(const std::string&, const std::string&)>& less) {
    std::stable_sort(lines_.begin(), lines_.end(), less);
    Changed();
}

void TStringList::BeginUpdate() {
    ++updateCount_;
}

void TStringList::EndUpdate() {
    if (updateCount_ > 0 && --updateCount_ == 0 && changedWhileUpdating_) {
        changedWhileUpdating_ = false;
        if (OnChange)
            OnChange();
    }
}

void TStringList::Changed() {
    if (updateCount_ > 0) {
        changedWhileUpdating_ = true;
        return;
    }
    if (OnChange)
        OnChange();
}

void CheckListIndex(int index, int limit) {
    if (index < 0 || index >= limit)
        throw EInvalidOperation("List index out of bounds (" + std::to_string(index) + ")");
}

} // namespace korvu
