// Statements and queries: FROM lists with their scopes, (+) joins, select lists, DML.

#include "platform/db/drivers/sqlite/dialect/OuterJoinPlan.h"
#include "platform/db/drivers/sqlite/dialect/SqliteEmitter.h"

#include "platform/db/dialect/OuterJoins.h"
#include "platform/db/drivers/sqlite/dialect/SqliteNames.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <functional>

namespace korvu::db::sqlite {
namespace {

using namespace ast;

// Keeps a scope on the emitter's stack for as long as it lives.
class ScopeGuard {
public:
    template <typename Stack, typename Scope>
    ScopeGuard(Stack& stack, Scope* scope) : pop_([&stack] { stack.pop_back(); }) {
        stack.push_back(scope);
    }
    ~ScopeGuard() { pop_(); }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
    std::function<void()> pop_;
};

const char* JoinWords(JoinKind join) {
    switch (join) {
    case JoinKind::Inner:
        return " JOIN ";
    case JoinKind::Left:
        return " LEFT JOIN ";
    case JoinKind::Right:
        return " RIGHT JOIN ";
    case JoinKind::Full:
        return " FULL JOIN ";
    case JoinKind::Cross:
        return " CROSS JOIN ";
    case JoinKind::Comma:
        break;
    }
    return ", ";
}

} // namespace

SqliteEmitter::SqliteEmitter(const ParsedStatement& parsed, Catalog& catalog)
    : parsed_(parsed), catalog_(catalog) {}

void SqliteEmitter::Fail(const std::string& message) const {
    throw EDatabaseError(message);
}

SqliteStatement SqliteEmitter::Emit(const Statement& statement) {
    SqliteStatement result;
    switch (statement.kind) {
    case StatementKind::Query: {
        Columns columns = EmitQuery(*statement.query, result.sql);
        result.returnsRows = true;
        if (columns)
            result.columns = std::move(*columns);
        break;
    }
    case StatementKind::Insert:
        EmitInsert(statement, result.sql);
        result.writes = true;
        break;
    case StatementKind::Update:
        EmitUpdate(statement, result.sql);
        result.writes = true;
        break;
    case StatementKind::Delete:
        EmitDelete(statement, result.sql);
        result.writes = true;
        break;
    case StatementKind::Call:
        EmitCall(statement, result.sql);
        break;
    case StatementKind::SetRole:
        // Roles do not exist in the embedded engine: the connection has every right already.
        result.sql = "SELECT 1 WHERE 0";
        break;
    case StatementKind::Null:
    case StatementKind::Block:
        Fail("ORA-00900: invalid SQL statement");
    }
    result.parameters = parameters_;
    result.writes = result.writes || takesSequenceValue_;
    return result;
}

// ---- queries ------------------------------------------------------------------------------

SqliteEmitter::Columns SqliteEmitter::EmitQuery(const Query& query, std::string& out) {
    const std::size_t commonTablesBefore = commonTables_.size();
    if (!query.with.empty()) {
        out += "WITH ";
        for (std::size_t i = 0; i < query.with.size(); ++i) {
            const CommonTable& table = query.with[i];
            if (i > 0)
                out += ", ";
            AppendQuotedName(out, table.name.text);
            out += " AS (";
            Columns columns = EmitQuery(*table.query, out);
            out += ')';
            commonTables_.push_back(CommonTableColumns{table.name.text, std::move(columns)});
        }
        out += ' ';
    }

    const bool single = query.terms.size() == 1;
    Columns columns;
    for (std::size_t i = 0; i < query.terms.size(); ++i) {
        if (i > 0) {
            const std::string& op = query.operators[i - 1];
            out += ' ';
            out += op == "MINUS" ? "EXCEPT" : op;
            out += ' ';
        }
        const QueryTerm& term = query.terms[i];
        Columns termColumns;
        if (term.select) {
            termColumns = EmitSelect(*term.select, single ? &query.orderBy : nullptr, out);
        } else if (single && query.orderBy.empty()) {
            termColumns = EmitQuery(*term.nested, out);
        } else {
            // SQLite takes no parentheses around a member of a compound query.
            out += "SELECT * FROM (";
            termColumns = EmitQuery(*term.nested, out);
            out += ')';
        }
        if (i == 0)
            columns = std::move(termColumns);
    }
    if (!single || !query.terms[0].select)
        EmitOrderBy(query.orderBy, out);
    commonTables_.resize(commonTablesBefore);
    return columns;
}

SqliteEmitter::Columns SqliteEmitter::EmitSelect(const Select& select,
                                                 const std::vector<OrderItem>* orderBy,
                                                 std::string& out) {
    Scope scope;
    for (const FromItem& item : select.from)
        scope.sources.push_back(MakeSource(item, scope.sources));
    ScopeGuard guard(scopes_, &scope);

    std::string from;
    std::vector<const Expr*> where;
    bool reordered = false;
    EmitFrom(select, scope, from, where, reordered);

    out += "SELECT ";
    if (select.distinct)
        out += "DISTINCT ";
    Columns columns = EmitSelectItems(select, scope, reordered, out);
    out += " FROM ";
    out += from;
    if (!where.empty()) {
        out += " WHERE ";
        WriteJoined(where.size(), " AND ", out,
                    [&](std::size_t i) { EmitOperand(*where[i], out); });
    }
    for (std::size_t i = 0; i < select.groupBy.size(); ++i) {
        out += i == 0 ? " GROUP BY " : ", ";
        EmitExpr(*select.groupBy[i], out);
    }
    if (select.having) {
        out += " HAVING ";
        EmitExpr(*select.having, out);
    }
    if (orderBy)
        EmitOrderBy(*orderBy, out);
    return columns;
}

SqliteEmitter::Source SqliteEmitter::MakeSource(const FromItem& item,
                                                const std::vector<Source>& earlier) {
    if (!item.query)
        return MakeTableSource(item.table, item.alias, earlier);
    Source source;
    source.item = &item;
    source.fromText = "(";
    source.columns = EmitQuery(*item.query, source.fromText);
    source.columnsRead = true;
    source.fromText += ')';
    if (item.alias) {
        source.alias = item.alias->text;
        source.fromText += " AS ";
        AppendQuotedName(source.fromText, source.alias);
    }
    return source;
}

SqliteEmitter::Source SqliteEmitter::MakeTableSource(const std::vector<Name>& table,
                                                     const std::optional<Name>& alias,
                                                     const std::vector<Source>& earlier) {
    Source source;
    if (table.size() == 1) {
        if (const CommonTableColumns* common = FindCommonTable(table[0])) {
            source.alias = alias ? alias->text : common->name;
            source.columns = common->columns;
            source.columnsRead = true;
            AppendQuotedName(source.fromText, common->name);
            if (alias) {
                source.fromText += " AS ";
                AppendQuotedName(source.fromText, source.alias);
            }
            return source;
        }
    }
    source.table = SqliteTableName(table);
    if (alias) {
        source.alias = alias->text;
    } else {
        // A table named without alias answers to its bare name (pedido.numero),
        // unless an earlier item already took that name.
        source.alias = table.back().text;
        for (const Source& other : earlier)
            if (SameName(other.alias, source.alias))
                source.alias = source.table;
    }
    AppendQuotedName(source.fromText, source.table);
    source.fromText += " AS ";
    AppendQuotedName(source.fromText, source.alias);
    return source;
}

void SqliteEmitter::EmitFrom(const Select& select, Scope& scope, std::string& out,
                             std::vector<const Expr*>& whereConjuncts, bool& reordered) {
    const dialect::OuterJoins joins = dialect::ReadOuterJoins(
        select, [this](const Expr& column) { return LocalSourceOf(column); });
    const std::vector<const Expr*>& conjuncts = joins.conjuncts;

    if (!joins.marked) {
        for (std::size_t i = 0; i < scope.sources.size(); ++i) {
            const FromItem& item = select.from[i];
            if (i > 0)
                out += JoinWords(item.join);
            out += scope.sources[i].fromText;
            if (item.on) {
                out += " ON ";
                EmitExpr(*item.on, out);
            }
        }
        whereConjuncts = conjuncts;
        return;
    }

    const JoinPlan& plan = joins.plan;
    reordered = plan.reordered;
    for (std::size_t i = 0; i < plan.required.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += scope.sources[static_cast<std::size_t>(plan.required[i])].fromText;
    }
    for (int optional : plan.optional) {
        out += " LEFT JOIN ";
        out += scope.sources[static_cast<std::size_t>(optional)].fromText;
        const std::vector<int>& on = plan.onClause[static_cast<std::size_t>(optional)];
        if (!on.empty()) {
            out += " ON ";
            WriteJoined(on.size(), " AND ", out, [&](std::size_t i) {
                EmitOperand(*conjuncts[static_cast<std::size_t>(on[i])], out);
            });
        }
    }
    for (int c : plan.where)
        whereConjuncts.push_back(conjuncts[static_cast<std::size_t>(c)]);
}

SqliteEmitter::Columns SqliteEmitter::EmitSelectItems(const Select& select, const Scope& scope,
                                                      bool expandStars, std::string& out) {
    Columns columns = std::vector<ResultColumn>{};
    auto addColumns = [&](const Columns& more) {
        if (!columns)
            return;
        if (!more) {
            columns.reset();
            return;
        }
        columns->insert(columns->end(), more->begin(), more->end());
    };

    for (std::size_t i = 0; i < select.items.size(); ++i) {
        const SelectItem& item = select.items[i];
        if (i > 0)
            out += ", ";
        if (item.star) {
            bool allKnown = true;
            for (const Source& source : scope.sources)
                allKnown = allKnown && ColumnsOf(source).has_value();
            if (expandStars && allKnown) {
                // The joins were reordered: list the columns in the order the FROM list
                // was written, as * would have given them.
                bool first = true;
                for (const Source& source : scope.sources) {
                    for (const ResultColumn& column : *ColumnsOf(source)) {
                        if (!first)
                            out += ", ";
                        first = false;
                        if (!source.alias.empty()) {
                            AppendQuotedName(out, source.alias);
                            out += '.';
                        }
                        AppendQuotedName(out, column.name);
                        out += " AS ";
                        AppendQuotedName(out, column.name);
                    }
                }
            } else {
                out += '*';
            }
            for (const Source& source : scope.sources)
                addColumns(ColumnsOf(source));
            continue;
        }
        if (!item.starQualifier.empty()) {
            ColumnTarget target;
            if (item.starQualifier.size() == 1)
                target = FindQualifier(item.starQualifier[0].text);
            else if (item.starQualifier.size() == 2)
                target = FindTable(SqliteTableName(item.starQualifier));
            if (!target.source || target.scopeDepth != 0)
                Fail("ORA-00904: \"" + item.starQualifier.back().text + "\": invalid identifier");
            AppendQuotedName(out, target.source->alias);
            out += ".*";
            addColumns(ColumnsOf(*target.source));
            continue;
        }
        const ColumnKind kind = EmitExpr(*item.expr, out);
        std::string name;
        if (item.alias)
            name = item.alias->text;
        else if (item.expr->kind == ExprKind::Column)
            name = item.expr->names.back().text;
        else
            name = ExpressionHeading(parsed_, *item.expr);
        out += " AS ";
        AppendQuotedName(out, name);
        if (columns)
            columns->push_back(ResultColumn{std::move(name), kind});
    }
    return columns;
}

void SqliteEmitter::EmitOrderBy(const std::vector<OrderItem>& items, std::string& out) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const OrderItem& item = items[i];
        out += i == 0 ? " ORDER BY " : ", ";
        EmitExpr(*item.expr, out);
        if (item.descending)
            out += " DESC";
        // Oracle puts nulls last in ascending order and first in descending order.
        NullsOrder nulls = item.nulls;
        if (nulls == NullsOrder::Default)
            nulls = item.descending ? NullsOrder::First : NullsOrder::Last;
        out += nulls == NullsOrder::First ? " NULLS FIRST" : " NULLS LAST";
    }
}

// ---- DML ----------------------------------------------------------------------------------

void SqliteEmitter::EmitInsert(const Statement& statement, std::string& out) {
    const std::string table = SqliteTableName(statement.table);
    out += "INSERT INTO ";
    AppendQuotedName(out, table);
    if (statement.alias) {
        out += " AS ";
        AppendQuotedName(out, statement.alias->text);
    }
    if (!statement.columns.empty()) {
        out += " (";
        for (std::size_t i = 0; i < statement.columns.size(); ++i) {
            if (i > 0)
                out += ", ";
            AppendQuotedName(out, statement.columns[i].text);
        }
        out += ')';
    }
    if (statement.query) {
        out += ' ';
        EmitQuery(*statement.query, out);
        return;
    }
    const Columns targetColumns = catalog_.Columns(table);
    out += " VALUES (";
    for (std::size_t i = 0; i < statement.values.size(); ++i) {
        if (i > 0)
            out += ", ";
        ColumnKind wanted = ColumnKind::Unknown;
        if (targetColumns) {
            if (!statement.columns.empty()) {
                for (const ResultColumn& column : *targetColumns)
                    if (SameName(column.name, statement.columns[i].text))
                        wanted = column.kind;
            } else if (i < targetColumns->size()) {
                wanted = (*targetColumns)[i].kind;
            }
        }
        EmitConverted(*statement.values[i], wanted, out);
    }
    out += ')';
}

void SqliteEmitter::EmitUpdate(const Statement& statement, std::string& out) {
    Scope scope;
    scope.sources.push_back(MakeTableSource(statement.table, statement.alias, {}));
    ScopeGuard guard(scopes_, &scope);
    const Source& target = scope.sources.front();
    out += "UPDATE ";
    out += target.fromText;
    out += " SET ";
    for (std::size_t i = 0; i < statement.assignments.size(); ++i) {
        const Assignment& assignment = statement.assignments[i];
        if (i > 0)
            out += ", ";
        AppendQuotedName(out, assignment.column.text);
        out += " = ";
        EmitConverted(*assignment.value, KindIn(target, assignment.column.text), out);
    }
    if (statement.where) {
        out += " WHERE ";
        EmitExpr(*statement.where, out);
    }
}

void SqliteEmitter::EmitDelete(const Statement& statement, std::string& out) {
    Scope scope;
    scope.sources.push_back(MakeTableSource(statement.table, statement.alias, {}));
    ScopeGuard guard(scopes_, &scope);
    out += "DELETE FROM ";
    out += scope.sources.front().fromText;
    if (statement.where) {
        out += " WHERE ";
        EmitExpr(*statement.where, out);
    }
}

void SqliteEmitter::EmitCall(const Statement& statement, std::string& out) {
    if (statement.table.size() > 3)
        Fail("PLS-00302: component must be declared");
    out += "SELECT ";
    out += SqliteFunctionName(statement.table);
    out += '(';
    for (std::size_t i = 0; i < statement.values.size(); ++i) {
        if (i > 0)
            out += ", ";
        EmitExpr(*statement.values[i], out);
    }
    out += ')';
}

// ---- names --------------------------------------------------------------------------------

std::string SqliteEmitter::ParameterMarker(const std::string& name) {
    std::string upper = AnsiUpperCase(name);
    std::size_t index = 0;
    while (index < parameters_.size() && parameters_[index] != upper)
        ++index;
    if (index == parameters_.size())
        parameters_.push_back(std::move(upper));
    return "?" + std::to_string(index + 1);
}

const SqliteEmitter::Columns& SqliteEmitter::ColumnsOf(const Source& source) {
    if (!source.columnsRead) {
        source.columnsRead = true;
        if (!source.table.empty())
            source.columns = catalog_.Columns(source.table);
    }
    return source.columns;
}

ColumnKind SqliteEmitter::KindIn(const Source& source, const std::string& column) {
    const Columns& columns = ColumnsOf(source);
    if (columns)
        for (const ResultColumn& c : *columns)
            if (SameName(c.name, column))
                return c.kind;
    return ColumnKind::Unknown;
}

SqliteEmitter::ColumnTarget SqliteEmitter::FindQualifier(const std::string& qualifier) const {
    for (std::size_t depth = 0; depth < scopes_.size(); ++depth) {
        const Scope& scope = *scopes_[scopes_.size() - 1 - depth];
        for (std::size_t i = 0; i < scope.sources.size(); ++i)
            if (!scope.sources[i].alias.empty() && SameName(scope.sources[i].alias, qualifier))
                return ColumnTarget{&scope.sources[i], static_cast<int>(depth),
                                    static_cast<int>(i)};
    }
    return {};
}

SqliteEmitter::ColumnTarget SqliteEmitter::FindTable(const std::string& sqliteTable) const {
    for (std::size_t depth = 0; depth < scopes_.size(); ++depth) {
        const Scope& scope = *scopes_[scopes_.size() - 1 - depth];
        for (std::size_t i = 0; i < scope.sources.size(); ++i)
            if (!scope.sources[i].table.empty() && SameText(scope.sources[i].table, sqliteTable))
                return ColumnTarget{&scope.sources[i], static_cast<int>(depth),
                                    static_cast<int>(i)};
    }
    return {};
}

SqliteEmitter::ColumnTarget SqliteEmitter::FindColumn(const std::string& column) {
    for (std::size_t depth = 0; depth < scopes_.size(); ++depth) {
        const Scope& scope = *scopes_[scopes_.size() - 1 - depth];
        bool someUnknown = false;
        for (std::size_t i = 0; i < scope.sources.size(); ++i) {
            const Columns& columns = ColumnsOf(scope.sources[i]);
            if (!columns) {
                someUnknown = true;
                continue;
            }
            for (const ResultColumn& c : *columns)
                if (SameName(c.name, column))
                    return ColumnTarget{&scope.sources[i], static_cast<int>(depth),
                                        static_cast<int>(i)};
        }
        if (someUnknown)
            break; // it may be a column of the item we know nothing of
    }
    return {};
}

int SqliteEmitter::LocalSourceOf(const Expr& column) {
    const Scope& scope = *scopes_.back();
    const std::vector<Name>& names = column.names;
    ColumnTarget target;
    if (names.size() == 1) {
        if (scope.sources.size() == 1)
            return 0;
        target = FindColumn(names[0].text);
    } else if (names.size() == 2) {
        target = FindQualifier(names[0].text);
    } else if (names.size() == 3) {
        target = FindTable(SqliteTableName({names[0], names[1]}));
    }
    return target.source && target.scopeDepth == 0 ? target.sourceIndex : -1;
}

const SqliteEmitter::CommonTableColumns* SqliteEmitter::FindCommonTable(const Name& name) const {
    for (auto it = commonTables_.rbegin(); it != commonTables_.rend(); ++it)
        if (SameName(it->name, name.text))
            return &*it;
    return nullptr;
}

} // namespace korvu::db::sqlite
