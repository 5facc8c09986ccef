#include "platform/db/drivers/postgres/dialect/PgSnippets.h"

#include "platform/core/FormatSettings.h"

namespace korvu::db::postgres {

using dialect::ColumnKind;

ColumnKind KindOfValue(ValueKind kind) {
    switch (kind) {
    case ValueKind::Number:
        return ColumnKind::Number;
    case ValueKind::Text:
        return ColumnKind::Text;
    case ValueKind::Date:
        return ColumnKind::Date;
    case ValueKind::Blob:
        return ColumnKind::Blob;
    case ValueKind::Unknown:
        break;
    }
    return ColumnKind::Unknown;
}

const char* TypeName(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Number:
        return "numeric";
    case ColumnKind::Date:
        return "timestamp";
    case ColumnKind::Blob:
        return "bytea";
    case ColumnKind::Text:
    case ColumnKind::Memo:
    case ColumnKind::Unknown:
        break;
    }
    return "text";
}

std::string NumberAsText(const std::string& number) {
    const std::string text = "trim_scale(CAST(" + number + " AS numeric))::text";
    if (FormatSettings().DecimalSeparator == '.')
        return "regexp_replace(" + text + ", '^(-?)0\\.', '\\1.')";
    return "regexp_replace(replace(" + text + ", '.', '" +
           std::string(1, FormatSettings().DecimalSeparator) + "'), '^(-?)0" +
           std::string(1, FormatSettings().DecimalSeparator) + "', '\\1" +
           std::string(1, FormatSettings().DecimalSeparator) + "')";
}

std::string DateAsText(const std::string& date, std::string_view mask) {
    return "to_char(" + date + ", " + std::string(mask) + ")";
}

std::string RaiseText(const std::string& message, dialect::ColumnKind kind) {
    // Read as text first: a literal cast to int would fail as the statement is read, wherever
    // it stands.
    return "CAST(CAST(CAST(CAST(" + message + " AS text) AS int) AS text) AS " + TypeName(kind) +
           ")";
}

std::string TextAsNumber(const std::string& text) {
    if (FormatSettings().DecimalSeparator == '.')
        return "CAST(" + text + " AS numeric)";
    return "CAST(replace(" + text + ", '" + std::string(1, FormatSettings().DecimalSeparator) +
           "', '.') AS numeric)";
}

std::string TextAsDate(const std::string& text) {
    return "CAST(to_timestamp(" + text + ", 'DD/MM/YYYY HH24:MI:SS') AS timestamp(0))";
}

std::string EmptyAsNull(const std::string& text) {
    return "NULLIF(" + text + ", '')";
}

std::string Convert(const std::string& text, ColumnKind from, ColumnKind to) {
    if (from == to || to == ColumnKind::Unknown)
        return text;
    if (from == ColumnKind::Unknown)
        return "CAST(" + text + " AS " + TypeName(to) + ")";
    if (to == ColumnKind::Text || to == ColumnKind::Memo) {
        if (from == ColumnKind::Number)
            return NumberAsText(text);
        if (from == ColumnKind::Date)
            return DateAsText(text);
        return text;
    }
    if (from == ColumnKind::Text || from == ColumnKind::Memo) {
        if (to == ColumnKind::Number)
            return TextAsNumber(text);
        if (to == ColumnKind::Date)
            return TextAsDate(text);
    }
    return text;
}

} // namespace korvu::db::postgres
