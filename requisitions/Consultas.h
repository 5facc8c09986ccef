#pragma once
// Short-lived queries of the requisition screens: a statement written as an array of lines, run
// on "Data_Base" by a query that lives for one step and is freed on every path.

#include "host/DataBaseName.h"
#include "platform/core/StringList.h"
#include "platform/core/Variant.h"
#include "platform/db/dataset/TQuery.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace korvu {

/// Appends the lines to a statement; the query reads its parameters once, at the end.
template <std::size_t N> void AddLines(TStringList& sql, const char* const (&lines)[N]) {
    sql.BeginUpdate();
    for (const char* line : lines)
        sql.Add(line);
    sql.EndUpdate();
}

/// A query on "Data_Base" holding the lines, not yet open.
template <std::size_t N> std::unique_ptr<db::TQuery> NovaConsulta(const char* const (&lines)[N]) {
    auto query = std::make_unique<db::TQuery>();
    query->SetDatabaseName(kDataBaseName);
    AddLines(query->SQL(), lines);
    return query;
}

/// A query on "Data_Base" holding the lines built at run time, not yet open.
inline std::unique_ptr<db::TQuery> NovaConsulta(const std::vector<std::string>& lines) {
    auto query = std::make_unique<db::TQuery>();
    query->SetDatabaseName(kDataBaseName);
    query->SQL().BeginUpdate();
    for (const std::string& line : lines)
        query->SQL().Add(line);
    query->SQL().EndUpdate();
    return query;
}

/// A query on "Data_Base" holding the one-line statement, not yet open.
inline std::unique_ptr<db::TQuery> NovaConsulta(const char* sql) {
    const char* const lines[] = {sql};
    return NovaConsulta(lines);
}

/// Binds `value` to the parameter as a float (Null when empty).
inline void ParametroFloat(db::TQuery& query, const char* name, const Variant& value) {
    db::TParam& param = query.ParamByName(name);
    param.SetDataType(db::ftFloat);
    param.SetValue(value.IsNullOrEmpty() ? Variant::Null() : Variant(value.AsFloat()));
}

} // namespace korvu
