#include "platform/db/sql/ParameterScan.h"

#include "platform/core/Strings.h"
#include "platform/db/sql/Lexer.h"

#include <functional>
#include <unordered_map>

namespace korvu::db {
namespace {

std::vector<std::string> Scan(std::string_view sql) {
    std::vector<std::string> names;
    std::vector<std::string> upperNames;
    for (const Token& token : Tokenize(sql)) {
        if (token.kind != TokenKind::Parameter)
            continue;
        std::string name = ParameterName(token);
        std::string upper = AnsiUpperCase(name);
        bool seen = false;
        for (const std::string& known : upperNames) {
            if (known == upper) {
                seen = true;
                break;
            }
        }
        if (!seen) {
            upperNames.push_back(std::move(upper));
            names.push_back(std::move(name));
        }
    }
    return names;
}

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// Short-lived queries send the same few texts again and again; each is scanned once. The
// memory is dropped whole when it holds this many texts.
constexpr std::size_t kRememberedTexts = 512;

} // namespace

std::vector<std::string> ScanParameterNames(std::string_view sql) {
    thread_local std::unordered_map<std::string, std::vector<std::string>, TextHash,
                                    std::equal_to<>>
        scanned;
    if (const auto found = scanned.find(sql); found != scanned.end())
        return found->second;
    std::vector<std::string> names = Scan(sql);
    if (scanned.size() >= kRememberedTexts)
        scanned.clear();
    scanned.emplace(std::string(sql), names);
    return names;
}

} // namespace korvu::db
