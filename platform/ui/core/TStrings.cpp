/*
 * Builds the shared list operations on the few primitives a concrete list supplies, comparing
 * strings as Unicode through Qt. Text and comma text are first split into separate strings and
 * then go through Assign, which clears the list and calls Add for each one, so a sorted list puts
 * them in order by itself. TStringItems keeps its strings in items_ and passes that list's change
 * notice on to its own OnChange.
 */
#include "platform/ui/core/TStrings.h"

#include "platform/core/Exceptions.h"

#include <QString>
#include <algorithm>

namespace korvu::ui {

namespace {

/// The text as lists compare it first: letters without accents, ignoring case.
QString SortKey(const QString& text) {
    // Decomposition splits an accented letter into its plain letter and a combining mark, and the
    // loop drops the marks: "Área" becomes "Area", then "area" after case folding.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            key += c;
    return key.toCaseFolded();
}

/// True when the items are equal ignoring case, accented letters included.
bool SameItem(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

} // namespace

int CompareListItems(const std::string& a, const std::string& b) {
    // Accented letters sort with their plain letter (Área before código), as Portuguese
    // readers expect whatever the machine's locale; accents and case only break ties.
    const QString left = QString::fromStdString(a);
    const QString right = QString::fromStdString(b);
    if (const int byLetters = SortKey(left).compare(SortKey(right)); byLetters != 0)
        return byLetters;
    // With equal letters, "area" comes before "Área" because the plain letter has the lower code.
    // If only case differs, the last comparison puts "Area" before "area", so zero is left for
    // identical strings.
    if (const int byCase = left.toCaseFolded().compare(right.toCaseFolded()); byCase != 0)
        return byCase;
    return left.compare(right);
}

// Binary search, which needs the list to be in CompareListItems order already. Inserting "b" into
// a, b, b, c tests position 2 (equal, low becomes 3), then position 3 (greater, high becomes 3)
// and returns 3, after the equal strings.
int SortedInsertPosition(const TStrings& strings, const std::string& text) {
    int low = 0;
    int high = strings.Count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (CompareListItems(strings.Get(middle), text) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void TStrings::Put(int index, const std::string& text) {
    CheckListIndex(index, Count());
    Delete(index);
    // Replacing the last of three strings works too: Delete leaves two, and Insert at position 2
    // appends.
    Insert(index, text);
}

int TStrings::Add(const std::string& text) {
    const int index = Sorted() ? SortedInsertPosition(*this, text) : Count();
    Insert(index, text);
    return index;
}

int TStrings::IndexOf(const std::string& text) const {
    for (int i = 0; i < Count(); ++i)
        if (SameItem(Get(i), text))
            return i;
    return -1;
}

std::string TStrings::Text() const {
    std::string text;
    for (int i = 0; i < Count(); ++i)
        text += Get(i) + "\n";
    return text;
}

void TStrings::SetText(const std::string& text) {
    korvu::TStringList lines;
    lines.SetText(text);
    Assign(lines.Lines());
}

std::string TStrings::CommaText() const {
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        const std::string item = Get(i);
        // An empty string is quoted so that a list holding just that string differs from an empty
        // list. The cast keeps UTF-8 bytes above 127 from turning negative where char is signed
        // and counting as blanks. The items a b, an empty one and x"y give "a b","","x""y".
        const bool quote = item.empty() || std::any_of(item.begin(), item.end(), [](char c) {
                               return static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"';
                           });
        if (i > 0)
            text += ',';
        if (!quote) {
            text += item;
            continue;
        }
        text += '"';
        for (char c : item) {
            if (c == '"')
                text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}

// Blanks separate items just as commas do outside quotes, so a b,c gives three items. Two commas
// in a row give an empty item between them, and a quoted item without a closing quote runs to the
// end of the text.
void TStrings::SetCommaText(const std::string& text) {
    std::vector<std::string> items;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ')
            ++i;
    };
    skipBlanks();
    while (i < text.size()) {
        std::string item;
        if (text[i] == '"') {
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    // A doubled quote stands for one quote inside the item; a single one closes
                    // it.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < text.size() && text[i] != ',' && static_cast<unsigned char>(text[i]) > ' ')
                item += text[i++];
        }
        items.push_back(item);
        skipBlanks();
        if (i < text.size() && text[i] == ',') {
            ++i;
            skipBlanks();
            // A comma at the very end announces one more, empty item, which the outer loop would
            // not reach: a, gives "a" and "".
            if (i >= text.size())
                items.emplace_back();
        }
    }
    Assign(items);
}

void TStrings::Assign(const std::vector<std::string>& strings) {
    Clear();
    AddStrings(strings);
}

void TStrings::Assign(const TStrings& other) {
    if (&other != this)
        Assign(other.ToVector());
}

void TStrings::AddStrings(const std::vector<std::string>& strings) {
    for (const std::string& s : strings)
        Add(s);
}

std::vector<std::string> TStrings::ToVector() const {
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        result.push_back(Get(i));
    return result;
}

TStringItems::TStringItems() {
    // OnChange is looked up at each notice, so it can be set after construction. The lambda holds
    // this, which is one reason the list cannot be copied.
    items_.OnChange = [this] {
        if (OnChange)
            OnChange();
    };
}

TStringItems::TStringItems(const std::vector<std::string>& strings) : TStringItems() {
    Assign(strings);
}

void TStringItems::Put(int index, const std::string& text) {
    if (sorted_)
        throw EInvalidOperation("Operation not allowed on sorted list");
    items_.Put(index, text);
}

void TStringItems::Insert(int index, const std::string& text) {
    if (sorted_)
        throw EInvalidOperation("Operation not allowed on sorted list");
    items_.Insert(index, text);
}

int TStringItems::Add(const std::string& text) {
    // The duplicates setting has no effect while the list is unsorted.
    if (!sorted_) {
        items_.Add(text);
        return Count() - 1;
    }
    // Duplicates ignore case but not accents: "AREA" matches "area", while "Área" counts as a
    // different string even though the two sort side by side.
    const int existing = IndexOf(text);
    if (existing >= 0 && duplicates_ == dupIgnore)
        return existing;
    if (existing >= 0 && duplicates_ == dupError)
        throw EInvalidOperation("String list does not allow duplicates");
    const int index = SortedInsertPosition(*this, text);
    // Goes straight to items_, because this class's own Insert refuses a sorted list.
    items_.Insert(index, text);
    return index;
}

int TStringItems::IndexOf(const std::string& text) const {
    for (int i = 0; i < Count(); ++i)
        if (SameItem(items_[i], text))
            return i;
    return -1;
}

void TStringItems::SetSorted(bool sorted) {
    // Sorting comes first because Add relies on the order once sorted_ is true. Duplicates already
    // in the list stay, and switching sorting off leaves the order as it is.
    if (sorted && !sorted_)
        Sort();
    sorted_ = sorted;
}

void TStringItems::Sort() {
    items_.Sort(
        [](const std::string& a, const std::string& b) { return CompareListItems(a, b) < 0; });
}

} // namespace korvu::ui
