#include "platform/db/dialect/Scopes.h"

#include "platform/core/Strings.h"

namespace korvu::db::dialect {
namespace {

bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

bool SameName(std::string_view a, std::string_view b) {
    if (IsAscii(a) && IsAscii(b))
        return SameText(a, b);
    return AnsiUpperCase(a) == AnsiUpperCase(b);
}

const Columns& Scopes::ColumnsOf(const Source& source) const {
    if (!source.columnsRead) {
        source.columnsRead = true;
        if (!source.table.empty())
            source.columns = tableColumns_(source.table);
    }
    return source.columns;
}

const ResultColumn* Scopes::ColumnIn(const Source& source, const std::string& column) const {
    const Columns& columns = ColumnsOf(source);
    if (columns)
        for (const ResultColumn& c : *columns)
            if (SameName(c.name, column))
                return &c;
    return nullptr;
}

ColumnKind Scopes::KindIn(const Source& source, const std::string& column) const {
    const ResultColumn* found = ColumnIn(source, column);
    return found ? found->kind : ColumnKind::Unknown;
}

Target Scopes::FindQualifier(const std::string& qualifier) const {
    for (std::size_t depth = 0; depth < stack_.size(); ++depth) {
        const Scope& scope = *stack_[stack_.size() - 1 - depth];
        for (std::size_t i = 0; i < scope.sources.size(); ++i)
            if (!scope.sources[i].alias.empty() && SameName(scope.sources[i].alias, qualifier))
                return Target{&scope.sources[i], static_cast<int>(depth), static_cast<int>(i)};
    }
    return {};
}

Target Scopes::FindTable(const std::string& table) const {
    for (std::size_t depth = 0; depth < stack_.size(); ++depth) {
        const Scope& scope = *stack_[stack_.size() - 1 - depth];
        for (std::size_t i = 0; i < scope.sources.size(); ++i)
            if (!scope.sources[i].table.empty() && SameText(scope.sources[i].table, table))
                return Target{&scope.sources[i], static_cast<int>(depth), static_cast<int>(i)};
    }
    return {};
}

Target Scopes::FindColumn(const std::string& column) const {
    for (std::size_t depth = 0; depth < stack_.size(); ++depth) {
        const Scope& scope = *stack_[stack_.size() - 1 - depth];
        bool someUnknown = false;
        for (std::size_t i = 0; i < scope.sources.size(); ++i) {
            if (!ColumnsOf(scope.sources[i])) {
                someUnknown = true;
                continue;
            }
            if (ColumnIn(scope.sources[i], column))
                return Target{&scope.sources[i], static_cast<int>(depth), static_cast<int>(i)};
        }
        if (someUnknown)
            break; // it may be a column of the item we know nothing of
    }
    return {};
}

} // namespace korvu::db::dialect
