#include "platform/ui/standard/EditMask.h"

#include <string_view>

namespace korvu::ui {

namespace {

constexpr std::string_view kQtSpecial = "AaNnXx90Dd#HhBb><!\\;[]{}";

} // namespace

ParsedEditMask ParseEditMask(const std::string& mask) {
    ParsedEditMask result;
    if (mask.empty())
        return result;
    std::string body = mask;
    const std::size_t first = mask.find(';');
    if (first != std::string::npos) {
        body = mask.substr(0, first);
        const std::size_t second = mask.find(';', first + 1);
        const std::string save = mask.substr(
            first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        result.SaveLiterals = save != "0";
        if (second != std::string::npos && second + 1 < mask.size())
            result.Blank = mask[second + 1];
    }
    std::string qt;
    auto literal = [&](char c) {
        if (kQtSpecial.find(c) != std::string_view::npos)
            qt += '\\';
        qt += c;
        result.Editable.push_back(false);
        result.Required.push_back(false);
    };
    auto slot = [&](char qtChar, bool required) {
        qt += qtChar;
        result.Editable.push_back(true);
        result.Required.push_back(required);
    };
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        switch (c) {
        case '0':
            slot('9', true);
            break;
        case '9':
            slot('0', false);
            break;
        case '#':
            slot('#', false);
            break;
        case 'L':
            slot('A', true);
            break;
        case 'l':
            slot('a', false);
            break;
        case 'A':
            slot('N', true);
            break;
        case 'a':
            slot('n', false);
            break;
        case 'C':
            slot('X', true);
            break;
        case 'c':
            slot('x', false);
            break;
        case '!':
            break;
        case '_':
            literal(' ');
            break;
        case '<':
            if (i + 1 < body.size() && body[i + 1] == '>') {
                qt += '!';
                ++i;
            } else {
                qt += '<';
            }
            break;
        case '>':
            qt += '>';
            break;
        case '\\':
            if (i + 1 < body.size())
                literal(body[++i]);
            break;
        default:
            literal(c);
            break;
        }
    }
    result.QtMask = qt + ";" + result.Blank;
    return result;
}

} // namespace korvu::ui
