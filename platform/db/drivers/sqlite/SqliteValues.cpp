#include "platform/db/drivers/sqlite/SqliteValues.h"

#include "platform/core/Strings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <string>

namespace korvu::db::sqlite {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

// A number written in text, as SQLite would have stored it had it been one.
bool ReadNumber(const char* text, double& value) {
    if (!text || !*text)
        return false;
    char* end = nullptr;
    value = std::strtod(text, &end);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    return end && *end == '\0';
}

// A date written as text the way SQLite's own date functions write it (YYYY-MM-DD[ HH:MM:SS]).
bool ReadIsoDate(const char* text, double& value) {
    int year, month, day, hour = 0, minute = 0, second = 0;
    const int read = std::sscanf(text, "%4d-%2d-%2d%*[ T]%2d:%2d:%2d", &year, &month, &day, &hour,
                                 &minute, &second);
    if (read != 3 && read < 5)
        return false;
    TDateTime date;
    if (!TryEncodeDate(year, month, day, date) || hour > 23 || minute > 59 || second > 59)
        return false;
    value = date + (hour * 3600 + minute * 60 + second) / 86400.0;
    return true;
}

std::string NumberAsText(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

} // namespace

TFieldType FieldTypeOfDeclaration(std::string_view declaration, int& size) {
    size = 0;
    const std::string upper = UpperCase(Trim(declaration));
    if (upper.empty())
        return ftUnknown;
    const auto open = upper.find('(');
    const std::string base = Trim(upper.substr(0, open));
    if (open != std::string::npos)
        size = std::atoi(upper.c_str() + open + 1);
    if (base == "DATE" || StartsWith(base, "TIMESTAMP") || base == "DATETIME")
        return ftDateTime;
    if (base == "BLOB" || base == "RAW" || base == "LONG RAW" || base == "BFILE")
        return ftBlob;
    if (base == "CLOB" || base == "NCLOB" || base == "LONG" || base == "TEXT")
        return ftMemo;
    if (base.find("CHAR") != std::string::npos)
        return ftString;
    if (base.find("INT") != std::string::npos || base == "NUMBER" || base == "NUMERIC" ||
        base == "DECIMAL" || base == "FLOAT" || base == "REAL" || base == "DOUBLE" ||
        base == "DOUBLE PRECISION") {
        size = 0;
        return ftFloat;
    }
    return ftUnknown;
}

TFieldType FieldTypeOfKind(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Number:
        return ftFloat;
    case ColumnKind::Text:
        return ftString;
    case ColumnKind::Date:
        return ftDateTime;
    case ColumnKind::Blob:
        return ftBlob;
    case ColumnKind::Memo:
        return ftMemo;
    case ColumnKind::Unknown:
        break;
    }
    return ftUnknown;
}

TFieldType FieldTypeOfStorage(int storageClass) {
    switch (storageClass) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return ftFloat;
    case SQLITE_BLOB:
        return ftBlob;
    default:
        return ftString;
    }
}

void ReadColumn(sqlite3_stmt* statement, int column, TFieldType type, Variant& into,
                NumberReading numbers) {
    sqlite3_value* value = sqlite3_column_value(statement, column);
    const int storage = sqlite3_value_type(value);
    if (storage == SQLITE_NULL) {
        into.SetNull();
        return;
    }
    const auto text = [&] {
        const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return std::string_view(data ? data : "",
                                static_cast<std::size_t>(sqlite3_value_bytes(value)));
    };
    const auto bytes = [&] {
        const auto* data = static_cast<const unsigned char*>(sqlite3_value_blob(value));
        into.SetBytes(data, data ? static_cast<std::size_t>(sqlite3_value_bytes(value)) : 0);
    };
    const bool numeric = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    switch (type) {
    case ftFloat:
        if (storage == SQLITE_INTEGER && numbers == NumberReading::AsHeld) {
            into.SetInteger(sqlite3_value_int64(value));
        } else if (numeric) {
            into.SetFloat(sqlite3_value_double(value));
        } else if (storage == SQLITE_TEXT) {
            const std::string written(text());
            double number;
            if (ReadNumber(written.c_str(), number))
                into.SetFloat(number);
            else
                into.SetText(written);
        } else {
            bytes();
        }
        return;
    case ftDateTime:
        if (numeric) {
            into.SetDateTime(sqlite3_value_double(value));
        } else if (storage == SQLITE_TEXT) {
            const std::string written(text());
            double date;
            if (ReadIsoDate(written.c_str(), date))
                into.SetDateTime(date);
            else
                into.SetText(written);
        } else {
            bytes();
        }
        return;
    case ftBlob:
        bytes();
        return;
    case ftInteger:
        if (storage == SQLITE_INTEGER)
            into.SetInteger(sqlite3_value_int64(value));
        else
            into.SetFloat(sqlite3_value_double(value));
        return;
    default:
        if (storage == SQLITE_FLOAT)
            into.SetText(NumberAsText(sqlite3_value_double(value)));
        else
            into.SetText(text());
        return;
    }
}

int BindValue(sqlite3_stmt* statement, int index, const Variant& value) {
    switch (value.Type()) {
    case VarType::Unassigned:
    case VarType::Null:
        return sqlite3_bind_null(statement, index);
    case VarType::Boolean:
        return sqlite3_bind_int(statement, index, value.AsBoolean() ? 1 : 0);
    case VarType::Integer:
        return sqlite3_bind_int64(statement, index, value.AsInteger());
    case VarType::Float:
    case VarType::DateTime:
        return sqlite3_bind_double(statement, index, value.AsFloat());
    case VarType::String: {
        const std::string text = value.AsString();
        return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    case VarType::Bytes: {
        const Bytes bytes = value.AsBytes();
        if (bytes.empty())
            return sqlite3_bind_zeroblob(statement, index, 0);
        return sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    }
    }
    return SQLITE_MISUSE;
}

} // namespace korvu::db::sqlite
