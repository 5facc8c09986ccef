#include "apps/korvu-sql/ResultWriter.h"

#include "platform/core/DateTime.h"
#include "platform/core/Strings.h"
#include "platform/db/driver/Cursor.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace korvu::sqltool {
namespace {

std::string Hexadecimal(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0f];
    }
    return text;
}

// A number in plain decimal notation with the fewest digits that read back as the same
// number: 100000, 0.1, 1e300 as a 1 and 300 zeros; never an exponent.
std::string PlainDecimal(double number) {
    char buffer[64];
    if (!std::isfinite(number))
        return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
    if (number == 0)
        return "0";
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific).ptr;
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer)); // -d.ddde+XX
    std::string out;
    if (text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    int exponent = 0;
    std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
    if (text[e + 1] == '-')
        exponent = -exponent;
    const long before = exponent + 1; // digits before the decimal point
    const auto count = static_cast<long>(digits.size());
    if (before <= 0)
        out += "0." + std::string(static_cast<std::size_t>(-before), '0') + digits;
    else if (before >= count)
        out += digits + std::string(static_cast<std::size_t>(before - count), '0');
    else
        out += digits.substr(0, static_cast<std::size_t>(before)) + '.' +
               digits.substr(static_cast<std::size_t>(before));
    return out;
}

void AppendHexByte(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0f];
}

// A C1 control character (U+0080 to U+009F), which some terminals obey like ESC.
bool IsC1Control(std::string_view text, std::size_t pos, std::size_t length) {
    return length == 2 && static_cast<unsigned char>(text[pos]) == 0xC2 &&
           static_cast<unsigned char>(text[pos + 1]) <= 0x9F;
}

std::string TabEscaped(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        switch (byte) {
        case '\t':
            escaped += "\\t";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\\':
            escaped += "\\\\";
            break;
        default: {
            const std::size_t length = Utf8CharacterLength(text, pos);
            if (byte < 0x20 || byte == 0x7F || length == 0 || IsC1Control(text, pos, length)) {
                const std::size_t bytes = std::max<std::size_t>(length, 1);
                for (std::size_t k = 0; k < bytes; ++k)
                    AppendHexByte(escaped, static_cast<unsigned char>(text[pos + k]));
                pos += bytes;
            } else {
                escaped.append(text, pos, length);
                pos += length;
            }
            continue;
        }
        }
        ++pos;
    }
    return escaped;
}

std::string CsvQuoted(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// East Asian wide and fullwidth characters, which a terminal draws two columns wide.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool IsCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F);
}

char32_t CodePoint(std::string_view text, std::size_t pos, std::size_t length) {
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = static_cast<unsigned char>(text[pos]) & kLeadMask[length];
    for (std::size_t k = 1; k < length; ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[pos + k]) & 0x3F);
    return c;
}

constexpr std::size_t kAlignedBatch = 1000;

} // namespace

std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, pos);
        if (length == 0) {
            ++width;
            ++pos;
            continue;
        }
        const char32_t c = CodePoint(text, pos, length);
        width += IsCombining(c) ? 0 : IsWide(c) ? 2 : 1;
        pos += length;
    }
    return width;
}

std::string FormatValue(const Variant& value) {
    switch (value.Type()) {
    case VarType::Unassigned:
    case VarType::Null:
        return {};
    case VarType::Boolean:
        return value.AsBoolean() ? "1" : "0";
    case VarType::Integer:
        return std::to_string(value.AsInteger());
    case VarType::Float:
        return PlainDecimal(value.AsFloat());
    case VarType::DateTime:
        return DateTimeToStr(value.AsDateTime());
    case VarType::Bytes:
        return Hexadecimal(value.AsBytes());
    case VarType::String:
        break;
    }
    return value.AsString();
}

void ResultWriter::WriteField(const std::string& text, bool first) {
    if (!first)
        out_ << (format_ == OutputFormat::Csv ? ',' : '\t');
    out_ << (format_ == OutputFormat::Csv ? CsvQuoted(text) : TabEscaped(text));
}

void ResultWriter::EndLine() {
    out_ << (format_ == OutputFormat::Csv ? "\r\n" : "\n");
}

std::string ResultWriter::Text(const Variant& value) const {
    return value.IsNullOrEmpty() ? style_.nullText : FormatValue(value);
}

long long ResultWriter::Write(db::driver::Cursor& cursor) {
    if (wroteOne_)
        EndLine();
    wroteOne_ = true;
    return format_ == OutputFormat::Aligned ? WriteAligned(cursor) : WriteDelimited(cursor);
}

long long ResultWriter::WriteDelimited(db::driver::Cursor& cursor) {
    const auto& columns = cursor.Columns();
    if (style_.heading) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            WriteField(columns[i].name, i == 0);
        EndLine();
    }
    long long rows = 0;
    std::vector<Variant> row(columns.size());
    while (cursor.Fetch(row.data())) {
        for (std::size_t i = 0; i < row.size(); ++i)
            WriteField(Text(row[i]), i == 0);
        EndLine();
        ++rows;
    }
    return rows;
}

// " A | B " under " NAME | OTHER ", a rule of "-" and "+" between: every text escaped as in
// tab-separated output, so that nothing in a value can move the terminal's cursor.
long long ResultWriter::WriteAligned(db::driver::Cursor& cursor) {
    const auto& columns = cursor.Columns();
    std::vector<std::size_t> widths(columns.size());
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        titles.push_back(TabEscaped(columns[i].name));
        widths[i] = style_.heading ? DisplayWidth(titles[i]) : 0;
    }
    long long count = 0;
    bool first = true;
    std::vector<std::vector<Cell>> rows;
    std::vector<Variant> row(columns.size());
    const auto flush = [&] {
        if (first && style_.heading) {
            std::vector<std::vector<Cell>> heading(1);
            for (const std::string& title : titles)
                heading[0].push_back({title, false});
            WriteAlignedRows(heading, widths);
            for (std::size_t i = 0; i < widths.size(); ++i)
                out_ << (i ? "+" : "") << std::string(widths[i] + 2, '-');
            out_ << '\n';
        }
        first = false;
        WriteAlignedRows(rows, widths);
        rows.clear();
    };
    while (cursor.Fetch(row.data())) {
        std::vector<Cell>& cells = rows.emplace_back();
        for (std::size_t i = 0; i < row.size(); ++i) {
            const bool number =
                row[i].Type() == VarType::Integer || row[i].Type() == VarType::Float;
            cells.push_back({TabEscaped(Text(row[i])), number});
            widths[i] = std::max(widths[i], DisplayWidth(cells.back().text));
        }
        ++count;
        if (rows.size() == kAlignedBatch)
            flush();
    }
    flush();
    if (style_.heading)
        out_ << '(' << count << (count == 1 ? " row)" : " rows)") << '\n';
    return count;
}

void ResultWriter::WriteAlignedRows(const std::vector<std::vector<Cell>>& rows,
                                    const std::vector<std::size_t>& widths) {
    for (const std::vector<Cell>& cells : rows) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string padding(widths[i] - DisplayWidth(cells[i].text), ' ');
            line += i ? "| " : " ";
            line += cells[i].number ? padding + cells[i].text : cells[i].text + padding;
            line += ' ';
        }
        // No blanks at the end of a line.
        line.erase(line.find_last_not_of(' ') + 1);
        out_ << line << '\n';
    }
}

} // namespace korvu::sqltool
