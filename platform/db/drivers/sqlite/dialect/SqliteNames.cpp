#include "platform/db/drivers/sqlite/dialect/SqliteNames.h"

#include "platform/core/Strings.h"

namespace korvu::db::sqlite {
namespace {

std::string JoinLower(const std::vector<ast::Name>& parts) {
    std::string joined;
    for (const ast::Name& part : parts) {
        if (!joined.empty())
            joined += "__";
        joined += AnsiLowerCase(part.text);
    }
    return joined;
}

} // namespace

std::string SqliteTableName(const std::vector<ast::Name>& parts) {
    return JoinLower(parts);
}

std::string SqliteFunctionName(const std::vector<ast::Name>& parts) {
    return JoinLower(parts);
}

void AppendStringLiteral(std::string& out, std::string_view value) {
    if (value.find('\0') != std::string_view::npos) {
        // The engine reads its statement text only up to a zero byte: such a text is written
        // by its bytes.
        static constexpr char kDigits[] = "0123456789ABCDEF";
        out += "CAST(X'";
        for (const char c : value) {
            out += kDigits[static_cast<unsigned char>(c) >> 4];
            out += kDigits[static_cast<unsigned char>(c) & 0x0F];
        }
        out += "' AS TEXT)";
        return;
    }
    out += '\'';
    for (char c : value) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    out += '\'';
}

} // namespace korvu::db::sqlite
