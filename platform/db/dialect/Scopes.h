#pragma once
// The names a statement's expressions can see: the tables, views and derived tables of each
// FROM list, innermost first, and which one a column or a qualifier points to.

#include "platform/db/dialect/DialectColumns.h"
#include "platform/db/sql/Ast.h"

#include <functional>
#include <string>
#include <vector>

namespace korvu::db::dialect {

/// A table, view, common table or derived table visible to expressions.
struct Source {
    std::string alias;       // the name columns are qualified with; empty when there is none
    std::string table;       // the engine's key of a table or view; empty otherwise
    mutable Columns columns; // the known columns (a table's are read on first need)
    mutable bool columnsRead = false;
    std::string fromText; // how it is written in FROM
    const ast::FromItem* item = nullptr;
};

struct Scope {
    std::vector<Source> sources;
};

/// Where a name points to.
struct Target {
    const Source* source = nullptr;
    int scopeDepth = -1; // 0 = the innermost scope
    int sourceIndex = -1;
};

class Scopes {
public:
    /// Reads a table's columns (by its key) the first time they are needed.
    using TableColumns = std::function<Columns(const std::string& table)>;
    explicit Scopes(TableColumns tableColumns) : tableColumns_(std::move(tableColumns)) {}

    /// Makes `scope` the innermost for as long as the guard lives.
    class Guard {
    public:
        Guard(Scopes& scopes, Scope& scope) : scopes_(scopes) { scopes_.stack_.push_back(&scope); }
        ~Guard() { scopes_.stack_.pop_back(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        Scopes& scopes_;
    };

    const Scope& Innermost() const { return *stack_.back(); }
    const Columns& ColumnsOf(const Source& source) const;
    /// The kind of `column` in `source` (Unknown when not known).
    ColumnKind KindIn(const Source& source, const std::string& column) const;
    /// The column of `source` named `column`, or nullptr.
    const ResultColumn* ColumnIn(const Source& source, const std::string& column) const;

    /// The source whose alias is `qualifier`, innermost scope first.
    Target FindQualifier(const std::string& qualifier) const;
    /// The source reading table `table` (the engine's key), innermost scope first.
    Target FindTable(const std::string& table) const;
    /// The source that has a column `column`, innermost scope first; stops at a scope with a
    /// source whose columns are not known (the column may be one of them).
    Target FindColumn(const std::string& column) const;

private:
    TableColumns tableColumns_;
    std::vector<Scope*> stack_; // innermost last
};

} // namespace korvu::db::dialect
