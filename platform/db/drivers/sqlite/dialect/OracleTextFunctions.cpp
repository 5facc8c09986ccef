// Text built-ins with Oracle's rules: positions count characters (not bytes), a result that
// would be empty is NULL, LIKE tells capitals from small letters.

#include "platform/db/drivers/sqlite/dialect/OracleValues.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/sql/Limits.h"

#include <cmath>
#include <vector>

namespace korvu::db::sqlite {
namespace {

// The text cut into its characters (UTF-8 sequences).
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    characters.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t next = i + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        characters.push_back(text.substr(i, next - i));
        i = next;
    }
    return characters;
}

std::string Join(const std::vector<std::string_view>& characters, std::size_t from,
                 std::size_t count) {
    std::string out;
    for (std::size_t i = from; i < from + count && i < characters.size(); ++i)
        out += characters[i];
    return out;
}

void Substr(sqlite3_context* context, int count, sqlite3_value** values) {
    std::string text;
    long long position = 0;
    if (!ReadText(values[0], text) || !ReadWhole(values[1], position))
        return sqlite3_result_null(context);
    const auto characters = Characters(text);
    const auto length = static_cast<long long>(characters.size());
    long long take = length;
    if (count > 2 && !ReadWhole(values[2], take))
        return sqlite3_result_null(context);
    if (take < 1)
        return sqlite3_result_null(context);
    if (position == 0)
        position = 1;
    if (position < 0)
        position = length + position + 1;
    if (position < 1 || position > length)
        return sqlite3_result_null(context);
    ResultText(context, Join(characters, static_cast<std::size_t>(position - 1),
                             static_cast<std::size_t>(std::min(take, length))));
}

void Instr(sqlite3_context* context, int count, sqlite3_value** values) {
    std::string text;
    std::string search;
    if (!ReadText(values[0], text) || !ReadText(values[1], search))
        return sqlite3_result_null(context);
    long long position = 1;
    long long occurrence = 1;
    if (count > 2 && !ReadWhole(values[2], position))
        return sqlite3_result_null(context);
    if (count > 3 && !ReadWhole(values[3], occurrence))
        return sqlite3_result_null(context);
    if (occurrence < 1)
        throw EDatabaseError("ORA-01428: argument '" + std::to_string(occurrence) +
                             "' is out of range");
    const auto characters = Characters(text);
    const auto searched = Characters(search);
    const auto length = static_cast<long long>(characters.size());
    const auto width = static_cast<long long>(searched.size());
    const auto matchesAt = [&](long long start) {
        if (start < 0 || start + width > length)
            return false;
        for (long long k = 0; k < width; ++k)
            if (characters[static_cast<std::size_t>(start + k)] !=
                searched[static_cast<std::size_t>(k)])
                return false;
        return true;
    };
    if (position == 0)
        return sqlite3_result_int(context, 0);
    long long found = 0;
    if (position > 0) {
        for (long long start = position - 1; start < length; ++start)
            if (matchesAt(start) && ++found == occurrence)
                return sqlite3_result_int64(context, start + 1);
    } else {
        for (long long start = length + position; start >= 0; --start)
            if (matchesAt(start) && ++found == occurrence)
                return sqlite3_result_int64(context, start + 1);
    }
    sqlite3_result_int(context, 0);
}

void Length(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_BLOB)
        return sqlite3_result_int(context, sqlite3_value_bytes(values[0]));
    std::string text;
    if (!ReadText(values[0], text))
        return sqlite3_result_null(context);
    sqlite3_result_int64(context, static_cast<sqlite3_int64>(Characters(text).size()));
}

void Upper(sqlite3_context* context, int, sqlite3_value** values) {
    std::string text;
    if (!ReadText(values[0], text))
        return sqlite3_result_null(context);
    ResultText(context, AnsiUpperCase(text));
}

void Lower(sqlite3_context* context, int, sqlite3_value** values) {
    std::string text;
    if (!ReadText(values[0], text))
        return sqlite3_result_null(context);
    ResultText(context, AnsiLowerCase(text));
}

void Initcap(sqlite3_context* context, int, sqlite3_value** values) {
    std::string text;
    if (!ReadText(values[0], text))
        return sqlite3_result_null(context);
    std::string out;
    bool wordStart = true;
    for (std::string_view c : Characters(text)) {
        const auto first = static_cast<unsigned char>(c[0]);
        const bool alphanumeric = first >= 0x80 || (first >= '0' && first <= '9') ||
                                  (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
        out += wordStart ? AnsiUpperCase(c) : AnsiLowerCase(c);
        wordStart = !alphanumeric;
    }
    ResultText(context, out);
}

// LTRIM / RTRIM / TRIM: `sides` 1 = left, 2 = right, 3 = both.
template <int Sides> void TrimSet(sqlite3_context* context, int count, sqlite3_value** values) {
    std::string text;
    std::string set = " ";
    if (!ReadText(values[0], text) || (count > 1 && !ReadText(values[1], set)))
        return sqlite3_result_null(context);
    const auto characters = Characters(text);
    const auto trimmed = Characters(set);
    const auto inSet = [&](std::string_view c) {
        for (std::string_view t : trimmed)
            if (t == c)
                return true;
        return false;
    };
    std::size_t begin = 0;
    std::size_t end = characters.size();
    if (Sides & 1)
        while (begin < end && inSet(characters[begin]))
            ++begin;
    if (Sides & 2)
        while (end > begin && inSet(characters[end - 1]))
            --end;
    ResultText(context, Join(characters, begin, end - begin));
}

void Replace(sqlite3_context* context, int count, sqlite3_value** values) {
    std::string text;
    if (!ReadText(values[0], text))
        return sqlite3_result_null(context);
    std::string search;
    std::string replacement;
    if (!ReadText(values[1], search))
        return ResultText(context, text);
    if (count > 2)
        ReadText(values[2], replacement);
    std::size_t found = 0;
    for (std::size_t at = text.find(search); at != std::string::npos;
         at = text.find(search, at + search.size()))
        ++found;
    if (replacement.size() > search.size())
        CheckTextLength(text.size() + found * (replacement.size() - search.size()));
    ResultText(context, ReplaceAll(text, search, replacement));
}

template <bool Left> void Pad(sqlite3_context* context, int count, sqlite3_value** values) {
    std::string text;
    long long width = 0;
    std::string pad = " ";
    if (!ReadText(values[0], text) || !ReadWhole(values[1], width) ||
        (count > 2 && !ReadText(values[2], pad)) || width < 1)
        return sqlite3_result_null(context);
    // The result has `width` characters, each at least a byte.
    CheckTextLength(static_cast<unsigned long long>(width));
    const auto characters = Characters(text);
    const auto size = static_cast<std::size_t>(width);
    if (characters.size() >= size)
        return ResultText(context, Join(characters, 0, size));
    const auto padding = Characters(pad);
    std::string fill;
    for (std::size_t i = 0; i < size - characters.size(); ++i)
        fill += padding[i % padding.size()];
    ResultText(context, Left ? fill + text : text + fill);
}

void Translate(sqlite3_context* context, int, sqlite3_value** values) {
    std::string text;
    std::string from;
    std::string to;
    if (!ReadText(values[0], text) || !ReadText(values[1], from) || !ReadText(values[2], to))
        return sqlite3_result_null(context);
    const auto source = Characters(from);
    const auto target = Characters(to);
    std::string out;
    for (std::string_view c : Characters(text)) {
        std::size_t i = 0;
        while (i < source.size() && source[i] != c)
            ++i;
        if (i == source.size())
            out += c;
        else if (i < target.size())
            out += target[i];
    }
    ResultText(context, out);
}

void Chr(sqlite3_context* context, int, sqlite3_value** values) {
    long long code = 0;
    if (!ReadWhole(values[0], code))
        return sqlite3_result_null(context);
    if (code < 0 || code > 0x10FFFF)
        throw EDatabaseError("ORA-01428: argument '" + std::to_string(code) + "' is out of range");
    std::string out;
    const auto c = static_cast<unsigned long>(code);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    if (c == 0)
        sqlite3_result_text(context, out.data(), 1, SQLITE_TRANSIENT);
    else
        ResultText(context, out);
}

void Ascii(sqlite3_context* context, int, sqlite3_value** values) {
    std::string text;
    if (!ReadText(values[0], text))
        return sqlite3_result_null(context);
    const auto first = Characters(text).front();
    unsigned long code = static_cast<unsigned char>(first[0]);
    if (first.size() > 1) {
        code &= 0x7F >> first.size();
        for (std::size_t i = 1; i < first.size(); ++i)
            code = (code << 6) | (static_cast<unsigned char>(first[i]) & 0x3F);
    }
    sqlite3_result_int64(context, static_cast<sqlite3_int64>(code));
}

// a || b || ...: NULL reads as the empty text; an empty result is NULL.
void Concat(sqlite3_context* context, int count, sqlite3_value** values) {
    std::string out;
    std::string part;
    for (int i = 0; i < count; ++i) {
        if (!ReadText(values[i], part))
            continue;
        if (out.size() + part.size() > kMaxTextBytes)
            throw EDatabaseError("ORA-01489: result of string concatenation is too long");
        out += part;
    }
    ResultText(context, out);
}

// x LIKE pattern [ESCAPE e], matched character by character and case-sensitively.
bool Matches(const std::vector<std::string_view>& text,
             const std::vector<std::string_view>& pattern, std::string_view escape) {
    // Pattern items: literal characters, '_' (one) and '%' (any run).
    struct Item {
        std::string_view character;
        char wildcard; // 0, '_' or '%'
    };
    std::vector<Item> items;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (!escape.empty() && pattern[i] == escape) {
            if (i + 1 == pattern.size() ||
                (pattern[i + 1] != "%" && pattern[i + 1] != "_" && pattern[i + 1] != escape))
                throw EDatabaseError(
                    "ORA-01424: missing or illegal character following the escape character");
            items.push_back(Item{pattern[++i], 0});
        } else if (pattern[i] == "%" || pattern[i] == "_") {
            items.push_back(Item{{}, pattern[i][0]});
        } else {
            items.push_back(Item{pattern[i], 0});
        }
    }
    // Greedy matching with one backtrack point (the last %).
    std::size_t t = 0;
    std::size_t p = 0;
    std::size_t starItem = std::string::npos;
    std::size_t starText = 0;
    while (t < text.size()) {
        if (p < items.size() && items[p].wildcard == '%') {
            starItem = p++;
            starText = t;
        } else if (p < items.size() &&
                   (items[p].wildcard == '_' ||
                    (items[p].wildcard == 0 && items[p].character == text[t]))) {
            ++p;
            ++t;
        } else if (starItem != std::string::npos) {
            p = starItem + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < items.size() && items[p].wildcard == '%')
        ++p;
    return p == items.size();
}

void Like(sqlite3_context* context, int count, sqlite3_value** values) {
    // SQLite calls like(pattern, text[, escape]) for text LIKE pattern.
    std::string pattern;
    std::string text;
    if (!ReadText(values[0], pattern) || !ReadText(values[1], text))
        return sqlite3_result_null(context);
    std::string escape;
    if (count > 2) {
        if (!ReadText(values[2], escape))
            return sqlite3_result_null(context);
        if (Characters(escape).size() != 1)
            throw EDatabaseError("ORA-01425: escape character must be character string of "
                                 "length 1");
    }
    sqlite3_result_int(context, Matches(Characters(text), Characters(pattern), escape) ? 1 : 0);
}

} // namespace

void RegisterOracleTextFunctions(sqlite3* db) {
    Register<&Substr>(db, "substr", 2);
    Register<&Substr>(db, "substr", 3);
    for (int n = 2; n <= 4; ++n)
        Register<&Instr>(db, "instr", n);
    Register<&Length>(db, "length", 1);
    Register<&Upper>(db, "upper", 1);
    Register<&Lower>(db, "lower", 1);
    Register<&Initcap>(db, "initcap", 1);
    for (int n = 1; n <= 2; ++n) {
        Register<&TrimSet<1>>(db, "ltrim", n);
        Register<&TrimSet<2>>(db, "rtrim", n);
        Register<&TrimSet<3>>(db, "trim", n);
    }
    Register<&Replace>(db, "replace", 2);
    Register<&Replace>(db, "replace", 3);
    for (int n = 2; n <= 3; ++n) {
        Register<&Pad<true>>(db, "lpad", n);
        Register<&Pad<false>>(db, "rpad", n);
    }
    Register<&Translate>(db, "translate", 3);
    Register<&Chr>(db, "chr", 1);
    Register<&Ascii>(db, "ascii", 1);
    Register<&Concat>(db, "korvu_concat", -1);
    Register<&Like>(db, "like", 2);
    Register<&Like>(db, "like", 3);
}

} // namespace korvu::db::sqlite
