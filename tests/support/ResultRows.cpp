#include "tests/support/ResultRows.h"

#include "platform/core/DateTime.h"
#include "platform/db/dataset/TQuery.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace korvu::testing {
namespace {

bool SameRow(const Row& a, const Row& b, double clockSeconds) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool close = a[i].seconds && b[i].seconds &&
                           std::fabs(*a[i].seconds - *b[i].seconds) <= clockSeconds;
        if (!close && a[i].text != b[i].text)
            return false;
    }
    return true;
}

} // namespace

Cell Normalized(const Variant& value) {
    char buffer[64];
    switch (value.Type()) {
    case VarType::Unassigned:
    case VarType::Null:
        return {"NULL", {}};
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Float:
        std::snprintf(buffer, sizeof buffer, "%.12g", value.AsFloat());
        return {buffer, {}};
    case VarType::DateTime: {
        const double seconds = std::round(value.AsDateTime() * 86400.0);
        return {FormatDateTime("yyyy-mm-dd hh:nn:ss", seconds / 86400.0), seconds};
    }
    case VarType::Bytes: {
        std::string hex = "0x";
        for (const unsigned char byte : value.AsBytes()) {
            std::snprintf(buffer, sizeof buffer, "%02x", byte);
            hex += buffer;
        }
        return {hex, {}};
    }
    case VarType::String:
        break;
    }
    return {"'" + value.AsString() + "'", {}};
}

ResultRows ReadRows(db::TQuery& query) {
    ResultRows result;
    for (int i = 0; i < query.FieldCount(); ++i)
        result.columns.push_back(query.Fields(i).FieldName());
    for (query.First(); !query.Eof(); query.Next()) {
        Row row;
        for (int i = 0; i < query.FieldCount(); ++i)
            row.push_back(Normalized(query.Fields(i).Value()));
        result.rows.push_back(std::move(row));
    }
    std::sort(result.rows.begin(), result.rows.end(), [](const Row& a, const Row& b) {
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (a[i].text != b[i].text)
                return a[i].text < b[i].text;
        return a.size() < b.size();
    });
    return result;
}

bool SameRows(const ResultRows& a, const ResultRows& b, double clockSeconds) {
    if (a.columns != b.columns || a.rows.size() != b.rows.size())
        return false;
    for (std::size_t i = 0; i < a.rows.size(); ++i)
        if (!SameRow(a.rows[i], b.rows[i], clockSeconds))
            return false;
    return true;
}

std::ostream& operator<<(std::ostream& out, const ResultRows& rows) {
    for (std::size_t i = 0; i < rows.columns.size(); ++i)
        out << (i > 0 ? " | " : "") << rows.columns[i];
    out << '\n';
    for (const Row& row : rows.rows) {
        for (std::size_t i = 0; i < row.size(); ++i)
            out << (i > 0 ? " | " : "") << row[i].text;
        out << '\n';
    }
    return out;
}

} // namespace korvu::testing
