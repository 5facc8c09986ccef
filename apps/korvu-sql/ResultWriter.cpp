#include "apps/korvu-sql/ResultWriter.h"

#include "platform/core/DateTime.h"
#include "platform/db/driver/Cursor.h"

#include <charconv>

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

std::string ShortestNumber(double number) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

std::string TabEscaped(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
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
        default:
            escaped += c;
        }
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

} // namespace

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
        return ShortestNumber(value.AsFloat());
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

long long ResultWriter::Write(db::driver::Cursor& cursor) {
    if (wroteOne_)
        out_ << '\n';
    wroteOne_ = true;
    const auto& columns = cursor.Columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        WriteField(columns[i].name, i == 0);
    out_ << '\n';
    long long rows = 0;
    std::vector<Variant> row(columns.size());
    while (cursor.Fetch(row.data())) {
        for (std::size_t i = 0; i < row.size(); ++i)
            WriteField(FormatValue(row[i]), i == 0);
        out_ << '\n';
        ++rows;
    }
    return rows;
}

} // namespace korvu::sqltool
